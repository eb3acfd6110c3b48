/*
 * Places the drag handles of circles, ellipses, arcs and pies, and turns a dragged handle into the
 * nearest curve that a CIRCLE statement can state. Both directions first resolve the shape to a
 * Curve for the given screen and then to a pair of radii, so handles are drawn and dragged on the
 * same geometry. Reshaping edits the statement's literals as text, then parses them again and
 * checks that BASIC draws the result. The shape and its details are only read: the new shape comes
 * back with its new detail, or nothing does when no literal fits.
 */
#include "arc_handles.h"

#include "drawing/document/selection.h"
#include "drawing/format/basic_literal.h"
#include "drawing/format/circle_literals.h"
#include "drawing/raster/ellipse_raster.h"
#include "drawing/raster/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drawing {
namespace {

// An angle as people write one: at most this many places after the point.
constexpr int kMostAnglePlaces = 5;
constexpr double kWholeTurn = 2 * std::numbers::pi;
// BASIC's largest radius: past it CIRCLE overflows.
constexpr std::int64_t kLargestRadius = 32'767;

// The arguments after the colour, as text; one left out is empty. Keeping the text lets a drag of
// one handle leave the other arguments exactly as written.
struct CurveLiterals {
    std::string start;
    std::string end;
    std::string aspect;
};

CurveLiterals literalsOf(const Shape& shape, const StatementDetails& details) {
    if (shape.kind != ShapeKind::Ellipse) {
        // A plain circle has no detail to read. Its aspect is spelled out as 1 so that it stays
        // round once an angle is added.
        return {{}, {}, "1"};
    }
    CurveLiterals literals;
    std::string* parts[] = {&literals.start, &literals.end, &literals.aspect};
    std::string_view text = literalsOfDetail(details[shape.detail()]);
    for (std::string* part : parts) {
        const std::size_t comma = text.find(',');
        *part = std::string(text.substr(0, comma));
        // After the last comma the rest becomes empty, so missing arguments come out empty: "1.5"
        // gives a start alone, ",,.5" an aspect alone.
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return literals;
}

std::optional<Curve> curveOf(const Shape& shape, const StatementDetails& details,
                             PixelSize screen) {
    if (shape.kind == ShapeKind::Circle) {
        return Curve{};
    }
    const auto curve =
        shape.kind == ShapeKind::Ellipse ? curveOfDetail(details[shape.detail()]) : std::nullopt;
    // Empty for a shape of another kind or a detail that holds no curve, and each public function
    // then returns nothing.
    return curve ? std::optional(curve->resolvedOn(screen)) : std::nullopt;
}

// The radii the angle's point is taken on: the circle's radius both ways where it is round.
EllipseRadii radiiOf(const Shape& shape, const Curve& curve) {
    return curve.aspect == 1 ? EllipseRadii{shape.radius(), shape.radius()}
                             : ellipseRadii(shape.radius(), curve.aspect);
}

// Where BASIC ends an arc at `angle`, its sign aside.
Point endPoint(const Shape& shape, const EllipseRadii& radii, double angle) {
    // A minus sign on an angle asks for a line to the centre and does not move the end. Rows grow
    // downwards, hence the subtraction below: radii 200 and 100 about (320,240) at a quarter turn
    // end on (320,140).
    const double a = std::fabs(angle);
    return {static_cast<std::int32_t>(shape.first.x +
                                      std::nearbyint(double(radii.horizontal) * std::cos(a))),
            static_cast<std::int32_t>(
                shape.first.y - std::nearbyint(double(std::abs(radii.vertical)) * std::sin(a)))};
}

// Writes m / 10^places with no zero before the point: 157 with 2 places gives "1.57", and 5 with 2
// places is padded to "005" and gives ".05". m must not be negative, as the sign is added by the
// caller.
std::string decimal(std::int64_t m, int places) {
    std::string digits = std::to_string(m);
    if (places == 0) {
        return digits;
    }
    if (static_cast<int>(digits.size()) <= places) {
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    }
    const std::size_t point = digits.size() - static_cast<std::size_t>(places);
    const std::string whole = digits.substr(0, point);
    return (whole == "0" ? "" : whole) + "." + digits.substr(point);
}

// The shortest literal, within BASIC's range, whose arc ends on `wanted`: `angle`'s nearest
// decimals first.
std::optional<std::string> angleLiteral(const Shape& shape, const EllipseRadii& radii, double angle,
                                        Point wanted, bool negative) {
    for (int places = 0; places <= kMostAnglePlaces; ++places) {
        const double scale = std::pow(10.0, places);
        const auto nearest = static_cast<std::int64_t>(std::llround(angle * scale));
        // The nearest decimal can miss the pixel on one side while its neighbour on the other side
        // still rounds to it, so both neighbours are tried before another place is added.
        for (const std::int64_t m : {nearest, nearest - 1, nearest + 1}) {
            // BASIC has no −0: a radius line at 0 needs an angle just past it.
            if (m < 0 || (negative && m == 0)) {
                continue;
            }
            const std::string text = (negative ? "-" : "") + decimal(m, places);
            // The test uses the value read back from the text, so the literal returned is itself
            // known to end on the wanted pixel.
            const auto value = basicLiteralValue(text);
            if (value && std::fabs(value->value) <= kLargestCircleAngle &&
                endPoint(shape, radii, value->value) == wanted) {
                return text;
            }
        }
    }
    return std::nullopt;
}

// The ellipse, arc or pie these literals draw, where BASIC can draw it.
std::optional<ReshapedCurve> curveOfParts(const Shape& shape, std::int32_t radius,
                                          const CurveLiterals& literals, double defaultAspect) {
    std::string text = literals.start + "," + literals.end + "," + literals.aspect;
    // Trailing commas go: "1.5,," becomes "1.5", and three empty parts leave an empty text, since
    // npos + 1 is 0.
    text.erase(text.find_last_not_of(',') + 1);
    const std::optional<Curve> curve = curveOfLiterals(text, defaultAspect);
    if (!curve) {
        return std::nullopt;
    }
    // The new detail is not yet in any StatementDetails, so the shape carries 0 for its number and
    // the detail is returned beside it.
    const Shape drawn = Shape::ellipse(shape.first, radius, shape.colour, 0);
    if (!basicDrawsCurvedCircle(curvedCircleOf(drawn, *curve))) {
        return std::nullopt;
    }
    return ReshapedCurve{drawn, curveDetail(*curve, text)};
}

// Takes 64-bit values so that the difference of two far-apart coordinates cannot overflow before
// it is capped.
std::int64_t distanceWithin(std::int64_t a, std::int64_t b) {
    return std::min(std::abs(a - b), kLargestRadius);
}

} // namespace

std::optional<std::array<Point, 2>>
radiusHandlesOf(const Shape& shape, const StatementDetails& details, PixelSize screen) {
    const std::optional<Curve> curve = curveOf(shape, details, screen);
    if (!curve) {
        return std::nullopt;
    }
    const EllipseRadii radii = radiiOf(shape, *curve);
    // The right handle comes first, then the bottom one: radii 200 and 100 about (320,240) give
    // (520,240) and (320,340).
    return std::array<Point, 2>{
        Point{saturatedSum(shape.first.x, std::abs(radii.horizontal)), shape.first.y},
        Point{shape.first.x, saturatedSum(shape.first.y, std::abs(radii.vertical))}};
}

std::optional<std::array<Point, 2>>
arcHandlesOf(const Shape& shape, const StatementDetails& details, PixelSize screen) {
    const std::optional<Curve> curve = curveOf(shape, details, screen);
    if (!curve) {
        return std::nullopt;
    }
    const EllipseRadii radii = radiiOf(shape, *curve);
    // An arc without one of its angles runs round from the other: that handle stands at 0.
    const double left = curve->start || curve->end ? 0 : std::numbers::pi;
    // Start first, then end. A full curve has neither angle, so both handles stand at its leftmost
    // point, clear of the radius handle on the right.
    return std::array<Point, 2>{endPoint(shape, radii, curve->start.value_or(left)),
                                endPoint(shape, radii, curve->end.value_or(left))};
}

// Moves the start or the end of the arc to the pointer's angle; `pie` gives that angle the minus
// sign that draws its radius line.
std::optional<ReshapedCurve> reshapedArc(const Shape& shape, const StatementDetails& details,
                                         PixelSize screen, bool end, Point to, bool pie) {
    const std::optional<Curve> curve = curveOf(shape, details, screen);
    if (!curve) {
        return std::nullopt;
    }
    const EllipseRadii radii = radiiOf(shape, *curve);
    // At least 1, as a flat curve would otherwise divide by zero below.
    const auto across = static_cast<double>(std::max<std::int64_t>(radii.horizontal, 1));
    const auto down = static_cast<double>(std::max<std::int64_t>(std::abs(radii.vertical), 1));
    // Dividing by the radii turns the ellipse into a unit circle, which gives the angle CIRCLE
    // uses rather than the pointer's direction. With radii 200 and 100 about (320,240), a pointer
    // at (520,140) gives π/4, which ends on (461,169).
    double angle =
        std::atan2(-(double(to.y) - shape.first.y) / down, (double(to.x) - shape.first.x) / across);
    // atan2 gives −π to π, while the unsigned angle must not be negative: −π/2 becomes 3π/2.
    if (angle < 0) {
        angle += kWholeTurn;
    }
    // The angle's own point: where the handle lands on the curve.
    const Point wanted = endPoint(shape, radii, angle);
    auto literal = angleLiteral(shape, radii, angle, wanted, pie);
    // Just short of a whole turn the allowed literals may stop before the wanted pixel, which a
    // small angle past 0 can reach from the other side.
    if (!literal && angle > kLargestCircleAngle - 1) {
        literal = angleLiteral(shape, radii, 0, wanted, pie);
    }
    if (!literal) {
        return std::nullopt;
    }
    CurveLiterals literals = literalsOf(shape, details);
    (end ? literals.end : literals.start) = *literal;
    return curveOfParts(shape, shape.radius(), literals, curve->aspect);
}

std::optional<ReshapedCurve> reshapedRadius(const Shape& shape, const StatementDetails& details,
                                            PixelSize screen, bool down, Point to, bool round) {
    const std::optional<Curve> curve = curveOf(shape, details, screen);
    if (!curve) {
        return std::nullopt;
    }
    const EllipseRadii radii = radiiOf(shape, *curve);
    std::int64_t across = std::abs(radii.horizontal);
    std::int64_t tall = std::abs(radii.vertical);
    // `round` overrides `down`: both radii become the pointer's distance from the centre.
    // Otherwise only the dragged radius changes.
    if (round) {
        across = tall = std::min<std::int64_t>(roundedDistance(shape.first, to), kLargestRadius);
    } else if (down) {
        tall = distanceWithin(to.y, shape.first.y);
    } else {
        across = distanceWithin(to.x, shape.first.x);
    }
    // The statement's radius is the longer of the two, and the aspect carries their ratio.
    const auto radius = static_cast<std::int32_t>(std::max(across, tall));
    CurveLiterals literals = literalsOf(shape, details);
    const bool arc = !literals.start.empty() || !literals.end.empty();
    // Equal radii without angles need no detail, so an ellipse dragged round becomes a plain
    // circle.
    if (across == tall && !arc) {
        return ReshapedCurve{Shape::circle(shape.first, radius, shape.colour), {}};
    }
    // An arc's round curve keeps the aspect that keeps it round on every screen.
    const std::optional<std::string> aspect =
        across == tall ? std::optional<std::string>("1") : aspectLiteralFor(across, tall);
    if (!aspect) {
        return std::nullopt;
    }
    literals.aspect = *aspect;
    return curveOfParts(shape, radius, literals, curve->aspect);
}

} // namespace drawing
