#pragma once

#include "drawing/record/geometry.h"

#include <array>
#include <vector>

namespace drawing {

// A cubic Bézier curve from `points[0]` to `points[3]`, bent by the two control points
// between them, all on whole pixels within ±65,536 (twice BASIC's range).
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

} // namespace drawing
