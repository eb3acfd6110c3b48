#pragma once

#include "drawing/record/geometry.h"

#include <cstdint>

namespace drawing {

// The geometry of drawing precisely: points pulled to a grid, rays held to round angles and
// boxes to squares. Plain functions of whole pixels, so that what the band shows and what a
// click records come from one computation.

// Angle snap turns rays in steps of this many degrees.
inline constexpr int kSnapAngleDegrees = 15;
// Grid steps the window offers, in canvas pixels.
inline constexpr std::int32_t kSmallestGridStep = 2;
inline constexpr std::int32_t kLargestGridStep = 100;
inline constexpr std::int32_t kDefaultGridStep = 10;

// The grid node nearest to `point` on a grid of `step` pixels whose origin is a node; halfway
// goes right and down. A step below 1 leaves the point as it is.
Point nearestGridNode(Point point, std::int32_t step);

// The point the ray from `anchor` towards `to` reaches when turned to the nearest multiple of
// 15°: `to` projected onto that direction, rounded to the nearest pixel. Level, upright and 45°
// rays land exactly on their pixel line.
Point snappedRay(Point anchor, Point to);

// The opposite corner of the square from `corner` towards `to`: its side is the longer of the
// two distances, on `to`'s side of the corner along each axis.
Point squareCorner(Point corner, Point to);

// The band's direction in degrees, counterclockwise from a level line to the right as on
// paper (the canvas's y grows downwards), from 0 up to 360; and its length in pixels.
double rayAngleDegrees(Point anchor, Point to);
double rayLength(Point anchor, Point to);

} // namespace drawing
