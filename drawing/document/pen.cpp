#include "pen.h"

#include <limits>

namespace drawing {
namespace {

// Where a polyline starts: one pixel above the pointer, as far as 32 bits reach.
Point oneAbove(Point p) {
    return {p.x, p.y == std::numeric_limits<std::int32_t>::min() ? p.y : p.y - 1};
}

} // namespace

void Pen::pointerMoved(const PointerEvent& event) {
    band_.end = event.position;
    pointer_ = event.position;
    if (event.buttons == LeftButton && event.modifiers == ShiftKey) {
        commit(false, band_.visible);
    }
}

// A press draws where it happens, even with no move before it there: a touchpad's tap, or a
// click after the view scrolled under a pointer that stood still.
void Pen::pointerPressed(const PointerEvent& event) {
    band_.end = event.position;
    pointer_ = event.position;
    if (event.buttons == RightButton) {
        band_.visible = false;
        return;
    }
    // A Shift+press only starts a fan drag, which keeps the anchor where it is.
    if (event.buttons != LeftButton || event.modifiers == ShiftKey) {
        return;
    }
    const bool lineStartedBefore = band_.visible;
    if (!band_.visible) {
        band_.anchor = oneAbove(event.position);
        band_.visible = true;
    }
    commit(true, lineStartedBefore);
    band_.anchor = band_.end;
}

void Pen::commit(bool movesAnchor, bool lineStartedBefore) {
    target_.commit({band_.anchor, band_.end, palette_.currentColour()}, movesAnchor,
                   lineStartedBefore);
}

} // namespace drawing
