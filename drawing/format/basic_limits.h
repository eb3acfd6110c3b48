#pragma once

#include "drawing/format/program_format.h"
#include "drawing/format/statement_text.h"
#include "drawing/record/statement_record.h"

#include <cstddef>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace drawing {

// What BASIC interpreters make of a program's size, so that the window can warn before a Save
// writes a file that will not load.
//
// PC-BASIC (2.0.5, its default GW-BASIC memory) keeps a loaded program tokenised: every line
// takes 2 bytes of link, 2 of line number and a closing 0; keywords and operators one byte
// each; a number 1 byte up to 9, 2 up to 255, 3 up to 32767, 5 up to 9,999,999 and 9 beyond,
// with one more for a leading minus. It has 60,300 bytes free before loading; running the
// program then needs 17 of them left for X and Y. So a program of 60,283 tokenised bytes
// loads and runs, and one byte more answers "Out of memory". It loads numbered programs only.
inline constexpr std::uint64_t kPcBasicProgramBytes = 60'283;

// PC-BASIC has no SCREEN 12: a program is the same for it but for its first statement, which
// is this (as Save writes it for GW-BASIC, or as a person would change a QBASIC program).
inline constexpr std::string_view kPcBasicScreen = kGwBasicScreen;

// Bytes that PC-BASIC's tokeniser makes of a number written as the statements write it.
constexpr std::uint32_t tokenisedNumberBytes(std::int64_t number) {
    const std::uint32_t sign = number < 0 ? 1 : 0;
    const std::uint64_t magnitude =
        number < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(number) : number;
    if (magnitude <= 9) {
        return sign + 1;
    }
    if (magnitude <= 255) {
        return sign + 2;
    }
    if (magnitude <= 32'767) {
        return sign + 3;
    }
    return sign + (magnitude <= 9'999'999 ? 5 : 9);
}

// Keywords that the programs hold and the bytes of their tokens: the newer statements of
// GW-BASIC take two bytes, a prefix and a code.
struct KeywordToken {
    std::string_view keyword; // in capitals
    std::uint32_t bytes;
};
inline constexpr std::array<KeywordToken, 6> kKeywordTokens{{{"SCREEN", 1},
                                                             {"END", 1},
                                                             {"LINE", 1},
                                                             {"PSET", 1},
                                                             {"CIRCLE", 2},
                                                             {"PAINT", 2}}};

// Bytes of a word: its token if it is a keyword, else a byte a letter (a name such as X, or
// LINE's B and BF, is kept as it is written).
constexpr std::uint32_t tokenisedWordBytes(std::string_view word) {
    for (const KeywordToken& token : kKeywordTokens) {
        bool same = token.keyword.size() == word.size();
        for (std::size_t i = 0; same && i < word.size(); ++i) {
            same = (word[i] & ~0x20) == token.keyword[i];
        }
        if (same) {
            return token.bytes;
        }
    }
    return static_cast<std::uint32_t>(word.size());
}

// Bytes that PC-BASIC's tokeniser makes of a statement's text as this program writes it:
// a word as above, a number as above, any other character one.
constexpr std::uint32_t tokenisedTextBytes(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::uint32_t bytes = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (isDigit(text[i])) {
            std::int64_t number = 0;
            for (; i < text.size() && isDigit(text[i]); ++i) {
                number = number * 10 + (text[i] - '0');
            }
            bytes += tokenisedNumberBytes(number);
        } else if (isLetter(text[i])) {
            for (; i < text.size() && isLetter(text[i]); ++i) {
            }
            bytes += tokenisedWordBytes(text.substr(start, i - start));
        } else {
            ++i;
            ++bytes;
        }
    }
    return bytes;
}

// Bytes of a statement of `shape`'s fixed text, its numbers left out.
template <std::size_t Numbers>
constexpr std::uint32_t tokenisedShapeBytes(const StatementShape<Numbers>& shape) {
    std::uint32_t bytes = 0;
    for (const std::string_view text : shape.before) {
        bytes += tokenisedTextBytes(text);
    }
    return bytes + tokenisedTextBytes(shape.after);
}
// Bytes of a numbered line that holds `shape`'s statement, in PC-BASIC's memory.
std::uint32_t tokenisedStatementLineBytes(const Shape& shape);
// The same for a comment of `text` ("'" or REM first): REM is one byte, "'" three (a colon,
// REM and the quote), the rest a byte a character (FRE(0) in PC-BASIC: "10 REM" takes 6,
// "10 ' abc" 12).
std::uint32_t tokenisedCommentLineBytes(std::string_view text);
// What a comment after its statement adds to the statement's line: the blanks and colons
// before it a byte each, then the comment as above without a line's frame.
std::uint32_t tokenisedTrailingCommentBytes(std::string_view text);
// The same for any statement of `record`, a comment by its text (one after its statement by
// what it adds to the statement's line).
std::uint32_t tokenisedLineBytes(const StatementRecord& record, const RecordedStatement& statement);
// A numeric literal's bytes as PC-BASIC stores it: each leading minus an operator's byte, then
// an integer as tokenisedNumberBytes counts it, a single in 5 bytes or a double in 9.
std::uint32_t tokenisedLiteralBytes(std::string_view literal);
// An ellipse's literals after its colour ("-1,-2,.5", ",,.5"): a comma's byte before each.
std::uint32_t tokenisedCurveBytes(std::string_view literals);
// The same for the comments above the header and after "End", a line each.
std::uint64_t tokenisedOutsideBytes(const StatementRecord& record);
// Bytes of a whole numbered program in PC-BASIC's memory once its first statement is SCREEN 9,
// which is the one change it needs there: the header, every statement's line and "End", and
// the comments around them.
std::uint64_t tokenisedProgramBytes(const StatementRecord& record);

