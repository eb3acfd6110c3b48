#include "program_reader.h"

#include "draw_commands.h"
#include "figures.h"
#include "statement_grammar.h"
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
// The keyword of a comment; "'" is the other way to write one.
constexpr std::string_view kRem = "REM";
// What PRESET draws in when it names no colour.
constexpr ColourNumber kBackground = 0;

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

bool isCommentByte(char c) {
    return static_cast<unsigned char>(c) < 0x80 && !isControl(c);
}

// "'", or REM in any case, alone or followed by anything but a letter, a digit or a point:
// PC-BASIC answers "Syntax error" at "REMARK", "REM1" and "REM.", which are no comments.
bool startsComment(std::string_view text) {
    if (text.starts_with('\'')) {
        return true;
    }
    if (text.size() < kRem.size() || !isWord(text.substr(0, kRem.size()), kRem)) {
        return false;
    }
    const std::string_view after = text.substr(kRem.size());
    return after.empty() || !(isLetter(after[0]) || isDigit(after[0]) || after[0] == '.');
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

} // namespace

// The statements of one line: the program's frame (SCREEN, X=, Y=, END) read here, a drawing
// statement by its definition, DRAW by its commands.
struct ProgramReader::LineStatements {
    ProgramRun& run;
    // What an assignment whose sum cannot be read is refused as: the form of the line's drawing
    // statement before it, if any.
    ReadProblem form = ReadProblem::LineForm;

    std::optional<ReadProblem> statement(BasicCursor& c);
    std::optional<ReadProblem> screen(BasicCursor& c);
    std::optional<ReadProblem> colour(BasicCursor& c);
    std::optional<ReadProblem> clear(BasicCursor& c);
    std::optional<ReadProblem> assignment(BasicCursor& c, std::int64_t& variable);
    static ReadProblem unreadable(std::string_view name, BasicCursor& c);
};

std::optional<ReadProblem> ProgramReader::LineStatements::statement(BasicCursor& c) {
    if (c.atStatementEnd()) {
        return std::nullopt; // BASIC lets a line hold empty statements: "X=0::Y=0", "End:"
    }
    const std::string_view name = c.name();
    if (const StatementDefinition* definition = drawingStatementNamed(name)) {
        form = definition->form;
        return readDrawingStatement(c, *definition, run, run.foreground);
    }
    // PRESET is PSET in the background's colour, whatever COLOR says.
    if (isWord(name, "PRESET")) {
        form = kPointStatement.form;
        return readDrawingStatement(c, kPointStatement, run, kBackground);
    }
    if (isWord(name, "COLOR")) {
        return colour(c);
    }
    if (isWord(name, "CLS")) {
        return clear(c);
    }
    if (isWord(name, "X") || isWord(name, "Y")) {
        return assignment(c, isWord(name, "X") ? run.x : run.y);
    }
    if (isWord(name, "DRAW")) {
        form = ReadProblem::DrawForm;
        return readDrawStatement(c, run);
    }
    if (isWord(name, "SCREEN")) {
        return screen(c);
    }
    // The interpreter would stop here; every drawing statement after it is drawn all the same,
    // so that a file whose earlier Save left an END in the middle opens whole.
    if (isWord(name, "END") && c.atStatementEnd()) {
        run.ended = true;
        return std::nullopt;
    }
    return unreadable(name, c);
}

// What a statement that does not open is, as far as its first word tells.
ReadProblem ProgramReader::LineStatements::unreadable(std::string_view name, BasicCursor& c) {
    constexpr std::array<std::string_view, 17> kFlow{
        "FOR",  "NEXT", "GOTO",  "GOSUB",  "RETURN", "IF",    "WHILE", "WEND", "DO",
        "LOOP", "ON",   "INPUT", "SELECT", "CALL",   "SLEEP", "READ",  "RUN"};
    constexpr std::array<std::string_view, 3> kScreenSettings{"VIEW", "WINDOW", "PALETTE"};
    const auto named = [name](const auto& words) {
        return std::ranges::any_of(words, [name](std::string_view w) { return isWord(name, w); });
    };
    if (named(kFlow)) {
        return ReadProblem::ProgramFlow;
    }
    if (named(kScreenSettings)) {
        return ReadProblem::ScreenSetting;
    }
    if (isWord(name, "LET") || (!name.empty() && isLetter(name[0]) && c.peek('='))) {
        return ReadProblem::OtherVariable;
    }
    return ReadProblem::UnknownStatement;
}

