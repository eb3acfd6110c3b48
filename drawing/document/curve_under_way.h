#pragma once

#include "drawing/figures/curve_points.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace drawing {

// The curve tool's figure while it is its current one: a cubic drawn out from its start to its
// end, then bent by its four handles (the ends and the two control points) until it is
// finished, with the run of pixels its segments will join.
class CurveUnderWay {
public:
    // A straight curve of no length at `start`, its end dragged from there.
    CurveUnderWay(Point start, CurveTolerance tolerance);

    const CubicCurve& curve() const { return curve_; }
    const std::vector<Point>& run() const { return *run_; }
    CurveTolerance tolerance() const { return tolerance_; }
    std::size_t segmentCount() const { return run_->empty() ? 0 : run_->size() - 1; }
    // The handle a drag moves now, if any.
    std::optional<std::size_t> dragged() const { return dragged_; }

    // Whether a press at `at` is within `reach` pixels of `handle`, across or down.
    static bool reaches(Point at, Point handle, std::int32_t reach);
    // The handle within `reach` pixels of `at` (the nearest; on a tie, a control point before
    // an end, so that a handle put back on its end can be pulled off again).
    std::optional<std::size_t> handleAt(Point at, std::int32_t reach) const;
    void grab(std::size_t handle);
    // Moves the dragged handle to `to`. While drawn out, the end goes there and the control
    // points stay a third of the way from each end; `constrained` (Ctrl) turns the end about
    // the start, or a control point about its own end, to the nearest 15°.
    void dragTo(Point to, bool constrained);
    // The drag is over: the handle stays where it was dragged.
    void release();
    // Puts the dragged handle back where the drag took it from; false when the drag drew the
    // curve out, which then has nothing to go back to.
    bool cancelDrag();
    void setTolerance(CurveTolerance tolerance);

    friend bool operator==(const CurveUnderWay& a, const CurveUnderWay& b) {
        return a.curve_ == b.curve_ && a.dragged_ == b.dragged_ && a.tolerance_ == b.tolerance_ &&
               a.drawingOut_ == b.drawingOut_;
    }

private:
    // The run made anew for the curve as it stands now.
    void remakeRun();

    CubicCurve curve_;
    CubicCurve beforeDrag_;
    // Shared by copies, which the editor makes of the pen at every move to tell whether it
    // changed: made anew in place while no copy holds it, else in a vector of its own.
    std::shared_ptr<std::vector<Point>> run_;
    std::optional<std::size_t> dragged_;
    CurveTolerance tolerance_;
    // Still being drawn out from its start, by the first drag.
    bool drawingOut_ = true;
};

} // namespace drawing
