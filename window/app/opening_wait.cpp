#include "window/app/opening_wait.h"

#include "window/app/quit_key.h"

#include "window/files/background_read.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kProgressStepMilliseconds = 50;
constexpr int kProgressSteps = 1000;

} // namespace

OpeningWait::OpeningWait(QWidget& window, BackgroundRead& reading, const QString& what,
                         std::chrono::milliseconds progressDelay)
    : window_(window), reading_(reading), what_(what) {
    connect(&reading_, &BackgroundRead::finished, &loop_, &QEventLoop::quit);
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(progressDelay);
    connect(&showTimer_, &QTimer::timeout, this, &OpeningWait::showProgress);
    progressTimer_.setInterval(kProgressStepMilliseconds);
    connect(&progressTimer_, &QTimer::timeout, this, &OpeningWait::showHowFar);
}

OpeningWait::~OpeningWait() {
    delete progress_;
}

void OpeningWait::run() {
    if (reading_.isFinished()) {
        return;
    }
    qApp->installEventFilter(this);
    showTimer_.start();
    loop_.exec();
    qApp->removeEventFilter(this);
    showTimer_.stop();
    progressTimer_.stop();
    if (progress_) {
        progress_->hide();
    }
}

// The reading's estimate may step back a little (the painting falls behind the reading); the
// bar does not.
void OpeningWait::showHowFar() {
    if (progress_) {
        progress_->setValue(
            std::max(progress_->value(), int(reading_.progress() * kProgressSteps)));
    }
}

void OpeningWait::showProgress() {
    progress_ = new QProgressDialog(what_, tr("Отменить"), 0, kProgressSteps, &window_);
    progress_->setObjectName("OpeningProgress");
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    // The keys stay with the window, where Esc cancels and Quit quits.
    progress_->setAttribute(Qt::WA_ShowWithoutActivating);
    showHowFar();
    connect(progress_, &QProgressDialog::canceled, this, &OpeningWait::cancel);
    progress_->show();
    progressTimer_.start();
}

void OpeningWait::cancel() {
    cancelled_ = true;
    reading_.cancel();
    if (progress_) {
        progress_->hide();
    }
}

bool OpeningWait::isInputToTheWindow(QObject* watched, QEvent* event) const {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        break;
    default:
        return false;
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr) {
        return false;
    }
    const bool isKey =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // Keys in the progress dialog are its own (Esc, Enter, Space cancel there), but Quit.
    return widget->window() == &window_ ||
           (isKey && progress_ && widget->window() == progress_ &&
            QKeySequence(static_cast<const QKeyEvent*>(event)->keyCombination()) == quitKey());
}

bool OpeningWait::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Hide) {
        cancel();
        loop_.quit();
        return false;
    }
    if (!isInputToTheWindow(watched, event)) {
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken here, no shortcut reaches its action; the key press follows.
        event->accept();
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) == quitKey()) {
            // Quit is done here, wherever the keys are: the window's shortcuts are not at
            // hand while the progress dialog is the active window.
            window_.close();
        } else if (key->key() == Qt::Key_Escape) {
            cancel();
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        event->ignore();
        break;
    default:
        break;
    }
    return true;
}