std::optional<ReadProblem> ProgramReader::LineStatements::screen(BasicCursor& c) {
    constexpr std::uint64_t kLargestModeRead = 99;
    std::uint64_t mode = 0;
    const TargetScreen* screen = nullptr;
    if (!c.atDigit() || !c.digits(kLargestModeRead, mode) ||
        (screen = targetOfScreenMode(mode)) == nullptr || !c.atStatementEnd()) {
        return ReadProblem::ScreenMode;
    }
    // SCREEN clears the screen: what was drawn before it would not be what the program shows.
    // Comments, a title above it most often, drew nothing.
    if (run.hasDrawn()) {
        return ReadProblem::ScreenAfterLine;
    }
    run.screen = screen;
    run.clearScreen();
    run.foreground = ProgramRun::kForeground;
    return std::nullopt;
}

// COLOR with one foreground colour: the colour of the statements after it that name none.
// A background, or colour 0 (which SCREEN 9 refuses), would draw what the canvas cannot show.
std::optional<ReadProblem> ProgramReader::LineStatements::colour(BasicCursor& c) {
    std::uint64_t number = 0;
    if (!c.atDigit() || !c.digits(kLastColour, number) || number == kBackground ||
        !c.atStatementEnd()) {
        return ReadProblem::ColourForm;
    }
    run.foreground = static_cast<ColourNumber>(number);
    return std::nullopt;
}

// CLS clears the screen: before anything is drawn it changes only where DRAW goes on from.
std::optional<ReadProblem> ProgramReader::LineStatements::clear(BasicCursor& c) {
    if (!c.atStatementEnd() || run.hasDrawn()) {
        return ReadProblem::ClearAfterDrawing;
    }
    run.clearScreen();
    return std::nullopt;
}

std::optional<ReadProblem> ProgramReader::LineStatements::assignment(BasicCursor& c,
                                                                     std::int64_t& variable) {
    std::int32_t value = 0;
    if (!c.take('=')) {
        return ReadProblem::UnknownStatement;
    }
    if (const auto problem = readSum(c, run, form, value)) {
        return problem;
    }
    if (!c.atStatementEnd()) {
        return ReadProblem::UnknownStatement;
    }
    variable = value;
    return std::nullopt;
}

void ProgramReader::decideLineEnd(std::string_view piece) {
    // A CR that ended what came before waits for the byte after it; the carry is then a whole
    // line, when CRs end them.
    if (!carry_.empty() && carry_.back() == '\r') {
        lineEnd_ = piece.front() == '\n' ? '\n' : '\r';
        lineEndKnown_ = true;
        if (lineEnd_ == '\r') {
            carry_.pop_back();
            readLine(carry_);
            carry_.clear();
        }
        return;
    }
    const std::size_t end = piece.find_first_of("\r\n");
    if (end == std::string_view::npos || (piece[end] == '\r' && end + 1 == piece.size())) {
        return;
    }
    lineEnd_ = piece[end] == '\r' && piece[end + 1] != '\n' ? '\r' : '\n';
    lineEndKnown_ = true;
}

