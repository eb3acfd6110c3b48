#pragma once

#include "drawing/record/segment_record.h"

#include <cstddef>
#include <cstdint>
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

// Bytes that PC-BASIC's tokeniser makes of a number written as the statements write it.
std::uint32_t tokenisedNumberBytes(std::int64_t number);
// Bytes of a numbered LINE statement's line in PC-BASIC's memory.
std::uint32_t tokenisedSegmentLineBytes(const Segment& segment);
// Bytes of a whole numbered program in PC-BASIC's memory once its first statement is SCREEN 9,
// which is the one change it needs there: the header, every segment's line and "End".
std::uint64_t tokenisedProgramBytes(const SegmentRecord& record);

// Whether a numbered program of this many segments has line numbers past QBASIC's highest.
bool lineNumbersPassQBasic(std::size_t segments);

// Follows a drawing's record as it grows and shrinks and tells which of BASIC's limits its
// program passes, at a cost per change that does not grow with the drawing: it keeps the
// sizes of the first segments only, as many as can fit PC-BASIC's memory at all; a drawing
// longer than that passes the limit whatever its segments are.
class ProgramLimits {
public:
    void append(const Segment& segment);
    // The record was cut back to its first `remaining` segments.
    void truncate(std::size_t remaining);
    // The record was replaced whole.
    void reset(const SegmentRecord& record);
    void setNumbered(bool numbered) { numbered_ = numbered; }

    std::size_t segments() const { return segments_; }
    // The program's size in PC-BASIC's memory while the drawing is short enough to fit it;
    // beyond that, a size that is already past the limit.
    std::uint64_t pcBasicBytes() const;
    bool passesLineNumbers() const { return numbered_ && lineNumbersPassQBasic(segments_); }
    bool passesPcBasicMemory() const { return numbered_ && pcBasicBytes() > kPcBasicProgramBytes; }

private:
    std::vector<std::uint8_t> lineBytes_;
    std::uint64_t trackedBytes_ = 0;
    std::size_t segments_ = 0;
    bool numbered_ = true;
};

} // namespace drawing
