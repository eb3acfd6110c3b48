#pragma once

#include "curve_under_way.h"
#include "design.h"
#include "palette.h"
#include "pointer_event.h"
#include "snap.h"

#include "drawing/figures/regular_polygon.h"
#include "drawing/format/figures.h"
#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"
#include "drawing/record/statement_details.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace drawing {

// What a gesture on the canvas draws.
enum class Tool : std::uint8_t {
    Segments,  // clicks chain a polyline, a Shift+drag sprays a fan of rays
    Box,       // a drag from corner to corner
    FilledBox, // the same, filled
    Circle,    // a drag from the centre; the radius is the distance, rounded
    Paint,     // a click fills the clicked area
    Point,     // a click sets one pixel
    Select,    // draws nothing: the editor picks, moves and reshapes statements with it
    Curve,     // a drag from start to end, then bent by its handles: a run of segments
    Polygon,   // clicks place corners; a click on the first, or closing it, draws the figure
    Text,      // a click places a text's start; the window's editor of the text draws it
    Ellipse,   // a drag from the centre; the distances across and down are the radii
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
    // A figure closed: drawn whole, as one step.
    virtual void commitFigure(const Figure& figure) = 0;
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
// record takes it over; with equal radii, or with Ctrl, it is a circle. Fills and points: a left
// click commits one. Each moves the anchor to its first point and ends the polyline.
//
// Curves: a left press starts one (at the anchor, continuing a path, when it is within the
// handles' reach of it), the drag draws it out straight and the release leaves it under way;
// a press on one of its handles then bends it, and a press away from them finishes it and
// starts the next. Finishing commits its segments, as one step, and moves the anchor to its
// end.
//
// Polygons: each left click places a corner; a click on the first corner (within the close
// tolerance) or closeFigure() draws the polygon as a figure, once it has corners enough. A
// left press with Shift, while no corner is placed, starts a regular polygon or star instead
// (regularShape's corners and inner radius): at the centre, dragged to a corner, drawn as a
// figure at the release unless it has no three corners; released where it was pressed, it
// places a corner as a click does. The press decides: Shift let go or pressed during the drag
// changes nothing; Ctrl turns the corner to the nearest 15°. A corner is never placed twice
// in a row at the same point.
//
// Drawing precisely: with a grid step set, every point a gesture places moves to the nearest
// grid node first. Ctrl then turns a polyline's segment or a fan's ray to the nearest multiple
// of 15° from the anchor, a circle's radius likewise from the centre, and makes a box square;
// the band and the shape under way show exactly that.
class Pen {
public:
    static constexpr int kFirstRegularCorners = 5;

    Pen(const Palette& palette, PenTarget& target) : palette_(palette), target_(target) {}

    void pointerMoved(const PointerEvent& event);
    void pointerPressed(const PointerEvent& event);
    // The end of a gesture: every button is up.
    void pointerReleased(const PointerEvent& event);
    // Ends the polyline; the anchor stays where it was.
    void endLine() { band_.visible = false; }
    // Another tool: the polyline ends, and a shape under way is dropped.
    void selectTool(Tool tool);
    // Drops a shape under way (a curve's drag: the handle goes back), and ignores the held
    // buttons until the next press; whether there was anything to drop.
    bool cancelGesture();
    // Commits the curve under way, if any.
    void finishCurve();
    // The curve's drag ends where it is, the curve staying under way: the canvas lost the mouse.
    void releaseCurve();
    // How near a handle a press grabs it, in canvas pixels.
    void setHandleReach(std::int32_t pixels) { handleReach_ = pixels; }
    void setCurveTolerance(CurveTolerance tolerance);
    CurveTolerance curveTolerance() const { return curveTolerance_; }
    // A command, or another press, ends the gesture under way: a shape or a regular polygon
    // not yet released is not drawn.
    void dropShape() {
        shape_.reset();
        regular_.reset();
    }
    bool regularUnderWay() const { return regular_.has_value(); }
    // Puts the anchor where a drawing's history says it stood. A polyline goes on only with
    // the segments tool.
    // Grid snap: the step in pixels, 0 for none. A setting of the view, not of the drawing.
    void setGridStep(std::int32_t step) { gridStep_ = step; }
    std::int32_t gridStep() const { return gridStep_; }
    void placeAnchor(Point anchor, bool lineStarted) {
        band_.anchor = anchor;
        band_.visible = lineStarted && tool_ == Tool::Segments;
    }

