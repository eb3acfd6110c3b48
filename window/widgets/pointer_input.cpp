/*
 * Maps Qt's button and modifier flags to the drawing's own bits, and recovers the pointer's
 * fractional position from its place in the window.
 */
#include "window/widgets/pointer_input.h"

#include <QWidget>

#include <cmath>

namespace {

// Other buttons add nothing: one of them alone gives 0.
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

} // namespace

drawing::PointerEvent pressedPointer(const QMouseEvent& event, drawing::Point at) {
    // button() is the one that caused the event; buttons() would add those already held.
    return {buttonSum(event.button()), modifierSum(event.modifiers()), at};
}

drawing::PointerEvent movedPointer(const QMouseEvent& event, drawing::Point at) {
    return movedPointer(event, at, event.buttons());
}

drawing::PointerEvent movedPointer(const QMouseEvent& event, drawing::Point at,
                                   Qt::MouseButtons counted) {
    return {buttonSum(event.buttons() & counted), modifierSum(event.modifiers()), at};
}

QPointF exactPosition(const QSinglePointEvent& event, const QWidget& receiver) {
    const QPointF fromWindow =
        event.scenePosition() - QPointF(receiver.mapTo(receiver.window(), QPoint(0, 0)));
    const QPointF rounding = fromWindow - event.position();
    // Rounding shifts a coordinate by at most half a pixel: 10.4 against 10 is kept, while 0
    // against 10 gives way to the event's own position.
    const bool sameSpot = std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5;
    return sameSpot ? fromWindow : event.position();
}
