#pragma once

#include "drawing_listener.h"

#include "drawing/format/compact_layout.h"
#include "drawing/format/merged_lines.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace drawing {

class Editor;

// The lines of the program Save would write now, for the drawing's target and form: how many,
// each one's text, and which statements each one draws. In the plain form a statement is a
// line; in the compact form one line may draw many segments, and the layout follows every
// change at the cost of what changed (CompactLayout). It is the editor's first listener, so
// that everyone told after it asks it about the drawing as it now is.
class ProgramLines : public DrawingListener {
public:
    explicit ProgramLines(const Editor& editor) : editor_(editor) {}

    // "End" included.
    std::uint64_t count() const;
    // Line `index` without its CR LF, numbered as Save numbers it.
    std::string text(std::uint64_t index) const;
    // The statements line `index` draws, first…end-1; none for the header and "End".
    struct Statements {
        std::size_t first;
        std::size_t end;
    };
    std::optional<Statements> statementsOf(std::uint64_t index) const;
    std::uint64_t lineOf(std::size_t statement) const;
    // The first line that may differ once the statements from `statement` on changed: in the
    // compact form the run's line before them may lose or gain a move too, and the PSet that
    // starts that run may be new.
    std::uint64_t firstLineChangedFrom(std::size_t statement) const;
    // What the compact program's body takes in PC-BASIC's memory; none in the plain form.
    std::optional<std::uint64_t> compactBodyBytes() const;
    // How many lines of the plain form hold a comment after its statement.
    std::size_t mergedLines() const { return compact() ? 0 : merged_.count(); }

    void statementsAppended(std::size_t first, const PixelRect& touched) override;
    void statementsRemoved(std::size_t remaining, const PixelRect& touched) override;
    void statementsChanged(const StatementsChange& change) override;
    void drawingReplaced() override;
    void formChanged(bool compact) override;

private:
    bool compact() const;
    void follow(std::size_t unchanged);

    const Editor& editor_;
    CompactLayout layout_;
    // The plain form's lines that hold a comment after its statement.
    MergedLines merged_;
    // The form the layout was made for (none is kept for the plain form).
    bool laidOutCompact_ = false;
};

} // namespace drawing
