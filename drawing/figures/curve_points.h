#pragma once

#include "drawing/record/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace drawing {

// How far from the origin, across or down, a curve's points may lie: twice BASIC's range.
inline constexpr std::int32_t kCurveReach = 65536;

// A cubic Bézier curve from `points[0]` to `points[3]`, bent by the two control points
// between them, all on whole pixels within ±kCurveReach.
struct CubicCurve {
    std::array<Point, 4> points;

    friend bool operator==(const CubicCurve&, const CubicCurve&) = default;
};

// How far a run of segments may stray from the true curve, in pixels: the choices offered.
enum class CurveTolerance { HalfPixel, OnePixel, TwoPixels, FourPixels };

// The pixels a curve's run of segments joins, first to last: the curve is halved until each
// piece's control points lie within the tolerance of its chord (so the whole piece does), and
// each piece's end, a point on the curve, is rounded to the nearest pixel (a half upwards);
// a pixel the last one repeats is dropped, so no segment has length zero. The arithmetic is
// exact, in whole numbers: the same curve gives the same pixels on every machine. A curve all
// of one pixel gives that pixel alone.
std::vector<Point> curvePoints(const CubicCurve& curve, CurveTolerance tolerance);
// The same into `run`, which is emptied first: its memory serves again, as a curve being bent
// makes its run anew at every move.
void curvePoints(const CubicCurve& curve, CurveTolerance tolerance, std::vector<Point>& run);

} // namespace drawing
