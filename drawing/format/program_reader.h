#pragma once

#include "basic_text.h"
#include "program_format.h"
#include "program_run.h"
#include "read_problem.h"

#include "drawing/lettering/lettering.h"
#include "drawing/record/statement_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drawing {

struct ReadFailure {
    // Counted from 1, as an editor shows it.
    std::uint64_t line = 0;
    ReadProblem problem = ReadProblem::UnknownStatement;
    // The statement or line that could not be read, as the file has it, cut short.
    std::string text;
    // The line's own number in a numbered program, once read: a person may look for either.
    std::optional<std::uint64_t> numberInProgram;

    friend bool operator==(const ReadFailure&, const ReadFailure&) = default;
};

// A program read whole: the statements it draws, where they draw them, whether its lines
// were numbered, the BASIC its SCREEN is for, and whether it drew with DRAW (the compact form).
struct ReadDrawing {
    StatementRecord record;
    bool numbered = true;
    Target target = Target::QBasicScreen12;
    bool compact = false;
};

using ReadResult = std::variant<ReadDrawing, ReadFailure>;

// Longer lines are refused, so that a file without line ends is never held whole.
inline constexpr std::size_t kLongestProgramLine = 4096;

// Reads a QBASIC program (program_format.h) given in pieces of any size. It opens what the
// writer writes and the edits people make to it in a BASIC editor: any case, spaces and tabs,
// blank lines, other line numbers or none, LF or CR LF, a UTF-8 byte order mark, X and Y set
// to other whole numbers anywhere, plain coordinates, LINE, CIRCLE, PAINT and PSET without a
// colour (COLOR's, 15 at first) or past 15 (up to 255, drawn as 15 as PC-BASIC draws them), a box
// in the current colour (",,B"), CIRCLE in every form BASIC draws (an aspect and angles as any
// literal, or none), PAINT without a border (the fill's colour is then the border), STEP from
// BASIC's graphics cursor, LINE from it ("LINE -(x,y)"), PRESET, COLOR, CLS before anything is
// drawn, SCREEN 9, END anywhere (every drawing statement is drawn, so that a file whose earlier
// Save left an END in the middle opens whole), and DRAW strings of moves, scales, turns and
// fills: each move that draws becomes a segment in the colour DRAW draws it, from the graphics
// cursor as the statements before leave it, each fill a PAINT. Every form opens to the
// statements it draws, at absolute places. A PSet that a DRAW's first move draws over again is
// the compact form's start of a run, not a point of its own. A line that is a comment ("'" or
// REM, after its number if any, anywhere in the file) is kept as written, as a statement that
// draws nothing; one after the statements of a line ("LINE ... ' roof", "PSET ...: REM star")
// is kept the same way on a line of its own just before them. A figure's comment followed by
// exactly the statements the figure writes is read as that figure (figures.h). Everything else
// is refused with its line.
class ProgramReader {
public:
    // A text figure's comment is read as the figure only with the faces that letter it.
    explicit ProgramReader(const lettering::Lettering* letters = nullptr) : letters_(letters) {}
    // Returns false once the file is refused; what follows cannot change that.
    bool feed(std::string_view piece);
    // The file ended: its drawing, or why it does not open.
    ReadResult finish();
    // The statements read so far, for a drawing painted as it is read: the first `settled()`
    // stay as they are (a PSet just read may still go, as a DRAW's run starts from it), and
    // the record moves whole into finish()'s drawing, its statements where they lie.
    const StatementRecord& statements() const { return run_.record; }
    std::size_t settled() const {
        return figure_ ? figure_->first : run_.record.size() - (run_.lastWasPoint ? 1 : 0);
    }
    // The BASIC the program is for, once its SCREEN is read: before any drawing statement.
    std::optional<Target> target() const;

private:
    struct LineStatements;
    // A figure's comment read, while the statements after it are still being compared with
    // those it writes (figures.h). Its lines and those statements wait, unsettled, until it is
    // decided whether they are the figure or a comment and plain statements.
    struct FigureUnderCheck {
        std::size_t first = 0;
        std::size_t lines = 1;
        // Once its lines have ended: the statements it writes, and how many of them are read.
        std::optional<std::vector<Shape>> statements;
        std::size_t matched = 0;
        // Whether its statements move the pen's anchor to their ends, as its kind's do when
        // drawn.
        bool movesAnchor = false;
    };
    enum class Numbering { Unknown, Numbered, Plain };

    // The first line end decides how every line of the file ends: LF (a CR before it or not),
    // as Save writes them, or CR alone, as older systems and BASICs save them.
    void decideLineEnd(std::string_view piece);
    void startLine();
    bool readLine(std::string_view line);
    bool readLineItself(std::string_view line);
    // After each line (`before`: the statements before it), and at the file's end.
    void followFigure(std::size_t before, bool ended);
    void compareFigure(bool ended);
    bool readWrittenLine(std::string_view line);
    bool readAnyLine(std::string_view line);
    bool readNumber(BasicCursor& c, std::string_view line);
    static std::optional<std::string_view> commentOf(BasicCursor& c, std::string_view line);
    bool readComment(std::string_view comment);
    static std::size_t separatorAt(std::string_view line, std::size_t from, std::size_t commentAt);
    void keepOnStatementLine(std::size_t before, std::string_view written);
    bool fail(ReadProblem problem, std::string_view text);

    std::string carry_;
    char lineEnd_ = '\n';
    bool lineEndKnown_ = false;
    std::uint64_t lineIndex_ = 0;
    Numbering numbering_ = Numbering::Unknown;
    std::optional<std::uint64_t> lastNumber_;
    // The number of the line being read, once read.
    std::optional<std::uint64_t> lineNumber_;
    ProgramRun run_;
    std::optional<FigureUnderCheck> figure_;
    // The line just read was a comment.
    bool commentRead_ = false;
    std::optional<ReadFailure> failure_;
    const lettering::Lettering* letters_;
};

// The whole text at once.
ReadResult readProgramText(std::string_view text, const lettering::Lettering* letters = nullptr);

// Where a comment after a line's statements begins: at the first "'" outside a string, or at
// REM (or "'") after a ":"; the text's size when none does.
std::size_t trailingCommentAt(std::string_view statements);

// Whether `text` is a comment as the reader keeps one: "'" or REM (in any case) first, then
// printable ASCII or tabs, no longer than a line.
bool isCommentText(std::string_view text);
// Whether `text` is a comment as the reader keeps one after its statement (Trailing): the
// blanks and colons that part it from the statement, then a comment, REM only after a colon.
bool isTrailingCommentText(std::string_view text);
// Either: what a comment entry may hold, whether it stands after its statement or, taken away
// from it (pasted alone), on a line of its own.
inline bool isKeptCommentText(std::string_view text) {
    return isCommentText(text) || isTrailingCommentText(text);
}
// A comment's text as a line of its own holds it: without what parted it from its statement.
inline std::string_view commentOnItsOwnLine(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == ':')) {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace drawing
