#include "curve_under_way.h"

#include "snap.h"

#include <algorithm>
#include <cstdlib>

namespace drawing {
namespace {

constexpr std::size_t kStart = 0;
constexpr std::size_t kFirstControl = 1;
constexpr std::size_t kSecondControl = 2;
constexpr std::size_t kEnd = 3;

// A third of the way from `from` to `to`, rounded to the nearest pixel (a half upwards), in
// 64 bits so that any two points in 32 bits fit.
Point thirdOfTheWay(Point from, Point to) {
    // (2a + b) / 3 + 1/2, floored: (4a + 2b + 3) / 6.
    const auto third = [](std::int64_t a, std::int64_t b) {
        const std::int64_t sixths = 4 * a + 2 * b + 3;
        return static_cast<std::int32_t>(sixths >= 0 ? sixths / 6 : -((-sixths + 5) / 6));
    };
    return {third(from.x, to.x), third(from.y, to.y)};
}

// A pointer far past the canvas pulls a handle no further than a curve reaches.
Point withinReach(Point p) {
    return {std::clamp(p.x, -kCurveReach, kCurveReach), std::clamp(p.y, -kCurveReach, kCurveReach)};
}

std::int64_t chebyshev(Point a, Point b) {
    return std::max(std::llabs(std::int64_t{a.x} - b.x), std::llabs(std::int64_t{a.y} - b.y));
}

} // namespace

CurveUnderWay::CurveUnderWay(Point start, CurveTolerance tolerance)
    : curve_{{withinReach(start), withinReach(start), withinReach(start), withinReach(start)}},
      beforeDrag_(curve_), dragged_(kEnd), tolerance_(tolerance) {
    remakeRun();
}

bool CurveUnderWay::reaches(Point at, Point handle, std::int32_t reach) {
    return chebyshev(at, handle) <= reach;
}

std::optional<std::size_t> CurveUnderWay::handleAt(Point at, std::int32_t reach) const {
    std::optional<std::size_t> nearest;
    std::int64_t nearestDistance = std::int64_t{reach} + 1;
    for (std::size_t handle : {kFirstControl, kSecondControl, kStart, kEnd}) {
        const std::int64_t distance = chebyshev(at, curve_.points[handle]);
        if (distance < nearestDistance) {
            nearest = handle;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CurveUnderWay::grab(std::size_t handle) {
    beforeDrag_ = curve_;
    dragged_ = handle;
}

void CurveUnderWay::dragTo(Point to, bool constrained) {
    if (!dragged_) {
        return;
    }
    const std::size_t handle = *dragged_;
    CubicCurve bent = curve_;
    if (drawingOut_) {
        const Point start = bent.points[kStart];
        const Point end = constrained ? snappedRay(start, to) : to;
        bent.points = {start, thirdOfTheWay(start, end), thirdOfTheWay(end, start), end};
    } else if (constrained && (handle == kFirstControl || handle == kSecondControl)) {
        const Point about = bent.points[handle == kFirstControl ? kStart : kEnd];
        bent.points[handle] = snappedRay(about, to);
    } else {
        bent.points[handle] = to;
    }
    for (Point& p : bent.points) {
        p = withinReach(p);
    }
    // A move within the pixel, or to the same grid node, leaves the run as it is.
    if (!(bent == curve_)) {
        curve_ = bent;
        remakeRun();
    }
}

void CurveUnderWay::release() {
    if (dragged_) {
        dragged_.reset();
        drawingOut_ = false;
    }
}

bool CurveUnderWay::cancelDrag() {
    if (drawingOut_) {
        return false;
    }
    curve_ = beforeDrag_;
    dragged_.reset();
    remakeRun();
    return true;
}

void CurveUnderWay::setTolerance(CurveTolerance tolerance) {
    tolerance_ = tolerance;
    remakeRun();
}

void CurveUnderWay::remakeRun() {
    if (!run_ || run_.use_count() > 1) {
        auto fresh = std::make_shared<std::vector<Point>>();
        // A bend changes the count little: one allocation, not one for each doubling.
        fresh->reserve(run_ ? run_->size() + run_->size() / 2 : 0);
        run_ = std::move(fresh);
    }
    curvePoints(curve_, tolerance_, *run_);
}

} // namespace drawing
