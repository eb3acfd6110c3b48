/*
 * Turns a record of drawn statements into the text of a BASIC program, either whole, handed to a
 * sink in pieces, or one line at a time by its index. Both routes lay out the same frame: comments
 * above the header, the header, the body, the end line, then the comments after it. The body has
 * one of three layouts: an entry to a line, trailing comments joined to their statements, or the
 * compact layout. For the whole program, produceProgramFile drives a ProgramWriter that fills one
 * buffer, and a false from the sink stops everything. The single-line functions ask frameLineText
 * first and turn to the body only when it gives nothing.
 */
#include "program_file.h"

#include "compact_layout.h"
#include "merged_lines.h"
#include "program_format.h"
#include "program_reader.h"
#include "statement_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace drawing {
namespace {

// A line number, its blank, the longest statement of either form or comment, and CR LF; an
// ellipse's literals, which came from a line the reader took, come after its statement, and a
// comment after them.
constexpr std::size_t kLongestLine =
    kLongestNumber + 1 + kLongestWrittenStatement + 1 + 2 * kLongestProgramLine + kLineEnd.size();
// Small enough to stay in cache, large enough that handing it on costs little.
constexpr std::size_t kPieceSize = 256 * 1024;
// What a typical numbered segment line takes, to size the buffer of a small program.
constexpr std::size_t kTypicalLine = 48;

// The line number as text, counted on digit by digit: the next line's number costs a digit or
// two of carrying instead of a division for every two digits.
class LineNumberText {
public:
    // The digits are written at the front to learn their length, then moved to the right end of
    // the array, so that a carry can grow the number leftwards without shifting it.
    explicit LineNumberText(std::int64_t number)
        : first_(kLongestNumber -
                 static_cast<std::size_t>(writeNumber(digits_.data(), number) - digits_.data())) {
        std::memmove(digits_.data() + first_, digits_.data(), kLongestNumber - first_);
    }

    std::string_view text() const { return {digits_.data() + first_, kLongestNumber - first_}; }
    // Adds from the last digit leftwards and stops once nothing is left to carry. Adding 10 to 990
    // keeps the 0, turns both 9s to 0 with a carry of 1 each, then opens a new place for that 1:
    // 1000. The result must fit in kLongestNumber digits, as there is no room further left.
    void add(std::uint64_t amount) {
        for (std::size_t at = kLongestNumber; amount != 0;) {
            --at;
            if (at < first_) {
                // A place left of the number holds no digit yet, so it starts as zero before the
                // sum reads it.
                digits_[at] = '0';
                first_ = at;
            }
            const auto sum = static_cast<std::uint64_t>(digits_[at] - '0') + amount % 10;
            digits_[at] = static_cast<char>('0' + sum % 10);
            amount = amount / 10 + sum / 10;
        }
    }

private:
    // Must stay declared before first_, whose initialiser writes into this array and measures what
    // it wrote.
    std::array<char, kLongestNumber> digits_{};
    std::size_t first_;
};

// Kept out of the writer's loop, so that the segments' path stays as small as it was alone.
[[gnu::noinline]] char* writeOtherStatement(char* out, const Shape& shape) {
    return writeShapeStatement(out, shape);
}

// Writes line after line into one reused buffer and hands it on whenever it fills.
class ProgramWriter {
public:
    // `lines` only sizes the buffer: 100 lines give 4800 bytes, and from 5462 lines on the piece
    // is the full 256 KiB. The extra kLongestLine lets a line that starts just below the piece's
    // size run past it without a check at every write. The record and the sink are held by
    // reference and must outlive the writer.
    ProgramWriter(const StatementRecord& record, std::size_t lines, bool numbered,
                  const ProgramFileSink& sink)
        : record_(record), numbered_(numbered), sink_(sink), pieceSize_(std::min(kPieceSize, lines * kTypicalLine)),
          buffer_(std::make_unique_for_overwrite<char[]>(pieceSize_ + kLongestLine)) {}

