/*
 * Turns figures, each a kind with a colour, a setting and points, into line segments and comment
 * lines, and reads those comment lines back. One table has a row for each kind, with its limits
 * and the functions it brings itself; the functions below look the row up and fall back on a
 * general way where an entry is null. In the general form a figure read from text is written out
 * again and compared, so the writer and the reader must change together. Moving, reshaping and
 * recolouring work on a copy and return it.
 */
#include "figures.h"

#include "figure_words.h"
#include "regular_figure.h"
#include "statement_text.h"
#include "text_figure.h"

#include "drawing/figures/point_run.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace drawing {
namespace {

// The first prefix is also the start of the second, so a test for it alone accepts lines that go
// on as well.
constexpr std::string_view kBegins = "' @";
constexpr std::string_view kGoesOn = "' @+";

// The modulo closes the outline: three corners give 0 to 1, 1 to 2 and 2 to 0. With no corners the
// loop never runs, so nothing is divided by zero.
std::vector<Shape> polygonStatements(const Figure& figure) {
    std::vector<Shape> segments;
    const std::vector<Point>& corners = figure.points;
    segments.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        segments.push_back(
            Shape::line(corners[i], corners[(i + 1) % corners.size()], figure.colour));
    }
    return segments;
}

// The tolerances a curve is drawn with, in half pixels, in CurveTolerance's order.
constexpr std::array<std::uint32_t, 4> kCurveHalfPixels{1, 2, 4, 8};

// Only the listed values count, not a range: 3 is refused though it lies between 2 and 4.
bool takesCurveTolerance(std::uint32_t halfPixels) {
    return std::ranges::find(kCurveHalfPixels, halfPixels) != kCurveHalfPixels.end();
}

// Widened to 64 bits first, because the lowest 32-bit integer has no positive counterpart in 32
// bits.
bool withinCurveReach(Point p) {
    return std::abs(std::int64_t{p.x}) <= kCurveReach && std::abs(std::int64_t{p.y}) <= kCurveReach;
}

// Each piece's run joins the last one's at their shared end, which is written once. None for
// a curve reaching past where its arithmetic holds: moved or bent that far, it is refused.
std::vector<Shape> curveStatements(const Figure& figure) {
    // The count is tested first: the piece at 0 reads four points without a check of its own.
    if (figure.points.size() < 4 || !std::ranges::all_of(figure.points, withinCurveReach)) {
        return {};
    }
    // Open makes the statements of every curve it reads, to compare: one allocation for the
    // run of a curve of one piece on the screen (50 to 65 points at half a pixel), one for its
    // segments.
    constexpr std::size_t kPointsOfACurve = 80;
    const CurveTolerance tolerance = curveToleranceOf(figure);
    const auto pieceAt = [&](std::size_t start) {
        return CubicCurve{{figure.points[start], figure.points[start + 1],
                           figure.points[start + 2], figure.points[start + 3]}};
    };
    std::vector<Point> run;
    run.reserve(kPointsOfACurve);
    curvePoints(pieceAt(0), tolerance, run);
    std::vector<Point> piece;
    // Neighbouring pieces share a point, so the step is three: seven points make the pieces 0 to 3
    // and 3 to 6. Points left over that fill no piece are not drawn.
    for (std::size_t start = 3; start + 3 < figure.points.size(); start += 3) {
        curvePoints(pieceAt(start), tolerance, piece);
        run.insert(run.end(), piece.begin(), piece.end());
    }
    std::vector<Shape> segments;
    segments.reserve(run.size());
    forEachSegmentOfRun(run, figure.colour, [&](const Segment& s) {
        segments.push_back(Shape::line(s.from, s.to, s.colour));
    });
    return segments;
}

// Rows are filled in by position, so the order of the entries matters. The two numbers are the
// fewest points and the step between counts allowed: a curve has 4, 7, 10 and so on. Names are
// written into the comment lines and read back as one word, so a name can hold no blank, and
// changing one makes lines already written unreadable.
constexpr std::array kKinds{
    FigureKindRow{FigureKind::Polygon, "polygon", 3, 1, nullptr, polygonStatements, true},
    FigureKindRow{FigureKind::Curve, "curve", 4, 3, takesCurveTolerance, curveStatements, true},
    FigureKindRow{FigureKind::Text, "text", 1, 1, nullptr, nullptr, false, textCommentLines,
                  textOfCommentLines, nullptr, textReshapedBy, textStatements, textHandles},
    FigureKindRow{FigureKind::Regular, "regular", 2, 1, takesRegularSetting, regularStatements,
                  false, regularCommentLines, regularOfCommentLines, regularHandles,
                  regularReshapedBy},
};

