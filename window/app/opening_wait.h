#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

class FileOpening;
class QProgressDialog;
class QWidget;

// Waits on the window's thread while a file opens on a thread of its own: the window goes on
// repainting and running its timers, but takes no input meanwhile (nothing would be drawn or
// saved into a drawing about to be replaced), except Quit; Esc cancels. Past about half a
// second a progress dialog shows how much is read, with a Cancel that leaves the drawing as
// it was. Closing the window ends the wait and cancels the opening.
class OpeningWait : public QObject {
    Q_OBJECT

public:
    // About when a person starts to wonder whether anything is happening.
    static constexpr std::chrono::milliseconds kProgressDelay{500};

    OpeningWait(QWidget& window, FileOpening& opening, const QString& fileName,
                std::chrono::milliseconds progressDelay = kProgressDelay);
    ~OpeningWait() override;

    // Returns once the opening has finished (or was cancelled), or the window closed.
    void run();
    // Whether the person cancelled it (or closed the window): then nothing of it is kept, even
    // if it finished meanwhile.
    bool cancelled() const { return cancelled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInputToTheWindow(QObject* watched, QEvent* event) const;
    void showProgress();
    void cancel();

    QWidget& window_;
    FileOpening& opening_;
    QString fileName_;
    QEventLoop loop_;
    QTimer showTimer_;
    QTimer progressTimer_;
    QPointer<QProgressDialog> progress_;
    bool cancelled_ = false;
};
