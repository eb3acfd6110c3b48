/*
 * Turns pointer presses, moves and releases into shapes and figures, which it hands to the target.
 * Segments, fills and points are committed at the press, and a fan's rays at the moves; boxes,
 * circles, ellipses and regular polygons grow while dragged and are committed once every button is
 * up. A polygon gathers corners over several clicks, and a curve stays open between drags until a
 * press away from its handles or a change of tool finishes it. The tools share one band, whose
 * anchor is where the next line, or a curve that continues, starts.
 */
#include "pen.h"

#include "drawing/format/circle_literals.h"
#include "drawing/format/program_format.h"
#include "drawing/format/regular_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace drawing {
namespace {

// Where a polyline starts: one pixel above the pointer, as far as 32 bits reach.
Point oneAbove(Point p) {
    return {p.x, p.y == std::numeric_limits<std::int32_t>::min() ? p.y : p.y - 1};
}

bool constrained(const PointerEvent& event) {
    return (event.modifiers & CtrlKey) != 0;
}

// Shift with the left button sprays a fan; Ctrl may be held too, to turn its rays.
bool spraysFan(const PointerEvent& event) {
    return event.buttons == LeftButton && (event.modifiers & ~CtrlKey) == ShiftKey;
}

// BASIC's largest radius: past it CIRCLE overflows.
constexpr std::int64_t kLargestRadius = 32'767;

} // namespace

// Ctrl turns the end onto a ray from the anchor only where a line will really start there: with
// the band showing, or in a fan. The first press of a new polyline derives its anchor from this
// end, so snapping to the old anchor would misplace it.
Point Pen::bandEnd(const PointerEvent& event) const {
    const Point at = placed(event.position);
    const bool fromAnchor = band_.visible || spraysFan(event);
    return tool_ == Tool::Segments && constrained(event) && fromAnchor
               ? snappedRay(band_.anchor, at)
               : at;
}

// The readout shows where a click places its point; the selection tool places none.
Point Pen::readout(Point position) const {
    return tool_ == Tool::Select ? position : placed(position);
}

// A fan draws a ray at each move but one that places its point where the last ray's was:
// Ctrl pressed or let go as the pointer stands turns the band, and draws no ray.
void Pen::pointerMoved(const PointerEvent& event) {
    // The band and the readout follow the pointer even after a cancel; only the drawing below
    // stops until the next press.
    band_.end = bandEnd(event);
    pointer_ = readout(event.position);
    if (cancelled_) {
        return;
    }
    if (shape_ && (event.buttons & LeftButton) != 0) {
        reshape(placed(event.position), constrained(event));
    } else if (regular_ && (event.buttons & LeftButton) != 0) {
        const Point at = placed(event.position);
        regular_->corner = constrained(event) ? snappedRay(regular_->centre, at) : at;
    } else if (curve_ && curve_->dragged() && (event.buttons & LeftButton) != 0) {
        curve_->dragTo(placed(event.position), constrained(event));
    } else if (tool_ == Tool::Segments && spraysFan(event) && lastRay_ != pointer_) {
        lastRay_ = pointer_;
        commitSegment(false, band_.visible);
    }
}

// A press draws where it happens, even with no move before it there: a touchpad's tap, or a
// click after the view scrolled under a pointer that stood still.
void Pen::pointerPressed(const PointerEvent& event) {
    band_.end = bandEnd(event);
    pointer_ = readout(event.position);
    cancelled_ = false;
    // Lets a new fan draw its first ray even where the previous fan's last one ended.
    lastRay_.reset();
    // The buttons are compared whole: the right one alone ends the polyline, and a press with two
    // held draws nothing.
    if (event.buttons == RightButton) {
        band_.visible = false;
        return;
    }
    if (event.buttons != LeftButton) {
        return;
    }
    const ColourNumber colour = palette_.currentColour();
    const Point at = placed(event.position);
    switch (tool_) {
    case Tool::Segments:
        pressWithSegments(event);
        break;
    case Tool::Box:
        shape_ = Shape::box(at, at, colour);
        break;
    case Tool::FilledBox:
        shape_ = Shape::filledBox(at, at, colour);
        break;
    case Tool::Circle:
        shape_ = Shape::circle(at, 0, colour);
        break;
    case Tool::Ellipse:
        shape_ = ellipseTo(at, at, true, colour);
        break;
    case Tool::Paint:
        commitShape(Shape::paint(at, colour, colour));
        break;
    case Tool::Point:
        commitShape(Shape::point(at, colour));
        break;
    case Tool::Curve:
        pressWithCurve(event);
        break;
    case Tool::Polygon:
        pressWithPolygon(event);
        break;
    case Tool::Select:
    case Tool::Text:
        break;
    }
}