    bool line(std::string_view text) { return finishLine(writeText(startLine(), text)); }
    bool line(const RecordedStatement& statement) {
        return finishLine(writeStatement(startLine(), statement));
    }
    // A statement and the comment that stands after it on its line.
    bool line(const RecordedStatement& statement, const RecordedStatement& comment) {
        return finishLine(
            writeText(writeStatement(startLine(), statement), record_.textOf(comment)));
    }
    // False only when the sink refuses the piece. With nothing buffered the sink is not called,
    // and the buffer counts as empty afterwards either way.
    bool flush() {
        const bool taken = used_ == 0 || sink_(std::string_view(buffer_.get(), used_));
        used_ = 0;
        return taken;
    }

private:
    // The number moves on as soon as it is written, so each call must be matched by one
    // finishLine. It counts lines written, not entries, so a figure line left out makes no gap in
    // the numbering.
    char* startLine() {
        char* end = buffer_.get() + used_;
        if (numbered_) {
            const std::string_view number = lineNumber_.text();
            std::memcpy(end, number.data(), number.size());
            end += number.size();
            *end++ = ' ';
            lineNumber_.add(kLineNumberStep);
        }
        return end;
    }
    char* writeStatement(char* start, const RecordedStatement& statement) const {
        // Segments, the bulk of most drawings, skip the choice of a kind.
        if (statement.kind == ShapeKind::Line) [[likely]] {
            return writeSegmentStatement(start, statement.segment());
        }
        if (statement.isComment()) {
            return writeText(start, commentOnItsOwnLine(record_.textOf(statement)));
        }
        if (statement.kind == ShapeKind::Ellipse) {
            // The literals are cut to one program line's length because kLongestLine allows for
            // two such texts after a statement: these and a trailing comment.
            return writeCurvedCircleStatement(
                start, statement.shape(), record_.textOf(statement).substr(0, kLongestProgramLine));
        }
        return writeOtherStatement(start, statement.shape());
    }
    // The buffer has room for a line as long as the reader takes, the longest a comment
    // comes in; a longer text is cut there rather than written past the room.
    static char* writeText(char* out, std::string_view text) {
        text = text.substr(0, kLongestProgramLine);
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    // used_ changes only here and in flush, so a line given up halfway would leave no trace in the
    // output. Flushing as soon as the piece's size is reached keeps the spare room free for the
    // next line.
    bool finishLine(char* end) {
        std::memcpy(end, kLineEnd.data(), kLineEnd.size());
        end += kLineEnd.size();
        used_ = static_cast<std::size_t>(end - buffer_.get());
        return used_ < pieceSize_ || flush();
    }

    const StatementRecord& record_;
    bool numbered_;
    const ProgramFileSink& sink_;
    std::size_t pieceSize_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    LineNumberText lineNumber_{lineNumberOf(0)};
};

// The plain body of a drawing with comments after their statements: each such comment goes
// onto its statement's line.
bool writeMergedBody(ProgramWriter& writer, const StatementRecord& record, bool figureComments) {
    // In the record a trailing comment stands before its statement, but on the line it comes after
    // it, hence the swapped arguments and the step past both entries. A trailing comment followed
    // by another comment, or by nothing, gets a line of its own.
    for (auto s = record.begin(); s != record.end();) {
        const auto next = std::next(s);
        if (next != record.end() && sharesLine(*s, *next)) {
            if (!writer.line(*next, *s)) {
                return false;
            }
            s = std::next(next);
            continue;
        }
        const bool left = !figureComments && s->isFigureLine();
        if (!left && !writer.line(*s)) {
            return false;
        }
        s = next;
    }
    return true;
}

} // namespace

// Returns false as soon as the sink refuses a piece; pieces handed on before that are not taken
// back.
bool produceProgramFile(const StatementRecord& record, bool numbered, const ProgramFileSink& sink,
                        Target target, bool compact, bool figureComments) {
    ProgramWriter writer(record, programFileLineCount(record), numbered, sink);
    const auto comments = [&](const std::vector<StatementDetails::Id>& ids) {
        return std::ranges::all_of(
            ids, [&](StatementDetails::Id id) { return writer.line(record.details()[id]); });
    };
    if (!comments(record.aboveHeader())) {
        return false;
    }
    for (std::size_t index = 0; index < kProgramHeader.size(); ++index) {
        if (!writer.line(programHeaderLine(index, target))) {
            return false;
        }
    }
    if (compact) {
        CompactLayout layout;
        // Zero unchanged statements makes the new layout read the whole record.
        layout.follow(record, 0);
        for (std::uint64_t line = 0; line < layout.lines(); ++line) {
            const CompactLayout::Line laid = layout.line(line);
            const bool left = !figureComments && laid.kind == CompactLayout::LineKind::Statement &&
                              record[laid.first].isFigureLine();
            if (!left && !writer.line(layout.lineText(record, line))) {
                return false;
            }
        }
    } else if (record.trailingComments() == 0) {
        // Without trailing comments no entry needs to look at its neighbour, so the body is a
        // plain walk over the record.
        for (const RecordedStatement& statement : record) {
            const bool left = !figureComments && statement.isFigureLine();
            if (!left && !writer.line(statement)) {
                return false;
            }
        }
    } else if (!writeMergedBody(writer, record, figureComments)) {
        return false;
    }
    // The last flush hands on what has not filled a piece; without it the end of the program would
    // be lost.
    return writer.line(kProgramEnd) && comments(record.afterEnd()) && writer.flush();
}

namespace {

// `index` counts from the program's first line, comments above the header included. These numbers
// agree with ProgramWriter's as long as lineNumberOf rises by kLineNumberStep for each line.
std::string lineStart(std::uint64_t index, bool numbered) {
    std::string line;
    if (numbered) {
        appendNumber(line, lineNumberOf(index));
        line += ' ';
    }
    return line;
}

} // namespace

void appendStatement(std::string& out, const Shape& shape, const StatementDetails& details) {
    if (shape.isComment()) {
        out += commentOnItsOwnLine(details[shape.detail()]);
        return;
    }
    if (shape.kind == ShapeKind::Ellipse) {
        const std::string_view literals = literalsOfDetail(details[shape.detail()]);
        const std::size_t start = out.size();
        // The writer needs raw room, so the string is first grown to the longest the statement can
        // be, then cut back to what was written. The pointer is taken after the growth, which may
        // move the string's storage.
        out.resize(start + longestStatementOf(kCurvedCircleShape) + 1 + literals.size());
        char* const end = writeCurvedCircleStatement(out.data() + start, shape, literals);
        out.resize(static_cast<std::size_t>(end - out.data()));
        return;
    }
    appendShapeStatement(out, shape);
}

void appendRecordedStatement(std::string& out, const StatementRecord& record,
                             const RecordedStatement& statement) {
    appendStatement(out, statement.shape(), record.details());
}

std::string programFileLine(const Shape& shape, std::uint64_t index, bool numbered) {
    std::string line = lineStart(index, numbered);
    appendShapeStatement(line, shape);
    return line;
}

std::string programFileLine(const Segment& segment, std::uint64_t index, bool numbered) {
    return programFileLine(Shape::line(segment.from, segment.to, segment.colour), index,
                           numbered);
}

// Takes each part's length off `index` in turn, so every subtraction is guarded by the test before
// it. With two comments above the header, index 2 becomes 0, the first header line. With five body
// lines, a remainder of 5 is the end line and 6 the first comment after it. Nothing returned means
// a body line; past the last line the text is empty. `bodyLines` must come from the layout the
// caller is showing.
std::optional<std::string_view> frameLineText(const StatementRecord& record, std::uint64_t index,
                                              std::uint64_t bodyLines, Target target) {
    const std::vector<StatementDetails::Id>& above = record.aboveHeader();
    if (index < above.size()) {
        return record.details()[above[index]];
    }
    index -= above.size();
    if (index < kProgramHeader.size()) {
        return programHeaderLine(index, target);
    }
    index -= kProgramHeader.size();
    if (index < bodyLines) {
        return std::nullopt;
    }
    index -= bodyLines;
    if (index == 0) {
        return kProgramEnd;
    }
    const std::vector<StatementDetails::Id>& after = record.afterEnd();
    return index - 1 < after.size() ? record.details()[after[index - 1]] : std::string_view{};
}

// Gives every entry a line of its own, trailing comments too; mergedProgramFileLine is the
// counterpart that joins them. Figure comment lines are counted as well, as when
// produceProgramFile is told to write them.
std::string programFileLine(const StatementRecord& record, std::uint64_t index, bool numbered,
                            Target target) {
    std::string line = lineStart(index, numbered);
    if (const auto frame = frameLineText(record, index, record.size(), target)) {
        line += *frame;
    } else {
        appendRecordedStatement(line, record, record[index - bodyLineOf(record)]);
    }
    return line;
}

std::string mergedProgramFileLine(const StatementRecord& record, const MergedLines& merged,
                                  std::uint64_t index, bool numbered, Target target) {
    std::string line = lineStart(index, numbered);
    if (const auto frame = frameLineText(record, index, merged.lines(record.size()), target)) {
        line += *frame;
        return line;
    }
    // `merged` must have followed this record's latest change. A span of {4, 6} writes entry 5,
    // the statement, and then the text of entry 4, its comment; a span of {4, 5} writes entry 4
    // alone.
    const MergedLines::Span span = merged.statementsOf(index - bodyLineOf(record));
    appendRecordedStatement(line, record, record[span.end - 1]);
    if (span.end - span.first == 2) {
        line += record.textOf(record[span.first]);
    }
    return line;
}

std::string compactProgramFileLine(const StatementRecord& record, const CompactLayout& layout,
                                   std::uint64_t index, bool numbered, Target target) {
    std::string line = lineStart(index, numbered);
    if (const auto frame = frameLineText(record, index, layout.lines(), target)) {
        line += *frame;
    } else {
        line += layout.lineText(record, index - bodyLineOf(record));
    }
    return line;
}

std::string programFileText(const StatementRecord& record, bool numbered, Target target,
                            bool compact, bool figureComments) {
    std::string text;
    produceProgramFile(
        record, numbered,
        [&text](std::string_view piece) {
            // The piece is a view of the writer's reused buffer, so it is copied at once. This
            // sink never refuses, which is why the result of produceProgramFile is not looked at.
            text += piece;
            return true;
        },
        target, compact, figureComments);
    return text;
}

} // namespace drawing
