#pragma once

#include "drawing/record/geometry.h"

namespace drawing {

// Button and modifier values as sums of flags: one button for a press, all held for a move.
enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum KeyModifier : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

struct PointerEvent {
    int buttons = 0;
    int modifiers = 0;
    Point position;
};

} // namespace drawing
