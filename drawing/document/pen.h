#pragma once

#include "design.h"
#include "palette.h"
#include "pointer_event.h"
#include "snap.h"

#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"
#include "drawing/record/statement_details.h"

#include <cstdint>
#include <optional>

namespace drawing {

// What a gesture on the canvas draws.
enum class Tool : std::uint8_t {
    Segments,  // clicks chain a polyline, a Shift+drag sprays a fan of rays
    Box,       // a drag from corner to corner
    FilledBox, // the same, filled
    Circle,    // a drag from the centre; the radius is the distance, rounded
    Paint,     // a click fills the clicked area
    Point,     // a click sets one pixel
    Ellipse,   // a drag from the centre; the distances across and down are the radii
    Select,    // draws nothing: the editor picks, moves and reshapes statements with it
};

// The line from the pen's anchor to the pointer: the segment that the next click commits.
// It is shown while a polyline is in progress, in the current colour.
struct RubberBand {
    Point anchor = kDesignStartAnchor;
    Point end = kDesignBandEnd;
    bool visible = false;

    friend bool operator==(const RubberBand&, const RubberBand&) = default;
};

// Where the pen's statements go.
class PenTarget {
public:
    virtual ~PenTarget() = default;
    // `movesAnchor`: a click's segment, after which the anchor stands at its end.
    // `lineStartedBefore`: a polyline was in progress before the event that drew it.
    // A fill's border is the target's to choose: it knows the picture. Returns whether the
    // statement was recorded: one that would draw nothing in BASIC (a fill off its screen) is
    // not, and then the pen stays as it was.
    virtual bool commit(const Shape& statement, bool movesAnchor, bool lineStartedBefore) = 0;
};

// Turns the canvas's pointer events into statements, with the tool chosen.
//
// Segments: a left click commits the segment from the anchor to the pointer and moves the
// anchor there, chaining a polyline; the first click of a polyline anchors one pixel above the
// pointer, so it starts with a one-pixel stroke. A right click ends the polyline. Moving with
// Shift and the left button held commits a ray from the anchor at every movement without
// moving it: a fan.
//
// Boxes, circles and ellipses: a left press starts the shape, moves reshape it, and the release
// of every button commits it as shown. An ellipse whose radii differ keeps its aspect as a
// literal in a detail of the pen's own (curveDetails), which the statement names until the
// record takes it over; with equal radii, or with Ctrl, it is a circle. Fills and points: a left click commits one. Each moves the anchor
// to its first point and ends the polyline.
//
// Drawing precisely: with a grid step set, every point a gesture places moves to the nearest
// grid node first. Ctrl then turns a polyline's segment or a fan's ray to the nearest multiple
// of 15° from the anchor, a circle's radius likewise from the centre, and makes a box square;
// the band and the shape under way show exactly that.
class Pen {
public:
    Pen(const Palette& palette, PenTarget& target) : palette_(palette), target_(target) {}

    void pointerMoved(const PointerEvent& event);
    void pointerPressed(const PointerEvent& event);
    // The end of a gesture: every button is up.
    void pointerReleased(const PointerEvent& event);
    // Ends the polyline; the anchor stays where it was.
    void endLine() { band_.visible = false; }
    // Another tool: the polyline ends, and a shape under way is dropped.
    void selectTool(Tool tool);
    // Drops a shape under way, and ignores the held buttons until the next press; whether there
    // was anything to drop.
    bool cancelGesture();
    // A command ends the gesture under way: a shape not yet released is not drawn.
    void dropShape() { shape_.reset(); }
    // Puts the anchor where a drawing's history says it stood. A polyline goes on only with
    // the segments tool.
    // Grid snap: the step in pixels, 0 for none. A setting of the view, not of the drawing.
    void setGridStep(std::int32_t step) { gridStep_ = step; }
    std::int32_t gridStep() const { return gridStep_; }
    void placeAnchor(Point anchor, bool lineStarted) {
        band_.anchor = anchor;
        band_.visible = lineStarted && tool_ == Tool::Segments;
    }

    bool lineStarted() const { return band_.visible; }
    const RubberBand& rubberBand() const { return band_; }
    // The box, circle or ellipse that releasing the buttons now commits, in the current colour.
    const std::optional<Shape>& shapeUnderWay() const { return shape_; }
    // What the ellipse under way, or the one committed last, names as its detail.
    const StatementDetails& curveDetails() const { return curveDetails_; }
    Tool tool() const { return tool_; }
    // Where the pointer last moved: the point a click there places (on the grid, when it
    // snaps), or with the selection tool the pointer's own pixel.
    Point pointer() const { return pointer_; }

    friend bool operator==(const Pen& a, const Pen& b) {
        return a.band_ == b.band_ && a.pointer_ == b.pointer_ && a.shape_ == b.shape_ &&
               a.tool_ == b.tool_;
    }

private:
    // Where the pointer places a point: on the grid, when it snaps.
    Point placed(Point pointer) const { return nearestGridNode(pointer, gridStep_); }
    Point readout(Point position) const;
    // The band's end for this event: placed, and turned about the anchor with Ctrl while a
    // polyline or a fan draws from it.
    Point bandEnd(const PointerEvent& event) const;
    void commitSegment(bool movesAnchor, bool lineStartedBefore);
    void commitShape(const Shape& shape);
    void pressWithSegments(const PointerEvent& event);
    // The shape under way, reshaped to reach `to`.
    void reshape(Point to, bool constrained);
    // The ellipse tool's shape from `centre` to `to`.
    Shape ellipseTo(Point centre, Point to, bool round, ColourNumber colour);

    const Palette& palette_;
    PenTarget& target_;
    RubberBand band_;
    Point pointer_;
    Tool tool_ = Tool::Segments;
    std::optional<Shape> shape_;
    StatementDetails curveDetails_;
    // After a cancel, until the next press: the held buttons draw nothing more.
    bool cancelled_ = false;
    std::int32_t gridStep_ = 0;
};

} // namespace drawing
