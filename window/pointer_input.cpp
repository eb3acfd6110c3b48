/*
 * Translates Qt's mouse events into the drawing core's own values. Presses and moves share the
 * same helpers and differ only in which buttons they read.
 */
#include "pointer_input.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Other buttons add nothing, so a press of a side button gives 0.
int buttonSum(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? drawing::LeftButton : 0) |
           (buttons & Qt::RightButton ? drawing::RightButton : 0) |
           (buttons & Qt::MiddleButton ? drawing::MiddleButton : 0);
}

int modifierSum(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? drawing::ShiftKey : 0) |
           (modifiers & Qt::ControlModifier ? drawing::CtrlKey : 0) |
           (modifiers & Qt::AltModifier ? drawing::AltKey : 0);
}

// Rounds down on both sides of zero: 3.7 gives 3 and -0.5 gives -1, where a plain cast would give
// 0. The clamp comes before the cast, since converting a value out of range is undefined.
std::int32_t wholePixel(qreal coordinate) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::floor(coordinate), kLowest, kHighest));
}

drawing::Point wholePixels(const QPointF& position) {
    return {wholePixel(position.x()), wholePixel(position.y())};
}

} // namespace

drawing::PointerEvent pressedPointer(const QMouseEvent& event) {
    return {buttonSum(event.button()), modifierSum(event.modifiers()),
            wholePixels(event.position())};
}

// Qt reports no single button for a move, so `button()` would give 0 here even during a drag.
drawing::PointerEvent movedPointer(const QMouseEvent& event) {
    return {buttonSum(event.buttons()), modifierSum(event.modifiers()),
            wholePixels(event.position())};
}
