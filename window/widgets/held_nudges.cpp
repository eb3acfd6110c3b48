/*
 * Moves the selection through the editor: a fresh press at once, auto-repeated ones summed and
 * applied by a zero timer, the next fresh press or the release, whichever comes first.
 */
#include "window/widgets/held_nudges.h"

#include <QTimer>

#include <utility>

HeldNudges::HeldNudges(drawing::Editor& editor, QObject* parent)
    : QObject(parent), editor_(editor) {
    setObjectName("HeldNudges");
}

// The event loop hands over every press that came in meanwhile before its zero timer fires.
void HeldNudges::pressed(drawing::Point offset, bool autoRepeat) {
    if (!autoRepeat) {
        applyWaiting();
        editor_.nudgeSelection(offset, false);
        return;
    }
    waiting_ = {waiting_.x + offset.x, waiting_.y + offset.y};
    if (!due_) {
        due_ = true;
        QTimer::singleShot(0, this, &HeldNudges::applyWaiting);
    }
}

void HeldNudges::released() {
    applyWaiting();
}

void HeldNudges::applyWaiting() {
    due_ = false;
    // Taking the sum leaves {0, 0}, so a timer that fires after released() has applied it moves
    // nothing.
    const drawing::Point offset = std::exchange(waiting_, {});
    if (offset != drawing::Point{0, 0}) {
        editor_.nudgeSelection(offset, true);
    }
}
