#pragma once

#include <QObject>

#include <algorithm>

// A file being read on a thread of its own while the window waits (OpeningWait): a program
// being opened, a recovery copy being brought back. `finished` is told on the window's thread.
class BackgroundRead : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Any thread: the reading stops soon, and finishes as cancelled.
    virtual void cancel() = 0;
    // How much of the file is read, from 0 to 1.
    virtual double progress() const = 0;
    bool isFinished() const { return finished_; }

signals:
    void finished();

protected:
    // Reading a file and painting what it holds, as one progress from 0 to 1: `read` of the
    // file's bytes, and `painted` (0 to 1) of what those held. Each is half of the work, so
    // that painting that goes on after the last byte (fills, a restore's drawing) still moves.
    static double readAndPainted(double read, double painted) {
        return std::clamp(read, 0.0, 1.0) * (1 + std::clamp(painted, 0.0, 1.0)) / 2;
    }
    // From the reading's thread, once its result is written: the window's thread marks the
    // reading finished and tells it. Dropped, untold, if this is destroyed first (its
    // destructor waits for the thread).
    void finishFromReadingThread() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                finished_ = true;
                emit finished();
            },
            Qt::QueuedConnection);
    }

private:
    bool finished_ = false;
};
