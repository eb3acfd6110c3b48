#include "curve_points.h"

#include <cstdint>

namespace drawing {
namespace {

// Every point of the halving is held in fixed point, a pixel being 2^kFractionBits: each
// halving takes three bits (a cubic's points are means of means of means), so this many bits
// hold kDeepestHalving halvings exactly, and coordinates within ±2^16 with them in 64.
constexpr int kFractionBits = 45;
constexpr int kDeepestHalving = kFractionBits / 3;
constexpr std::int64_t kOnePixel = std::int64_t{1} << kFractionBits;

__extension__ typedef __int128 Wide;

struct Fixed {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Fixed fixedOf(Point p) { return {std::int64_t{p.x} * kOnePixel, std::int64_t{p.y} * kOnePixel}; }

// Exact while the halving is no deeper than kDeepestHalving: every sum is even there, so a
// shift halves it as a division would.
Fixed halfway(Fixed a, Fixed b) { return {(a.x + b.x) >> 1, (a.y + b.y) >> 1}; }

std::int32_t nearestPixel(std::int64_t v) {
    // An arithmetic shift floors, so adding half a pixel first rounds a half upwards.
    return static_cast<std::int32_t>((v + kOnePixel / 2) >> kFractionBits);
}

// Twice the tolerance in pixels, so that a half pixel is a whole number.
std::int64_t doubledTolerance(CurveTolerance tolerance) {
    switch (tolerance) {
    case CurveTolerance::HalfPixel:
        return 1;
    case CurveTolerance::OnePixel:
        return 2;
    case CurveTolerance::TwoPixels:
        return 4;
    case CurveTolerance::FourPixels:
        break;
    }
    return 8;
}

// The halving's test is made at a 256th of a pixel, truncated alike everywhere: within the
// curve's coordinates, differences take 25 bits there and their products 51, so that only the
// squares of cross products need 128.
constexpr int kTestFractionBits = 8;
constexpr int kTestShift = kFractionBits - kTestFractionBits;

// A piece's chord at the test's fraction, made once for both of its control points.
struct Chord {
    Chord(Fixed from, Fixed to)
        : from(from), dx((to.x - from.x) >> kTestShift), dy((to.y - from.y) >> kTestShift),
          length2(dx * dx + dy * dy) {}

    // Whether `p` lies within `allowed` (squared, at the test's fraction) of the chord: for a
    // cubic, whose piece lies within its control points' hull, both control points within it
    // put the whole piece within it (the points near a segment make a convex set). Beside the
    // chord the distance squared is cross^2 / length2, and no point is nearer the chord's ends
    // than its line; past an end, it is the distance to that end.
    bool near(Fixed p, std::int64_t allowed) const {
        const std::int64_t px = (p.x - from.x) >> kTestShift;
        const std::int64_t py = (p.y - from.y) >> kTestShift;
        const std::int64_t cross = dx * py - dy * px;
        if (Wide{cross} * cross > Wide{allowed} * length2) {
            return false;
        }
        const std::int64_t along = dx * px + dy * py;
        if (along <= 0) {
            return px * px + py * py <= allowed;
        }
        if (along >= length2) {
            const std::int64_t qx = px - dx;
            const std::int64_t qy = py - dy;
            return qx * qx + qy * qy <= allowed;
        }
        return true;
    }

    Fixed from;
    std::int64_t dx;
    std::int64_t dy;
    std::int64_t length2;
};

class Halving {
public:
    Halving(std::int64_t doubled, std::vector<Point>& points)
        // (doubled / 2)^2 pixels squared, at the test's fraction.
        : allowed_((doubled * doubled << (2 * kTestFractionBits)) / 4), points_(points) {}

    void piece(const std::array<Fixed, 4>& p, int depth) {
        const Chord chord(p[0], p[3]);
        if (depth == kDeepestHalving || (chord.near(p[1], allowed_) && chord.near(p[2], allowed_))) {
            add(p[3]);
            return;
        }
        const Fixed a = halfway(p[0], p[1]);
        const Fixed b = halfway(p[1], p[2]);
        const Fixed c = halfway(p[2], p[3]);
        const Fixed ab = halfway(a, b);
        const Fixed bc = halfway(b, c);
        const Fixed middle = halfway(ab, bc);
        piece({p[0], a, ab, middle}, depth + 1);
        piece({middle, bc, c, p[3]}, depth + 1);
    }

    void add(Fixed at) {
        const Point pixel{nearestPixel(at.x), nearestPixel(at.y)};
        if (points_.empty() || !(points_.back() == pixel)) {
            points_.push_back(pixel);
        }
    }

private:
    std::int64_t allowed_;
    std::vector<Point>& points_;
};

} // namespace

std::vector<Point> curvePoints(const CubicCurve& curve, CurveTolerance tolerance) {
    std::vector<Point> points;
    curvePoints(curve, tolerance, points);
    return points;
}

void curvePoints(const CubicCurve& curve, CurveTolerance tolerance, std::vector<Point>& run) {
    run.clear();
    Halving halving(doubledTolerance(tolerance), run);
    const std::array<Fixed, 4> fixed{fixedOf(curve.points[0]), fixedOf(curve.points[1]),
                                     fixedOf(curve.points[2]), fixedOf(curve.points[3])};
    halving.add(fixed[0]);
    halving.piece(fixed, 0);
}

} // namespace drawing
