#pragma once

#include <QObject>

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
