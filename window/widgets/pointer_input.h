#pragma once

#include "drawing/document/pointer_event.h"

#include <QMouseEvent>

class QWidget;

// Turns Qt's mouse events into the plain values the pen understands: one pressed button or
// the held set for a move, Shift/Ctrl/Alt as sums, and the position, which the canvas has
// already turned into a whole canvas pixel.
drawing::PointerEvent pressedPointer(const QMouseEvent& event, drawing::Point at);
drawing::PointerEvent movedPointer(const QMouseEvent& event, drawing::Point at);
// The same, counting only the held buttons among `counted`.
drawing::PointerEvent movedPointer(const QMouseEvent& event, drawing::Point at,
                                   Qt::MouseButtons counted);

// Where the pointer is in the receiver's own logical pixels, fractions kept. Qt rounds the
// position it hands a widget to whole logical pixels, which at a fractional or doubled scale
// lands on the next device pixel; the position in the window keeps the fraction. An event made
// by hand (a test's, a synthetic one) may carry no window position of its own: its position
// then stands as it is.
QPointF exactPosition(const QSinglePointEvent& event, const QWidget& receiver);
