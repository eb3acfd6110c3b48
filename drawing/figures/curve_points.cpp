#include "curve_points.h"

#include <algorithm>
#include <cstdint>

namespace drawing {
namespace {

// Every point of the halving is held in fixed point, a pixel being 2^kFractionBits: each
// halving takes three bits (a cubic's points are means of means of means), so this many bits
// hold kDeepestHalving halvings exactly, and coordinates within ±2^16 with them in 64.
constexpr int kFractionBits = 45;
constexpr int kDeepestHalving = kFractionBits / 3;
constexpr std::uint64_t kOnePixel = std::uint64_t{1} << kFractionBits;
// Every coordinate is held this far past the curve's reach, so that none is negative: a mean is
// then a sum and a logical shift (an arithmetic shift of two 64-bit numbers at once the
// processor may not have), and flooring is the shift's own.
constexpr std::uint64_t kOrigin = std::uint64_t{kCurveReach} * kOnePixel;

__extension__ typedef __int128 Wide;

// A point, across then down, as one vector of the processor's: a mean of two is then one
// addition and one shift for both, and a piece is stored and loaded whole, never a half
// through the other's width.
typedef std::uint64_t Fixed __attribute__((vector_size(16)));
constexpr int kAcross = 0;
constexpr int kDown = 1;

Fixed fixedOf(Point p) {
    const auto fixed = [](std::int32_t v) {
        return kOrigin + static_cast<std::uint64_t>(std::int64_t{v} * std::int64_t{kOnePixel});
    };
    return Fixed{fixed(p.x), fixed(p.y)};
}

// Exact while the halving is no deeper than kDeepestHalving: every sum is even there, so a
// shift halves it as a division would.
Fixed halfway(Fixed a, Fixed b) {
    return (a + b) >> 1;
}

Point nearestPixel(Fixed at) {
    // The shift floors, so adding half a pixel first rounds a half upwards.
    const Fixed pixels = (at + kOnePixel / 2) >> kFractionBits;
    const auto pixel = [](std::uint64_t held) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(held) - kCurveReach);
    };
    return {pixel(pixels[kAcross]), pixel(pixels[kDown])};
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

// How far `to` lies past `from` at the test's fraction, floored, across and down. Held half the
// range further on, a difference is never negative, so that the shift floors it for both at
// once as an arithmetic shift would.
struct TestDifference {
    TestDifference(Fixed from, Fixed to) {
        constexpr std::uint64_t kHalfRange = std::uint64_t{1} << 63;
        constexpr std::int64_t kHalfRangeShifted = std::int64_t{1} << (63 - kTestShift);
        const Fixed shifted = (to - from + kHalfRange) >> kTestShift;
        x = static_cast<std::int64_t>(shifted[kAcross]) - kHalfRangeShifted;
        y = static_cast<std::int64_t>(shifted[kDown]) - kHalfRangeShifted;
    }

