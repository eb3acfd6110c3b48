#include "window/widgets/notice.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kMarginPixels = 8;
constexpr int kShownMilliseconds = 3000;
// About a slow reader's pace: a long note stays until it can be read.
constexpr int kReadingMillisecondsPerCharacter = 70;
constexpr int kFadeMilliseconds = 800;
// A lasting note stays this many times as long as a passing note of its length.
constexpr int kLastingFactor = 3;

} // namespace

Notice::Notice(QWidget* canvas)
    : QLabel(canvas), opacity_(new QGraphicsOpacityEffect(this)), wait_(new QTimer(this)),
      fade_(new QPropertyAnimation(opacity_, "opacity", this)) {
    setObjectName("Notice");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGraphicsEffect(opacity_);
    wait_->setSingleShot(true);
    connect(wait_, &QTimer::timeout, this, &Notice::dropExpired);
    fade_->setDuration(kFadeMilliseconds);
    fade_->setStartValue(1.0);
    fade_->setEndValue(0.0);
    connect(fade_, &QPropertyAnimation::finished, this, &QWidget::hide);
    canvas->installEventFilter(this);
    hide();
}

void Notice::showMessage(const QString& text, Kind kind) {
    Shown& entry = kind == Kind::Lasting ? lasting_ : passing_;
    // Lasting notes that come together are all kept; a passing one takes the one before it.
    entry.text = kind == Kind::Lasting && !entry.text.isEmpty() ? entry.text + '\n' + text : text;
    entry.until = QDeadlineTimer(shownMilliseconds(entry.text, kind));
    showEntries();
}

// Light on dark grey: it reads over the black canvas and over any colour drawn on it. Set at
// the first message, since a style sheet costs the window's start a style of its own.
void Notice::showEntries() {
    if (styleSheet().isEmpty()) {
        setStyleSheet("QLabel { background: rgba(48, 48, 48, 220); color: white;"
                      " padding: 4px 8px; border: 1px solid rgb(128, 128, 128); }");
    }
    fade_->stop();
    opacity_->setOpacity(1.0);
    QStringList lines;
    qint64 nextDrop = -1;
    for (const Shown* entry : {&lasting_, &passing_}) {
        if (!entry->text.isEmpty()) {
            lines.append(entry->text);
            const qint64 left = entry->until.remainingTime();
            nextDrop = nextDrop < 0 ? left : std::min(nextDrop, left);
        }
    }
    setText(lines.join('\n'));
    placeInCorner();
    raise();
    show();
    wait_->start(int(std::max<qint64>(0, nextDrop)));
}

// The last note to go fades; one that goes while another stays leaves it shown alone.
void Notice::dropExpired() {
    for (Shown* entry : {&lasting_, &passing_}) {
        if (!entry->text.isEmpty() && entry->until.hasExpired()) {
            entry->text.clear();
        }
    }
    if (lasting_.text.isEmpty() && passing_.text.isEmpty()) {
        fade_->start();
    } else {
        showEntries();
    }
}

int Notice::shownMilliseconds(const QString& text, Kind kind) {
    const int passing =
        std::max(kShownMilliseconds, int(text.size()) * kReadingMillisecondsPerCharacter);
    return kind == Kind::Lasting ? kLastingFactor * passing : passing;
}

bool Notice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        placeInCorner();
    }
    return false;
}

// As wide as its lines, or the canvas's width less the margins, within which it wraps.
void Notice::placeInCorner() {
    const auto* canvas = parentWidget();
    const int room = std::max(1, canvas->width() - 2 * kMarginPixels);
    setWordWrap(false);
    adjustSize();
    if (width() > room) {
        setWordWrap(true);
        resize(room, heightForWidth(room));
    }
    move(kMarginPixels, canvas->height() - height() - kMarginPixels);
}