void Pen::pressWithCurve(const PointerEvent& event) {
    if (curve_) {
        if (const auto handle = curve_->handleAt(event.position, handleReach_)) {
            curve_->grab(*handle);
            return;
        }
        finishCurve();
    }
    const Point at = placed(event.position);
    // Asked only after finishCurve(), which moves the anchor to the finished curve's last point: a
    // press near that point starts the next curve exactly on it.
    const bool continues = CurveUnderWay::reaches(event.position, band_.anchor, handleReach_);
    curve_.emplace(continues ? band_.anchor : at, curveTolerance_);
}

void Pen::finishCurve() {
    if (!curve_) {
        return;
    }
    // Taken out before the commit, so that no curve is under way while the target is called. One
    // without segments is dropped and leaves the anchor alone.
    const CurveUnderWay finished = std::move(*curve_);
    curve_.reset();
    if (finished.segmentCount() > 0) {
        target_.commitFigure(
            curveFigure(finished.curve(), finished.tolerance(), palette_.currentColour()));
        band_.anchor = finished.curve().points.back();
        band_.visible = false;
    }
}

// A press that was never dragged into a segment leaves no curve behind.
void Pen::releaseCurve() {
    if (curve_) {
        curve_->release();
        if (curve_->segmentCount() == 0) {
            curve_.reset();
        }
    }
}

void Pen::setCurveTolerance(CurveTolerance tolerance) {
    curveTolerance_ = tolerance;
    if (curve_) {
        curve_->setTolerance(tolerance);
    }
}

void Pen::pressWithPolygon(const PointerEvent& event) {
    const Point at = placed(event.position);
    // Shift starts a regular polygon only before the first corner; after that it is ignored and
    // the press adds a corner or closes the figure.
    if ((event.modifiers & ShiftKey) != 0 && corners_.empty()) {
        regular_ = RegularPolygon{at, at, regularCorners_, regularInner_};
        return;
    }
    if (closesAt(at) && closeFigure()) {
        return;
    }
    // A corner where the last one stands would add a side of no length.
    if (corners_.empty() || !(corners_.back() == at)) {
        corners_.push_back(at);
    }
}

// The reach is a square around the first corner, each axis tested alone. The differences are taken
// in 64 bits: 2'000'000'000 less -2'000'000'000 would overflow 32.
bool Pen::closesAt(Point at) const {
    return corners_.size() >= figureKindRow(FigureKind::Polygon).fewestPoints &&
           std::abs(std::int64_t{at.x} - corners_.front().x) <= closeTolerance_ &&
           std::abs(std::int64_t{at.y} - corners_.front().y) <= closeTolerance_;
}

bool Pen::closeFigure() {
    if (corners_.size() < figureKindRow(FigureKind::Polygon).fewestPoints) {
        return false;
    }
    const Figure figure{FigureKind::Polygon, palette_.currentColour(), std::move(corners_)};
    // A moved-from vector has no promised content; clearing it makes the next press start a new
    // polygon.
    corners_.clear();
    target_.commitFigure(figure);
    return true;
}

// Released where it was pressed, it was a click, Shift held by chance: a corner, as without.
void Pen::releaseRegular() {
    const RegularPolygon dragged = *regular_;
    regular_.reset();
    if (dragged.corner == dragged.centre) {
        corners_.push_back(dragged.centre);
        return;
    }
    const Figure figure = regularFigure(dragged, palette_.currentColour());
    // A figure that yields no statements is dropped rather than committed.
    if (!figureStatements(figure).empty()) {
        target_.commitFigure(figure);
    }
}

void Pen::setRegularShape(int corners, int innerPercent) {
    regularCorners_ = std::clamp(corners, kFewestPolygonCorners, kMostPolygonCorners);
    regularInner_ = std::clamp(innerPercent, 0, kMostInnerPercent);
    // A polygon being dragged takes the new settings at once.
    if (regular_) {
        regular_->corners = regularCorners_;
        regular_->innerPercent = regularInner_;
    }
}

std::optional<Figure> Pen::figureUnderWay() const {
    if (regular_) {
        return regularFigure(*regular_, palette_.currentColour());
    }
    if (corners_.empty()) {
        return std::nullopt;
    }
    Figure figure{FigureKind::Polygon, palette_.currentColour(), corners_};
    // The pointer stands in as the next corner, except where a click would close the figure: with
    // three corners placed and the pointer at the first, the preview has three points, not four.
    if (!closesAt(pointer_)) {
        figure.points.push_back(pointer_);
    }
    return figure;
}

