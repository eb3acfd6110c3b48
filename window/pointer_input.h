#pragma once

#include "drawing/document/pointer_event.h"

#include <QMouseEvent>

// Turns Qt's mouse events into the plain values the pen understands: one pressed button or
// the held set for a move, Shift/Ctrl/Alt as sums, and the position in whole canvas pixels
// (floored, so a fractional high-DPI position never reaches a statement).
drawing::PointerEvent pressedPointer(const QMouseEvent& event);
drawing::PointerEvent movedPointer(const QMouseEvent& event);
