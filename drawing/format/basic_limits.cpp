#include "basic_limits.h"

#include "basic_literal.h"
#include "program_format.h"
#include "program_reader.h"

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
// A single's and a double's bytes in a program's text: a byte that says which, and the value.
constexpr std::uint32_t kSingleLiteralBytes = 5;
constexpr std::uint32_t kDoubleLiteralBytes = 9;
// REM's token; "'" is stored as a colon, REM's token and the quote.
constexpr std::uint32_t kRemBytes = 1;
constexpr std::uint32_t kQuoteCommentBytes = 3;
// The shortest line of any statement: a REM alone.
constexpr std::uint32_t kShortestLine = withEveryWrittenForm([](auto... forms) {
    return std::min({shortestLineOf<decltype(forms)::shape>()..., kLineFrame + kRemBytes});
});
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

std::uint32_t tokenisedTrailingCommentBytes(std::string_view text) {
    const std::size_t at = std::min(trailingCommentAt(text), text.size());
    return static_cast<std::uint32_t>(at) + tokenisedCommentLineBytes(text.substr(at)) - kLineFrame;
}

std::uint32_t tokenisedCommentLineBytes(std::string_view text) {
    constexpr std::size_t kRemLength = 3;
    const bool quote = text.starts_with('\'');
    const std::size_t rest = text.size() - std::min(text.size(), quote ? 1 : kRemLength);
    return kLineFrame + (quote ? kQuoteCommentBytes : kRemBytes) + static_cast<std::uint32_t>(rest);
}

std::uint32_t tokenisedLiteralBytes(std::string_view literal) {
    std::uint32_t bytes = 0;
    for (; literal.starts_with('-'); literal.remove_prefix(1)) {
        ++bytes;
    }
    const auto value = basicLiteralValue(literal);
    if (!value) {
        return bytes;
    }
    switch (value->stored) {
    case LiteralValue::Stored::Integer:
        return bytes + tokenisedNumberBytes(static_cast<std::int64_t>(value->value));
    case LiteralValue::Stored::Single:
        return bytes + kSingleLiteralBytes;
    case LiteralValue::Stored::Double:
        break;
    }
    return bytes + kDoubleLiteralBytes;
}

std::uint32_t tokenisedCurveBytes(std::string_view literals) {
    if (literals.empty()) {
        return 0;
    }
    std::uint32_t bytes = 0;
    while (true) {
        const std::size_t comma = literals.find(',');
        bytes += 1 + tokenisedLiteralBytes(literals.substr(0, comma));
        if (comma == std::string_view::npos) {
            return bytes;
        }
        literals.remove_prefix(comma + 1);
    }
}

std::uint32_t tokenisedLineBytes(const StatementRecord& record, const RecordedStatement& statement) {
    if (statement.isComment()) {
        return statement.has(Trailing)
                   ? tokenisedTrailingCommentBytes(record.textOf(statement))
                   : tokenisedCommentLineBytes(commentOnItsOwnLine(record.textOf(statement)));
    }
    const std::uint32_t bytes = tokenisedStatementLineBytes(statement.shape());
    return statement.kind == ShapeKind::Ellipse ? bytes + tokenisedCurveBytes(record.textOf(statement))
                                                : bytes;
}

std::uint64_t tokenisedOutsideBytes(const StatementRecord& record) {
    std::uint64_t bytes = 0;
    for (const auto* ids : {&record.aboveHeader(), &record.afterEnd()}) {
        for (const StatementDetails::Id id : *ids) {
            bytes += tokenisedCommentLineBytes(record.details()[id]);
        }
    }
    return bytes;
}

