#pragma once

#include "design.h"
#include "palette.h"
#include "pointer_event.h"

#include "drawing/record/geometry.h"

namespace drawing {

// The line from the pen's anchor to the pointer: the segment that the next click commits.
// It is shown while a polyline is in progress, in the current colour.
struct RubberBand {
    Point anchor = kDesignStartAnchor;
    Point end = kDesignBandEnd;
    bool visible = false;

    friend bool operator==(const RubberBand&, const RubberBand&) = default;
};

// Where the pen's segments go.
class PenTarget {
public:
    virtual ~PenTarget() = default;
    // `movesAnchor`: a click's segment, after which the anchor stands at its end.
    // `lineStartedBefore`: a polyline was in progress before the event that drew it.
    virtual void commit(const Segment& segment, bool movesAnchor, bool lineStartedBefore) = 0;
};

// Turns the canvas's pointer events into segments. A left click commits the segment from the
// anchor to the pointer and moves the anchor there, chaining a polyline; the first click of a
// polyline anchors one pixel above the pointer, so it starts with a one-pixel stroke. A right
// click ends the polyline. Moving with Shift and the left button held commits a ray from the
// anchor at every movement without moving it: a fan.
class Pen {
public:
    Pen(const Palette& palette, PenTarget& target) : palette_(palette), target_(target) {}

    void pointerMoved(const PointerEvent& event);
    void pointerPressed(const PointerEvent& event);
    // Ends the polyline; the anchor stays where it was.
    void endLine() { band_.visible = false; }
    // Puts the anchor where a drawing's history says it stood.
    void placeAnchor(Point anchor, bool lineStarted) {
        band_.anchor = anchor;
        band_.visible = lineStarted;
    }

    bool lineStarted() const { return band_.visible; }
    const RubberBand& rubberBand() const { return band_; }
    // Where the pointer last moved.
    Point pointer() const { return pointer_; }

    friend bool operator==(const Pen& a, const Pen& b) {
        return a.band_ == b.band_ && a.pointer_ == b.pointer_;
    }

private:
    void commit(bool movesAnchor, bool lineStartedBefore);

    const Palette& palette_;
    PenTarget& target_;
    RubberBand band_;
    Point pointer_;
};

} // namespace drawing
