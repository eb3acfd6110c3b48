#include "draw_commands.h"

#include "statement_grammar.h"

#include <array>
#include <cmath>
#include <numbers>

namespace drawing {
namespace {

// DRAW's numbers, and where its cursor may go: BASIC's 16-bit integers.
constexpr std::int64_t kLargestDrawNumber = 32'767;
constexpr std::int64_t kSmallestDrawPoint = -32'768;
constexpr std::int64_t kLargestScale = 255;
constexpr std::int64_t kLastQuarter = 3;
constexpr std::int64_t kWholeTurn = 360;
constexpr std::int64_t kQuarterTurn = 90;

// SCREEN 9's pixels are taller than wide: 640 x 350 fill a 4:3 screen. A quarter turn is made
// with the ratio in single precision, any other angle with it in double, as BASIC makes them.
constexpr double kPixelShape = (3.0 * kScreen12Width) / (4.0 * kScreen9Height);
constexpr double kQuarterPixelShape = static_cast<double>(static_cast<float>(kPixelShape));

// A relative move as S and A or TA make it: scaled toward zero on each axis, then turned, each
// step in whole pixels.
Point turnedMove(std::int64_t dx, std::int64_t dy, const DrawTurn& turn) {
    const double x = static_cast<double>(dx * turn.scale / DrawTurn::kPlainScale);
    const double y = static_cast<double>(dy * turn.scale / DrawTurn::kPlainScale);
    if (turn.degrees) {
        const double t = *turn.degrees * std::numbers::pi / 180.0;
        return {static_cast<std::int32_t>(
                    std::nearbyint(x * std::cos(t) + y * kPixelShape * std::sin(t))),
                static_cast<std::int32_t>(std::nearbyint(
                    (-x * std::sin(t) + y * kPixelShape * std::cos(t)) / kPixelShape))};
    }
    switch (turn.quarters) {
    case 1:
        return {static_cast<std::int32_t>(std::trunc(y * kQuarterPixelShape)),
                static_cast<std::int32_t>(-std::floor(x / kQuarterPixelShape))};
    case 2:
        return {static_cast<std::int32_t>(-x), static_cast<std::int32_t>(-y)};
    case 3:
        return {static_cast<std::int32_t>(-std::trunc(y * kQuarterPixelShape)),
                static_cast<std::int32_t>(std::floor(x / kQuarterPixelShape))};
    default:
        return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    }
}

// A DRAW string's commands, carried out on the drawing: U D L R E F G H with or without a
// count, M relative (a signed first number) or absolute, the prefixes B (move without drawing)
// and N (draw and come back), C, S, A, TA and P. Blanks and semicolons between them are
// skipped.
class DrawCommands {
public:
    DrawCommands(std::string_view text, ProgramRun& run) : text_(text), run_(run) {}
    std::optional<ReadProblem> run();

private:
    std::optional<ReadProblem> command(char letter);
    std::optional<ReadProblem> setting(char letter);
    std::optional<ReadProblem> paint();
    std::optional<ReadProblem> move(std::int64_t x, std::int64_t y);
    std::optional<ReadProblem> relativeMove(std::int64_t dx, std::int64_t dy);
    std::optional<ReadProblem> count(std::int64_t& number);
    std::optional<ReadProblem> number(std::int64_t& value, bool& signed_);
    void skipBlanks() {
        while (at_ < text_.size() && (isBlank(text_[at_]) || text_[at_] == ';')) {
            ++at_;
        }
    }
    char next() {
        skipBlanks();
        return at_ < text_.size() ? static_cast<char>(text_[at_++] & ~0x20) : '\0';
    }

