#include "ellipse_raster.h"

#include "circle_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace drawing {
namespace {

// BASIC rounds a half to the even neighbour: the default rounding mode's nearest.
std::int64_t rounded(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

constexpr std::int64_t kLargestRadius = 32767;
constexpr double kRefusedHeight = kLargestRadius + 1;

// The seven multiples of π/4 between 0 and 2π, as BASIC compares angles with them.
constexpr std::array<double, 7> kOctantBounds{
    0.7853981633974483, 1.5707963267948966, 2.356194490192345, 3.141592653589793,
    3.9269908169872414, 4.71238898038469,   5.497787143782138};

int octantOf(double angle) {
    const double a = std::abs(angle);
    return static_cast<int>(std::count_if(kOctantBounds.begin(), kOctantBounds.end(),
                                          [a](double bound) { return bound < a; }));
}

// How far counterclockwise a point lies within its part of the shape (a quadrant of an
// ellipse, an octant of a circle): a larger key is further on.
using Key = std::pair<std::int64_t, std::int64_t>;

// One end of the arc: the part it lies in and its key there.
struct ArcEnd {
    int part = 0;
    Key key;
};

// Which images of the walk's points an arc from `start` to `end` shows, counterclockwise,
// both ends included: BASIC's rule, in which a missing start is not 0 but shows everything
// before the end, and a missing end is 2π.
class ArcShown {
public:
    ArcShown(std::optional<ArcEnd> start, std::optional<ArcEnd> end) : start_(start), end_(end) {}

    bool operator()(int part, const Key& key) const {
        if (!start_ && !end_) {
            return true;
        }
        if (!start_) {
            return !(part == end_->part && key > end_->key);
        }
        const int s = start_->part;
        if (!end_) {
            return part > s || (part == s && key >= start_->key);
        }
        const int e = end_->part;
        const Key& ks = start_->key;
        const Key& ke = end_->key;
        if (s < e) {
            return part == s ? key >= ks : part == e ? key <= ke : (part > s && part < e);
        }
        if (s == e) {
            if (ke >= ks) {
                return part == s && key >= ks && key <= ke;
            }
            return part != s || key >= ks || key <= ke;
        }
        return part == s ? key >= ks : part == e ? key <= ke : (part > s || part < e);
    }

private:
    std::optional<ArcEnd> start_;
    std::optional<ArcEnd> end_;
};

Key ellipseKey(int quadrant, std::int64_t x, std::int64_t y) {
    return quadrant % 2 == 0 ? Key{y, -x} : Key{-y, x};
}

// Where an angle meets the ellipse, in the walk's terms: its quadrant and the rounded point,
// which need not lie on the walk.
struct EllipseEnd {
    int quadrant = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
};

EllipseEnd ellipseEnd(double angle, const EllipseRadii& radii) {
    const double a = std::abs(angle);
    return {octantOf(angle) / 2,
            std::abs(rounded(static_cast<double>(radii.horizontal) * std::cos(a))),
            std::abs(rounded(static_cast<double>(radii.vertical) * std::sin(a)))};
}

// A place past 32 bits held at their end: off every screen still, and where a radius line is
// clamped to the screen, it is clamped as the place itself would be.
Point heldPoint(std::int64_t x, std::int64_t y) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return {static_cast<std::int32_t>(std::clamp(x, lowest, highest)),
            static_cast<std::int32_t>(std::clamp(y, lowest, highest))};
}

// A quadrant's image of the walk's point (x, y) about the centre.
Point quadrantImage(Point centre, int quadrant, std::int64_t x, std::int64_t y) {
    const std::int64_t sx = quadrant == 0 || quadrant == 3 ? 1 : -1;
    const std::int64_t sy = quadrant < 2 ? -1 : 1;
    return heldPoint(centre.x + sx * x, centre.y + sy * y);
}

// An octant's image of the circle walk's point (x, y) about the centre.
Point octantImage(Point centre, int octant, std::int64_t x, std::int64_t y) {
    static constexpr std::array<std::array<int, 4>, 8> kImages{{
        {1, 0, 0, -1},  // (cx + x, cy - y)
        {0, 1, -1, 0},  // (cx + y, cy - x)
        {0, -1, -1, 0}, // (cx - y, cy - x)
        {-1, 0, 0, -1}, // (cx - x, cy - y)
        {-1, 0, 0, 1},  // (cx - x, cy + y)
        {0, -1, 1, 0},  // (cx - y, cy + x)
        {0, 1, 1, 0},   // (cx + y, cy + x)
        {1, 0, 0, 1},   // (cx + x, cy + y)
    }};
    const auto& m = kImages[static_cast<std::size_t>(octant)];
    return heldPoint(centre.x + m[0] * x + m[1] * y, centre.y + m[2] * x + m[3] * y);
}

class PixelCollector {
public:
    PixelCollector(PixelRect clip, std::vector<Point>& pixels) : clip_(clip), pixels_(pixels) {
        pixels_.clear();
    }
    void plot(std::int64_t x, std::int64_t y) {
        if (x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom) {
            pixels_.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        }
    }
    void plot(Point p) { plot(p.x, p.y); }
    void finish() {
        std::sort(pixels_.begin(), pixels_.end(), [](Point a, Point b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        pixels_.erase(std::unique(pixels_.begin(), pixels_.end()), pixels_.end());
    }

private:
    PixelRect clip_;
    std::vector<Point>& pixels_;
};

// A radius line from the centre to an end of the arc, as BASIC draws it: both ends clamped to
// a pixel past the screen first, then drawn downwards, each step of the longer axis one pixel.
void drawRadiusLine(Point centre, Point arcPoint, PixelSize screen, PixelCollector& out) {
    const auto clamp = [&](Point p) {
        return std::array<std::int64_t, 2>{
            std::clamp<std::int64_t>(p.x, -1, screen.width),
            std::clamp<std::int64_t>(p.y, -1, screen.height)};
    };
    auto from = clamp(centre);
    auto to = clamp(arcPoint);
    if (to[1] <= from[1]) {
        std::swap(from, to);
    }
    const bool steep = std::abs(to[1] - from[1]) > std::abs(to[0] - from[0]);
    const std::size_t major = steep ? 1 : 0;
    const std::size_t minor = 1 - major;
    const std::int64_t majorLength = std::abs(to[major] - from[major]);
    const std::int64_t minorLength = std::abs(to[minor] - from[minor]);
    const std::int64_t majorStep = to[major] > from[major] ? 1 : -1;
    const std::int64_t minorStep = to[minor] > from[minor] ? 1 : -1;
    std::int64_t carry = majorLength / 2;
    std::array<std::int64_t, 2> at = from;
    for (std::int64_t i = 0; i <= majorLength; ++i) {
        if (at[0] >= 0 && at[0] < screen.width && at[1] >= 0 && at[1] < screen.height) {
            out.plot(at[0], at[1]);
        }
        at[major] += majorStep;
        carry -= minorLength;
        if (carry < 0) {
            at[minor] += minorStep;
            carry += majorLength;
        }
    }
}

void collectEllipse(const CurvedCircle& circle, const EllipseRadii& radii, PixelSize screen,
                    PixelCollector& out) {
    const auto endOf = [&](const std::optional<double>& angle) -> std::optional<EllipseEnd> {
        if (!angle) {
            return std::nullopt;
        }
        return ellipseEnd(*angle, radii);
    };
    const auto start = endOf(circle.start);
    const auto end = endOf(circle.end);
    const auto arcEnd = [](const std::optional<EllipseEnd>& e) -> std::optional<ArcEnd> {
        if (!e) {
            return std::nullopt;
        }
        return ArcEnd{e->quadrant, ellipseKey(e->quadrant, e->x, e->y)};
    };
    const ArcShown shown(arcEnd(start), arcEnd(end));

    const std::int64_t endedAt = walkEllipseQuadrant(radii, [&](std::int64_t x, std::int64_t y) {
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            if (shown(quadrant, ellipseKey(quadrant, x, y))) {
                out.plot(quadrantImage(circle.centre, quadrant, x, y));
            }
        }
    });
    // The closing column is shown whatever the arc.
    for (std::int64_t y = endedAt; y < radii.vertical; ++y) {
        out.plot(circle.centre.x, circle.centre.y + y);
        out.plot(circle.centre.x, circle.centre.y - y);
    }
    const auto line = [&](const std::optional<double>& angle, const std::optional<EllipseEnd>& e) {
        if (angle && *angle < 0) {
            drawRadiusLine(circle.centre, quadrantImage(circle.centre, e->quadrant, e->x, e->y),
                           screen, out);
        }
    };
    line(circle.start, start);
    line(circle.end, end);
}

// Where an angle meets a circle: its octant and the walk's step (its y) there.
struct CircleEnd {
    int octant = 0;
    std::int64_t step = 0;
};

CircleEnd circleEnd(double angle, std::int64_t radius) {
    const int octant = octantOf(angle);
    const double a = std::abs(angle);
    const bool bySine = octant == 0 || octant == 3 || octant == 4 || octant == 7;
    const double along = static_cast<double>(radius) * (bySine ? std::sin(a) : std::cos(a));
    return {octant, std::abs(rounded(along))};
}

Key circleKey(int octant, std::int64_t y) { return {octant % 2 == 0 ? y : -y, 0}; }

// The circle walk's x at step `y`, if it takes one.
std::optional<std::int64_t> circleWalkAt(std::int64_t radius, std::int64_t step) {
    std::int64_t x = radius;
    std::int64_t d = 1 - radius;
    for (std::int64_t y = 0; x >= y; ) {
        if (y == step) {
            return x;
        }
        ++y;
        if (d < 0) {
            d += 2 * y + 1;
        } else {
            --x;
            d += 2 * (y - x + 1);
        }
    }
    return std::nullopt;
}

void collectCircleArc(const CurvedCircle& circle, std::int64_t radius, PixelSize screen,
                      PixelCollector& out) {
    const auto endOf = [&](const std::optional<double>& angle) -> std::optional<CircleEnd> {
        if (!angle) {
            return std::nullopt;
        }
        return circleEnd(*angle, radius);
    };
    const auto start = endOf(circle.start);
    const auto end = endOf(circle.end);
    const auto arcEnd = [](const std::optional<CircleEnd>& e) -> std::optional<ArcEnd> {
        if (!e) {
            return std::nullopt;
        }
        return ArcEnd{e->octant, circleKey(e->octant, e->step)};
    };
    const ArcShown shown(arcEnd(start), arcEnd(end));
    std::int64_t x = radius;
    std::int64_t d = 1 - radius;
    for (std::int64_t y = 0; x >= y;) {
        for (int octant = 0; octant < 8; ++octant) {
            if (shown(octant, circleKey(octant, y))) {
                out.plot(octantImage(circle.centre, octant, x, y));
            }
        }
        ++y;
        if (d < 0) {
            d += 2 * y + 1;
        } else {
            --x;
            d += 2 * (y - x + 1);
        }
    }
    const auto line = [&](const std::optional<double>& angle, const std::optional<CircleEnd>& e) {
        if (angle && *angle < 0) {
            const std::int64_t x = *circleWalkAt(radius, e->step);
            drawRadiusLine(circle.centre, octantImage(circle.centre, e->octant, x, e->step),
                           screen, out);
        }
    };
    line(circle.start, start);
    line(circle.end, end);
}

} // namespace

EllipseRadii ellipseRadii(std::int32_t radius, double aspect) {
    const std::int64_t whole = radius;
    if (aspect == 1) {
        return {whole, whole};
    }
    if (aspect > 1) {
        return {rounded(static_cast<double>(radius) / aspect), whole};
    }
    // A huge negative aspect's height is past any radius BASIC draws: it is kept just past the
    // largest, where it is refused, rather than converted out of range.
    const double vertical = std::max(static_cast<double>(radius) * aspect, -kRefusedHeight);
    return {whole, rounded(vertical)};
}

bool basicDrawsCurvedCircle(const CurvedCircle& circle) {
    if (circle.radius < 0 || circle.radius > kLargestRadius) {
        return false;
    }
    const auto within = [](const std::optional<double>& angle) {
        return !angle || std::abs(*angle) <= kLargestCircleAngle;
    };
    if (!within(circle.start) || !within(circle.end)) {
        return false;
    }
    if (circle.aspect != 1) {
        return std::abs(ellipseRadii(circle.radius, circle.aspect).vertical) <= kLargestRadius;
    }
    const auto lineEnds = [&](const std::optional<double>& angle) {
        return !angle || *angle >= 0 ||
               circleWalkAt(circle.radius, circleEnd(*angle, circle.radius).step).has_value();
    };
    return lineEnds(circle.start) && lineEnds(circle.end);
}

void collectCurvedCirclePixels(const CurvedCircle& circle, PixelSize screen, PixelRect clip,
                               std::vector<Point>& pixels) {
    PixelCollector out(clip, pixels);
    if (!basicDrawsCurvedCircle(circle)) {
        return;
    }
    if (circle.aspect != 1) {
        collectEllipse(circle, ellipseRadii(circle.radius, circle.aspect), screen, out);
    } else if (!circle.start && !circle.end) {
        rasterizeCircle(circle.centre, circle.radius, clip, [&](Point p) { out.plot(p); });
    } else {
        collectCircleArc(circle, circle.radius, screen, out);
    }
    out.finish();
}

} // namespace drawing
