#pragma once

#include "canvas.h"
#include "geometry.h"
#include "palette.h"
#include "pointer_event.h"
#include "statement_program.h"

#include <cstdint>
#include <string>

namespace drawing {

// The line from the pen's anchor to the pointer: the segment that the next click commits.
// It is shown while a polyline is in progress, in the current colour.
struct RubberBand {
    Point anchor{128, 240};
    Point end{296, 216};
    bool visible = false;

    friend bool operator==(const RubberBand&, const RubberBand&) = default;
};

// Turns the canvas's pointer events into drawing. A left click commits the segment from the
// anchor to the pointer and moves the anchor there, chaining a polyline; the first click of a
// polyline anchors one pixel above the pointer, so it starts with a one-pixel stroke. A right
// click ends the polyline. Moving with Shift and the left button held commits a ray from the
// anchor at every movement without moving it: a fan.
class Pen {
public:
    Pen(StatementProgram& program, const Palette& palette, Canvas& canvas);

    void pointerMoved(const PointerEvent& event);
    void pointerPressed(const PointerEvent& event);
    // Ends the polyline; the anchor stays where it was.
    void reset() { band_.visible = false; }

    bool lineStarted() const { return band_.visible; }
    const RubberBand& rubberBand() const { return band_; }
    // The status strip's readouts: where the pointer last moved, and the statement count as
    // the last commit left it (New does not change it).
    std::string coordCaption() const;
    std::string countCaption() const;

private:
    void commit();

    StatementProgram& program_;
    const Palette& palette_;
    Canvas& canvas_;
    RubberBand band_;
    Point lastPointer_;
    std::uint64_t shownCount_ = 0;
};

} // namespace drawing
