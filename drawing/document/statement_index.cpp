/*
 * Keeps the index in step with the record by working out each statement's place from its box
 * whenever it is needed. Adding and removing both go through that one computation, so they agree
 * only while the statement and the image bounds are unchanged between them. The levels must have
 * been laid out by a rebuild before either is called. Cells and the fill list share the same
 * search, insert and renumber code, which relies on both rising by number.
 */
#include "statement_index.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace drawing {

namespace {

// Cells hold entries, the fills bare places: both are kept rising by place.
std::uint32_t idOf(std::uint32_t id) { return id; }
// For a bare number the plain overload above wins over this template, so one search serves both
// kinds of list.
template <typename Entry> std::uint32_t idOf(const Entry& entry) { return entry.id(); }
void setIdOf(std::uint32_t& id, std::uint32_t to) { id = to; }
template <typename Entry> void setIdOf(Entry& entry, std::uint32_t to) { entry.setId(to); }
const auto placedBefore = [](const auto& item, std::size_t id) { return idOf(item) < id; };

// A full list grows by a quarter rather than doubling: ten million statements in a few cells
// then leave little room unused.
std::size_t roomAfterGrowing(std::size_t size) {
    // The constant lets an empty cell grow at all: room goes from 0 to 4, then 9, then 15.
    constexpr std::size_t kFirstRoom = 4;
    return size + size / 4 + kFirstRoom;
}

} // namespace

// The copy gets just the room its entries need, so its next insert reallocates. An empty source
// leaves the block null.
StatementIndex::Cell::Cell(const Cell& other) : size_(other.size_), capacity_(other.size_) {
    if (size_ > 0) {
        entries_ = static_cast<Entry*>(std::malloc(size_ * sizeof(Entry)));
        if (entries_ == nullptr) {
            throw std::bad_alloc();
        }
        std::memcpy(entries_, other.entries_, size_ * sizeof(Entry));
    }
}

void StatementIndex::Cell::insert(const Entry* at, Entry entry) {
    // Taken before the block may move: after realloc, `at` could point into freed memory.
    const std::size_t offset = std::size_t(at - entries_);
    if (size_ == capacity_) {
        const std::size_t room = roomAfterGrowing(size_);
        auto* grown = static_cast<Entry*>(std::realloc(entries_, room * sizeof(Entry)));
        if (grown == nullptr) {
            // A failed realloc leaves the old block alive and still owned here, so the cell is
            // unchanged when this throws.
            throw std::bad_alloc();
        }
        entries_ = grown;
        capacity_ = std::uint32_t(room);
    }
    if (offset < size_) {
        std::memmove(entries_ + offset + 1, entries_ + offset, (size_ - offset) * sizeof(Entry));
    }
    entries_[offset] = entry;
    ++size_;
}

void StatementIndex::Cell::erase(const Entry* at) {
    const std::size_t offset = std::size_t(at - entries_);
    // Removing the last entry moves nothing, which keeps pop_back cheap.
    if (offset + 1 < size_) {
        std::memmove(entries_ + offset, entries_ + offset + 1,
                     (size_ - offset - 1) * sizeof(Entry));
    }
    --size_;
    if (size_ == 0) {
        std::free(entries_);
        entries_ = nullptr;
        capacity_ = 0;
    }
}

void StatementIndex::resize(const PixelImage& image) {
    bounds_ = image.bounds();
    levels_.clear();
    const std::int32_t side = std::max(bounds_.right, bounds_.bottom);
    // Cells double until one covers the longer side: a 100 by 60 image gets cells of 4, 8, 16, 32,
    // 64 and 128 pixels, the last level being a single cell.
    for (std::int32_t cell = kFinestCell;; cell *= 2) {
        Level& level = levels_.emplace_back();
        // Rounded up, so a partly covered column still has cells: 100 pixels in cells of 8 make 13
        // columns.
        level.columns = (bounds_.right + cell - 1) / cell;
        level.rows = (bounds_.bottom + cell - 1) / cell;
        level.cells.resize(std::size_t(level.columns) * std::size_t(level.rows));
        if (cell >= side) {
            break;
        }
    }
    fills_.clear();
}

StatementIndex::Place StatementIndex::placeOf(const RecordedStatement& statement,
                                              const PixelImage& image) const {
    if (statement.kind == ShapeKind::Paint) {
        return {.fill = true, .kept = true};
    }
    const PixelRect box = image.reach(statement.shape());
    if (box.isEmpty()) {
        return {};
    }
    // The longer side picks the level: for 20 pixels, twice 4 and twice 8 fall short and twice 16
    // does not, so level 2 with cells of 16.
    const std::int32_t size = std::max(box.right - box.left, box.bottom - box.top);
    int level = 0;
    while (std::size_t(level) + 1 < levels_.size() &&
           (kCellsPerStatement * kFinestCell << level) < size) {
        ++level;
    }
    const std::int32_t cell = kFinestCell << level;
    const Point corner{box.left / cell * cell, box.top / cell * cell};
    const int shift = unitShiftOf(level);
    const std::int32_t unit = std::int32_t{1} << shift;
    // Rounded outwards: a box in coarse units holds the statement's. It spans at most two
    // cells, or, in the last level, whose cells cover the image, one.
    const std::int32_t left = (box.left - corner.x) >> shift;
    // With cells of 16 the unit is 4 pixels: a box from 37 to 57 across has its corner at 32 and
    // becomes units 1 to 7, that is pixels 36 to 60.
    const std::int32_t top = (box.top - corner.y) >> shift;
    const std::int32_t width = ((box.right - corner.x + unit - 1) >> shift) - left;
    const std::int32_t height = ((box.bottom - corner.y + unit - 1) >> shift) - top;
    // Cells are numbered row by row. The entry's number stays 0 here, since only add knows it.
    return {level,
            std::size_t(box.top / cell) * std::size_t(levels_[std::size_t(level)].columns) +
                std::size_t(box.left / cell),
            Entry(0, std::uint16_t(left | (top << 4) | ((width - 1) << 8) | ((height - 1) << 12))),
            false,
            true};
}

