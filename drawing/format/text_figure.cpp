/*
 * Keeps a text figure as BASIC comment lines, draws it as strokes, and places and applies the
 * handles that reshape it. The first line carries six fields and the start of the escaped words,
 * and further lines carry the rest. Reading ends by writing the figure again and comparing, so a
 * change to the writer also changes which lines are read back. The strokes come from the lettering
 * passed in, and without it there are none.
 */
#include "text_figure.h"

#include "figure_words.h"
#include "statement_text.h"

#include "drawing/lettering/fixed_turn.h"
#include "drawing/lettering/text_escape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace drawing {
namespace {

using lettering::LetteringSettings;

// The apostrophe makes the line a BASIC comment. The closing blank belongs to the marker, so a
// line without it does not match.
constexpr std::string_view kOpening = "' @text ";
constexpr std::string_view kGoesOn = "' @+ ";
constexpr std::string_view kEscapedSpace = "\\u0020";
// Angles are hundredths of a degree, from 0 to 35999.
constexpr std::int32_t kFullTurn = 36000;
// The fields before the words: colour, start, face, height, angle, spacing.
constexpr std::size_t kFields = 6;

// The escaped words cut where a line may end: never within an escape.
std::vector<std::string_view> escapeUnits(std::string_view escaped) {
    std::vector<std::string_view> units;
    for (std::size_t i = 0; i < escaped.size();) {
        std::size_t length = 1;
        if (escaped[i] == '\\' && i + 1 < escaped.size()) {
            length = escaped[i + 1] == 'u' ? 6 : escaped[i + 1] == 'U' ? 8 : 2;
        }
        units.push_back(escaped.substr(i, length));
        i += length;
    }
    return units;
}

void endLine(std::string& line, std::vector<std::string>& lines) {
    // The escape is five characters longer than the blank it replaces, which is the room
    // textCommentLines holds back.
    if (line.ends_with(' ')) {
        line.pop_back();
        line += kEscapedSpace;
    }
    lines.push_back(std::move(line));
}

// The fields before the words, and the words' first part.
struct Opening {
    // Both members view the line given to openingOf and are good only as long as its characters
    // are.
    std::vector<std::string_view> fields;
    std::string_view words;
};

std::optional<Opening> openingOf(std::string_view line) {
    if (!line.starts_with(kOpening)) {
        return std::nullopt;
    }
    line.remove_prefix(kOpening.size());
    Opening opening;
    // Each field ends at a single blank, so two blanks in a row give an empty field. Whatever
    // follows the sixth blank is words, with blanks of their own kept.
    while (opening.fields.size() < kFields) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) {
            return std::nullopt;
        }
        opening.fields.push_back(line.substr(0, blank));
        line.remove_prefix(blank + 1);
    }
    opening.words = line;
    return opening;
}

std::optional<Figure> figureOfFields(const std::vector<std::string_view>& fields) {
    const auto colour = numberOf<unsigned>(fields[0]);
    const auto start = pointOf(fields[1]);
    const auto face = lettering::faceOfKey(fields[2]);
    const auto height = numberOf<std::int32_t>(fields[3]);
    const auto angle = numberOf<std::int32_t>(fields[4]);
    const auto spacing = numberOf<std::int32_t>(fields[5]);
    // The colour is checked while still unsigned, before the cast to ColourNumber could narrow it.
    // Each value is tested for presence before its range is read.
    if (!colour || *colour >= kQBasicColourCount || !start || !face || !height ||
        *height < lettering::kLowestCapital || *height > lettering::kHighestCapital || !angle ||
        *angle < 0 || *angle >= kFullTurn || !spacing) {
        return std::nullopt;
    }
    Figure figure{FigureKind::Text, static_cast<ColourNumber>(*colour), {*start}};
    figure.lettering = LetteringSettings{*face, *height, *angle, *spacing};
    return figure;
}

// The angle handle stands this many capital heights along the baseline.
constexpr std::int64_t kAngleReach = 2;

Point startOf(const Figure& figure) {
    return figure.points.empty() ? Point{} : figure.points.front();
}

// The pixel `u` along the baseline and `v` up from the start, turned with the text.
Point alongText(const Figure& figure, std::int64_t u, std::int64_t v) {
    const auto turn = lettering::FixedTurn::ofHundredths(figure.lettering.angle);
    // Adding half before the shift rounds to the nearest pixel, with halves going up: 2.5 gives 3
    // and -2.5 gives -2.
    const auto scaled = [](std::int64_t fixed) {
        return (fixed + lettering::FixedTurn::kOne / 2) >> lettering::FixedTurn::kFractionBits;
    };
    const Point start = startOf(figure);
    // Screen y grows downwards, so the upward part is subtracted. At a quarter turn, 10 along the
    // baseline lands 10 pixels above the start, and 10 up from it lands 10 to the left.
    const std::int64_t x = start.x + scaled(u * turn.cosine - v * turn.sine);
    const std::int64_t y = start.y - scaled(u * turn.sine + v * turn.cosine);
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return {std::int32_t(std::clamp(x, lowest, highest)),
            std::int32_t(std::clamp(y, lowest, highest))};
}

} // namespace