std::uint64_t tokenisedProgramBytes(const StatementRecord& record) {
    std::uint64_t bytes = kHeaderAndEndBytes + tokenisedOutsideBytes(record);
    for (const RecordedStatement& statement : record) {
        bytes += tokenisedLineBytes(record, statement);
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

bool lineNumbersPassQBasic(std::size_t segments, std::size_t outsideComments) {
    return lineNumberOf(programFileLineCount(segments) + outsideComments - 1) >
           kQBasicLastLineNumber;
}

void ProgramLimits::append(const Shape& shape) {
    appendLine(shape, tokenisedStatementLineBytes(shape));
}

void ProgramLimits::append(const StatementRecord& record, const RecordedStatement& statement) {
    appendLine(statement.shape(), tokenisedLineBytes(record, statement));
}

void ProgramLimits::appendLine(const Shape& shape, std::uint32_t bytes) {
    if (segments_ == lineBytes_.size() && segments_ < kStatementsThatCanFit) {
        lineBytes_.push_back(static_cast<std::uint16_t>(bytes));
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

void ProgramLimits::truncate(const StatementRecord& record) {
    const std::size_t remaining = record.size();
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
    measureLines(record);
}

// A replacement changes every statement: only a drawing that has statements past BASIC's
// integers is read whole for them, and the lines are measured only while all can fit PC-BASIC's
// memory, so that undo and redo of New or Open measure nothing of a long drawing.
void ProgramLimits::reset(const StatementRecord& record) {
    outsideComments_ = record.outsideComments();
    outsideBytes_ = tokenisedOutsideBytes(record);
    lineBytes_.clear();
    overflowing_.clear();
    trackedBytes_ = 0;
    segments_ = 0;
    if (record.wideOnes() > 0) {
        for (const RecordedStatement& statement : record) {
            append(record, statement);
        }
        return;
    }
    segments_ = record.size();
    measureLines(record);
}

// The lines from the first not measured on, once the drawing is short enough to fit PC-BASIC's
// memory at all: a longer one passes the limit whatever its lines are, and the lines measured
// of it stay for when it shrinks.
void ProgramLimits::measureLines(const StatementRecord& record) {
    if (segments_ > kStatementsThatCanFit) {
        return;
    }
    while (lineBytes_.size() < segments_) {
        const std::uint32_t bytes = tokenisedLineBytes(record, record[lineBytes_.size()]);
        lineBytes_.push_back(static_cast<std::uint16_t>(bytes));
        trackedBytes_ += bytes;
    }
}

void ProgramLimits::change(const StatementRecord& record, std::span<const std::size_t> removed,
                           std::span<const std::size_t> inserted) {
    // The measured lines follow the change at its places, rather than being measured again
    // from its first place on: those taken out go from the last down, so that each stands
    // where it stood; those put in come rising, each after the lines that now precede it.
    for (auto place = removed.rbegin(); place != removed.rend(); ++place) {
        if (*place < lineBytes_.size()) {
            trackedBytes_ -= lineBytes_[*place];
            lineBytes_.erase(lineBytes_.begin() + std::ptrdiff_t(*place));
        }
    }
    for (const std::size_t place : inserted) {
        if (place > lineBytes_.size() || place >= kStatementsThatCanFit) {
            break;
        }
        const std::uint32_t bytes = tokenisedLineBytes(record, record[place]);
        lineBytes_.insert(lineBytes_.begin() + std::ptrdiff_t(place),
                          static_cast<std::uint16_t>(bytes));
        trackedBytes_ += bytes;
    }
    while (lineBytes_.size() > std::min(record.size(), kStatementsThatCanFit)) {
        trackedBytes_ -= lineBytes_.back();
        lineBytes_.pop_back();
    }
    takeOutOverflowing(removed);
    putInOverflowing(record, inserted);
    segments_ = record.size();
    measureLines(record);
}

void ProgramLimits::addRun(std::vector<Run>& runs, Run run) {
    if (!runs.empty() && runs.back().last + 1 == run.first) {
        runs.back().last = run.last;
    } else {
        runs.push_back(run);
    }
}

// Each piece of a run that is left moves down by the statements taken out before it.
void ProgramLimits::takeOutOverflowing(std::span<const std::size_t> removed) {
    if (removed.empty() || overflowing_.empty()) {
        return;
    }
    std::vector<Run> left;
    std::size_t taken = 0; // removed[0…taken-1] stood before the piece at hand
    for (const Run& run : overflowing_) {
        while (taken < removed.size() && removed[taken] < run.first) {
            ++taken;
        }
        std::size_t from = run.first;
        for (; taken < removed.size() && removed[taken] <= run.last; ++taken) {
            if (removed[taken] > from) {
                addRun(left, {from - taken, removed[taken] - 1 - taken});
            }
            from = removed[taken] + 1;
        }
        if (from <= run.last) {
            addRun(left, {from - taken, run.last - taken});
        }
    }
    overflowing_ = std::move(left);
}

// The statements that stayed move up by those put in before them; the ones put in are runs of
// their own where they overflow, joined with their neighbours.
void ProgramLimits::putInOverflowing(const StatementRecord& record,
                                     std::span<const std::size_t> inserted) {
    if (inserted.empty()) {
        return;
    }
    std::vector<Run> runs;
    std::size_t put = 0; // inserted[0…put-1] stand before the statement at hand
    const auto putInBefore = [&](std::size_t place) {
        for (; put < inserted.size() && inserted[put] <= place + put; ++put) {
            if (overflowsBasicIntegers(record[inserted[put]].shape())) {
                addRun(runs, {inserted[put], inserted[put]});
            }
        }
    };
    for (const Run& run : overflowing_) {
        for (std::size_t from = run.first; from <= run.last;) {
            putInBefore(from);
            const std::size_t last =
                put < inserted.size() ? std::min(run.last, inserted[put] - put - 1) : run.last;
            addRun(runs, {from + put, last + put});
            from = last + 1;
        }
    }
    putInBefore(SIZE_MAX - inserted.size());
    overflowing_ = std::move(runs);
}

bool ProgramLimits::passesLineNumbers() const {
    if (compact_) {
        return numbered_ && lineNumberOf(compact_->lines - 1) > kQBasicLastLineNumber;
    }
    return numbered_ && lineNumbersPassQBasic(segments_ - mergedLines_, outsideComments_);
}

std::uint64_t ProgramLimits::pcBasicBytes() const {
    const std::uint64_t frame = kHeaderAndEndBytes + outsideBytes_;
    if (compact_) {
        return frame + compact_->bodyBytes;
    }
    if (segments_ > kStatementsThatCanFit) {
        return frame + segments_ * kShortestLine;
    }
    return frame + trackedBytes_;
}

std::optional<std::size_t> ProgramLimits::firstOverflowingStatement() const {
    if (overflowing_.empty()) {
        return std::nullopt;
    }
    return overflowing_.front().first;
}

} // namespace drawing