    // How near the first corner a click closes a polygon, in canvas pixels.
    void setCloseTolerance(std::int32_t pixels) { closeTolerance_ = pixels; }
    // Drops the polygon under way, drawing nothing.
    void dropFigure() {
        corners_.clear();
        regular_.reset();
    }
    // Draws the polygon under way, if it has corners enough; whether it did.
    bool closeFigure();
    // The figure that placing a corner at the pointer and closing would draw (a click on the
    // first corner: the corners alone), or the regular one that releasing now draws; none
    // while no corner is placed.
    std::optional<Figure> figureUnderWay() const;
    // The corners and inner radius (0: none) a Shift drag draws with; the one under way takes
    // them at once.
    void setRegularShape(int corners, int innerPercent);
    int regularCorners() const { return regularCorners_; }
    int regularInnerPercent() const { return regularInner_; }

    bool lineStarted() const { return band_.visible; }
    const RubberBand& rubberBand() const { return band_; }
    // The box, circle or ellipse that releasing the buttons now commits, in the current colour.
    const std::optional<Shape>& shapeUnderWay() const { return shape_; }
    // The curve that finishing now commits, in the current colour.
    const std::optional<CurveUnderWay>& curveUnderWay() const { return curve_; }
    // What the ellipse under way, or the one committed last, names as its detail.
    const StatementDetails& curveDetails() const { return curveDetails_; }
    Tool tool() const { return tool_; }
    // Where the pointer last moved: the point a click there places (on the grid, when it
    // snaps), or with the selection tool the pointer's own pixel.
    Point pointer() const { return pointer_; }

    friend bool operator==(const Pen& a, const Pen& b) {
        return a.band_ == b.band_ && a.pointer_ == b.pointer_ && a.shape_ == b.shape_ &&
               a.tool_ == b.tool_ && a.curve_ == b.curve_ && a.corners_ == b.corners_ &&
               a.regular_ == b.regular_;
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
    void pressWithCurve(const PointerEvent& event);
    // The shape under way, reshaped to reach `to`.
    void reshape(Point to, bool constrained);
    void pressWithPolygon(const PointerEvent& event);
    void releaseRegular();
    bool closesAt(Point at) const;
    // The ellipse tool's shape from `centre` to `to`.
    Shape ellipseTo(Point centre, Point to, bool round, ColourNumber colour);

    const Palette& palette_;
    PenTarget& target_;
    RubberBand band_;
    Point pointer_;
    Tool tool_ = Tool::Segments;
    std::optional<Shape> shape_;
    // The polygon under way: its corners so far.
    std::vector<Point> corners_;
    std::int32_t closeTolerance_ = 3;
    // The regular polygon a Shift drag is drawing.
    std::optional<RegularPolygon> regular_;
    int regularCorners_ = kFirstRegularCorners;
    int regularInner_ = 0;
    StatementDetails curveDetails_;
    // After a cancel, until the next press: the held buttons draw nothing more.
    bool cancelled_ = false;
    // Where the fan under way placed its last ray's point.
    std::optional<Point> lastRay_;
    std::int32_t gridStep_ = 0;
    std::optional<CurveUnderWay> curve_;
    CurveTolerance curveTolerance_ = CurveTolerance::HalfPixel;
    std::int32_t handleReach_ = 3;
};

} // namespace drawing
