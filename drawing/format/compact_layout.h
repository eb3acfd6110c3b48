#pragma once

#include "drawing/format/statement_text.h"
#include "drawing/record/statement_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// The compact form of the program: runs of joined segments (a click chain, a fan, or both
// mixed) are written as DRAW strings of relative moves, every other statement as usual:
//
//     30 PSet (100+X,49+Y),12                   the run's start, in its first colour
//     40 Draw "M+0,+1M+100,+30NM-5,+7C4M+3,-2"  one move a segment; N: a ray that returns
//     50 Circle (320+X,240+Y),50,14,,,1
//
// DRAW starts from BASIC's graphics cursor in the last colour any statement used, so the PSet
// puts both where the run begins (its first move redraws that pixel), and "C" is written only
// where the colour changes within the run. Every move is relative, so the picture still moves
// with X and Y. A run needs two segments or more; a lone segment stays a LINE.
//
// Lines are kept at most 255 characters (PC-BASIC answers "Line buffer overflow" past that):
// the room for the string leaves space for a line number of five digits, QBASIC's highest.
inline constexpr std::string_view kDrawStart = "Draw \"";
inline constexpr std::string_view kDrawEnd = "\"";
inline constexpr std::size_t kLongestBasicLine = 255;
inline constexpr std::size_t kNumberRoom = 6; // "65529 "
inline constexpr std::size_t kDrawStringRoom =
    kLongestBasicLine - kNumberRoom - kDrawStart.size() - kDrawEnd.size();
inline constexpr std::size_t kLongestDrawStatement =
    kDrawStart.size() + kDrawStringRoom + kDrawEnd.size();
// The longest statement that either form writes on one line: what a writer's buffer must
// leave room for after a line number.
inline constexpr std::size_t kLongestWrittenStatement =
    std::max(kLongestStatement, kLongestDrawStatement);

// A DRAW move of a segment: its colour when it differs from the one before, "N" when the run
// goes on from the segment's start (a fan's ray), then "M+dx,+dy". Room for 30 characters.
inline constexpr std::size_t kLongestMove = 30;
char* writeMove(char* out, const RecordedStatement& segment, bool newColour, bool returns);

// Whether `statement` can be one move of a run: a segment whose coordinates BASIC's 16-bit
// integers hold (one that does not stops the program with "Overflow" as a LINE, and is kept
// as one, so that the limits name its line), and whose move they hold too (a segment longer
// than 32,767 pixels either way stays a LINE, which draws it).
bool fitsRun(const RecordedStatement& statement);
// Whether `next` goes on from `before` in one run: from its end, or from its start.
bool continuesRun(const RecordedStatement& before, const RecordedStatement& next);

// Where each line of a drawing's compact program body (between the header and "End") comes
// from, kept in step with the record as it grows and shrinks: appending a segment to a run
// lays out that run's last line again, and cutting the record back lays out the line it cuts.
// It keeps an entry for each line of a run, and for each line of a comment after its statement
// (which stays a LINE, out of any run), only; the other lines are one statement each. It also keeps
// what each of the first statements costs in PC-BASIC's memory, as many as can fit there at all.
class CompactLayout {
public:
    enum class LineKind : std::uint8_t { Statement, RunStart, Draw };
    // Statements first…first+count-1; a run's start (the PSet) names the run's first segment.
    struct Line {
        LineKind kind = LineKind::Statement;
        std::size_t first = 0;
        std::size_t count = 1;
    };

    // Follows the record after a change that kept its first `unchanged` statements (0: a new
    // record): what follows them is laid out again, at a cost of what changed and a line.
    void follow(const StatementRecord& record, std::size_t unchanged);
    // Follows a change of statements anywhere: taken out at `removed` (places before, rising)
    // and put in at `inserted` (places after, rising). The lines are laid out again from the
    // first changed statement up to the first run that starts after the last one (and past the
    // statements whose bytes are kept); the lines after that are the same as before, moved. A
    // change inside a long run lays out the rest of that run, whose lines are packed from its
    // start.
    void followChange(const StatementRecord& record, std::span<const std::size_t> removed,
                      std::span<const std::size_t> inserted);
    void clear();

    std::uint64_t lines() const { return lines_; }
    Line line(std::uint64_t index) const;
    std::uint64_t lineOf(std::size_t statement) const;
    // The line's statement text, without its number.
    std::string lineText(const StatementRecord& record, std::uint64_t index) const;
    static std::string lineText(const StatementRecord& record, const Line& line);

    // The body's size in PC-BASIC's memory while it is short enough to fit there at all;
    // beyond that, a size already past the limit.
    std::uint64_t pcBasicBytes() const;

private:
    struct RunLine {
        std::uint64_t line;
        std::size_t first;
        std::uint32_t count; // 0: the run's start
        // A comment and the statement after it, on one line (count 2).
        bool merged = false;
    };

    void cutBack(const StatementRecord& record, std::size_t remaining);
    void layOutNext(const StatementRecord& record);
    void layOutLastRunLine(const StatementRecord& record, std::size_t end);
    void setBytes(std::size_t statement, std::uint32_t bytes);
    void dropBytesFrom(std::size_t statement);

    std::vector<RunLine> runLines_;
    std::uint64_t lines_ = 0;
    std::size_t statements_ = 0;
    std::vector<std::uint16_t> bytes_;
    std::uint64_t trackedBytes_ = 0;
};

} // namespace drawing
