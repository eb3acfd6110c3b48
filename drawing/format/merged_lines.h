#pragma once

#include "drawing/record/statement_record.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace drawing {

// Whether `comment` is written on the line of `next`, the entry after it ("LINE ... ' roof"):
// it is marked Trailing, and `next` is a statement that draws.
inline bool sharesLine(const RecordedStatement& comment, const RecordedStatement& next) {
    return comment.isComment() && comment.has(Trailing) && !next.isComment();
}
// The same for the entry at `index` and the one after it.
bool sharesNextLine(const StatementRecord& record, std::size_t index);

// Where the plain program's body joins a trailing comment and its statement on one line: it
// keeps the place of each such comment only, so that it costs nothing for a drawing without
// them and as many entries as there are otherwise; every other entry is a line of its own.
class MergedLines {
public:
    // Statements first…end-1 of one line.
    struct Span {
        std::size_t first;
        std::size_t end;
    };

    // Follows the record after a change that kept its first `unchanged` statements (0: a new
    // record): what follows them is looked at again.
    void follow(const StatementRecord& record, std::size_t unchanged);
    // Follows a change of statements anywhere (removed: places before, rising; inserted:
    // places after, rising), at the cost of the change and of the comments kept.
    void followChange(const StatementRecord& record, std::span<const std::size_t> removed,
                      std::span<const std::size_t> inserted);
    void clear() { comments_.clear(); }

    // How many lines hold two entries.
    std::size_t count() const { return comments_.size(); }
    // The body's lines of a record of `statements` entries.
    std::uint64_t lines(std::size_t statements) const { return statements - comments_.size(); }
    // The body line (from 0) of the entry at `statement`.
    std::uint64_t lineOf(std::size_t statement) const;
    // The entries of body line `line` (below lines()).
    Span statementsOf(std::uint64_t line) const;

private:
    // Rising places of the comments that share their statement's line.
    std::vector<std::size_t> comments_;
};

} // namespace drawing
