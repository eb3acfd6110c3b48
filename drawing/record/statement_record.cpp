/*
 * Finds, takes out and puts in statements by their index, while the slots they lie in may have
 * gaps. A statement taken from the middle leaves its slot empty, so later ones need not move;
 * live_ then tells which slots are filled, and empty_ how many are not. Most of the work is in
 * change, which empties slots, drops those at the end, then fills gaps through fillSlotAt or
 * rebuilds the slots in insertByMerging. Each path must keep slots_, live_, empty_ and the counts
 * in step.
 */
#include "statement_record.h"

#include <span>

namespace drawing {

// Walks back over the statements that move nothing just before, as many as stand there.
template <typename Moves, typename Where>
Point StatementRecord::pointAfter(std::size_t count, Point start, Moves moves, Where where) const {
    // The newest statement that moves the point decides, so the walk stops at it; with none, or
    // with a count of 0, the start holds.
    for (std::size_t i = count; i > 0; --i) {
        const RecordedStatement& statement = (*this)[i - 1];
        if (moves(statement)) {
            return (statement.*where)();
        }
    }
    return start;
}

Point StatementRecord::cursorAfter(std::size_t count, Point start, PixelSize screen) const {
    return pointAfter(
        count, start, [screen](const RecordedStatement& s) { return s.movesCursorOn(screen); },
        &RecordedStatement::endPoint);
}

Point StatementRecord::anchorAfter(std::size_t count, Point start) const {
    return pointAfter(
        count, start, [](const RecordedStatement& s) { return !s.isComment(); },
        &RecordedStatement::anchorAfter);
}

// Works from any statement of the figure: with lines at 4 and 5 and members at 6 to 8, index 7
// goes back over members to 5, over lines to 4, then forward, giving first 4, 2 lines, end 9.
std::optional<FigureSpan> StatementRecord::figureAt(std::size_t index) const {
    // A figure's line is no member even if it has the mark, so the lines of a figure that follows
    // end this one's span.
    const auto member = [this](std::size_t i) {
        const RecordedStatement& s = (*this)[i];
        return !s.isFigureLine() && s.has(InFigure);
    };
    if (!(*this)[index].isFigureLine() && !member(index)) {
        return std::nullopt;
    }
    std::size_t first = index;
    while (first > 0 && member(first)) {
        --first;
    }
    while (first > 0 && (*this)[first - 1].isFigureLine()) {
        --first;
    }
    // Marked statements may stand with no figure's line before them; they make no span.
    if (!(*this)[first].isFigureLine()) {
        return std::nullopt;
    }
    std::size_t end = first;
    while (end < size() && (*this)[end].isFigureLine()) {
        ++end;
    }
    const std::size_t lines = end - first;
    while (end < size() && member(end)) {
        ++end;
    }
    return FigureSpan{first, lines, end};
}

void StatementRecord::retag(std::size_t index, ShapeKind kind, std::uint8_t marks) {
    RecordedStatement& s = slots_[slotOf(index)];
    // Taken off the counts while it still has its old kind and marks, then counted again with the
    // new ones.
    count(s, -1);
    s.kind = kind;
    s.marks = marks;
    count(s, 1);
}

// Empty slots after the statements kept go too.
void StatementRecord::truncate(std::size_t count) {
    if (count >= size()) {
        return;
    }
    const std::size_t cut = count == 0 ? 0 : slotOf(count - 1) + 1;
    // Slots cut less statements cut. With 10 slots, 8 statements and the fifth in slot 5, keeping
    // 5 cuts 4 slots but 3 statements, so 1 empty slot goes.
    const std::size_t emptyCut = (slots_.size() - cut) - (size() - count);
    // Has to read the statements before their slots are cut.
    for (auto s = from(count); s != end(); ++s) {
        this->count(*s, -1);
    }
    slots_.truncate(cut);
    empty_ -= emptyCut;
    live_.truncate(cut);
}

void StatementRecord::emptySlot(std::size_t slot) {
    // While there are no gaps the map may not be kept; it is made here with all slots live, before
    // the first is marked empty.
    if (live_.size() != slots_.size()) {
        live_.reset(slots_.size());
    }
    live_.setLive(slot, false);
    ++empty_;
}

// With statements in slots 0, 1 and 3, index 2 takes the empty slot 2 and nothing moves; index 1
// finds no gap, so a slot comes in at 1 and later ones move up.
std::size_t StatementRecord::fillSlotAt(std::size_t index, const RecordedStatement& statement,
                                        SlotsChanged& changed) {
    // The slot right after the statement before it, and the one the statement now at `index`
    // (or the end) has: any slot between them is empty.
    const std::size_t after = index == 0 ? 0 : slotOf(index - 1) + 1;
    const std::size_t next = index == size() ? slots_.size() : slotOf(index);
    if (after < next) {
        slots_[after] = statement;
        live_.setLive(after, true);
        --empty_;
        return after;
    }
    slots_.insert(next, statement);
    if (live_.size() > 0) {
        live_.insert(next, true);
    }
    // A slot added at the end moves no other, so it is not listed.
    if (next + 1 < slots_.size()) {
        changed.added.push_back(next);
    }
    return next;
}

StatementRecord::SlotsChanged StatementRecord::change(std::vector<PlacedStatement>& removed,
                                                      const std::vector<PlacedStatement>& inserted) {
    SlotsChanged changed;
    change(removed, inserted, changed);
    return changed;
}

// Indexes in `removed` count in the record as it is, those in `inserted` as it will be, in rising
// order. The statements taken out are written back into `removed`, so the caller can put them in
// again.
void StatementRecord::change(std::vector<PlacedStatement>& removed,
                             const std::vector<PlacedStatement>& inserted, SlotsChanged& changed) {
    changed.emptied.clear();
    changed.filled.clear();
    changed.added.clear();
    // The same places out and in are overwritten where they are, with no slot emptied or moved.
    // Two empty lists also go this way and change nothing.
    const bool inPlace =
        removed.size() == inserted.size() &&
        std::equal(removed.begin(), removed.end(), inserted.begin(),
                   [](const PlacedStatement& a, const PlacedStatement& b) {
                       return a.index == b.index;
                   });
    // All slots are looked up before any is emptied, since each one emptied would shift the
    // indexes after it.
    for (const PlacedStatement& p : removed) {
        changed.emptied.push_back(slotOf(p.index));
    }
    if (inPlace) {
        for (std::size_t i = 0; i < removed.size(); ++i) {
            RecordedStatement& entry = slots_[changed.emptied[i]];
            removed[i].statement = entry;
            count(entry, -1);
            entry = inserted[i].statement;
            count(entry, 1);
        }
        changed.filled = changed.emptied;
        return;
    }
    for (std::size_t i = 0; i < removed.size(); ++i) {
        removed[i].statement = slots_[changed.emptied[i]];
        count(removed[i].statement, -1);
        emptySlot(changed.emptied[i]);
    }
    // Empty slots at the end go: taking the newest statements out leaves none behind.
    std::size_t kept = slots_.size();
    // empty_ is asked before live_, which need not be kept when there are no gaps. Slots listed in
    // `emptied` may lie past the end after this.
    while (kept > 0 && empty_ > 0 && !live_.live(kept - 1)) {
        --kept;
        --empty_;
    }
    slots_.truncate(kept);
    live_.truncate(kept);
    for (std::size_t k = 0; k < inserted.size(); ++k) {
        const std::size_t index = inserted[k].index;
        // True when no empty slot lies before the statement now at the index, so that a new slot
        // would have to push the later ones up.
        const bool between =
            index < size() && (index == 0 ? 0 : slotOf(index - 1) + 1) >= slotOf(index);
        if (between && inserted.size() - k > 1) {
            // Each one put in between others would move every later slot: the rest go in by
            // one pass over the slots instead, whatever their number.
            insertByMerging(std::span(inserted).subspan(k), changed);
            break;
        }
        changed.filled.push_back(fillSlotAt(index, inserted[k].statement, changed));
        count(inserted[k].statement, 1);
    }
}

void StatementRecord::insertByMerging(std::span<const PlacedStatement> inserted,
                                      SlotsChanged& changed) {
    ChunkedArray<RecordedStatement> merged;
    LiveSlots live;
    bool anyEmpty = false;
    std::size_t slot = 0;
    std::size_t liveSeen = 0;
    const auto keep = [&](const RecordedStatement& statement, bool isLive) {
        merged.push_back(statement);
        live.append(isLive);
        anyEmpty = anyEmpty || !isLive;
    };
    // empty_ falls as gaps are filled below; once it is 0, the slots still to come are all live.
    const auto isLive = [&](std::size_t s) { return empty_ == 0 || live_.live(s); };
    // Into A B C, X at 1 and Y at 3 go so: A is kept, X put in, then 3 - 1 = 2 old statements must
    // come first, so B is kept, Y put in, and C follows.
    for (std::size_t k = 0; k < inserted.size(); ++k) {
        // The statements of the record before this one, which those put in before it do not
        // count: they all come first, then the first empty slot after them takes it, if any.
        const std::size_t before = inserted[k].index - k;
        for (; liveSeen < before; ++slot) {
            liveSeen += isLive(slot) ? 1 : 0;
            keep(slots_[slot], isLive(slot));
        }
        const RecordedStatement& statement = inserted[k].statement;
        // The empty slot is passed over without being kept, as the new statement stands in its
        // place; otherwise a slot is added and later ones move up.
        if (slot < slots_.size() && !isLive(slot)) {
            ++slot;
            --empty_;
        } else if (slot < slots_.size()) {
            changed.added.push_back(merged.size());
        }
        // Slots are numbered as in the merged array, which replaces the old one below.
        changed.filled.push_back(merged.size());
        keep(statement, true);
        count(statement, 1);
    }
    for (; slot < slots_.size(); ++slot) {
        keep(slots_[slot], isLive(slot));
    }
    slots_.swap(merged);
    if (anyEmpty) {
        live_ = std::move(live);
    } else {
        live_.clear();
    }
}

// Slot numbers change when there are gaps, after which index and slot are the same. The counts
// need no change, as the statements stay the same.
void StatementRecord::pack() {
    if (empty_ == 0) {
        return;
    }
    ChunkedArray<RecordedStatement> packed;
    for (const RecordedStatement& s : *this) {
        packed.push_back(s);
    }
    slots_.swap(packed);
    empty_ = 0;
    live_.clear();
}

} // namespace drawing
