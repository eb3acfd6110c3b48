#include "basic_limits.h"

#include "program_format.h"

#include <algorithm>

namespace drawing {
namespace {

// A line's link, its number and its closing 0.
constexpr std::uint32_t kLineFrame = 5;
// The header as PC-BASIC runs it and "End", each in its line.
constexpr std::uint64_t kHeaderAndEndBytes = [] {
    std::uint64_t bytes = kLineFrame + tokenisedTextBytes(kPcBasicScreen);
    for (std::size_t i = 1; i < kProgramHeader.size(); ++i) {
        bytes += kLineFrame + tokenisedTextBytes(kProgramHeader[i]);
    }
    return bytes + kLineFrame + tokenisedTextBytes(kProgramEnd);
}();
// The shortest line of a statement of `Shape`: every number a single digit.
template <const auto& Shape> constexpr std::uint32_t shortestLineOf() {
    return kLineFrame + tokenisedShapeBytes(Shape) +
           Shape.before.size() * tokenisedNumberBytes(0);
}
// The shortest line of any statement, a point's.
constexpr std::uint32_t kShortestLine =
    std::min({shortestLineOf<kSegmentShape>(), shortestLineOf<kBoxShape>(),
              shortestLineOf<kFilledBoxShape>(), shortestLineOf<kCircleShape>(),
              shortestLineOf<kPaintShape>(), shortestLineOf<kPointShape>()});
// Past this many statements, no program fits, whatever they are.
constexpr std::size_t kStatementsThatCanFit =
    (kPcBasicProgramBytes - kHeaderAndEndBytes) / kShortestLine;

} // namespace

std::uint32_t tokenisedStatementLineBytes(const Shape& shape) {
    return visitStatement(shape, []<const auto& S>(WrittenAs<S>, const auto& numbers) {
        std::uint32_t bytes = kLineFrame + tokenisedShapeBytes(S);
        for (const std::int64_t number : numbers) {
            bytes += tokenisedNumberBytes(number);
        }
        return bytes;
    });
}

std::uint64_t tokenisedProgramBytes(const StatementRecord& record) {
    std::uint64_t bytes = kHeaderAndEndBytes;
    for (const RecordedStatement& statement : record) {
        bytes += tokenisedStatementLineBytes(statement.shape());
    }
    return bytes;
}

bool overflowsBasicIntegers(const Shape& shape) {
    return visitStatement(shape, [](auto, const auto& numbers) {
        return std::ranges::any_of(numbers, [](std::int64_t number) {
            return number < kBasicSmallestInteger || number > kBasicLargestInteger;
        });
    });
}

bool lineNumbersPassQBasic(std::size_t segments) {
    return lineNumberOf(programFileLineCount(segments) - 1) > kQBasicLastLineNumber;
}

void ProgramLimits::append(const Shape& shape) {
    if (segments_ == lineBytes_.size() && segments_ < kStatementsThatCanFit) {
        const std::uint32_t bytes = tokenisedStatementLineBytes(shape);
        lineBytes_.push_back(static_cast<std::uint8_t>(bytes));
        trackedBytes_ += bytes;
    }
    if (overflowsBasicIntegers(shape)) {
        if (!overflowing_.empty() && overflowing_.back().last + 1 == segments_) {
            overflowing_.back().last = segments_;
        } else {
            overflowing_.push_back({segments_, segments_});
        }
    }
    ++segments_;
}

void ProgramLimits::truncate(std::size_t remaining) {
    while (lineBytes_.size() > remaining) {
        trackedBytes_ -= lineBytes_.back();
        lineBytes_.pop_back();
    }
    while (!overflowing_.empty() && overflowing_.back().first >= remaining) {
        overflowing_.pop_back();
    }
    if (!overflowing_.empty() && overflowing_.back().last >= remaining) {
        overflowing_.back().last = remaining - 1;
    }
    segments_ = std::min(segments_, remaining);
}

// A replacement changes every statement: it is the one change that reads them all.
void ProgramLimits::reset(const StatementRecord& record) {
    lineBytes_.clear();
    overflowing_.clear();
    trackedBytes_ = 0;
    segments_ = 0;
    for (const RecordedStatement& statement : record) {
        append(statement.shape());
    }
}

bool ProgramLimits::passesLineNumbers() const {
    if (compact_) {
        return numbered_ && lineNumberOf(compact_->lines - 1) > kQBasicLastLineNumber;
    }
    return numbered_ && lineNumbersPassQBasic(segments_);
}

std::uint64_t ProgramLimits::pcBasicBytes() const {
    if (compact_) {
        return kHeaderAndEndBytes + compact_->bodyBytes;
    }
    const std::uint64_t untracked = segments_ - lineBytes_.size();
    return kHeaderAndEndBytes + trackedBytes_ + untracked * kShortestLine;
}

std::optional<std::size_t> ProgramLimits::firstOverflowingStatement() const {
    if (overflowing_.empty()) {
        return std::nullopt;
    }
    return overflowing_.front().first;
}

} // namespace drawing
