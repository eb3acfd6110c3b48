#include "program_reader.h"

#include "statement_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace drawing {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Enough of a statement for a person to find it in the file.
constexpr std::size_t kShownText = 60;
// Sums past this are refused before they could overflow, whatever follows.
constexpr std::int64_t kLargestSum = std::int64_t{1} << 40;
// QBASIC draws a LINE without a colour in the foreground colour, 15 on SCREEN 12.
constexpr ColourNumber kDefaultColour = 15;
constexpr ColourNumber kLastColour = 15;
// The one screen whose default aspect draws a circle round: elsewhere a CIRCLE needs its ",,,1".
constexpr std::uint64_t kRoundScreen = 12;
constexpr std::uint64_t kRoundAspect = 1;
// DRAW's numbers, and where its cursor may go: BASIC's 16-bit integers.
constexpr std::int64_t kLargestDrawNumber = 32'767;
constexpr std::int64_t kSmallestDrawPoint = -32'768;
// The keyword of a comment; "'" is the other way to write one.
constexpr std::string_view kRem = "REM";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    const char upper = static_cast<char>(c & ~0x20);
    return upper >= 'A' && upper <= 'Z';
}
// What continues a BASIC name: "X1" and "X%" are other variables than X.
bool continuesName(char c) {
    return isLetter(c) || isDigit(c) || c == '.' || c == '%' || c == '&' || c == '!' ||
           c == '#' || c == '$';
}
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

