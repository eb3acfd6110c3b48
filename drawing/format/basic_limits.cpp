#include "basic_limits.h"

#include "program_format.h"

#include <algorithm>

namespace drawing {
namespace {

// A line's link, its number and its closing 0.
constexpr std::uint32_t kLineFrame = 5;
constexpr std::uint32_t kLineStatementFixed = tokenisedShapeBytes(kSegmentShape);
// The header as PC-BASIC runs it and "End", each in its line.
constexpr std::uint64_t kHeaderAndEndBytes = [] {
    std::uint64_t bytes = kLineFrame + tokenisedTextBytes(kPcBasicScreen);
    for (std::size_t i = 1; i < kProgramHeader.size(); ++i) {
        bytes += kLineFrame + tokenisedTextBytes(kProgramHeader[i]);
    }
    return bytes + kLineFrame + tokenisedTextBytes(kProgramEnd);
}();
// The shortest segment line: every number a single digit.
constexpr std::uint32_t kShortestSegmentLine =
    kLineFrame + kLineStatementFixed + kSegmentShape.before.size() * tokenisedNumberBytes(0);
// Past this many segments, no program fits, whatever its numbers.
constexpr std::size_t kSegmentsThatCanFit =
    (kPcBasicProgramBytes - kHeaderAndEndBytes) / kShortestSegmentLine;

} // namespace

std::uint32_t tokenisedSegmentLineBytes(const Segment& segment) {
    std::uint32_t bytes = kLineFrame + kLineStatementFixed;
    for (const std::int64_t number : numbersOf(segment)) {
        bytes += tokenisedNumberBytes(number);
    }
    return bytes;
}

std::uint64_t tokenisedProgramBytes(const StatementRecord& record) {
    std::uint64_t bytes = kHeaderAndEndBytes;
    for (const RecordedStatement& segment : record) {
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

void ProgramLimits::reset(const StatementRecord& record) {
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
