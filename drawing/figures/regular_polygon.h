#pragma once

#include "drawing/record/geometry.h"

#include <cstdint>
#include <vector>

namespace drawing {

// The corners a regular polygon may have.
inline constexpr int kFewestPolygonCorners = 3;
inline constexpr int kMostPolygonCorners = 24;
// A star's inner radius, as a percentage of its outer one.
inline constexpr int kFewestInnerPercent = 1;
inline constexpr int kMostInnerPercent = 99;

// A regular polygon drawn from its centre to one of its corners, or a star: as many points,
// with an inner corner between each two, nearer the centre by `innerPercent` of the outer
// radius (1 to 99; 0 for a plain polygon).
struct RegularPolygon {
    Point centre;
    Point corner;
    int corners = kFewestPolygonCorners;
    int innerPercent = 0;

    friend bool operator==(const RegularPolygon&, const RegularPolygon&) = default;
};

// Its corners in order round the centre, `corner` first (a star's inner corners between its
// points), without the first again at the end; a corner that repeats the one before is
// dropped. The k-th of n turns the offset from the centre to `corner` by k/n of a turn
// (clockwise on the screen, whose y grows downwards); its sine and cosine are summed in whole
// numbers, to about 2^-56, and the turned offset is rounded to the nearest pixel, a half
// upwards (a result within 2^-32 of a half counts as one, so that the series' last bits never
// decide an exact half).
// The same polygon gives the same corners on every machine. Corners outside 3–24 are taken as
// the nearest of them, a percentage outside 0–99 likewise.
std::vector<Point> regularPolygonCorners(const RegularPolygon& polygon);
// A star's first inner corner, the one after `corner`, where regularPolygonCorners places it
// (even when it repeats its neighbour); a plain polygon has none: `corner` itself.
Point regularPolygonInnerCorner(const RegularPolygon& polygon);

} // namespace drawing
