#pragma once

#include "drawing/record/statement_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drawing {

// The QBASIC program that redraws a drawing, line by line:
//
//     10 Screen 12
//     20 X=0:Y=0
//     30 Line (100+X,49+Y)-(100+X,50+Y),12      one statement a shape (statement_text.h):
//     40 Line (10+X,20+Y)-(60+X,40+Y),4,B       LINE for a segment, ",B" a box, ",BF" a filled
//     50 Circle (320+X,240+Y),50,14,,,1         box; CIRCLE, PAINT and PSET
//     60 Paint (320+X,240+Y),1,14
//     70 PSet (5+X,5+Y),15
//     80 End
//
// Every line ends in CR LF; with numbering on, each is preceded by its number and a blank.
// The writer and the reader both take the program's shape from here.
//
// The program is written for one BASIC, its target: QBASIC's SCREEN 12 (640 x 480), or
// GW-BASIC's SCREEN 9 (640 x 350, the same 16 colours), which PC-BASIC also runs. They differ
// in the first line alone, and GW-BASIC loads numbered programs only.
enum class Target : std::uint8_t { QBasicScreen12, GwBasicScreen9 };

// QBASIC's limits that a program may pass: its highest line number, and SCREEN 12's size.
inline constexpr std::int64_t kQBasicLastLineNumber = 65'529;
inline constexpr std::int32_t kScreen12Width = 640;
inline constexpr std::int32_t kScreen12Height = 480;
inline constexpr std::int32_t kScreen9Height = 350;

// A target as the writer writes for it and the reader recognises it: another screen mode is
// another row.
struct TargetScreen {
    Target target;
    // SCREEN's number, and the statement Save writes for it as the program's first line.
    std::uint64_t mode;
    std::string_view screenStatement;
    // The screen the program draws on, within which its fills spread.
    PixelSize size;
    // Whether the BASIC loads a program only when its lines are numbered.
    bool needsNumbers;
    // The aspect of a CIRCLE that leaves it out: 1 (round) on a screen of square pixels, and
    // on SCREEN 9 (4 × 350) / (3 × 640), a double that BASIC does not round to a single.
    double defaultAspect;

    // Whether its pixels are as tall as they are wide.
    bool squarePixels() const { return defaultAspect == 1.0; }
};
inline constexpr double kScreen9DefaultAspect = 1400.0 / 1920.0;
inline constexpr std::array<TargetScreen, 2> kTargets{{
    {Target::QBasicScreen12, 12, "Screen 12", {kScreen12Width, kScreen12Height}, false, 1},
    {Target::GwBasicScreen9, 9, "SCREEN 9", {kScreen12Width, kScreen9Height}, true,
     kScreen9DefaultAspect},
}};
inline constexpr Target kLastTarget = kTargets.back().target;
static_assert([] {
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        if (static_cast<std::size_t>(kTargets[i].target) != i) {
            return false;
        }
    }
    return true;
}());

constexpr const TargetScreen& targetScreenOf(Target target) {
    return kTargets[static_cast<std::size_t>(target)];
}

// The target whose SCREEN statement sets `mode`, if any.
constexpr const TargetScreen* targetOfScreenMode(std::uint64_t mode) {
    for (const TargetScreen& row : kTargets) {
        if (row.mode == mode) {
            return &row;
        }
    }
    return nullptr;
}

inline constexpr std::array<std::string_view, 2> kProgramHeader{
    kTargets.front().screenStatement, "X=0:Y=0"};
inline constexpr std::string_view kGwBasicScreen =
    targetScreenOf(Target::GwBasicScreen9).screenStatement;

// Line `index` of the header as `target` has it.
constexpr std::string_view programHeaderLine(std::size_t index, Target target) {
    return index == 0 ? targetScreenOf(target).screenStatement : kProgramHeader[index];
}

// Whether `target` loads a program only when its lines are numbered.
constexpr bool targetNeedsNumbers(Target target) {
    return targetScreenOf(target).needsNumbers;
}
inline constexpr std::string_view kProgramEnd = "End";
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::int64_t kLineNumberStep = 10;

// The screen the program draws on, within which its fills spread.
constexpr PixelSize targetScreen(Target target) {
    return targetScreenOf(target).size;
}

// How many lines the file of a drawing with `segments` segments has, "End" included.
constexpr std::uint64_t programFileLineCount(std::size_t segments) {
    return kProgramHeader.size() + segments + 1;
}

// The number of line `index` (from 0) of a numbered file.
constexpr std::int64_t lineNumberOf(std::uint64_t index) {
    return static_cast<std::int64_t>(index + 1) * kLineNumberStep;
}

// The line (from 0) that holds the statement of segment `segment`; for the drawing's
// segment count, the line that holds "End".
constexpr std::uint64_t lineOfSegment(std::size_t segment) {
    return kProgramHeader.size() + segment;
}

// The segment whose statement line `index` of a drawing of `segments` segments holds, if any.
constexpr std::optional<std::size_t> segmentOfLine(std::uint64_t index, std::size_t segments) {
    if (index < kProgramHeader.size() || index - kProgramHeader.size() >= segments) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index - kProgramHeader.size());
}

// The same for a drawing's record, whose comments above the header (a title above SCREEN) come
// before it and those after End after it: the line of its first statement, how many lines
// its file has, the line of a statement and the statement of a line.
inline std::uint64_t bodyLineOf(const StatementRecord& record) {
    return record.aboveHeader().size() + kProgramHeader.size();
}
inline std::uint64_t programFileLineCount(const StatementRecord& record) {
    return programFileLineCount(record.size()) + record.outsideComments();
}
inline std::uint64_t lineOfStatement(const StatementRecord& record, std::size_t statement) {
    return record.aboveHeader().size() + lineOfSegment(statement);
}
inline std::optional<std::size_t> statementOfLine(const StatementRecord& record,
                                                  std::uint64_t index) {
    const std::uint64_t above = record.aboveHeader().size();
    return index < above ? std::nullopt : segmentOfLine(index - above, record.size());
}

// Line `index` of a drawing's file when it is none of the lines of its statements, of which
// there are `bodyLines`: a comment above the header, the header for `target`, End, or a
// comment after it.
std::optional<std::string_view> frameLineText(const StatementRecord& record, std::uint64_t index,
                                              std::uint64_t bodyLines, Target target);

// A statement of `record` as Save writes it: a comment as its text, an ellipse with its
// literals, any other by its shape.
void appendRecordedStatement(std::string& out, const StatementRecord& record,
                             const RecordedStatement& statement);
// The same for a statement whose detail, if it names one, is among `details`.
void appendStatement(std::string& out, const Shape& shape, const StatementDetails& details);

// Line `index` of a file if it holds `shape`'s statement, without its CR LF.
std::string programFileLine(const Shape& shape, std::uint64_t index, bool numbered);
std::string programFileLine(const Segment& segment, std::uint64_t index, bool numbered);

// Line `index` (from 0, below programFileLineCount) of the drawing's file as Save writes it
// for `target`, without its CR LF.
std::string programFileLine(const StatementRecord& record, std::uint64_t index, bool numbered,
                            Target target = Target::QBasicScreen12);

} // namespace drawing
