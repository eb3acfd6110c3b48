#pragma once

#include <QObject>

class QWidget;

// Ctrl with a letter of the Russian layout does what Ctrl with the Latin letter on the same key
// does (Ctrl+Е is Ctrl+T, Ctrl+Я is Ctrl+Z), where the platform does not already: X11 with a
// Russian layout alone, or a platform that reports the Cyrillic letter only. Such a key reaches
// the window only when no shortcut took it; the window's action whose shortcut is the Latin
// key then takes it.
class RussianLayoutKeys : public QObject {
    Q_OBJECT

public:
    explicit RussianLayoutKeys(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};
