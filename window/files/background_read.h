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
    virtual bool isFinished() const = 0;

signals:
    void finished();
};