const FigureKindRow* kindNamed(std::string_view name) {
    for (const FigureKindRow& row : kKinds) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// Clamps instead of wrapping round: 2,147,483,647 + 10 stays 2,147,483,647.
std::int32_t saturated(std::int64_t sum) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum < lowest ? lowest : sum > highest ? highest : sum);
}

} // namespace

// The reference is to the constant table, so it stays valid. A kind without a row gets the first
// one, the polygon's.
const FigureKindRow& figureKindRow(FigureKind kind) {
    for (const FigureKindRow& row : kKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    return kKinds.front();
}

// A kind that takes no setting must have 0 there, since the general comment line has no place to
// keep another value.
bool figureIsWhole(const Figure& figure) {
    const FigureKindRow& row = figureKindRow(figure.kind);
    const std::size_t count = figure.points.size();
    const bool settingFits =
        row.takesSetting ? row.takesSetting(figure.setting) : figure.setting == 0;
    // The fewest points are tested before the subtraction, which is unsigned and would wrap. For a
    // curve, 7 points pass (3 % 3 is 0) and 8 do not (4 % 3 is 1).
    return settingFits && count >= row.fewestPoints &&
           (count - row.fewestPoints) % row.pointsStep == 0;
}

// The tolerance is used as an index, so its values must count from 0 in the table's order. The
// figure keeps the half pixels, not the index.
Figure curveFigure(const CubicCurve& curve, CurveTolerance tolerance, ColourNumber colour) {
    return {FigureKind::Curve,
            colour,
            {curve.points.begin(), curve.points.end()},
            kCurveHalfPixels[static_cast<std::size_t>(tolerance)]};
}

// The way back from curveFigure: a setting of 4 is at index 2. A value not in the table gives the
// half pixel tolerance rather than an error.
CurveTolerance curveToleranceOf(const Figure& figure) {
    const auto at = std::ranges::find(kCurveHalfPixels, figure.setting);
    return at == kCurveHalfPixels.end()
               ? CurveTolerance::HalfPixel
               : static_cast<CurveTolerance>(at - kCurveHalfPixels.begin());
}

// The lettered function must be tried first: the text row has no plain one, and that pointer is
// called without a test.
std::vector<Shape> figureStatements(const Figure& figure, const lettering::Lettering* letters) {
    const FigureKindRow& row = figureKindRow(figure.kind);
    return row.letteredStatements ? row.letteredStatements(figure, letters)
                                  : row.statements(figure);
}

// In the general form a polygon in colour 4 begins "' @polygon 4 10,10 50,10"; a kind with a
// setting has it between the colour and the first point.
std::vector<std::string> figureCommentLines(const Figure& figure) {
    if (const auto written = figureKindRow(figure.kind).commentLines) {
        return written(figure);
    }
    std::string line;
    line.reserve(kLongestFigureLine);
    line += kBegins;
    line += figureKindRow(figure.kind).name;
    line += ' ';
    appendNumber(line, figure.colour);
    if (figureKindRow(figure.kind).takesSetting) {
        line += ' ';
        appendNumber(line, figure.setting);
    }
    std::vector<std::string> lines;
    bool lineHasPoint = false;
    for (const Point p : figure.points) {
        const std::string word = pointText(p);
        // The 1 is the blank before the word. A line is broken only once a point has been written,
        // so the opening line keeps its first point even if that makes it too long.
        if (lineHasPoint && line.size() + 1 + word.size() > kLongestFigureLine) {
            lines.push_back(std::move(line));
            line = kGoesOn;
        }
        line += ' ';
        line += word;
        lineHasPoint = true;
    }
    lines.push_back(std::move(line));
    return lines;
}

bool beginsFigureComment(std::string_view text) {
    return text.starts_with(kBegins) && !continuesFigureComment(text);
}

bool continuesFigureComment(std::string_view text) {
    return text.starts_with(kGoesOn);
}

// The name and colour are checked before a kind's own reader is called. The colour is read as
// unsigned, so a minus sign is refused too.
std::optional<Figure> figureOfCommentLines(std::span<const std::string_view> lines) {
    if (lines.empty() || !beginsFigureComment(lines.front())) {
        return std::nullopt;
    }
    const std::vector<std::string_view> opening = words(lines.front().substr(kBegins.size()));
    const FigureKindRow* row = opening.empty() ? nullptr : kindNamed(opening[0]);
    const auto colour = opening.size() < 2 ? std::nullopt : numberOf<unsigned>(opening[1]);
    if (row == nullptr || !colour || *colour >= kQBasicColourCount) {
        return std::nullopt;
    }
    // A kind with its own reader leaves here, so none of the checks below apply to it.
    if (row->ofCommentLines != nullptr) {
        return row->ofCommentLines(lines);
    }
    Figure figure{row->kind, static_cast<ColourNumber>(*colour), {}, 0};
    std::size_t firstPoint = 2;
    if (row->takesSetting) {
        const auto setting =
            opening.size() < 3 ? std::nullopt : numberOf<std::uint32_t>(opening[2]);
        if (!setting) {
            return std::nullopt;
        }
        figure.setting = *setting;
        firstPoint = 3;
    }
    // Points taken before a bad word stay in the figure; both callers then return none, so a
    // half-read figure never gets out.
    const auto takePoints = [&figure](std::span<const std::string_view> all) {
        for (const std::string_view word : all) {
            const auto p = pointOf(word);
            if (!p) {
                return false;
            }
            figure.points.push_back(*p);
        }
        return true;
    };
    figure.points.reserve(opening.size() - std::min(firstPoint, opening.size()));
    // The words before the points have been read by now, so firstPoint is not past the end, as
    // subspan requires.
    if (!takePoints(std::span(opening).subspan(firstPoint))) {
        return std::nullopt;
    }
    for (const std::string_view line : lines.subspan(1)) {
        // The comparison adds 1 to skip the blank after the prefix, and 0 when the line is the
        // prefix alone, where substr would otherwise throw. "' @+ 7,8" is cut at 5, leaving "7,8".
        if (!continuesFigureComment(line) ||
            !takePoints(words(line.substr(kGoesOn.size() + (line.size() > kGoesOn.size()))))) {
            return std::nullopt;
        }
    }
    // Needed besides the comparison below, which a figure with too few points could pass.
    if (!figureIsWhole(figure)) {
        return std::nullopt;
    }
    // Read back only as written: then Save writes the same lines again.
    const std::vector<std::string> written = figureCommentLines(figure);
    // Comparing with both ends also compares the number of lines, so the same points broken over
    // lines elsewhere are refused.
    if (!std::equal(written.begin(), written.end(), lines.begin(), lines.end())) {
        return std::nullopt;
    }
    return figure;
}

std::optional<Figure> figureOf(const StatementRecord& record, const FigureSpan& span) {
    // Nearly every figure Open reads has one line: it is read where it lies.
    if (span.lines == 1) {
        const std::string_view line = record.textOf(record[span.first]);
        return figureOfCommentLines(std::span(&line, 1));
    }
    std::vector<std::string_view> lines;
    lines.reserve(span.lines);
    for (std::size_t i = span.first; i < span.first + span.lines; ++i) {
        lines.push_back(record.textOf(record[i]));
    }
    return figureOfCommentLines(lines);
}

// The indices must rise: after a figure ending before 9, each index below 9 is skipped, so the
// figure is taken once however many of its statements are listed. Where a span does not read as a
// figure, its listed statements are taken one by one as plain shapes.
std::vector<Drawn> drawnOf(const StatementRecord& record, const std::vector<std::size_t>& indices) {
    std::vector<Drawn> drawn;
    std::size_t passed = 0;
    for (const std::size_t i : indices) {
        if (i < passed) {
            continue;
        }
        const auto span = record.figureAt(i);
        const auto figure = span ? figureOf(record, *span) : std::nullopt;
        if (figure) {
            drawn.emplace_back(*figure);
            passed = span->end;
        } else {
            drawn.emplace_back(record[i].shape());
        }
    }
    return drawn;
}

// Each point is clamped on its own, so near the limits the figure can change shape.
Figure figureMovedBy(Figure figure, Point offset) {
    for (Point& p : figure.points) {
        p = {saturated(std::int64_t{p.x} + offset.x), saturated(std::int64_t{p.y} + offset.y)};
    }
    return figure;
}

Figure figureRecoloured(Figure figure, ColourNumber colour) {
    figure.colour = colour;
    return figure;
}

// Without a function of its own, a handle is the index of a point, and one past the end changes
// nothing. A row with its own handles therefore needs its own reshaping too.
Figure figureReshapedBy(Figure figure, std::size_t handle, Point to) {
    if (const auto reshaped = figureKindRow(figure.kind).reshaped) {
        return reshaped(std::move(figure), handle, to);
    }
    if (handle < figure.points.size()) {
        figure.points[handle] = to;
    }
    return figure;
}

std::vector<Point> figureHandles(const Figure& figure, const lettering::Lettering* letters) {
    const FigureKindRow& row = figureKindRow(figure.kind);
    if (row.letteredHandles) {
        return row.letteredHandles(figure, letters);
    }
    return row.handles ? row.handles(figure) : figure.points;
}

// The lowest integer is ruled out first, since it cannot be negated in 32 bits. Clamping is found
// by trying: x = 2,147,483,640 moved by 10 stops at 2,147,483,647 and comes back as 2,147,483,637,
// so the answer is false.
bool figureMovesBackExactly(const Figure& figure, Point offset) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    return offset.x != lowest && offset.y != lowest &&
           figureMovedBy(figureMovedBy(figure, offset), {-offset.x, -offset.y}) == figure;
}

} // namespace drawing
