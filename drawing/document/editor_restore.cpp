// Bringing a drawing back: a journal's edits replayed, a compacted history restored, a scratch
// editor adopted.

#include "editor.h"

#include <algorithm>
#include <utility>

namespace drawing {

void Editor::finishReplay() {
    replaying_ = false;
    const Pen before = pen_;
    placePenAtLastSegment();
    announcePenIfMoved(before);
}

// Where a restored drawing leaves the pen: at its last segment's end, the polyline ended.
void Editor::placePenAtLastSegment() {
    const StatementRecord& record = sheet_.record();
    pen_.placeAnchor(record.cursorAfter(record.size(), sheet_.opening().anchor,
                                        targetScreen(sheet_.file().target)),
                     false);
}

Editor::SheetsInOrder Editor::sheetsInOrder() const {
    SheetsInOrder order;
    for (const Sheet& sheet : replaced_.earlier()) {
        order.sheets.push_back(&sheet);
    }
    order.current = order.sheets.size();
    order.sheets.push_back(&sheet_);
    for (auto next = replaced_.later().rbegin(); next != replaced_.later().rend(); ++next) {
        order.sheets.push_back(&*next);
    }
    return order;
}

void Editor::restoreSheets(std::vector<SheetContents> sheets, std::size_t current) {
    endGesture();
    const Pen before = pen_;
    const FormBefore form = formNow();
    const auto sheet = [&](std::size_t i) {
        return Sheet(canvas_, std::move(sheets[i]));
    };
    replaced_.clear();
    for (std::size_t i = 0; i < current; ++i) {
        replaced_.keepEarlier(sheet(i));
    }
    for (std::size_t i = sheets.size(); i-- > current + 1;) {
        replaced_.keepLater(sheet(i));
    }
    sheet_ = sheet(current);
    placePenAtLastSegment();
    announceReplaced(before, form);
}

void Editor::replayAppends(std::span<const RecordedStatement> statements) {
    if (statements.empty()) {
        return;
    }
    if (log_) {
        for (const RecordedStatement& statement : statements) {
            log_->record(AppendStatement{statement});
        }
    }
    if (std::any_of(statements.begin(), statements.end(),
                    [](const RecordedStatement& s) { return s.has(StepStart); })) {
        replaced_.discardRedo();
    }
    const std::size_t first = sheet_.record().size();
    const bool wasModified = sheet_.modified();
    announceAppended(first, sheet_.appendInBulk(statements), wasModified);
}

void Editor::adopt(Editor& other) {
    endGesture();
    const Pen before = pen_;
    const FormBefore form = formNow();
    canvas_.size = {std::max(canvas_.size.width, other.canvas_.size.width),
                    std::max(canvas_.size.height, other.canvas_.size.height)};
    sheet_ = std::exchange(other.sheet_, Sheet(other.canvas_, kDesignStartAnchor, {}));
    replaced_ = std::exchange(other.replaced_, {});
    sheet_.grow(canvas_.size.width, canvas_.size.height);
    pen_.placeAnchor(other.pen_.rubberBand().anchor, other.pen_.lineStarted());
    announceReplaced(before, form);
}

} // namespace drawing
