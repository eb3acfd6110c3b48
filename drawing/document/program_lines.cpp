#include "program_lines.h"

#include "editor.h"

#include "drawing/format/program_file.h"

namespace drawing {

bool ProgramLines::compact() const {
    return editor_.compact();
}

std::uint64_t ProgramLines::count() const {
    const StatementRecord& record = editor_.record();
    if (!compact()) {
        return programFileLineCount(record) - merged_.count();
    }
    return bodyLineOf(record) + layout_.lines() + 1 + record.afterEnd().size();
}

std::string ProgramLines::text(std::uint64_t index) const {
    if (!compact()) {
        return merged_.count() == 0
                   ? programFileLine(editor_.record(), index, editor_.numbered(), editor_.target())
                   : mergedProgramFileLine(editor_.record(), merged_, index, editor_.numbered(),
                                           editor_.target());
    }
    return compactProgramFileLine(editor_.record(), layout_, index, editor_.numbered(),
                                  editor_.target());
}

std::optional<ProgramLines::Statements> ProgramLines::statementsOf(std::uint64_t index) const {
    const std::uint64_t body = bodyLineOf(editor_.record());
    if (!compact()) {
        if (index < body || index - body >= merged_.lines(editor_.record().size())) {
            return std::nullopt;
        }
        const MergedLines::Span span = merged_.statementsOf(index - body);
        return Statements{span.first, span.end};
    }
    if (index < body || index - body >= layout_.lines()) {
        return std::nullopt;
    }
    const CompactLayout::Line line = layout_.line(index - body);
    return Statements{line.first, line.first + line.count};
}

std::uint64_t ProgramLines::lineOf(std::size_t statement) const {
    return bodyLineOf(editor_.record()) +
           (compact() ? layout_.lineOf(statement) : merged_.lineOf(statement));
}

std::uint64_t ProgramLines::firstLineChangedFrom(std::size_t statement) const {
    if (!compact()) {
        // A comment left without its statement, or given one, is on the line before.
        const bool besideComment = statement > 0 && editor_.record().trailingComments() > 0;
        return lineOf(besideComment ? statement - 1 : statement);
    }
    const std::uint64_t body = bodyLineOf(editor_.record());
    if (statement == 0) {
        return body;
    }
    // The run's line of the statement before may change, and when that statement starts the run
    // (a polyline's second click), its own line before it too: from a LINE to the run's PSet.
    const std::uint64_t line = lineOf(statement - 1);
    const bool afterRunStart =
        line > body && layout_.line(line - body - 1).kind == CompactLayout::LineKind::RunStart;
    return afterRunStart ? line - 1 : line;
}

std::optional<std::uint64_t> ProgramLines::compactBodyBytes() const {
    return compact() ? std::optional(layout_.pcBasicBytes()) : std::nullopt;
}

void ProgramLines::follow(std::size_t unchanged) {
    if (compact()) {
        layout_.follow(editor_.record(), unchanged);
    } else if (editor_.record().trailingComments() > 0 || merged_.count() > 0) {
        merged_.follow(editor_.record(), unchanged);
    }
}

void ProgramLines::statementsAppended(std::size_t first, const PixelRect&) {
    follow(first);
}

void ProgramLines::statementsRemoved(std::size_t remaining, const PixelRect&) {
    follow(remaining);
}

void ProgramLines::statementsChanged(const StatementsChange& change) {
    if (compact()) {
        layout_.followChange(editor_.record(), change.removed, change.inserted);
    } else {
        merged_.followChange(editor_.record(), change.removed, change.inserted);
    }
}

// The plain form needs no layout but for the comments on their statements' lines, which a
// drawing without them does not have: it costs nothing more.
void ProgramLines::drawingReplaced() {
    layout_.clear();
    merged_.clear();
    laidOutCompact_ = compact();
    follow(0);
}

// A drawing that replaced another in another form was laid out in its own already.
void ProgramLines::formChanged(bool compact) {
    if (compact != laidOutCompact_) {
        drawingReplaced();
    }
}

} // namespace drawing
