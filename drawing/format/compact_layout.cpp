#include "compact_layout.h"

#include "basic_limits.h"
#include "merged_lines.h"
#include "program_format.h"
#include "statement_text.h"

#include <algorithm>
#include <array>

namespace drawing {
namespace {

// A DRAW line costs its frame, keyword and quotes, 10 bytes, and its string a byte a
// character (FRE(0) in PC-BASIC: "10 DRAW ""M+1,+1""" takes 16).
constexpr std::uint32_t kDrawLineBytes = 10;
// The shortest move, "M+0,+0": no statement costs less in the compact form.
constexpr std::uint32_t kShortestMove = 6;
// Past this many statements, no compact program fits PC-BASIC's memory, whatever they are.
constexpr std::size_t kStatementsThatCanFit = kPcBasicProgramBytes / kShortestMove + 1;

bool fitsInteger(std::int32_t value) {
    return value >= kBasicSmallestInteger && value <= kBasicLargestInteger;
}

char* writeSigned(char* out, std::int64_t number) {
    if (number >= 0) {
        *out++ = '+';
    }
    return writeNumber(out, number);
}

// Whether the segment before `next` in a run is a fan's ray: the run goes on from its start.
bool returnsBefore(const RecordedStatement& before, const RecordedStatement& next) {
    return next.from == before.from && before.from != before.to;
}

std::uint32_t moveLength(const StatementRecord& record, std::size_t index, std::size_t end,
                         bool firstOfRun) {
    std::array<char, kLongestMove> text{};
    const RecordedStatement& segment = record[index];
    const bool newColour = !firstOfRun && record[index - 1].colour != segment.colour;
    const bool returns = index + 1 < end && returnsBefore(segment, record[index + 1]);
    return static_cast<std::uint32_t>(writeMove(text.data(), segment, newColour, returns) -
                                      text.data());
}

// A statement with a comment after it stays a LINE with its comment, so that the comment
// stands after what it was written for: it neither joins a run nor lets one go on from it.
bool hasComment(const StatementRecord& record, std::size_t index) {
    return index > 0 && record.trailingComments() > 0 && sharesNextLine(record, index - 1);
}

bool joinsRun(const StatementRecord& record, std::size_t index) {
    return index > 0 && continuesRun(record[index - 1], record[index]) &&
           !hasComment(record, index) && !hasComment(record, index - 1);
}

bool startsRun(const StatementRecord& record, std::size_t index) {
    return !joinsRun(record, index);
}

// Whether a line starts at `index`: a run's, a lone statement's or a comment's before its
// statement, never the statement after its comment.
bool startsLine(const StatementRecord& record, std::size_t index) {
    return startsRun(record, index) && !hasComment(record, index);
}

} // namespace

char* writeMove(char* out, const RecordedStatement& segment, bool newColour, bool returns) {
    if (newColour) {
        *out++ = 'C';
        out = writeNumber(out, segment.colour);
    }
    if (returns) {
        *out++ = 'N';
    }
    *out++ = 'M';
    out = writeSigned(out, std::int64_t{segment.to.x} - segment.from.x);
    *out++ = ',';
    return writeSigned(out, std::int64_t{segment.to.y} - segment.from.y);
}

// A move's numbers are BASIC's integers too, and a signed one reaches 32,767 either way: a
// segment from one end of the integers to the other is no move.
bool fitsMove(std::int64_t from, std::int64_t to) {
    return to - from >= -kBasicLargestInteger && to - from <= kBasicLargestInteger;
}

bool fitsRun(const RecordedStatement& statement) {
    return statement.kind == ShapeKind::Line && fitsInteger(statement.from.x) &&
           fitsInteger(statement.from.y) && fitsInteger(statement.to.x) &&
           fitsInteger(statement.to.y) && fitsMove(statement.from.x, statement.to.x) &&
           fitsMove(statement.from.y, statement.to.y);
}

bool continuesRun(const RecordedStatement& before, const RecordedStatement& next) {
    return fitsRun(before) && fitsRun(next) && (next.from == before.to || next.from == before.from);
}

void CompactLayout::clear() {
    runLines_.clear();
    lines_ = 0;
    statements_ = 0;
    bytes_.clear();
    trackedBytes_ = 0;
}

void CompactLayout::follow(const StatementRecord& record, std::size_t unchanged) {
    cutBack(record, std::min(unchanged, statements_));
    while (statements_ < record.size()) {
        layOutNext(record);
    }
}

void CompactLayout::followChange(const StatementRecord& record,
                                 std::span<const std::size_t> removed,
                                 std::span<const std::size_t> inserted) {
    const std::size_t before = statements_;
    const std::size_t first = std::min(removed.empty() ? SIZE_MAX : removed.front(),
                                       inserted.empty() ? SIZE_MAX : inserted.front());
    // The statements after the last changed place are the same before and after the change.
    const std::size_t tail =
        std::min(removed.empty() ? before : before - 1 - removed.back(),
                 inserted.empty() ? record.size() : record.size() - 1 - inserted.back());
    // Whether `resume` starts a line depends on the two statements before it.
    std::size_t resume = std::max({first + 1, record.size() - tail + 2, kStatementsThatCanFit});
    while (resume < record.size() && !startsLine(record, resume)) {
        ++resume;
    }
    if (resume >= record.size()) {
        follow(record, first);
        return;
    }
    // `resume` starts a line of its own, before the change and after it: its run's PSet line,
    // or its own as a lone statement.
    const std::size_t resumedBefore = resume + before - record.size();
    const auto kept = std::ranges::lower_bound(runLines_, resumedBefore, {}, &RunLine::first);
    const std::uint64_t lineBefore = kept != runLines_.end() && kept->first == resumedBefore
                                         ? kept->line
                                         : lineOf(resumedBefore);
    const std::uint64_t linesBefore = lines_;
    std::vector<RunLine> after(kept, runLines_.end());
    runLines_.erase(kept, runLines_.end());
    statements_ = resumedBefore;
    cutBack(record, first);
    while (statements_ < resume) {
        layOutNext(record);
    }
    const std::uint64_t moved = lines_ - lineBefore; // modulo 2^64: lines may move back
    for (RunLine line : after) {
        line.line += moved;
        line.first = line.first + record.size() - before;
        runLines_.push_back(line);
    }
    lines_ = linesBefore + moved;
    statements_ = record.size();
}

// As the record grows statement by statement: one layout, whichever way it was reached.
void CompactLayout::layOutNext(const StatementRecord& record) {
    const std::size_t index = statements_;
    statements_ = index + 1;
    if (hasComment(record, index)) {
        // The comment's line becomes its statement's too.
        runLines_.push_back({lines_ - 1, index - 1, 2, true});
        setBytes(index, tokenisedLineBytes(record, record[index]));
        return;
    }
    if (!joinsRun(record, index)) {
        ++lines_;
        setBytes(index, tokenisedLineBytes(record, record[index]));
        return;
    }
    const bool inRun = !runLines_.empty() && runLines_.back().count != 0 &&
                       runLines_.back().first + runLines_.back().count == index;
    if (!inRun) {
        // The lone segment before becomes the run's start; its PSet keeps its line.
        runLines_.push_back({lines_ - 1, index - 1, 0});
        runLines_.push_back({lines_, index - 1, 1});
        ++lines_;
    }
    layOutLastRunLine(record, index + 1);
}

// The run's last line holds its segments from the line's first to `end`: laid out again from
// there, it may spill over into a new line. Lines before it do not change: a move's text
// depends on its neighbours alone, and only the last one's neighbour is new.
void CompactLayout::layOutLastRunLine(const StatementRecord& record, std::size_t end) {
    const std::size_t first = runLines_.back().first;
    std::uint64_t line = runLines_.back().line;
    runLines_.pop_back();
    std::size_t used = 0;
    std::size_t lineFirst = first;
    for (std::size_t i = first; i < end; ++i) {
        const bool runFirst = startsRun(record, i);
        const std::uint32_t length = moveLength(record, i, end, runFirst);
        std::uint32_t bytes = length;
        if (i != lineFirst && used + length > kDrawStringRoom) {
            runLines_.push_back({line++, lineFirst, static_cast<std::uint32_t>(i - lineFirst)});
            lineFirst = i;
            used = 0;
        }
        if (i == lineFirst) {
            bytes += kDrawLineBytes;
        }
        if (runFirst) {
            bytes += tokenisedStatementLineBytes(Shape::point(record[i].from, record[i].colour));
        }
        used += length;
        setBytes(i, bytes);
    }
    runLines_.push_back({line, lineFirst, static_cast<std::uint32_t>(end - lineFirst)});
    lines_ = line + 1;
}

void CompactLayout::cutBack(const StatementRecord& record, std::size_t remaining) {
    if (remaining >= statements_) {
        return;
    }
    statements_ = remaining;
    dropBytesFrom(remaining);
    while (!runLines_.empty() && runLines_.back().first >= remaining) {
        runLines_.pop_back();
    }
    if (!runLines_.empty() && runLines_.back().merged) {
        // A comment left without its statement is a line of its own.
        const RunLine last = runLines_.back();
        if (last.first + 1 == remaining) {
            runLines_.pop_back();
        }
        lines_ =
            last.line + 1 + (remaining - std::min<std::size_t>(remaining, last.first + last.count));
        return;
    }
    if (runLines_.empty() || runLines_.back().count == 0) {
        // Only a run's start can be left without its moves when the run began at the cut.
        if (!runLines_.empty()) {
            runLines_.pop_back();
        }
        const RunLine* last = runLines_.empty() ? nullptr : &runLines_.back();
        lines_ = last ? last->line + 1 + (remaining - (last->first + last->count)) : remaining;
        return;
    }
    RunLine& last = runLines_.back();
    if (last.first + last.count < remaining) {
        lines_ = last.line + 1 + (remaining - (last.first + last.count));
        return;
    }
    // The cut falls in the run's last line, or just after it: the move before the cut may
    // lose its "N". A run left with one segment is a LINE again.
    const bool lastSegmentLeft = last.first + 1 == remaining &&
                                 runLines_[runLines_.size() - 2].count == 0;
    if (lastSegmentLeft) {
        const std::size_t runStart = last.first;
        runLines_.pop_back();
        const std::uint64_t startLine = runLines_.back().line;
        runLines_.pop_back();
        lines_ = startLine + 1;
        setBytes(runStart, tokenisedLineBytes(record, record[runStart]));
        return;
    }
    layOutLastRunLine(record, remaining);
}

void CompactLayout::setBytes(std::size_t statement, std::uint32_t bytes) {
    if (statement >= kStatementsThatCanFit) {
        return;
    }
    if (statement < bytes_.size()) {
        trackedBytes_ -= bytes_[statement];
        bytes_[statement] = static_cast<std::uint16_t>(bytes);
    } else {
        bytes_.push_back(static_cast<std::uint16_t>(bytes));
    }
    trackedBytes_ += bytes;
}

void CompactLayout::dropBytesFrom(std::size_t statement) {
    while (bytes_.size() > statement) {
        trackedBytes_ -= bytes_.back();
        bytes_.pop_back();
    }
}

std::uint64_t CompactLayout::pcBasicBytes() const {
    return trackedBytes_ + (statements_ - bytes_.size()) * std::uint64_t{kShortestMove};
}

CompactLayout::Line CompactLayout::line(std::uint64_t index) const {
    const auto after = std::ranges::upper_bound(runLines_, index, {}, &RunLine::line);
    if (after == runLines_.begin()) {
        return {LineKind::Statement, static_cast<std::size_t>(index), 1};
    }
    const RunLine& run = *std::prev(after);
    if (run.line == index) {
        if (run.merged) {
            return {LineKind::Statement, run.first, run.count};
        }
        return run.count == 0 ? Line{LineKind::RunStart, run.first, 1}
                              : Line{LineKind::Draw, run.first, run.count};
    }
    return {LineKind::Statement,
            static_cast<std::size_t>(run.first + run.count + (index - run.line - 1)), 1};
}

std::uint64_t CompactLayout::lineOf(std::size_t statement) const {
    const auto after = std::ranges::upper_bound(runLines_, statement, {}, &RunLine::first);
    if (after == runLines_.begin()) {
        return statement;
    }
    const RunLine& run = *std::prev(after);
    if (statement < run.first + run.count) {
        return run.line;
    }
    return run.line + 1 + (statement - (run.first + run.count));
}

std::string CompactLayout::lineText(const StatementRecord& record, std::uint64_t index) const {
    return lineText(record, line(index));
}

std::string CompactLayout::lineText(const StatementRecord& record, const Line& line) {
    std::string text;
    const RecordedStatement& first = record[line.first];
    if (line.kind == LineKind::Statement) {
        appendRecordedStatement(text, record, record[line.first + line.count - 1]);
        if (line.count == 2) {
            text += record.textOf(first);
        }
        return text;
    }
    if (line.kind == LineKind::RunStart) {
        appendShapeStatement(text, Shape::point(first.from, first.colour));
        return text;
    }
    text = kDrawStart;
    std::array<char, kLongestMove> move{};
    const std::size_t end = line.first + line.count;
    for (std::size_t i = line.first; i < end; ++i) {
        const bool newColour = !startsRun(record, i) && record[i - 1].colour != record[i].colour;
        const bool returns = i + 1 < record.size() && joinsRun(record, i + 1) &&
                             returnsBefore(record[i], record[i + 1]);
        text.append(move.data(), writeMove(move.data(), record[i], newColour, returns));
    }
    text += kDrawEnd;
    return text;
}

} // namespace drawing
