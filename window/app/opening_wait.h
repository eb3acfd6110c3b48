#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

class BackgroundRead;
class QProgressDialog;
class QWidget;

// Waits on the window's thread while a file is read on a thread of its own (a program opened, a
// recovery copy brought back): the window goes on repainting and running its timers, but takes
// no input meanwhile (nothing would be drawn or saved into a drawing about to be replaced),
// except Quit; Esc cancels. Past about half a second a progress dialog tells `what` is read
// and how much, with a Cancel that leaves the drawing as it was. Closing the window ends the
// wait and cancels the reading.
class OpeningWait : public QObject {
    Q_OBJECT

public:
    // About when a person starts to wonder whether anything is happening.
    static constexpr std::chrono::milliseconds kProgressDelay{500};

    OpeningWait(QWidget& window, BackgroundRead& reading, const QString& what,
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
    void showHowFar();
    void cancel();

    QWidget& window_;
    BackgroundRead& reading_;
    QString what_;
    QEventLoop loop_;
    QTimer showTimer_;
    QTimer progressTimer_;
    QPointer<QProgressDialog> progress_;
    bool cancelled_ = false;
};