void StatementIndex::rebuild(const StatementRecord& record, const PixelImage& image) {
    resize(image);
    for (auto s = record.begin(); s != record.end(); ++s) {
        add(s.slot(), *s, image);
    }
}

void StatementIndex::add(std::size_t index, const RecordedStatement& statement,
                         const PixelImage& image) {
    const Place place = placeOf(statement, image);
    if (!place.kept) {
        return;
    }
    const auto id = static_cast<std::uint32_t>(index);
    const auto into = [](auto& list, auto item) {
        // A number above the last is appended without a search; otherwise the list is searched, so
        // 9 goes into 3, 8, 12 just before 12.
        list.insert(list.empty() || idOf(list.back()) < idOf(item)
                        ? list.end()
                        : std::lower_bound(list.begin(), list.end(), idOf(item), placedBefore),
                    item);
    };
    if (place.fill) {
        into(fills_, id);
    } else {
        Entry entry = place.entry;
        entry.setId(id);
        Level& level = levels_[std::size_t(place.level)];
        into(level.cells[place.cell], entry);
        // Queries skip a level whose count is 0, so this must match what its cells hold.
        ++level.kept;
    }
}

void StatementIndex::remove(std::size_t index, const RecordedStatement& statement,
                            const PixelImage& image) {
    // The place is derived again, not looked up: a statement altered since it was added could lead
    // to another cell and leave its old entry behind.
    const Place place = placeOf(statement, image);
    if (!place.kept) {
        return;
    }
    const auto id = static_cast<std::uint32_t>(index);
    const auto outOf = [id](auto& list) {
        if (!list.empty() && idOf(list.back()) == id) {
            list.pop_back();
            return true;
        }
        const auto at = std::lower_bound(list.begin(), list.end(), id, placedBefore);
        if (at == list.end() || idOf(*at) != id) {
            return false;
        }
        list.erase(at);
        return true;
    };
    if (place.fill) {
        outOf(fills_);
        return;
    }
    Level& level = levels_[std::size_t(place.level)];
    Cell& cell = level.cells[place.cell];
    // Counted down only if an entry really went; otherwise the count could reach 0 with entries
    // left, and queries would miss them.
    if (outOf(cell)) {
        --level.kept;
    }
}

void StatementIndex::renumber(const std::vector<std::size_t>& removed,
                              const std::vector<std::size_t>& inserted) {
    if (removed.empty() && inserted.empty()) {
        return;
    }
    // An inserted statement at place p (in the record after) stands before the statements that
    // were at p - j or later once the removed ones went, j being the inserted ones before it.
    std::vector<std::size_t> before(inserted.size());
    for (std::size_t j = 0; j < inserted.size(); ++j) {
        before[j] = inserted[j] - j;
    }
    // First the removed places below are taken off, then the inserted ones at or before are added.
    // With 2 and 5 removed and 1 and 4 inserted, `before` is 1 and 3, and the old 0, 1, 3, 4, 6
    // become 0, 2, 3, 5, 6.
    const auto renumbered = [&](std::uint32_t id) {
        const std::size_t kept =
            id - static_cast<std::size_t>(std::lower_bound(removed.begin(), removed.end(),
                                                           std::size_t{id}) -
                                          removed.begin());
        return static_cast<std::uint32_t>(
            kept + static_cast<std::size_t>(std::upper_bound(before.begin(), before.end(), kept) -
                                            before.begin()));
    };
    // Statements before every place keep theirs: only the cells' newer ends change.
    const std::size_t first = std::min(removed.empty() ? SIZE_MAX : removed.front(),
                                       inserted.empty() ? SIZE_MAX : inserted.front());
    const auto renumberList = [&](auto& list) {
        // Numbers that stay keep their relative order, so they are rewritten where they stand with
        // no sorting. The search ends before the first write, so it sees only old numbers.
        for (auto at = std::lower_bound(list.begin(), list.end(), first, placedBefore);
             at != list.end(); ++at) {
            setIdOf(*at, renumbered(idOf(*at)));
        }
    };
    for (Level& level : levels_) {
        for (Cell& cell : level.cells) {
            renumberList(cell);
        }
    }
    renumberList(fills_);
}

} // namespace drawing