// Whether a numbered program of this many statements, and comments above its header or after
// its End, has line numbers past QBASIC's highest.
bool lineNumbersPassQBasic(std::size_t segments, std::size_t outsideComments = 0);

// BASIC keeps coordinates and radii as 16-bit integers: a statement with a number outside
// these stops the program with "Overflow" (measured in PC-BASIC for every kind).
inline constexpr std::int64_t kBasicSmallestInteger = -32'768;
inline constexpr std::int64_t kBasicLargestInteger = 32'767;
// Whether BASIC answers "Overflow" at `shape`'s statement.
bool overflowsBasicIntegers(const Shape& shape);

// Follows a drawing's record as it grows and shrinks and tells which of BASIC's limits its
// program passes, at a cost per change that does not grow with the drawing: it keeps the
// sizes of the statements only while they can all fit PC-BASIC's memory (a drawing longer than
// that passes the limit whatever its statements are), and the runs of statements
// that overflow BASIC's integers (few, and one run for a whole file of them).
class ProgramLimits {
public:
    void append(const Shape& shape);
    // A statement of `record`, a comment counted by its text.
    void append(const StatementRecord& record, const RecordedStatement& statement);
    // The record was cut back to the segments it holds now.
    void truncate(const StatementRecord& record);
    // The record was replaced whole.
    void reset(const StatementRecord& record);
    // Statements were taken out of the record at `removed` (places before, rising) and put
    // into it at `inserted` (places after, rising), as `record` now holds them. Costs what
    // changed, a move of the lines kept for PC-BASIC's memory and the runs that overflow.
    void change(const StatementRecord& record, std::span<const std::size_t> removed,
                std::span<const std::size_t> inserted);
    void setNumbered(bool numbered) { numbered_ = numbered; }
    // The program is written in the compact form (compact_layout.h): its body takes
    // `bodyBytes` and it has `lines` lines, "End" included; none: the plain form.
    struct CompactProgram {
        std::uint64_t bodyBytes;
        std::uint64_t lines;
    };
    void setCompact(std::optional<CompactProgram> compact) { compact_ = compact; }
    // How many lines of the plain form hold a comment after its statement, two entries each.
    void setMergedLines(std::size_t merged) { mergedLines_ = merged; }

    std::size_t segments() const { return segments_; }
    // The program's size in PC-BASIC's memory while the drawing is short enough to fit it;
    // beyond that, a size that is already past the limit.
    std::uint64_t pcBasicBytes() const;
    bool passesLineNumbers() const;
    bool passesPcBasicMemory() const { return numbered_ && pcBasicBytes() > kPcBasicProgramBytes; }
    // The first statement (from 0) at which BASIC would stop with "Overflow", if any.
    std::optional<std::size_t> firstOverflowingStatement() const;

private:
    // Statements first to last (both included) that overflow, in order.
    struct Run {
        std::size_t first;
        std::size_t last;
    };

    void appendLine(const Shape& shape, std::uint32_t lineBytes);
    void measureLines(const StatementRecord& record);
    // Appends a run after the last, joining it when they meet.
    static void addRun(std::vector<Run>& runs, Run run);
    void takeOutOverflowing(std::span<const std::size_t> removed);
    void putInOverflowing(const StatementRecord& record, std::span<const std::size_t> inserted);

    std::vector<Run> overflowing_;
    // A comment's line may be as long as a line the reader takes.
    std::vector<std::uint16_t> lineBytes_;
    std::uint64_t trackedBytes_ = 0;
    std::size_t segments_ = 0;
    // The comments above the header and after "End": only a replacement changes them.
    std::size_t outsideComments_ = 0;
    std::uint64_t outsideBytes_ = 0;
    bool numbered_ = true;
    std::optional<CompactProgram> compact_;
    std::size_t mergedLines_ = 0;
};

} // namespace drawing
