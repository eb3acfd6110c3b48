#include "figures.h"

#include "statement_text.h"
#include "text_figure.h"

#include <array>
#include <charconv>
#include <limits>

namespace drawing {
namespace {

constexpr std::string_view kBegins = "' @";
constexpr std::string_view kGoesOn = "' @+";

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

constexpr std::array kKinds{
    FigureKindRow{FigureKind::Polygon, "polygon", 3, polygonStatements},
    FigureKindRow{FigureKind::Text, "text", 1, textStatements, textCommentLines, textOfCommentLines,
                  textHandles, textReshapedBy},
};

const FigureKindRow* kindNamed(std::string_view name) {
    for (const FigureKindRow& row : kKinds) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

std::string pointText(Point p) {
    std::string text;
    appendNumber(text, p.x);
    text += ',';
    appendNumber(text, p.y);
    return text;
}

// The words of a line after its opening, split at single blanks.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> all;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        all.push_back(text.substr(0, blank));
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    }
    return all;
}

template <typename Number> std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

std::optional<Point> pointOf(std::string_view word) {
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = numberOf<std::int32_t>(word.substr(0, comma));
    const auto y = numberOf<std::int32_t>(word.substr(comma + 1));
    return x && y ? std::optional(Point{*x, *y}) : std::nullopt;
}

std::int32_t saturated(std::int64_t sum) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum < lowest ? lowest : sum > highest ? highest : sum);
}

} // namespace

const FigureKindRow& figureKindRow(FigureKind kind) {
    for (const FigureKindRow& row : kKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    return kKinds.front();
}

std::vector<Shape> figureStatements(const Figure& figure) {
    return figureKindRow(figure.kind).statements(figure);
}

std::vector<std::string> figureCommentLines(const Figure& figure) {
    if (const auto written = figureKindRow(figure.kind).commentLines) {
        return written(figure);
    }
    std::string line(kBegins);
    line += figureKindRow(figure.kind).name;
    line += ' ';
    appendNumber(line, figure.colour);
    std::vector<std::string> lines;
    bool lineHasPoint = false;
    for (const Point p : figure.points) {
        const std::string word = pointText(p);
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
    if (row->ofCommentLines != nullptr) {
        return row->ofCommentLines(lines);
    }
    Figure figure{row->kind, static_cast<ColourNumber>(*colour), {}};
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
    if (!takePoints(std::span(opening).subspan(2))) {
        return std::nullopt;
    }
    for (const std::string_view line : lines.subspan(1)) {
        if (!continuesFigureComment(line) ||
            !takePoints(words(line.substr(kGoesOn.size() + (line.size() > kGoesOn.size()))))) {
            return std::nullopt;
        }
    }
    if (figure.points.size() < row->fewestPoints) {
        return std::nullopt;
    }
    // Read back only as written: then Save writes the same lines again.
    const std::vector<std::string> written = figureCommentLines(figure);
    if (!std::equal(written.begin(), written.end(), lines.begin(), lines.end())) {
        return std::nullopt;
    }
    return figure;
}

std::optional<Figure> figureOf(const StatementRecord& record, const FigureSpan& span) {
    std::vector<std::string_view> lines;
    lines.reserve(span.lines);
    for (std::size_t i = span.first; i < span.first + span.lines; ++i) {
        lines.push_back(record.textOf(record[i]));
    }
    return figureOfCommentLines(lines);
}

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

Figure figureReshapedBy(Figure figure, std::size_t handle, Point to) {
    if (const auto reshaped = figureKindRow(figure.kind).reshaped) {
        return reshaped(std::move(figure), handle, to);
    }
    if (handle < figure.points.size()) {
        figure.points[handle] = to;
    }
    return figure;
}

std::vector<Point> figureHandles(const Figure& figure) {
    const auto handles = figureKindRow(figure.kind).handles;
    return handles ? handles(figure) : figure.points;
}

bool figureMovesBackExactly(const Figure& figure, Point offset) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    return offset.x != lowest && offset.y != lowest &&
           figureMovedBy(figureMovedBy(figure, offset), {-offset.x, -offset.y}) == figure;
}

} // namespace drawing
