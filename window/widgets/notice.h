#pragma once

#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

// A short message over the canvas's bottom-left corner that fades after a few seconds (more for
// a long one), so that a command can say it worked without taking room from the canvas or
// moving the layout. A line wider than the canvas wraps.
// It lets the pointer through to the canvas beneath.
class Notice : public QLabel {
    Q_OBJECT

public:
    explicit Notice(QWidget* canvas);

    void showMessage(const QString& text);
    // How long a note stays before it fades: longer for a longer one, so that it can be read.
    static int shownMilliseconds(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeInCorner();

    QGraphicsOpacityEffect* opacity_;
    QTimer* wait_;
    QPropertyAnimation* fade_;
};