    std::int64_t x;
    std::int64_t y;
};

// A piece: the curve between two of its points, bent by its two control points.
using Piece = std::array<Fixed, 4>;

// Whether both control points of a piece lie within `allowed` (squared, at the test's
// fraction) of its chord: for a cubic, whose piece lies within its control points' hull, that
// puts the whole piece within it (the points near a segment make a convex set). Beside the
// chord the distance squared is cross^2 / length2, and no point is nearer the chord's ends than
// its line; past an end, it is the distance to that end. Both cross products are asked first,
// since a piece to be halved again nearly always fails there.
bool flat(const Piece& piece, std::int64_t allowed) {
    const Fixed from = piece[0];
    const TestDifference chord(from, piece[3]);
    // Named apart: a lambda may not take a structured binding in the compilers built with.
    const std::int64_t dx = chord.x;
    const std::int64_t dy = chord.y;
    const std::int64_t length2 = dx * dx + dy * dy;
    const Wide bound = Wide{allowed} * length2;
    const auto [px1, py1] = TestDifference(from, piece[1]);
    const std::int64_t cross1 = dx * py1 - dy * px1;
    if (Wide{cross1} * cross1 > bound) {
        return false;
    }
    const auto [px2, py2] = TestDifference(from, piece[2]);
    const std::int64_t cross2 = dx * py2 - dy * px2;
    if (Wide{cross2} * cross2 > bound) {
        return false;
    }
    const auto nearTheEnds = [&](std::int64_t px, std::int64_t py) {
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
    };
    return nearTheEnds(px1, py1) && nearTheEnds(px2, py2);
}

// The middle of a piece, on the curve.
Fixed middleOf(const Piece& piece) {
    return halfway(halfway(halfway(piece[0], piece[1]), halfway(piece[1], piece[2])),
                   halfway(halfway(piece[1], piece[2]), halfway(piece[2], piece[3])));
}

// Halves `whole` into `left` and `right`, which may be `whole` itself.
void halve(const Piece& whole, Piece& left, Piece& right) {
    const Fixed a = halfway(whole[0], whole[1]);
    const Fixed b = halfway(whole[1], whole[2]);
    const Fixed c = halfway(whole[2], whole[3]);
    const Fixed ab = halfway(a, b);
    const Fixed bc = halfway(b, c);
    const Fixed middle = halfway(ab, bc);
    const Fixed start = whole[0];
    const Fixed end = whole[3];
    right = {middle, bc, c, end};
    left = {start, a, ab, middle};
}

std::int64_t magnitude(std::uint64_t difference) {
    const auto value = static_cast<std::int64_t>(difference);
    return value < 0 ? -value : value;
}

// How far a piece bends: the largest of its second differences p0 - 2p1 + p2 and
// p1 - 2p2 + p3, across or down, halved (and floored, so short of the half by half a unit
// at most). A control point lies no further from the point a third of the way along the
// chord, its own, than (2|one| + |other|) / 3 of them, so within sqrt 2 of the largest; each
// halving quarters them (a half's are a/4 and (a+b)/8, or (a+b)/8 and b/4). That bounds
// flat's test without its products.
std::int64_t bendOf(const Piece& p) {
    const Fixed first = halfway(p[0], p[2]) - p[1];
    const Fixed second = halfway(p[1], p[3]) - p[2];
    return std::max({magnitude(first[kAcross]), magnitude(first[kDown]), magnitude(second[kAcross]),
                     magnitude(second[kDown])});
}

// The largest bend, as bendOf gives it, for which both halves of a piece surely pass flat's
// test. Their control points lie within sqrt 2 times a quarter of the piece's second
// differences of their chords' thirds, and the test's truncation moves a control point and the
// third by less than sqrt 2 at the test's fraction; 1/sqrt 2 is taken as 0.7071, a little
// short, so the bend allowed is a little short too.
std::int64_t bendOfSurelyFlatHalves(std::int64_t doubled) {
    constexpr std::int64_t kTenThousandthsOfAHalfRoot = 7071;
    constexpr std::int64_t kWhole = 10000;
    constexpr int kQuartered = 2;
    // The tolerance at the test's fraction.
    const std::int64_t tolerance = doubled << (kTestFractionBits - 1);
    // tolerance / sqrt 2 - 1, ten thousand times.
    const std::int64_t withinRoot = kTenThousandthsOfAHalfRoot * tolerance - kWhole;
    // The piece's second differences may be four times that, at the halving's fraction; the
    // bend is their half, floored.
    const std::int64_t second = (withinRoot << (kTestShift + kQuartered)) / kWhole;
    return (second - 1) / 2;
}

class Halving {
public:
    Halving(std::int64_t doubled, std::vector<Point>& points)
        // (doubled / 2)^2 pixels squared, at the test's fraction.
        : allowed_((doubled * doubled << (2 * kTestFractionBits)) / 4),
          flatHalvesBend_(bendOfSurelyFlatHalves(doubled)), points_(points) {}

    // The pieces first to last, each halved until it is flat: the left half is followed at
    // once, the right one waits on a stack no deeper than the halving. A piece that is not
    // flat but bends so little that both its halves surely are gives their ends at once,
    // without their tests: the last halving's pieces are most of the pieces.
    void run(const Piece& whole) {
        std::array<Piece, kDeepestHalving> waiting;
        std::array<int, kDeepestHalving> depths;
        std::size_t waitingCount = 0;
        Piece piece = whole;
        int depth = 0;
        for (;;) {
            // Few pieces reach the deepest halving: it is asked last.
            const bool isFlat = flat(piece, allowed_) || depth == kDeepestHalving;
            if (isFlat || bendOf(piece) <= flatHalvesBend_) {
                if (!isFlat) {
                    add(middleOf(piece));
                }
                add(piece[3]);
                if (waitingCount == 0) {
                    return;
                }
                --waitingCount;
                piece = waiting[waitingCount];
                depth = depths[waitingCount];
                continue;
            }
            ++depth;
            halve(piece, piece, waiting[waitingCount]);
            depths[waitingCount] = depth;
            ++waitingCount;
        }
    }

    // After the curve's start, which the run is given first.
    void add(Fixed at) {
        const Point pixel = nearestPixel(at);
        if (!(points_.back() == pixel)) {
            points_.push_back(pixel);
        }
    }

private:
    std::int64_t allowed_;
    std::int64_t flatHalvesBend_;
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
    run.push_back(nearestPixel(fixed[0]));
    halving.run(fixed);
}

} // namespace drawing
