#include "window/app/opening_wait.h"

#include "window/files/file_opening.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QWidget>

namespace {

// About when a person starts to wonder whether anything is happening.
constexpr int kProgressAfterMilliseconds = 500;
constexpr int kProgressStepMilliseconds = 50;
constexpr int kProgressSteps = 1000;

} // namespace

OpeningWait::OpeningWait(QWidget& window, FileOpening& opening, const QString& fileName)
    : window_(window), opening_(opening), fileName_(fileName) {
    connect(&opening_, &FileOpening::finished, &loop_, &QEventLoop::quit);
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(kProgressAfterMilliseconds);
    connect(&showTimer_, &QTimer::timeout, this, &OpeningWait::showProgress);
    progressTimer_.setInterval(kProgressStepMilliseconds);
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        if (progress_) {
            progress_->setValue(int(opening_.progress() * kProgressSteps));
        }
    });
}

OpeningWait::~OpeningWait() {
    delete progress_;
}

void OpeningWait::run() {
    if (opening_.isFinished()) {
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

void OpeningWait::showProgress() {
    progress_ = new QProgressDialog(tr("Открывается «%1»…").arg(fileName_), tr("Отменить"), 0,
                                    kProgressSteps, &window_);
    progress_->setObjectName("OpeningProgress");
    progress_->setWindowTitle(tr("Открытие"));
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    progress_->setValue(int(opening_.progress() * kProgressSteps));
    connect(progress_, &QProgressDialog::canceled, this, &OpeningWait::cancel);
    progress_->show();
    progressTimer_.start();
}

void OpeningWait::cancel() {
    opening_.cancel();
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
    return widget != nullptr && widget->window() == &window_;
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
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Quit)) {
            return false;
        }
        if (key->key() == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
            cancel();
        }
    }
    // A shortcut overridden and taken here never reaches its action.
    event->accept();
    return true;
}
