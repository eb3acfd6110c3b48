#include "basic_limits.h"

#include "program_format.h"

#include <algorithm>

namespace drawing {
namespace {

// A line's link, its number and its closing 0.
constexpr std::uint32_t kLineFrame = 5;
// "LINE", the blank after it and "(+X,+Y)-(+X,+Y),": one byte each.
constexpr std::uint32_t kLineStatementFixed = 1 + 1 + 16;
// "SCREEN 9", "X=0:Y=0" and "END", each in its line.
constexpr std::uint64_t kHeaderAndEndBytes = (kLineFrame + 3) + (kLineFrame + 7) + (kLineFrame + 1);
// The shortest segment line: every number a single digit.
constexpr std::uint32_t kShortestSegmentLine = kLineFrame + kLineStatementFixed + 5;
// Past this many segments, no program fits, whatever its numbers.
constexpr std::size_t kSegmentsThatCanFit =
    (kPcBasicProgramBytes - kHeaderAndEndBytes) / kShortestSegmentLine;

} // namespace

std::uint32_t tokenisedNumberBytes(std::int64_t number) {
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

std::uint32_t tokenisedSegmentLineBytes(const Segment& segment) {
    return kLineFrame + kLineStatementFixed + tokenisedNumberBytes(segment.from.x) +
           tokenisedNumberBytes(segment.from.y) + tokenisedNumberBytes(segment.to.x) +
           tokenisedNumberBytes(segment.to.y) + tokenisedNumberBytes(segment.colour);
}

std::uint64_t tokenisedProgramBytes(const SegmentRecord& record) {
    std::uint64_t bytes = kHeaderAndEndBytes;
    for (const RecordedSegment& segment : record) {
        bytes += tokenisedSegmentLineBytes(segment.segment());
    }
    return bytes;
}

bool lineNumbersPassQBasic(std::size_t segments) {
    return lineNumberOf(programFileLineCount(segments) - 1) > kQBasicLastLineNumber;
}

void ProgramLimits::append(const Segment& segment) {
    if (segments_ == lineBytes_.size() && segments_ < kSegmentsThatCanFit) {
        const std::uint32_t bytes = tokenisedSegmentLineBytes(segment);
        lineBytes_.push_back(static_cast<std::uint8_t>(bytes));
        trackedBytes_ += bytes;
    }
    ++segments_;
}

void ProgramLimits::truncate(std::size_t remaining) {
    while (lineBytes_.size() > remaining) {
        trackedBytes_ -= lineBytes_.back();
        lineBytes_.pop_back();
    }
    segments_ = std::min(segments_, remaining);
}

void ProgramLimits::reset(const SegmentRecord& record) {
    lineBytes_.clear();
    trackedBytes_ = 0;
    segments_ = 0;
    for (std::size_t i = 0; i < record.size() && i < kSegmentsThatCanFit; ++i) {
        append(record[i].segment());
    }
    segments_ = record.size();
}

std::uint64_t ProgramLimits::pcBasicBytes() const {
    const std::uint64_t untracked = segments_ - lineBytes_.size();
    return kHeaderAndEndBytes + trackedBytes_ + untracked * kShortestSegmentLine;
}

} // namespace drawing
