/*
 * Computes where a point lands when held to a grid, to a round angle or to a square, and measures
 * rays. Each function works from its arguments alone and shares no state. Differences are taken in
 * double or 64-bit integers, so coordinates far apart do not overflow, and computed points pass
 * through one clamp back into 32-bit range.
 */
#include "snap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace drawing {
namespace {

constexpr int kDirections = 360 / kSnapAngleDegrees;
// Every so many directions a ray runs level or upright, and halfway between them at 45°.
constexpr int kQuarterTurn = kDirections / 4;
constexpr int kEighthTurn = kDirections / 8;

std::int32_t clampedCoordinate(double value) {
    // Clamped before the cast, since converting a double outside the integer's range is undefined.
    return static_cast<std::int32_t>(std::clamp(value,
                                                double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

struct Direction {
    double x;
    double y;
};

// The unit vector of direction `index`; level, upright and diagonal ones exact, so that their
// rays keep to one pixel line.
Direction direction(int index) {
    // Callers may pass negative turns, as atan2 does for rays going up: -3 wraps to 21, the
    // diagonal right and up.
    const int turn = ((index % kDirections) + kDirections) % kDirections;
    if (turn % kQuarterTurn == 0) {
        constexpr Direction kAxes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        return kAxes[turn / kQuarterTurn];
    }
    if (turn % kEighthTurn == 0) {
        const double half = std::sqrt(0.5);
        const int quadrant = turn / kQuarterTurn;
        return {quadrant == 0 || quadrant == 3 ? half : -half, quadrant < 2 ? half : -half};
    }
    const double radians = turn * std::numbers::pi / (kDirections / 2);
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

Point nearestGridNode(Point point, std::int32_t step) {
    if (step < 1) {
        return point;
    }
    const auto node = [step](std::int32_t coordinate) {
        const std::int64_t shifted = std::int64_t(coordinate) + step / 2;
        // Rounds down below zero too, where plain division would round towards it: with step 10,
        // -16 shifts to -11 and gives -20, while -15 shifts to -10 and gives -10.
        const std::int64_t below = shifted >= 0 ? shifted / step : -((-shifted + step - 1) / step);
        return clampedCoordinate(double(below * step));
    };
    return {node(point.x), node(point.y)};
}

Point snappedRay(Point anchor, Point to) {
    const double dx = double(to.x) - anchor.x;
    const double dy = double(to.y) - anchor.y;
    if (dx == 0 && dy == 0) {
        return to;
    }
    const double step = std::numbers::pi / (kDirections / 2);
    const Direction unit = direction(int(std::lround(std::atan2(dy, dx) / step)));
    // The dot product projects the ray onto the direction: from (0, 0) towards (100, 30), 16.7°
    // turns to 15°, the length is 104.36 and the point (101, 27).
    const double length = dx * unit.x + dy * unit.y;
    return {clampedCoordinate(anchor.x + std::round(length * unit.x)),
            clampedCoordinate(anchor.y + std::round(length * unit.y))};
}

Point squareCorner(Point corner, Point to) {
    const double dx = double(to.x) - corner.x;
    const double dy = double(to.y) - corner.y;
    // From (10, 10) towards (13, 5) the side is 5 and the corner (15, 5); an axis with no distance
    // goes right or down.
    const double side = std::max(std::abs(dx), std::abs(dy));
    return {clampedCoordinate(corner.x + (dx < 0 ? -side : side)),
            clampedCoordinate(corner.y + (dy < 0 ? -side : side))};
}

double rayAngleDegrees(Point anchor, Point to) {
    // The y difference is reversed because the canvas's y grows downwards.
    const double degrees =
        std::atan2(double(anchor.y) - to.y, double(to.x) - anchor.x) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

double rayLength(Point anchor, Point to) {
    return std::hypot(double(to.x) - anchor.x, double(to.y) - anchor.y);
}

} // namespace drawing
