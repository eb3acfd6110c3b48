#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Lets a window take one .bas file dropped on it from a file manager.
class FileDrop : public QObject {
public:
    FileDrop(QWidget& window, std::function<void(const QString& path)> open);

    // The local .bas file that a drag carries, or an empty string.
    static QString programFileIn(const class QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};
