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

Fixed halfway(Fixed a, Fixed b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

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

// The halving's test is made at a 256th of a pixel, truncated alike everywhere, so that its
// squares stay within 128 bits for any coordinates BASIC takes.
constexpr int kTestFractionBits = 8;

// Whether `p` lies within the tolerance of the segment from `from` to `to`: for a cubic, whose
// piece lies within its control points' hull, both control points within it put the whole
// piece within it (the points near a segment make a convex set).
bool nearChord(Fixed from, Fixed to, Fixed p, std::int64_t doubled) {
    constexpr int shift = kFractionBits - kTestFractionBits;
    const Wide dx = (to.x - from.x) >> shift;
    const Wide dy = (to.y - from.y) >> shift;
    const Wide px = (p.x - from.x) >> shift;
    const Wide py = (p.y - from.y) >> shift;
    // (doubled / 2)^2 pixels squared, at the test's fraction.
    const Wide allowed = (Wide{doubled} * doubled << (2 * kTestFractionBits)) / 4;
    const Wide chord = dx * dx + dy * dy;
    const Wide along = dx * px + dy * py;
    if (along <= 0) {
        return px * px + py * py <= allowed;
    }
    if (along >= chord) {
        const Wide qx = px - dx;
        const Wide qy = py - dy;
        return qx * qx + qy * qy <= allowed;
    }
    // Beside the segment, the distance squared is cross^2 / chord.
    const Wide cross = dx * py - dy * px;
    return cross * cross <= allowed * chord;
}

class Halving {
public:
    Halving(std::int64_t doubled, std::vector<Point>& points) : doubled_(doubled), points_(points) {}

    void piece(const std::array<Fixed, 4>& p, int depth) {
        if (depth == kDeepestHalving ||
            (nearChord(p[0], p[3], p[1], doubled_) && nearChord(p[0], p[3], p[2], doubled_))) {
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
    std::int64_t doubled_;
    std::vector<Point>& points_;
};

} // namespace

std::vector<Point> curvePoints(const CubicCurve& curve, CurveTolerance tolerance) {
    std::vector<Point> points;
    Halving halving(doubledTolerance(tolerance), points);
    const std::array<Fixed, 4> fixed{fixedOf(curve.points[0]), fixedOf(curve.points[1]),
                                     fixedOf(curve.points[2]), fixedOf(curve.points[3])};
    halving.add(fixed[0]);
    halving.piece(fixed, 0);
    return points;
}

} // namespace drawing
