#include "regular_polygon.h"

#include <algorithm>
#include <limits>

namespace drawing {
namespace {

__extension__ typedef __int128 Wide;

// Sines and cosines in fixed point, one being 2^kFractionBits.
constexpr int kFractionBits = 60;
constexpr Wide kOne = Wide{1} << kFractionBits;
// π at that fraction, truncated: 3.14159265358979323846… × 2^60.
constexpr Wide kPi = 3622009729038561421;
// The Taylor series' terms summed for an angle of at most a right angle: the last is below
// 2^-70 there.
constexpr int kSeriesTerms = 14;
// A turned offset within this much of a half pixel (2^-32) is taken for an exact half: the
// series' error, times an offset of up to 2^32 pixels, stays below it.
constexpr Wide kHalfSlack = Wide{1} << (kFractionBits - 32);
constexpr int kWholePercent = 100;

struct SineCosine {
    Wide sine;
    Wide cosine;
};

// sin and cos of an angle within [0, π/2], in fixed point: each term of the series from the
// one before it, truncated alike everywhere.
SineCosine ofAcuteAngle(Wide angle) {
    const Wide square = angle * angle >> kFractionBits;
    Wide sineTerm = angle;
    Wide cosineTerm = kOne;
    SineCosine sum{0, 0};
    for (int k = 0; k < kSeriesTerms; ++k) {
        sum.sine += sineTerm;
        sum.cosine += cosineTerm;
        sineTerm = -(sineTerm * square >> kFractionBits) / ((2 * k + 2) * (2 * k + 3));
        cosineTerm = -(cosineTerm * square >> kFractionBits) / ((2 * k + 1) * (2 * k + 2));
    }
    return sum;
}

// sin and cos of `step` / `steps` of a turn: the quarter turns are exact, the rest is an acute
// angle (π/2 × remainder / steps).
SineCosine ofTurn(int step, int steps) {
    const int quarter = 4 * step / steps;
    const int remainder = 4 * step - quarter * steps;
    const SineCosine a = ofAcuteAngle(kPi * remainder / (2 * steps));
    switch (quarter % 4) {
    case 0:
        return a;
    case 1:
        return {a.cosine, -a.sine};
    case 2:
        return {-a.sine, -a.cosine};
    default:
        return {-a.cosine, a.sine};
    }
}

Wide floorDivided(Wide value, Wide by) {
    const Wide q = value / by;
    return (value % by != 0 && value < 0) ? q - 1 : q;
}

std::int32_t saturated(Wide v) {
    return static_cast<std::int32_t>(std::clamp<Wide>(v, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

struct Offset {
    Wide x;
    Wide y;
};

// `centre` + `offset` × percent/100 turned by `turn`, rounded as the header says.
Point turned(Point centre, Offset offset, const SineCosine& turn, int percent) {
    const Wide scale = kOne * kWholePercent;
    const auto rounded = [&](Wide fixed) {
        return floorDivided(fixed * percent + scale / 2 + kHalfSlack * kWholePercent, scale);
    };
    const Wide x = offset.x * turn.cosine - offset.y * turn.sine;
    const Wide y = offset.x * turn.sine + offset.y * turn.cosine;
    return {saturated(centre.x + rounded(x)), saturated(centre.y + rounded(y))};
}

struct Steps {
    Offset offset;
    int steps;
    int inner;
};

Steps stepsOf(const RegularPolygon& polygon) {
    const int points = std::clamp(polygon.corners, kFewestPolygonCorners, kMostPolygonCorners);
    const int inner = std::clamp(polygon.innerPercent, 0, kWholePercent - 1);
    // A star's inner corners lie halfway between its points: a turn of halves.
    return {{Wide{polygon.corner.x} - polygon.centre.x, Wide{polygon.corner.y} - polygon.centre.y},
            inner == 0 ? points : 2 * points,
            inner};
}

Point cornerAt(const RegularPolygon& polygon, const Steps& steps, int step) {
    const bool isInner = steps.inner != 0 && step % 2 == 1;
    return turned(polygon.centre, steps.offset, ofTurn(step, steps.steps),
                  isInner ? steps.inner : kWholePercent);
}

} // namespace

std::vector<Point> regularPolygonCorners(const RegularPolygon& polygon) {
    const Steps steps = stepsOf(polygon);
    std::vector<Point> corners;
    corners.reserve(std::size_t(steps.steps));
    for (int step = 0; step < steps.steps; ++step) {
        const Point corner = cornerAt(polygon, steps, step);
        if (corners.empty() || !(corners.back() == corner)) {
            corners.push_back(corner);
        }
    }
    return corners;
}

Point regularPolygonInnerCorner(const RegularPolygon& polygon) {
    const Steps steps = stepsOf(polygon);
    return steps.inner == 0 ? polygon.corner : cornerAt(polygon, steps, 1);
}

} // namespace drawing