bool ProgramReader::feed(std::string_view piece) {
    if (!lineEndKnown_ && !failure_ && !piece.empty()) {
        decideLineEnd(piece);
    }
    while (!failure_ && !piece.empty()) {
        const auto* newline =
            static_cast<const char*>(std::memchr(piece.data(), lineEnd_, piece.size()));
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
    if (!failure_ && figure_) {
        followFigure(run_.record.size(), true);
    }
    if (!failure_ && run_.screen == nullptr) {
        failure_ = ReadFailure{0, ReadProblem::NoScreen, {}, {}};
    }
    if (failure_) {
        return *failure_;
    }
    run_.finish();
    return ReadDrawing{std::move(run_.record), numbering_ != Numbering::Plain, *target(),
                       run_.drew};
}

std::optional<Target> ProgramReader::target() const {
    if (run_.screen == nullptr) {
        return std::nullopt;
    }
    return run_.screen->target;
}

void ProgramReader::startLine() {
    ++lineIndex_;
    lineNumber_.reset();
}

// Lines that are no comment, nearly all of a large file, cost a test each while no figure is
// being compared.
bool ProgramReader::readLine(std::string_view line) {
    const std::size_t before = run_.record.size();
    commentRead_ = false;
    if (!readLineItself(line)) {
        return false;
    }
    if (figure_ || commentRead_) {
        followFigure(before, false);
    }
    return true;
}

void ProgramReader::followFigure(std::size_t before, bool ended) {
    const StatementRecord& record = run_.record;
    const bool commentRead = !ended && commentRead_ && record.size() == before + 1;
    const std::string_view text = commentRead ? record.textOf(record.back()) : std::string_view{};
    if (figure_ && !figure_->statements) {
        if (commentRead && continuesFigureComment(text) &&
            figure_->first + figure_->lines == before) {
            ++figure_->lines;
            return;
        }
        if (!ended && record.size() == figure_->first + figure_->lines) {
            return; // a blank line, X= or Y=: the figure's lines may go on
        }
        const auto figure = figureOf(record, {figure_->first, figure_->lines, 0});
        auto statements = figure ? figureStatements(*figure, letters_) : std::vector<Shape>{};
        if (!statements.empty()) {
            figure_->statements = std::move(statements);
            figure_->movesAnchor = figureKindRow(figure->kind).movesAnchor;
        } else {
            figure_.reset();
        }
    }
    if (figure_) {
        compareFigure(ended);
    }
    if (!figure_ && commentRead && beginsFigureComment(text)) {
        figure_ = FigureUnderCheck{record.size() - 1, 1, std::nullopt, 0};
    }
}

// Compares the statements read after the figure's lines, as far as they are settled, with
// those it writes; once all are there, they become the figure's.
void ProgramReader::compareFigure(bool ended) {
    StatementRecord& record = run_.record;
    const std::vector<Shape>& expected = *figure_->statements;
    const std::size_t start = figure_->first + figure_->lines;
    const std::size_t settledEnd = record.size() - (run_.lastWasPoint && !ended ? 1 : 0);
    for (; figure_->matched < expected.size() && start + figure_->matched < settledEnd;
         ++figure_->matched) {
        if (!(record[start + figure_->matched].shape() == expected[figure_->matched])) {
            figure_.reset();
            return;
        }
    }
    if (figure_->matched < expected.size()) {
        if (ended) {
            figure_.reset();
        }
        return;
    }
    for (std::size_t i = figure_->first; i < start; ++i) {
        record.retag(i, ShapeKind::Figure, record[i].marks);
    }
    // Marked as the tool marks them, so that the pen goes on from the same place after an Open
    // as after drawing the figure.
    for (std::size_t i = start; i < start + expected.size(); ++i) {
        const std::uint8_t marks = record[i].marks | InFigure;
        record.retag(i, record[i].kind,
                     static_cast<std::uint8_t>(figure_->movesAnchor ? marks | MovesAnchor
                                                                    : marks & ~MovesAnchor));
    }
    figure_.reset();
}

bool ProgramReader::readLineItself(std::string_view line) {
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
    return readWrittenLine(line) || readAnyLine(line);
}

// Any other line, through the grammar: kept out of readLine, so that the path of the lines Save
// writes stays as small as it was alone.
[[gnu::noinline]] bool ProgramReader::readAnyLine(std::string_view line) {
    BasicCursor c(line);
    if (c.atEnd()) {
        return true; // a blank line, numbered or not
    }
    if (!readNumber(c, line)) {
        return false;
    }
    if (const auto comment = commentOf(c, line)) {
        return readComment(*comment);
    }
    // A comment after the statements is kept before them, so that it belongs to them as a
    // comment line belongs to the statement after it.
    const auto from = static_cast<std::size_t>(c.at() - line.data());
    const std::size_t commentAt = from + trailingCommentAt(line.substr(from));
    const std::size_t before = run_.record.size();
    if (commentAt < line.size() && !readComment(line.substr(commentAt))) {
        return false;
    }
    const std::string_view statementsPart = line.substr(0, commentAt);
    c = BasicCursor(statementsPart.substr(from));
    LineStatements statements{run_};
    std::size_t statementsRead = 0;
    do {
        c.skipBlanks();
        const char* start = c.at();
        statementsRead += c.atStatementEnd() ? 0 : 1;
        if (const auto problem = statements.statement(c)) {
            // Bytes that are not text say more about the file than the statement they broke.
            if (!isText(line)) {
                return fail(ReadProblem::NotText, line);
            }
            return fail(*problem, statementText(start, statementsPart));
        }
    } while (c.take(':'));
    if (commentAt < line.size() && statementsRead == 1) {
        keepOnStatementLine(before, line.substr(separatorAt(line, from, commentAt)));
    }
    return true;
}

// Where the blanks and colons that part a trailing comment from its statement begin.
std::size_t ProgramReader::separatorAt(std::string_view line, std::size_t from,
                                       std::size_t commentAt) {
    std::size_t at = commentAt;
    while (at > from && (isBlank(line[at - 1]) || line[at - 1] == ':')) {
        --at;
    }
    return at;
}

// A comment after a line's one statement, which opens as one entry, is saved back on its line,
// after it, as written from the statement's end: it is marked so and keeps what parts it from
// the statement. After several statements, or a DRAW of many segments, it stays a line of its
// own before them, which Save writes as such.
void ProgramReader::keepOnStatementLine(std::size_t before, std::string_view written) {
    StatementRecord& record = run_.record;
    if (record.size() != before + 2 || !record[before].isComment() ||
        record[before + 1].isComment() || !record.details().hasRoom()) {
        return;
    }
    // Save writes the statement in its own form, which may be longer than the file's: the line
    // it writes must still be one the reader takes, whatever its number.
    std::string statement;
    appendRecordedStatement(statement, record, record[before + 1]);
    if (kLongestNumber + 1 + statement.size() + written.size() > kLongestProgramLine) {
        return;
    }
    std::vector<PlacedStatement> removed{{before, {}}};
    const RecordedStatement trailing =
        RecordedStatement::of(Shape::comment(record.addDetail(written)),
                              static_cast<std::uint8_t>(record[before].marks | Trailing));
    record.change(removed, {{before, trailing}});
}

// A line exactly as Save writes it, the bulk of a large file: its number and a blank when the
// file is numbered, then a statement. Anything else goes through the grammar, which
// reads such a line to the same segment.
bool ProgramReader::readWrittenLine(std::string_view line) {
    constexpr std::size_t kMostDigits = 18; // as Cursor::digits reads them: never an overflow
    if (run_.screen == nullptr || numbering_ == Numbering::Unknown) {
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
    if (!readWrittenStatement(line.substr(digits), run_.x, run_.y, statement)) {
        return false;
    }
    if (numbering_ == Numbering::Numbered) {
        lastNumber_ = number;
    }
    run_.add(statement);
    return true;
}

bool ProgramReader::readNumber(BasicCursor& c, std::string_view line) {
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

// The rest of the line from `c` when it is a comment, to the line's end.
std::optional<std::string_view> ProgramReader::commentOf(BasicCursor& c, std::string_view line) {
    c.skipBlanks();
    const auto from = static_cast<std::size_t>(c.at() - line.data());
    const std::string_view rest = line.substr(from);
    return startsComment(rest) ? std::optional(rest) : std::nullopt;
}

// A comment is kept as written, in ASCII as the rest of the file: bytes past it are refused as
// in any statement.
bool ProgramReader::readComment(std::string_view comment) {
    if (!std::ranges::all_of(comment, isCommentByte)) {
        return fail(std::ranges::any_of(comment, isControl) ? ReadProblem::NotText
                                                            : ReadProblem::CommentNotAscii,
                    comment);
    }
    if (!run_.record.details().hasRoom()) {
        return fail(ReadProblem::UnknownStatement, comment);
    }
    run_.addComment(run_.record.addDetail(comment));
    commentRead_ = true;
    return true;
}

bool ProgramReader::fail(ReadProblem problem, std::string_view text) {
    failure_ =
        ReadFailure{lineIndex_, problem, std::string(text.substr(0, kShownText)), lineNumber_};
    return false;
}

std::size_t trailingCommentAt(std::string_view statements) {
    // Most lines have neither sign: the library's search of them is quicker than a walk.
    const auto has = [statements](char c) {
        return std::memchr(statements.data(), c, statements.size()) != nullptr;
    };
    if (!has('\'') && !has(':')) {
        return statements.size();
    }
    bool inString = false;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const char c = statements[i];
        if (c == '"') {
            inString = !inString;
        } else if (!inString && c == '\'') {
            return i;
        } else if (!inString && c == ':') {
            std::size_t next = i + 1;
            while (next < statements.size() && isBlank(statements[next])) {
                ++next;
            }
            if (startsComment(statements.substr(next))) {
                return next;
            }
        }
    }
    return statements.size();
}

bool isCommentText(std::string_view text) {
    return text.size() <= kLongestProgramLine && startsComment(text) &&
           std::ranges::all_of(text, isCommentByte);
}

bool isTrailingCommentText(std::string_view text) {
    const std::size_t at = trailingCommentAt(text);
    return at < text.size() && isCommentText(text.substr(at)) &&
           std::ranges::all_of(text.substr(0, at), [](char c) { return isBlank(c) || c == ':'; });
}

ReadResult readProgramText(std::string_view text, const lettering::Lettering* letters) {
    ProgramReader reader(letters);
    reader.feed(text);
    return reader.finish();
}

} // namespace drawing
