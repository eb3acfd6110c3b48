/*
 * Converts a regular polygon or star between its geometric description, the packed Figure, the
 * BASIC segments it draws and the one comment line that stores it. Everything goes through the
 * same pair of conversions: regularFigure clamps and packs, regularPolygonOf unpacks, and writing,
 * drawing and handle edits start from the unpacked form. Reading a comment parses it, packs it and
 * writes it again to compare. No state is kept between calls.
 */
#include "regular_figure.h"

#include "figure_words.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drawing {
namespace {

constexpr std::string_view kOpening = "' @regular ";
// The setting packs the corners above the inner radius's percentage.
constexpr std::uint32_t kPercentSpan = 100;
// The fields of its one line: colour, corners, inner radius, centre, corner.
constexpr std::size_t kFields = 5;

// The addition is done in 64 bits and then clamped, so a corner pushed past the coordinate range
// stops at the limit instead of wrapping: 2147483000 plus 1000 gives 2147483647.
std::int32_t saturatedSum(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        a + b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The inner radius that puts a star's inner corner as far from its centre as `to` is.
int innerPercentReaching(const RegularPolygon& star, Point to) {
    // The percentage is a ratio of distances, so only how far `to` lies from the centre counts,
    // not its direction. With an outer radius of 30, a point 12 away gives 40.
    const double outer =
        std::hypot(double(star.corner.x) - star.centre.x, double(star.corner.y) - star.centre.y);
    const double inner = std::hypot(double(to.x) - star.centre.x, double(to.y) - star.centre.y);
    const double percent = std::round(inner / outer * kPercentSpan);
    return int(std::clamp<double>(percent, kFewestInnerPercent, kMostInnerPercent));
}

} // namespace

// Five corners with an inner radius of 40 percent pack to 5 * 100 + 40 = 540. Unpacking by
// quotient and remainder works only while the percentage stays below kPercentSpan.
Figure regularFigure(const RegularPolygon& polygon, ColourNumber colour) {
    const auto corners =
        std::uint32_t(std::clamp(polygon.corners, kFewestPolygonCorners, kMostPolygonCorners));
    const auto inner = std::uint32_t(std::clamp(polygon.innerPercent, 0, kMostInnerPercent));
    return {FigureKind::Regular,
            colour,
            {polygon.centre, polygon.corner},
            corners * kPercentSpan + inner};
}

RegularPolygon regularPolygonOf(const Figure& figure) {
    RegularPolygon polygon{figure.points.empty() ? Point{} : figure.points.front(),
                           figure.points.size() < 2 ? Point{} : figure.points[1],
                           int(figure.setting / kPercentSpan), int(figure.setting % kPercentSpan)};
    return polygon;
}

bool takesRegularSetting(std::uint32_t setting) {
    const std::uint32_t corners = setting / kPercentSpan;
    return corners >= kFewestPolygonCorners && corners <= kMostPolygonCorners;
}

std::vector<Shape> regularStatements(const Figure& figure) {
    if (figure.points.size() != 2) {
        return {};
    }
    std::vector<Point> corners = regularPolygonCorners(regularPolygonOf(figure));
    // A closing corner equal to the first is dropped before the count, so A, B, A counts as two
    // corners and draws nothing.
    if (corners.size() > 1 && corners.back() == corners.front()) {
        corners.pop_back();
    }
    if (corners.size() < 3) {
        return {};
    }
    return figureStatements({FigureKind::Polygon, figure.colour, std::move(corners)});
}

// The order of the fields here must match the indices regularOfCommentLines reads, and any change
// in spacing or number format makes it refuse lines saved earlier.
std::vector<std::string> regularCommentLines(const Figure& figure) {
    const RegularPolygon polygon = regularPolygonOf(figure);
    std::string line(kOpening);
    appendNumber(line, figure.colour);
    for (const int number : {polygon.corners, polygon.innerPercent}) {
        line += ' ';
        appendNumber(line, number);
    }
    for (const Point p : {polygon.centre, polygon.corner}) {
        line += ' ';
        line += pointText(p);
    }
    return {line};
}

std::optional<Figure> regularOfCommentLines(std::span<const std::string_view> lines) {
    if (lines.size() != 1 || !lines.front().starts_with(kOpening)) {
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = words(lines.front().substr(kOpening.size()));
    if (fields.size() != kFields) {
        return std::nullopt;
    }
    const auto colour = numberOf<unsigned>(fields[0]);
    const auto corners = numberOf<int>(fields[1]);
    const auto inner = numberOf<int>(fields[2]);
    const auto centre = pointOf(fields[3]);
    const auto corner = pointOf(fields[4]);
    // Each optional is tested before it is dereferenced, and the colour is bounded before it is
    // narrowed to ColourNumber.
    if (!colour || *colour >= kQBasicColourCount || !corners || *corners < kFewestPolygonCorners ||
        *corners > kMostPolygonCorners || !inner || *inner < 0 || *inner > kMostInnerPercent ||
        !centre || !corner) {
        return std::nullopt;
    }
    const Figure figure =
        regularFigure({*centre, *corner, *corners, *inner}, static_cast<ColourNumber>(*colour));
    // Read back only as written: then Save writes the same line again.
    if (regularCommentLines(figure).front() != lines.front()) {
        return std::nullopt;
    }
    return figure;
}

// The positions follow RegularHandle, which regularReshapedBy switches on; the inner handle comes
// last because a plain polygon has none.
std::vector<Point> regularHandles(const Figure& figure) {
    const RegularPolygon polygon = regularPolygonOf(figure);
    std::vector<Point> handles{polygon.centre, polygon.corner};
    if (polygon.innerPercent != 0) {
        handles.push_back(regularPolygonInnerCorner(polygon));
    }
    return handles;
}

// A corner dragged onto the centre would leave nothing to draw: it stays where it was.
Figure regularReshapedBy(Figure figure, std::size_t handle, Point to) {
    RegularPolygon polygon = regularPolygonOf(figure);
    switch (handle) {
    case kRegularCentre:
        // The corner moves first, since its shift is measured from the old centre: dragging 100,80
        // to 110,90 takes a corner at 100,50 to 110,60.
        polygon.corner = {saturatedSum(polygon.corner.x, std::int64_t{to.x} - polygon.centre.x),
                          saturatedSum(polygon.corner.y, std::int64_t{to.y} - polygon.centre.y)};
        polygon.centre = to;
        break;
    case kRegularCorner:
        if (!(to == polygon.centre)) {
            polygon.corner = to;
        }
        break;
    case kRegularInner:
        // Zero marks a plain polygon, which this handle must not turn into a star.
        if (polygon.innerPercent != 0) {
            polygon.innerPercent = innerPercentReaching(polygon, to);
        }
        break;
    default:
        break;
    }
    return regularFigure(polygon, figure.colour);
}

} // namespace drawing
