// Bringing a drawing back: a journal's edits replayed, a compacted history restored, a scratch
// editor adopted.

#include "editor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace drawing {

// Ends a replay: the painting put off during it is done now, and the pen is placed once for the
// finished drawing.
void Editor::finishReplay(const std::function<void(double)>& painted) {
    const Command command(*this);
    sheet_.paintDeferred(painted);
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

// Lists the sheets from the oldest to the newest. The pointers lead into the editor's own sheets,
// so they hold only until a drawing is replaced, undone or restored.
Editor::SheetsInOrder Editor::sheetsInOrder() const {
    SheetsInOrder order;
    for (const Sheet& sheet : replaced_.earlier()) {
        order.sheets.push_back(&sheet);
    }
    order.current = order.sheets.size();
    order.sheets.push_back(&sheet_);
    // The later sheets are kept with the next one to redo last, so they are read backwards.
    // Earlier A, B, present C and later E, D come out as A, B, C, D, E, with `current` at 2.
    for (auto next = replaced_.later().rbegin(); next != replaced_.later().rend(); ++next) {
        order.sheets.push_back(&*next);
    }
    return order;
}

// Takes sheets in the order that sheetsInOrder gives. `current` must be a place within the list,
// as that sheet is taken without a check.
void Editor::restoreSheets(std::vector<SheetContents> sheets, std::size_t current) {
    const Command command(*this);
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
    // Runs from the last sheet down to the one after `current`, so that the next to redo is kept
    // last. With five sheets and `current` at 2 it keeps 4, then 3.
    for (std::size_t i = sheets.size(); i-- > current + 1;) {
        replaced_.keepLater(sheet(i));
    }
    sheet_ = sheet(current);
    placePenAtLastSegment();
    announceReplaced(before, form);
}

void Editor::replayAppends(std::span<const RecordedStatement> statements) {
    const Command command(*this);
    if (statements.empty()) {
        return;
    }
    // Bypasses apply for speed of one bulk record, so each statement is logged here as the append
    // it stands for.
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
    announceAppended(first, sheet_.recordInBulk(statements), wasModified);
}

void Editor::replayMoves(std::span<const MoveStatements> moves) {
    const Command command(*this);
    if (moves.empty()) {
        return;
    }
    // The run is taken in one go only if it ends just as the single moves would. Otherwise each
    // goes through apply, which does its own logging.
    if (!movesRunExactly(moves)) {
        for (const MoveStatements& move : moves) {
            apply(move);
        }
        return;
    }
    // From here on the run does what apply would have done for each move: it ends the nudge run
    // and logs every move on its own.
    nudgeRunOpen_ = false;
    if (log_) {
        for (const MoveStatements& move : moves) {
            log_->record(move);
        }
    }
    announceChangeOf([&] { return sheet_.moveInRun(moves); });
}

// Each move is exact on the record as the ones before leave it when no coordinate leaves 32
// bits along the way: each axis is checked at its sums' two extremes, one pass in all.
bool Editor::movesRunExactly(std::span<const MoveStatements> moves) const {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    std::int64_t x = 0, y = 0, lowX = 0, lowY = 0, highX = 0, highY = 0;
    for (const MoveStatements& move : moves) {
        // All moves must concern the same places, or their offsets could not be summed. The lowest
        // 32-bit value is refused because its negative does not fit in 32 bits.
        if (!(move.places == moves.front().places) || move.offset.x == kLowest ||
            move.offset.y == kLowest) {
            return false;
        }
        x += move.offset.x;
        y += move.offset.y;
        // The extremes start from 0, the unmoved place. Offsets of 5, -8 and 2 give sums of 5, -3
        // and -1, so the low is -3 and the high 5.
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
        highX = std::max(highX, x);
        highY = std::max(highY, y);
    }
    // Checked in 64 bits before the extremes are narrowed to 32 below, where a larger sum would
    // lose its value.
    if (lowX <= kLowest || lowY <= kLowest || highX > kHighest || highY > kHighest ||
        !Sheet::fits(record().size(), moves.front())) {
        return false;
    }
    const Point low{std::int32_t(lowX), std::int32_t(lowY)};
    const Point high{std::int32_t(highX), std::int32_t(highY)};
    bool exact = true;
    moves.front().places.forEach([&](std::size_t place) {
        const Shape shape = record()[place].shape();
        exact = exact && movesBackExactly(shape, low) && movesBackExactly(shape, high);
    });
    return exact;
}

// Takes over the other editor's sheets, history and pen in place of its own. The other is left
// with a new sheet and no replaced drawings.
void Editor::adopt(Editor& other) {
    const Command command(*this);
    endGesture();
    const Pen before = pen_;
    const FormBefore form = formNow();
    // The canvas takes the larger width and the larger height of the two: 640 by 200 and 320 by
    // 400 give 640 by 400. The adopted sheet is then grown to match.
    canvas_.size = {std::max(canvas_.size.width, other.canvas_.size.width),
                    std::max(canvas_.size.height, other.canvas_.size.height)};
    sheet_ = std::exchange(other.sheet_, Sheet(other.canvas_, kDesignStartAnchor, {}));
    replaced_ = std::exchange(other.replaced_, {});
    sheet_.grow(canvas_.size.width, canvas_.size.height);
    // The other's pen is taken as it stands, a started line included, where restoreSheets leaves
    // the line ended.
    pen_.placeAnchor(other.pen_.rubberBand().anchor, other.pen_.lineStarted());
    announceReplaced(before, form);
}

} // namespace drawing