// Whether a line that could not be read is text at all: no control bytes, and UTF-8, so that
// a comment in Russian is shown as a statement, while the bytes of a picture or an archive
// are not.
bool isText(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead < 0xe0 ? 2
                                                   : lead >= 0xe0 && lead < 0xf0 ? 3
                                                   : lead >= 0xf0 && lead < 0xf5 ? 4
                                                                                 : 0;
        if (length == 0 || (length == 1 && isControl(line[i])) || i + length > line.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(line[i + k]) & 0xc0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

bool isCommentByte(char c) {
    return static_cast<unsigned char>(c) < 0x80 && !isControl(c);
}

// `name` is `keyword` in any case; keywords are given in capitals.
bool is(std::string_view name, std::string_view keyword) {
    if (name.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((name[i] & ~0x20) != keyword[i]) {
            return false;
        }
    }
    return true;
}

// "'", or REM in any case, alone or followed by anything but a letter, a digit or a point:
// PC-BASIC answers "Syntax error" at "REMARK", "REM1" and "REM.", which are no comments.
bool startsComment(std::string_view text) {
    if (text.starts_with('\'')) {
        return true;
    }
    if (text.size() < kRem.size() || !is(text.substr(0, kRem.size()), kRem)) {
        return false;
    }
    const std::string_view after = text.substr(kRem.size());
    return after.empty() || !(isLetter(after[0]) || isDigit(after[0]) || after[0] == '.');
}

} // namespace

class ProgramReader::Cursor {
public:
    explicit Cursor(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    const char* at() const { return at_; }
    void skipBlanks() {
        while (at_ != end_ && isBlank(*at_)) {
            ++at_;
        }
    }
    bool atEnd() {
        skipBlanks();
        return at_ == end_;
    }
    bool atStatementEnd() {
        skipBlanks();
        return at_ == end_ || *at_ == ':';
    }
    bool peek(char c) {
        skipBlanks();
        return at_ != end_ && *at_ == c;
    }
    bool take(char c) {
        if (!peek(c)) {
            return false;
        }
        ++at_;
        return true;
    }
    void skipOne() { ++at_; }
    bool atDigit() {
        skipBlanks();
        return at_ != end_ && isDigit(*at_);
    }
    std::string_view name() {
        skipBlanks();
        const char* start = at_;
        while (at_ != end_ && continuesName(*at_)) {
            ++at_;
        }
        return {start, static_cast<std::size_t>(at_ - start)};
    }
    // Digits as a number; false when they pass `largest` (at most 10^18 - 1).
    bool digits(std::uint64_t largest, std::uint64_t& value) {
        skipBlanks();
        const char* start = at_;
        value = 0;
        while (at_ != end_ && isDigit(*at_)) {
            value = value * 10 + static_cast<std::uint64_t>(*at_++ - '0');
        }
        // Eighteen digits never overflow; more are past any largest allowed.
        return at_ - start <= 18 && value <= largest;
    }

private:
    const char* at_;
    const char* end_;
};

namespace {

// The statement's text from `start` to the next ':' or the line's end, cut short.
std::string statementText(const char* start, std::string_view line) {
    const auto from = static_cast<std::size_t>(start - line.data());
    std::string_view text = line.substr(from);
    text = text.substr(0, std::min(text.find(':'), kShownText));
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

bool fits32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// A statement as it enters the record. The pen goes on from where the file's last statement
// leaves it: a segment's or a box's second point; a circle's radius, kept in the same place, is
// no point, so a circle, a fill or a point leaves it at its first.
RecordedStatement openedStatement(const Shape& shape) {
    const bool endsAtSecondPoint = shape.kind == ShapeKind::Line ||
                                   shape.kind == ShapeKind::Box ||
                                   shape.kind == ShapeKind::FilledBox;
    return RecordedStatement::of(shape, endsAtSecondPoint ? MovesAnchor : 0);
}

bool isColour(std::int64_t number) {
    return number >= 0 && number <= kLastColour;
}

// The point `(px+X,py+Y)` of a statement, if it fits 32 bits.
bool movedPoint(std::int64_t px, std::int64_t py, std::int64_t x, std::int64_t y, Point& point) {
    if (!fits32(px + x) || !fits32(py + y)) {
        return false;
    }
    point = {std::int32_t(px + x), std::int32_t(py + y)};
    return true;
}

// A segment or a box, as `Written` has it.
template <const auto& Written>
bool readWrittenCorners(std::string_view text, std::int64_t x, std::int64_t y, ShapeKind kind,
                        Shape& shape) {
    StatementNumbers<5> n;
    if (!matchStatement<Written>(text, n) || !isColour(n[4]) ||
        !movedPoint(n[0], n[1], x, y, shape.first) || !movedPoint(n[2], n[3], x, y, shape.second)) {
        return false;
    }
    shape.kind = kind;
    shape.colour = static_cast<ColourNumber>(n[4]);
    return true;
}

bool readWrittenCircle(std::string_view text, std::int64_t x, std::int64_t y, Shape& shape) {
    StatementNumbers<4> n;
    if (!matchStatement<kCircleShape>(text, n) || n[2] < 0 || !fits32(n[2]) || !isColour(n[3]) ||
        !movedPoint(n[0], n[1], x, y, shape.first)) {
        return false;
    }
    shape = Shape::circle(shape.first, std::int32_t(n[2]), static_cast<ColourNumber>(n[3]));
    return true;
}

bool readWrittenPaint(std::string_view text, std::int64_t x, std::int64_t y, Shape& shape) {
    StatementNumbers<4> n;
    if (!matchStatement<kPaintShape>(text, n) || !isColour(n[2]) || !isColour(n[3]) ||
        !movedPoint(n[0], n[1], x, y, shape.first)) {
        return false;
    }
    shape = Shape::paint(shape.first, static_cast<ColourNumber>(n[2]),
                         static_cast<ColourNumber>(n[3]));
    return true;
}

bool readWrittenPoint(std::string_view text, std::int64_t x, std::int64_t y, Shape& shape) {
    StatementNumbers<3> n;
    if (!matchStatement<kPointShape>(text, n) || !isColour(n[2]) ||
        !movedPoint(n[0], n[1], x, y, shape.first)) {
        return false;
    }
    shape = Shape::point(shape.first, static_cast<ColourNumber>(n[2]));
    return true;
}

// What a large file is made of: statements exactly as Save writes them, matched against the
// shapes Save writes them from. It keeps Open close to the cost of reading the bytes; whatever
// it does not match goes to the grammar below, which reads the same text to the same statement.
bool readWrittenStatement(std::string_view text, std::int64_t x, std::int64_t y,
                          RecordedStatement& statement) {
    // Segments first, the bulk of most files: a line of another kind fails at its keyword.
    Shape shape;
    const bool read =
        readWrittenCorners<kSegmentShape>(text, x, y, ShapeKind::Line, shape) ||
        (text.starts_with(kBoxShape.before[0])
             ? readWrittenCorners<kBoxShape>(text, x, y, ShapeKind::Box, shape) ||
                   readWrittenCorners<kFilledBoxShape>(text, x, y, ShapeKind::FilledBox, shape)
         : text.starts_with(kCircleShape.before[0]) ? readWrittenCircle(text, x, y, shape)
         : text.starts_with(kPaintShape.before[0])  ? readWrittenPaint(text, x, y, shape)
                                                    : readWrittenPoint(text, x, y, shape));
    if (read) {
        statement = openedStatement(shape);
    }
    return read;
}

} // namespace

struct ProgramReader::Statements {
    Drawn& drawn;
    // What a statement that cannot be read is refused as: its kind's form, once its keyword is
    // known.
    ReadProblem form = ReadProblem::LineForm;

    std::optional<ReadProblem> statement(Cursor& c);
    std::optional<ReadProblem> screen(Cursor& c);
    std::optional<ReadProblem> assignment(Cursor& c, std::int64_t& variable);
    std::optional<ReadProblem> drawing(Cursor& c, std::string_view keyword);
    std::optional<ReadProblem> line(Cursor& c, Shape& shape);
    std::optional<ReadProblem> circle(Cursor& c, Shape& shape);
    std::optional<ReadProblem> paint(Cursor& c, Shape& shape);
    std::optional<ReadProblem> pset(Cursor& c, Shape& shape);
    std::optional<ReadProblem> point(Cursor& c, Point& point);
    std::optional<ReadProblem> colour(Cursor& c, ColourNumber& colour);
    std::optional<ReadProblem> aspect(Cursor& c);
    std::optional<ReadProblem> sum(Cursor& c, std::int32_t& value);
    std::optional<ReadProblem> draw(Cursor& c);
};

// A DRAW string's commands, carried out on the drawing: U D L R E F G H with or without a
// count, M relative (a signed first number) or absolute, the prefixes B (move without drawing)
// and N (draw and come back), and C. Blanks and semicolons between them are skipped.
class ProgramReader::DrawCommands {
public:
    DrawCommands(std::string_view text, Drawn& drawn) : text_(text), drawn_(drawn) {}
    std::optional<ReadProblem> run();

private:
    std::optional<ReadProblem> command(char letter);
    std::optional<ReadProblem> move(Point by, bool relative);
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
    Drawn& drawn_;
    std::size_t at_ = 0;
    bool blank_ = false;
    bool back_ = false;
    bool first_ = true;
};

std::optional<ReadProblem> ProgramReader::Statements::statement(Cursor& c) {
    if (c.atStatementEnd()) {
        return std::nullopt; // BASIC lets a line hold empty statements: "X=0::Y=0", "End:"
    }
    const std::string_view name = c.name();
    if (is(name, "LINE") || is(name, "CIRCLE") || is(name, "PAINT") || is(name, "PSET")) {
        return drawing(c, name);
    }
    if (is(name, "X") || is(name, "Y")) {
        return assignment(c, is(name, "X") ? drawn.x : drawn.y);
    }
    if (is(name, "DRAW")) {
        return draw(c);
    }
    if (is(name, "SCREEN")) {
        return screen(c);
    }
    // The interpreter would stop here; every drawing statement after it is drawn all the same,
    // so that a file whose earlier Save left an END in the middle opens whole.
    if (is(name, "END") && c.atStatementEnd()) {
        return std::nullopt;
    }
    return ReadProblem::UnknownStatement;
}

std::optional<ReadProblem> ProgramReader::Statements::screen(Cursor& c) {
    std::uint64_t mode = 0;
    if (!c.atDigit() || !c.digits(99, mode) || (mode != 12 && mode != 9) || !c.atStatementEnd()) {
        return ReadProblem::ScreenMode;
    }
    // SCREEN clears the screen: what was drawn before it would not be what the program shows.
    // Comments, a title above it most often, drew nothing.
    if (drawn.record.size() > drawn.record.comments()) {
        return ReadProblem::ScreenAfterLine;
    }
    drawn.screenSet = true;
    drawn.screen = mode;
    // SCREEN puts the graphics cursor at the screen's centre and draws in white.
    drawn.cursor = {kScreen12Width / 2, (mode == kRoundScreen ? kScreen12Height : kScreen9Height) / 2};
    drawn.colour = kDefaultColour;
    return std::nullopt;
}

std::optional<ReadProblem> ProgramReader::Statements::assignment(Cursor& c,
                                                                 std::int64_t& variable) {
    std::int32_t value = 0;
    if (!c.take('=')) {
        return ReadProblem::UnknownStatement;
    }
    if (const auto problem = sum(c, value)) {
        return problem;
    }
    if (!c.atStatementEnd()) {
        return ReadProblem::UnknownStatement;
    }
    variable = value;
    return std::nullopt;
}

// LINE, CIRCLE, PAINT or PSET: each reads its own arguments, and whatever is left before the
// statement's end is a form this program does not draw.
std::optional<ReadProblem> ProgramReader::Statements::drawing(Cursor& c,
                                                              std::string_view keyword) {
    if (!drawn.screenSet) {
        return ReadProblem::LineBeforeScreen;
    }
    form = is(keyword, "LINE") ? ReadProblem::LineForm : ReadProblem::ShapeForm;
    Shape shape;
    shape.colour = kDefaultColour;
    const auto problem = is(keyword, "LINE")     ? line(c, shape)
                         : is(keyword, "CIRCLE") ? circle(c, shape)
                         : is(keyword, "PAINT")  ? paint(c, shape)
                                                 : pset(c, shape);
    if (problem) {
        return problem;
    }
    if (!c.atStatementEnd()) {
        return form;
    }
    drawn.add(openedStatement(shape));
    return std::nullopt;
}

// DRAW "…": a string of the commands DrawCommands carries out, and nothing else.
std::optional<ReadProblem> ProgramReader::Statements::draw(Cursor& c) {
    if (!drawn.screenSet) {
        return ReadProblem::LineBeforeScreen;
    }
    form = ReadProblem::DrawForm;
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
    drawn.drew = true;
    return DrawCommands({start, static_cast<std::size_t>(end - 1 - start)}, drawn).run();
}

// The string ends where its text does, never at a NUL inside it: a NUL is a command like any
// other byte, and refused as one.
std::optional<ReadProblem> ProgramReader::DrawCommands::run() {
    for (skipBlanks(); at_ < text_.size(); skipBlanks()) {
        if (const auto problem = command(next())) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<ReadProblem> ProgramReader::DrawCommands::command(char letter) {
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
        return move({static_cast<std::int32_t>(step.x * steps),
                     static_cast<std::int32_t>(step.y * steps)},
                    true);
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
        return move({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, relative);
    }
    if (letter == 'C' && !blank_ && !back_) {
        std::int64_t colour = 0;
        bool ignored = false;
        if (const auto problem = number(colour, ignored)) {
            return problem;
        }
        if (colour < 0 || colour > kLastColour) {
            return ReadProblem::ColourRange;
        }
        drawn_.colour = static_cast<ColourNumber>(colour);
        first_ = false;
        return std::nullopt;
    }
    // Angles, scale, paint, substrings and anything else: not drawn as the canvas draws.
    return ReadProblem::DrawForm;
}

std::optional<ReadProblem> ProgramReader::DrawCommands::move(Point by, bool relative) {
    const std::int64_t x = relative ? std::int64_t{drawn_.cursor.x} + by.x : by.x;
    const std::int64_t y = relative ? std::int64_t{drawn_.cursor.y} + by.y : by.y;
    if (x < kSmallestDrawPoint || x > kLargestDrawNumber || y < kSmallestDrawPoint ||
        y > kLargestDrawNumber) {
        return ReadProblem::CoordinateRange;
    }
    const Point to{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    // The PSet before a run's first move puts the pixel there that the move draws again.
    if (first_ && !blank_ && drawn_.lastWasPoint) {
        drawn_.record.truncate(drawn_.record.size() - 1);
    }
    first_ = false;
    const Point from = drawn_.cursor;
    if (!blank_) {
        drawn_.record.append(openedStatement(Shape::line(from, to, drawn_.colour)));
    }
    drawn_.lastWasPoint = false;
    drawn_.cursor = back_ ? from : to;
    return std::nullopt;
}

// A count given by a variable ("U=K;") or with a sign is a form the canvas does not draw, refused
// before the one step a missing count stands for is taken.
std::optional<ReadProblem> ProgramReader::DrawCommands::count(std::int64_t& steps) {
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
std::optional<ReadProblem> ProgramReader::DrawCommands::number(std::int64_t& value, bool& signed_) {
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

// (x1,y1)-(x2,y2)[,[colour][,B|BF]]: a segment, or a box from corner to corner.
std::optional<ReadProblem> ProgramReader::Statements::line(Cursor& c, Shape& shape) {
    if (const auto problem = point(c, shape.first)) {
        return problem;
    }
    if (!c.take('-')) {
        return form;
    }
    if (const auto problem = point(c, shape.second)) {
        return problem;
    }
    if (!c.take(',')) {
        return std::nullopt;
    }
    // ",,B": a box in the current colour, which nothing here changes from 15.
    if (!c.peek(',')) {
        if (const auto problem = colour(c, shape.colour)) {
            return problem;
        }
    }
    if (c.take(',')) {
        const std::string_view box = c.name();
        if (!is(box, "B") && !is(box, "BF")) {
            return form; // a line style without B, or no box after the comma
        }
        shape.kind = is(box, "B") ? ShapeKind::Box : ShapeKind::FilledBox;
    }
    return std::nullopt; // a style after the box is what `drawing` refuses
}

// (x,y),radius[,[colour][,,,1]]: a whole circle, round on every screen.
std::optional<ReadProblem> ProgramReader::Statements::circle(Cursor& c, Shape& shape) {
    shape.kind = ShapeKind::Circle;
    if (const auto problem = point(c, shape.first)) {
        return problem;
    }
    if (!c.take(',')) {
        return form;
    }
    if (const auto problem = sum(c, shape.second.x)) {
        return problem;
    }
    // BASIC answers a negative radius with "Illegal function call".
    if (shape.radius() < 0) {
        return form;
    }
    if (c.take(',') && !c.peek(',')) {
        if (const auto problem = colour(c, shape.colour)) {
            return problem;
        }
    }
    // The start and end of an arc stay empty; the aspect, once given, is 1.
    if (c.take(',')) {
        return c.take(',') && c.take(',') ? aspect(c) : form;
    }
    return drawn.screen == kRoundScreen ? std::nullopt : std::optional(form);
}

// (x,y)[,[colour][,border]]: a fill that stops at the border's colour, or its own.
std::optional<ReadProblem> ProgramReader::Statements::paint(Cursor& c, Shape& shape) {
    shape.kind = ShapeKind::Paint;
    if (const auto problem = point(c, shape.first)) {
        return problem;
    }
    std::optional<ColourNumber> border;
    // A tile ("PAINT (x,y),CHR$(1)") is no colour: `colour` refuses it.
    if (c.take(',') && !c.peek(',')) {
        if (const auto problem = colour(c, shape.colour)) {
            return problem;
        }
    }
    if (c.take(',')) {
        border.emplace();
        if (const auto problem = colour(c, *border)) {
            return problem;
        }
    }
    shape.border = border.value_or(shape.colour);
    return std::nullopt; // a background after the border is what `drawing` refuses
}

// (x,y)[,colour]: one pixel.
std::optional<ReadProblem> ProgramReader::Statements::pset(Cursor& c, Shape& shape) {
    shape.kind = ShapeKind::Point;
    if (const auto problem = point(c, shape.first)) {
        return problem;
    }
    return c.take(',') ? colour(c, shape.colour) : std::nullopt;
}

std::optional<ReadProblem> ProgramReader::Statements::point(Cursor& c, Point& point) {
    // STEP, or a LINE that starts from the last point drawn, gives no "(".
    if (!c.take('(')) {
        return form;
    }
    if (const auto problem = sum(c, point.x)) {
        return problem;
    }
    if (!c.take(',')) {
        return form;
    }
    if (const auto problem = sum(c, point.y)) {
        return problem;
    }
    return c.take(')') ? std::nullopt : std::optional(form);
}

std::optional<ReadProblem> ProgramReader::Statements::colour(Cursor& c, ColourNumber& colour) {
    // BASIC takes -0 for 0, and so does the quick path; any other minus is out of range.
    const bool negative = c.take('-');
    std::uint64_t number = 0;
    if (!c.atDigit()) {
        return negative ? ReadProblem::ColourRange : form;
    }
    if (!c.digits(kLastColour, number) || (negative && number != 0)) {
        return ReadProblem::ColourRange;
    }
    colour = static_cast<ColourNumber>(number);
    return std::nullopt;
}

// Only a plain 1: any other aspect draws an ellipse, which the canvas does not.
std::optional<ReadProblem> ProgramReader::Statements::aspect(Cursor& c) {
    std::uint64_t number = 0;
    if (!c.atDigit() || !c.digits(kRoundAspect, number) || number != kRoundAspect) {
        return form;
    }
    return std::nullopt;
}

// Whole numbers, X and Y joined by + and -, as BASIC adds them: "100+X", "-40", "X+7-Y".
std::optional<ReadProblem> ProgramReader::Statements::sum(Cursor& c, std::int32_t& value) {
    std::int64_t total = 0;
    do {
        std::int64_t sign = 1;
        while (c.peek('+') || c.peek('-')) {
            sign = c.take('-') ? -sign : (c.take('+'), sign);
        }
        std::int64_t term = 0;
        if (c.atDigit()) {
            std::uint64_t number = 0;
            if (!c.digits(kLargestSum, number)) {
                return ReadProblem::CoordinateRange;
            }
            term = static_cast<std::int64_t>(number);
        } else {
            const std::string_view name = c.name();
            if (!is(name, "X") && !is(name, "Y")) {
                return form;
            }
            term = is(name, "X") ? drawn.x : drawn.y;
        }
        total += sign * term;
        if (total > kLargestSum || total < -kLargestSum) {
            return ReadProblem::CoordinateRange;
        }
    } while (c.peek('+') || c.peek('-'));
    if (!fits32(total)) {
        return ReadProblem::CoordinateRange;
    }
    value = static_cast<std::int32_t>(total);
    return std::nullopt;
}

bool ProgramReader::feed(std::string_view piece) {
    while (!failure_ && !piece.empty()) {
        const auto* newline =
            static_cast<const char*>(std::memchr(piece.data(), '\n', piece.size()));
        if (newline == nullptr) {
            if (carry_.size() + piece.size() > kLongestProgramLine + 1) {
                startLine();
                return fail(ReadProblem::LineTooLong, carry_.append(piece.substr(0, kShownText)));
            }
            carry_.append(piece);
            break;
        }
        const std::string_view line(piece.data(), static_cast<std::size_t>(newline - piece.data()));
        piece.remove_prefix(line.size() + 1);
        if (carry_.empty()) {
            readLine(line);
        } else {
            carry_.append(line);
            readLine(carry_);
            carry_.clear();
        }
    }
    return !failure_;
}

ReadResult ProgramReader::finish() {
    if (!failure_ && !carry_.empty()) {
        readLine(carry_);
        carry_.clear();
    }
    if (!failure_ && !drawn_.screenSet) {
        failure_ = ReadFailure{0, ReadProblem::NoScreen, {}, {}};
    }
    if (failure_) {
        return *failure_;
    }
    return ReadDrawing{std::move(drawn_.record), numbering_ != Numbering::Plain, *target(),
                       drawn_.drew};
}

std::optional<Target> ProgramReader::target() const {
    if (!drawn_.screenSet) {
        return std::nullopt;
    }
    return drawn_.screen == kRoundScreen ? Target::QBasicScreen12 : Target::GwBasicScreen9;
}

void ProgramReader::startLine() {
    ++lineIndex_;
    lineNumber_.reset();
}

bool ProgramReader::readLine(std::string_view line) {
    startLine();
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (lineIndex_ == 1 && line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    if (line.size() > kLongestProgramLine) {
        return fail(ReadProblem::LineTooLong, line);
    }
    if (readWrittenLine(line)) {
        return true;
    }
    Cursor c(line);
    if (c.atEnd()) {
        return true; // a blank line, numbered or not
    }
    if (!readNumber(c, line)) {
        return false;
    }
    if (const auto comment = commentOf(c, line)) {
        return readComment(*comment, line);
    }
    Statements statements{drawn_};
    do {
        c.skipBlanks();
        const char* start = c.at();
        if (const auto problem = statements.statement(c)) {
            // Bytes that are not text say more about the file than the statement they broke.
            if (!isText(line)) {
                return fail(ReadProblem::NotText, line);
            }
            return fail(*problem, statementText(start, line));
        }
    } while (c.take(':'));
    return true;
}

// A line exactly as Save writes it, the bulk of a large file: its number and a blank when the
// file is numbered, then a statement. Anything else goes through the grammar, which
// reads such a line to the same segment.
bool ProgramReader::readWrittenLine(std::string_view line) {
    constexpr std::size_t kMostDigits = 18; // as Cursor::digits reads them: never an overflow
    if (!drawn_.screenSet || numbering_ == Numbering::Unknown) {
        return false;
    }
    std::size_t digits = 0;
    std::uint64_t number = 0;
    if (numbering_ == Numbering::Numbered) {
        for (; digits < line.size() && digits <= kMostDigits && isDigit(line[digits]); ++digits) {
            number = number * 10 + static_cast<std::uint64_t>(line[digits] - '0');
        }
        if (digits == 0 || digits > kMostDigits || digits == line.size() || line[digits] != ' ' ||
            (lastNumber_ && number <= *lastNumber_)) {
            return false;
        }
        ++digits;
    }
    RecordedStatement statement;
    if (!readWrittenStatement(line.substr(digits), drawn_.x, drawn_.y, statement)) {
        return false;
    }
    if (numbering_ == Numbering::Numbered) {
        lastNumber_ = number;
    }
    drawn_.add(statement);
    return true;
}

// The rest of the line from `c` when it is a comment, to the line's end.
std::optional<std::string_view> ProgramReader::commentOf(Cursor& c, std::string_view line) {
    c.skipBlanks();
    const auto from = static_cast<std::size_t>(c.at() - line.data());
    const std::string_view rest = line.substr(from);
    return startsComment(rest) ? std::optional(rest) : std::nullopt;
}

// A comment is kept as written, in ASCII as the rest of the file: bytes past it are refused as
// in any statement.
bool ProgramReader::readComment(std::string_view comment, std::string_view line) {
    if (!std::ranges::all_of(comment, isCommentByte)) {
        return fail(isText(line) ? ReadProblem::UnknownStatement : ReadProblem::NotText,
                    comment);
    }
    if (!drawn_.record.details().hasRoom()) {
        return fail(ReadProblem::UnknownStatement, comment);
    }
    drawn_.add(RecordedStatement::of(Shape::comment(drawn_.record.addDetail(comment))));
    return true;
}

// Where BASIC's graphics cursor stands after a statement, and the colour DRAW then draws in.
void ProgramReader::Drawn::add(const RecordedStatement& statement) {
    record.append(statement);
    if (statement.isComment()) {
        // BASIC skips it: the cursor and the colour stay. A PSet before it stays a point of
        // its own, whatever follows (a DRAW from there draws its pixel again anyway).
        lastWasPoint = false;
        return;
    }
    cursor = statement.endPoint();
    colour = statement.colour;
    lastWasPoint = statement.kind == ShapeKind::Point;
}

bool ProgramReader::readNumber(Cursor& c, std::string_view line) {
    const bool numbered = c.atDigit();
    if (numbering_ == Numbering::Unknown) {
        numbering_ = numbered ? Numbering::Numbered : Numbering::Plain;
    }
    if (numbered != (numbering_ == Numbering::Numbered)) {
        return fail(numbered ? ReadProblem::NumberUnexpected : ReadProblem::NumberMissing, line);
    }
    if (!numbered) {
        return true;
    }
    const char* start = c.at();
    std::uint64_t number = 0;
    const bool fits = c.digits(std::numeric_limits<std::int64_t>::max(), number);
    const std::string_view digits(start, static_cast<std::size_t>(c.at() - start));
    if (!fits || (lastNumber_ && number <= *lastNumber_)) {
        return fail(ReadProblem::NumberNotRising, digits);
    }
    lastNumber_ = number;
    lineNumber_ = number;
    return true;
}

bool ProgramReader::fail(ReadProblem problem, std::string_view text) {
    failure_ =
        ReadFailure{lineIndex_, problem, std::string(text.substr(0, kShownText)), lineNumber_};
    return false;
}

bool isCommentText(std::string_view text) {
    return text.size() <= kLongestProgramLine && startsComment(text) &&
           std::ranges::all_of(text, isCommentByte);
}

ReadResult readProgramText(std::string_view text) {
    ProgramReader reader;
    reader.feed(text);
    return reader.finish();
}

} // namespace drawing