// The angle handle stands past the end of the longest line, so that it never covers a letter
// a press would take to move the text.
std::vector<Point> textHandles(const Figure& figure, const lettering::Lettering* letters) {
    const std::int64_t height = figure.lettering.capitalHeight;
    // The least reach, and the one used when there are no letters to measure.
    std::int64_t reach = kAngleReach * height;
    if (letters != nullptr && !figure.points.empty() && !figure.text.empty()) {
        const auto turn = lettering::FixedTurn::ofHundredths(figure.lettering.angle);
        const Point start = startOf(figure);
        const lettering::LetteredText strokes =
            letters->letter(figure.text, figure.lettering, start);
        for (const Point p : strokes.points) {
            // Projects the point onto the baseline, undoing the turn in alongText. With capitals
            // 20 high and the farthest point 100 along, the reach is the larger of 40 and 100 +
            // 10, so 110.
            const std::int64_t along = (std::int64_t{p.x} - start.x) * turn.cosine +
                                       (std::int64_t{start.y} - p.y) * turn.sine;
            reach = std::max(reach, (along >> lettering::FixedTurn::kFractionBits) + height / 2);
        }
    }
    return {startOf(figure), alongText(figure, 0, height), alongText(figure, reach, 0)};
}

// The handles are only handed to a person's hand, so a floating-point angle is good enough:
// what the text keeps is the whole number it rounds to.
Figure textReshapedBy(Figure figure, std::size_t handle, Point to) {
    const Point start = startOf(figure);
    // Widened before subtracting, since the difference of two 32-bit coordinates may not fit in 32
    // bits. dy is positive upwards, as the text's angle is.
    const double dx = double(to.x) - start.x;
    const double dy = double(start.y) - to.y;
    switch (handle) {
    case kTextStart:
        if (!figure.points.empty()) {
            figure.points.front() = to;
        }
        break;
    case kTextHeight:
        // Only the distance from the start counts, so pulling this handle sideways does not turn
        // the text. Clamping comes before the cast, which keeps a far pull within the integer's
        // range.
        figure.lettering.capitalHeight = std::int32_t(std::clamp<double>(
            std::round(std::hypot(dx, dy)), lettering::kLowestCapital, lettering::kHighestCapital));
        break;
    case kTextAngle:
        // A handle dropped on the start itself gives no direction, so the angle stays as it was.
        if (dx != 0 || dy != 0) {
            const double hundredths = std::round(std::atan2(dy, dx) * 18000 / std::numbers::pi);
            // atan2 gives half a turn either way, and this brings it into 0 to 35999, the range
            // figureOfFields accepts: -9000 becomes 27000, and 9000 stays 9000.
            figure.lettering.angle =
                std::int32_t((std::int64_t(hundredths) % kFullTurn + kFullTurn) % kFullTurn);
        }
        break;
    default:
        break;
    }
    return figure;
}

std::vector<Shape> textStatements(const Figure& figure, const lettering::Lettering* letters) {
    if (letters == nullptr || figure.points.empty() || figure.text.empty()) {
        return {};
    }
    const lettering::LetteredText strokes =
        letters->letter(figure.text, figure.lettering, figure.points.front());
    // Refused lettering draws nothing, even if some strokes came with the refusal.
    if (strokes.refusal) {
        return {};
    }
    return lettering::strokeShapes(strokes, figure.colour);
}

std::vector<std::string> textCommentLines(const Figure& figure) {
    const Point start = figure.points.empty() ? Point{} : figure.points.front();
    const LetteringSettings& settings = figure.lettering;
    std::string line(kOpening);
    appendNumber(line, figure.colour);
    line += ' ';
    appendNumber(line, start.x);
    line += ',';
    appendNumber(line, start.y);
    line += ' ';
    line += lettering::fontsOf(settings.face).key;
    for (const std::int64_t number :
         {settings.capitalHeight, settings.angle, settings.letterSpacing}) {
        line += ' ';
        appendNumber(line, number);
    }
    line += ' ';
    std::vector<std::string> lines;
    const std::string escaped = lettering::escapedText(figure.text);
    // Room kept for a space at the line's end written as its escape.
    const std::size_t longest = kLongestFigureLine - (kEscapedSpace.size() - 1);
    // The first unit goes on its line whatever the length, so no line is ended before it has
    // words.
    bool lineHasWords = false;
    for (const std::string_view unit : escapeUnits(escaped)) {
        if (lineHasWords && line.size() + unit.size() > longest) {
            endLine(line, lines);
            line = kGoesOn;
        }
        line += unit;
        lineHasWords = true;
    }
    endLine(line, lines);
    return lines;
}

std::optional<Figure> textOfCommentLines(std::span<const std::string_view> lines) {
    const auto opening = lines.empty() ? std::nullopt : openingOf(lines.front());
    auto figure = opening ? figureOfFields(opening->fields) : std::nullopt;
    if (!figure) {
        return std::nullopt;
    }
    std::string escaped(opening->words);
    for (const std::string_view line : lines.subspan(1)) {
        if (!line.starts_with(kGoesOn)) {
            return std::nullopt;
        }
        // The parts are joined with nothing between them, and unescaped only once whole.
        escaped += line.substr(kGoesOn.size());
    }
    auto text = lettering::unescapedText(escaped);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    figure->text = std::move(*text);
    // Read back only as written.
    const std::vector<std::string> written = textCommentLines(*figure);
    // The lengths are compared too, so an extra or missing line refuses the text. Words broken at
    // another place, or a colour written 07 where the writer puts 7, do not pass either.
    if (!std::equal(written.begin(), written.end(), lines.begin(), lines.end())) {
        return std::nullopt;
    }
    return figure;
}

} // namespace drawing
