#include "arc_handles.h"

#include "drawing/format/basic_literal.h"
#include "drawing/format/circle_literals.h"
#include "drawing/raster/ellipse_raster.h"
#include "drawing/raster/shape_raster.h"

#include <cmath>
#include <numbers>

namespace drawing {
namespace {

// An angle as people write one: at most this many places after the point.
constexpr int kMostAnglePlaces = 5;
constexpr double kWholeTurn = 2 * std::numbers::pi;

struct CurveLiterals {
    std::string start;
    std::string end;
    std::string aspect;
};

CurveLiterals literalsOf(const Shape& shape, const StatementDetails& details) {
    if (shape.kind != ShapeKind::Ellipse) {
        return {{}, {}, "1"};
    }
    CurveLiterals literals;
    std::string* parts[] = {&literals.start, &literals.end, &literals.aspect};
    std::string_view text = literalsOfDetail(details[shape.detail()]);
    for (std::string* part : parts) {
        const std::size_t comma = text.find(',');
        *part = std::string(text.substr(0, comma));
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
    return curve ? std::optional(curve->resolvedOn(screen)) : std::nullopt;
}

// The radii the angle's point is taken on: the circle's radius both ways where it is round.
EllipseRadii radiiOf(const Shape& shape, const Curve& curve) {
    return curve.aspect == 1 ? EllipseRadii{shape.radius(), shape.radius()}
                             : ellipseRadii(shape.radius(), curve.aspect);
}

// Where BASIC ends an arc at `angle`, its sign aside.
Point endPoint(const Shape& shape, const EllipseRadii& radii, double angle) {
    const double a = std::fabs(angle);
    return {static_cast<std::int32_t>(shape.first.x +
                                      std::nearbyint(double(radii.horizontal) * std::cos(a))),
            static_cast<std::int32_t>(
                shape.first.y - std::nearbyint(double(std::abs(radii.vertical)) * std::sin(a)))};
}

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
        for (const std::int64_t m : {nearest, nearest - 1, nearest + 1}) {
            // BASIC has no −0: a radius line at 0 needs an angle just past it.
            if (m < 0 || (negative && m == 0)) {
                continue;
            }
            const std::string text = (negative ? "-" : "") + decimal(m, places);
            const auto value = basicLiteralValue(text);
            if (value && std::fabs(value->value) <= kLargestCircleAngle &&
                endPoint(shape, radii, value->value) == wanted) {
                return text;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::array<Point, 2>>
arcHandlesOf(const Shape& shape, const StatementDetails& details, PixelSize screen) {
    const std::optional<Curve> curve = curveOf(shape, details, screen);
    if (!curve) {
        return std::nullopt;
    }
    const EllipseRadii radii = radiiOf(shape, *curve);
    // An arc without one of its angles runs round from the other: that handle stands at 0.
    const double left = curve->start || curve->end ? 0 : std::numbers::pi;
    return std::array<Point, 2>{endPoint(shape, radii, curve->start.value_or(left)),
                                endPoint(shape, radii, curve->end.value_or(left))};
}

std::optional<ReshapedArc> reshapedArc(const Shape& shape, const StatementDetails& details,
                                       PixelSize screen, bool end, Point to, bool pie) {
    const std::optional<Curve> curve = curveOf(shape, details, screen);
    if (!curve) {
        return std::nullopt;
    }
    const EllipseRadii radii = radiiOf(shape, *curve);
    const auto across = static_cast<double>(std::max<std::int64_t>(radii.horizontal, 1));
    const auto down = static_cast<double>(std::max<std::int64_t>(std::abs(radii.vertical), 1));
    double angle =
        std::atan2(-(double(to.y) - shape.first.y) / down, (double(to.x) - shape.first.x) / across);
    if (angle < 0) {
        angle += kWholeTurn;
    }
    // The angle's own point: where the handle lands on the curve.
    const Point wanted = endPoint(shape, radii, angle);
    auto literal = angleLiteral(shape, radii, angle, wanted, pie);
    if (!literal && angle > kLargestCircleAngle - 1) {
        literal = angleLiteral(shape, radii, 0, wanted, pie);
    }
    if (!literal) {
        return std::nullopt;
    }
    CurveLiterals literals = literalsOf(shape, details);
    (end ? literals.end : literals.start) = *literal;
    std::string text = literals.start + "," + literals.end + "," + literals.aspect;
    text.erase(text.find_last_not_of(',') + 1);
    const std::optional<Curve> reshaped = curveOfLiterals(text, curve->aspect);
    if (!reshaped) {
        return std::nullopt;
    }
    const Shape arc = Shape::ellipse(shape.first, shape.radius(), shape.colour, 0);
    if (!basicDrawsCurvedCircle(curvedCircleOf(arc, *reshaped))) {
        return std::nullopt;
    }
    return ReshapedArc{arc, curveDetail(*reshaped, text)};
}

} // namespace drawing
