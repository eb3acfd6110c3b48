/*
 * Turns each announcement of the editor into the matching update of the tally, then measures the
 * compact form again and calls the callback last, so that a view reading the limits from it finds
 * them complete. The editor must outlive the meter, whose destructor still calls it.
 */
#include "limits_meter.h"

namespace drawing {

LimitsMeter::LimitsMeter(Editor& editor, std::function<void()> changed)
    : editor_(editor), changed_(std::move(changed)) {
    // The starting figures are set without calling `changed`; an owner reads them from limits().
    limits_.setNumbered(editor.numbered());
    limits_.reset(editor.record());
    editor_.addListener(*this);
    measureForm();
}

LimitsMeter::~LimitsMeter() {
    editor_.removeListener(*this);
}

// Takes in everything from `first` to the record's end, so one announcement may cover several
// statements.
void LimitsMeter::statementsAppended(std::size_t first, const PixelRect&) {
    const StatementRecord& record = editor_.record();
    for (std::size_t i = first; i < record.size(); ++i) {
        limits_.append(record, record[i]);
    }
    tell();
}

void LimitsMeter::statementsRemoved(std::size_t, const PixelRect&) {
    limits_.truncate(editor_.record());
    tell();
}

void LimitsMeter::statementsChanged(const StatementsChange& change) {
    limits_.change(editor_.record(), change.removed, change.inserted);
    tell();
}

void LimitsMeter::drawingReplaced() {
    limits_.reset(editor_.record());
    tell();
}

void LimitsMeter::numberingChanged(bool numbered) {
    limits_.setNumbered(numbered);
    tell();
}

void LimitsMeter::formChanged(bool) {
    tell();
}

void LimitsMeter::tell() {
    measureForm();
    if (changed_) {
        changed_();
    }
}

// The compact form's figures come from the editor's lines, which follow each change first.
void LimitsMeter::measureForm() {
    const ProgramLines& lines = editor_.programLines();
    limits_.setMergedLines(lines.mergedLines());
    const auto bodyBytes = lines.compactBodyBytes();
    // Without a byte count for the compact body, the compact figures are cleared, so none from an
    // earlier state linger.
    limits_.setCompact(bodyBytes ? std::optional(ProgramLimits::CompactProgram{*bodyBytes,
                                                                                 lines.count()})
                                 : std::nullopt);
}

} // namespace drawing