    std::string_view text_;
    ProgramRun& run_;
    std::size_t at_ = 0;
    bool blank_ = false;
    bool back_ = false;
    bool first_ = true;
};

// The string ends where its text does, never at a NUL inside it: a NUL is a command like any
// other byte, and refused as one.
std::optional<ReadProblem> DrawCommands::run() {
    for (skipBlanks(); at_ < text_.size(); skipBlanks()) {
        if (const auto problem = command(next())) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<ReadProblem> DrawCommands::command(char letter) {
    blank_ = back_ = false;
    for (; letter == 'B' || letter == 'N'; letter = next()) {
        (letter == 'B' ? blank_ : back_) = true;
    }
    constexpr std::string_view kDirections = "UDLREFGH";
    constexpr std::array<Point, 8> kSteps{
        {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
    if (const auto direction = kDirections.find(letter); direction != std::string_view::npos) {
        std::int64_t steps = 1;
        if (const auto problem = count(steps)) {
            return problem;
        }
        const Point step = kSteps[direction];
        return relativeMove(step.x * steps, step.y * steps);
    }
    if (letter == 'M') {
        std::int64_t x = 0, y = 0;
        bool relative = false, ignored = false;
        if (const auto problem = number(x, relative)) {
            return problem;
        }
        skipBlanks();
        if (at_ == text_.size() || text_[at_++] != ',') {
            return ReadProblem::DrawForm;
        }
        if (const auto problem = number(y, ignored)) {
            return problem;
        }
        return relative ? relativeMove(x, y) : move(x, y);
    }
    // Only moves take B and N.
    if (blank_ || back_) {
        return ReadProblem::DrawForm;
    }
    return setting(letter);
}

// C, S, A, TA and P: what the moves after them draw in, how far and which way.
std::optional<ReadProblem> DrawCommands::setting(char letter) {
    if (letter == 'P') {
        return paint();
    }
    // TA is one command: nothing may stand between its letters.
    const bool angle = letter == 'T';
    if (angle && (at_ == text_.size() || (text_[at_++] & ~0x20) != 'A')) {
        return ReadProblem::DrawForm;
    }
    if (letter != 'C' && letter != 'S' && letter != 'A' && !angle) {
        // Substrings, variables and anything else: not drawn as the canvas draws.
        return ReadProblem::DrawForm;
    }
    std::int64_t value = 0;
    bool ignored = false;
    if (const auto problem = number(value, ignored)) {
        return problem;
    }
    if (letter == 'C') {
        if (value < 0 || value > kLastColour) {
            return ReadProblem::ColourRange;
        }
        run_.colour = static_cast<ColourNumber>(value);
        first_ = false;
        return std::nullopt;
    }
    if (letter == 'S') {
        if (value < 1 || value > kLargestScale) {
            return ReadProblem::DrawForm;
        }
        run_.turn.scale = static_cast<std::int32_t>(value);
        return std::nullopt;
    }
    // A turn follows the shape of the screen's pixels, which only SCREEN 9's is known of.
    if (run_.screen->squarePixels()) {
        return ReadProblem::TurnOnScreen12;
    }
    if (angle ? (value < -kWholeTurn || value > kWholeTurn) : (value < 0 || value > kLastQuarter)) {
        return ReadProblem::DrawForm;
    }
    // TA0, TA90, TA180 and TA270 are A's quarter turns, -90 and the others an angle.
    const bool quarter = !angle || (value >= 0 && value < kWholeTurn && value % kQuarterTurn == 0);
    run_.turn.quarters = static_cast<std::int32_t>(angle && quarter ? value / kQuarterTurn : value);
    run_.turn.degrees.reset();
    if (!quarter) {
        run_.turn.quarters = 0;
        run_.turn.degrees = static_cast<std::int32_t>(value);
    }
    return std::nullopt;
}

// "P colour,border": a PAINT from the cursor, which stays.
std::optional<ReadProblem> DrawCommands::paint() {
    std::int64_t colour = 0, border = 0;
    bool ignored = false;
    if (const auto problem = number(colour, ignored)) {
        return problem;
    }
    skipBlanks();
    if (at_ == text_.size() || text_[at_++] != ',') {
        return ReadProblem::DrawForm;
    }
    if (const auto problem = number(border, ignored)) {
        return problem;
    }
    const auto largest = static_cast<std::int64_t>(kLargestColourNumber);
    if (colour < 0 || colour > largest || border < 0 || border > largest) {
        return ReadProblem::ColourRange;
    }
    run_.add(openedStatement(Shape::paint(run_.cursor, drawnColour(std::uint64_t(colour)),
                                          drawnColour(std::uint64_t(border)))));
    first_ = false;
    return std::nullopt;
}

std::optional<ReadProblem> DrawCommands::relativeMove(std::int64_t dx, std::int64_t dy) {
    const Point by = turnedMove(dx, dy, run_.turn);
    return move(std::int64_t{run_.cursor.x} + by.x, std::int64_t{run_.cursor.y} + by.y);
}

std::optional<ReadProblem> DrawCommands::move(std::int64_t x, std::int64_t y) {
    if (x < kSmallestDrawPoint || x > kLargestDrawNumber || y < kSmallestDrawPoint ||
        y > kLargestDrawNumber) {
        return ReadProblem::CoordinateRange;
    }
    const Point to{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    // The PSet before a run's first move puts the pixel there that the move draws again.
    if (first_ && !blank_ && run_.lastWasPoint) {
        run_.record.truncate(run_.record.size() - 1);
    }
    first_ = false;
    const Point from = run_.cursor;
    if (!blank_) {
        run_.append(openedStatement(Shape::line(from, to, run_.colour)));
    }
    // A segment draws both its ends; a move that draws nothing leaves an unknown pixel.
    run_.underCursor = blank_ ? std::nullopt : std::optional(run_.colour);
    run_.lastWasPoint = false;
    run_.cursor = back_ ? from : to;
    return std::nullopt;
}

// A count given by a variable ("U=K;") or with a sign is a form the canvas does not draw, refused
// before the one step a missing count stands for is taken.
std::optional<ReadProblem> DrawCommands::count(std::int64_t& steps) {
    skipBlanks();
    if (at_ == text_.size() || !isDigit(text_[at_])) {
        const bool countOfAnotherForm =
            at_ < text_.size() && (text_[at_] == '=' || text_[at_] == '+' || text_[at_] == '-');
        return countOfAnotherForm ? std::optional(ReadProblem::DrawForm) : std::nullopt;
    }
    bool ignored = false;
    return number(steps, ignored);
}

// Digits with an optional sign; a variable ("=X;") is no number this program can draw.
std::optional<ReadProblem> DrawCommands::number(std::int64_t& value, bool& signed_) {
    skipBlanks();
    std::int64_t sign = 1;
    signed_ = at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-');
    if (signed_) {
        sign = text_[at_++] == '-' ? -1 : 1;
        skipBlanks();
    }
    const std::size_t start = at_;
    std::int64_t magnitude = 0;
    while (at_ < text_.size() && isDigit(text_[at_])) {
        magnitude = magnitude * 10 + (text_[at_++] - '0');
        if (magnitude > kLargestDrawNumber) {
            return ReadProblem::CoordinateRange;
        }
    }
    if (at_ == start) {
        return ReadProblem::DrawForm;
    }
    value = sign * magnitude;
    return std::nullopt;
}

} // namespace

// DRAW "…": a string of the commands DrawCommands carries out, and nothing else.
std::optional<ReadProblem> readDrawStatement(BasicCursor& c, ProgramRun& run) {
    if (run.screen == nullptr) {
        return ReadProblem::LineBeforeScreen;
    }
    constexpr ReadProblem form = ReadProblem::DrawForm;
    if (!c.take('"')) {
        return form;
    }
    const char* start = c.at();
    const char* end = start;
    while (!c.atEnd() && !c.take('"')) {
        c.skipOne();
    }
    end = c.at();
    if (end == start || end[-1] != '"') {
        return form;
    }
    if (!c.atStatementEnd()) {
        return form;
    }
    run.drew = true;
    return DrawCommands({start, static_cast<std::size_t>(end - 1 - start)}, run).run();
}

} // namespace drawing