void Pen::pressWithSegments(const PointerEvent& event) {
    // A Shift+press only starts a fan drag, which keeps the anchor where it is.
    if ((event.modifiers & ~CtrlKey) == ShiftKey) {
        return;
    }
    // Read before the band is shown below, or each line would seem to have started earlier.
    const bool lineStartedBefore = band_.visible;
    if (!band_.visible) {
        band_.anchor = oneAbove(band_.end);
        band_.visible = true;
    }
    // The segment runs from the old anchor, so the anchor moves only afterwards. A first press
    // placed at (10, 20) draws (10, 19) to (10, 20), and the next line starts at (10, 20).
    commitSegment(true, lineStartedBefore);
    band_.anchor = band_.end;
}

// Acts only once no button is held: letting go of one while another stays down does not end the
// drag.
void Pen::pointerReleased(const PointerEvent& event) {
    if (event.buttons == 0) {
        releaseCurve();
    }
    if (event.buttons == 0 && regular_) {
        releaseRegular();
    }
    if (event.buttons == 0 && shape_) {
        const Shape shape = *shape_;
        shape_.reset();
        commitShape(shape);
    }
}

void Pen::reshape(Point to, bool constrained) {
    const Point from = shape_->first;
    // The tool is asked before the kind, since ellipseTo() may return a circle; judged by its
    // kind, such a shape could never become an ellipse again during the drag.
    if (tool_ == Tool::Ellipse) {
        shape_ = ellipseTo(from, to, constrained, shape_->colour);
    } else if (shape_->kind == ShapeKind::Circle) {
        const std::int64_t distance =
            roundedDistance(from, constrained ? snappedRay(from, to) : to);
        // A circle keeps its radius in second.x. It is capped before narrowing, so a distance of
        // 40'000 gives 32'767.
        shape_->second = {static_cast<std::int32_t>(std::min(distance, kLargestRadius)), 0};
    } else {
        shape_->second = constrained ? squareCorner(from, to) : to;
    }
}

// The longer half-axis becomes the radius and the aspect carries the proportion: 100 across and 50
// down give radius 100. When `round` is set or no aspect literal is found, the result is a plain
// circle of that radius.
Shape Pen::ellipseTo(Point centre, Point to, bool round, ColourNumber colour) {
    const auto across = std::min(std::abs(std::int64_t{to.x} - centre.x), kLargestRadius);
    const auto down = std::min(std::abs(std::int64_t{to.y} - centre.y), kLargestRadius);
    const auto radius = static_cast<std::int32_t>(std::max(across, down));
    const std::optional<std::string> aspect =
        round ? std::nullopt : aspectLiteralFor(across, down);
    if (!aspect) {
        return Shape::circle(centre, radius, colour);
    }
    const std::string literals = ",," + *aspect;
    const Curve curve = *curveOfLiterals(literals, 1);
    // Only the newest is named: one store of one detail, made again.
    curveDetails_ = {};
    return Shape::ellipse(centre, radius, colour, curveDetails_.add(curveDetail(curve, literals)));
}

void Pen::selectTool(Tool tool) {
    // A curve under way is committed, not lost, while the other unfinished shapes are dropped
    // below.
    finishCurve();
    tool_ = tool;
    band_.visible = false;
    shape_.reset();
    corners_.clear();
    regular_.reset();
}

// Returns whether anything was dropped. A curve is touched only while dragged, and goes entirely
// only if cancelDrag() says that nothing of it remains to keep.
bool Pen::cancelGesture() {
    bool dropped = shape_.has_value() || !corners_.empty() || regular_.has_value();
    shape_.reset();
    corners_.clear();
    regular_.reset();
    if (curve_ && curve_->dragged()) {
        if (!curve_->cancelDrag()) {
            curve_.reset();
        }
        dropped = true;
    }
    // With the button still down, this is what keeps a fan from spraying further rays.
    cancelled_ = true;
    return dropped;
}

void Pen::commitSegment(bool movesAnchor, bool lineStartedBefore) {
    target_.commit(Shape::line(band_.anchor, band_.end, palette_.currentColour()), movesAnchor,
                   lineStartedBefore);
}

void Pen::commitShape(const Shape& shape) {
    // If the target refuses the shape, the band is put back, so a polyline under way goes on. The
    // copy also tells the target whether one was showing, as the band is hidden by then.
    const RubberBand before = band_;
    band_.anchor = shape.first;
    band_.visible = false;
    if (!target_.commit(shape, false, before.visible)) {
        band_ = before;
    }
}

} // namespace drawing
