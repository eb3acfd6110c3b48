#pragma once

#include "drawing/raster/pixel_image.h"
#include "drawing/record/statement_record.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

namespace drawing {

// Where the record's statements lie on the image, so that the statements near a point or
// within a rectangle are found without looking at the others.
//
// A loose grid in levels: a statement is kept once, by its number (the sheet gives its slot in
// the record, which a delete elsewhere does not change), in the cell of the level whose cells
// are at least half its size, the cell its top-left corner falls in. The statements that may
// meet a rectangle are then in the cells of each level that the rectangle, widened up and left
// by twice that level's cell, covers. A statement that plots nothing on the image is in no
// cell; fills, whose reach depends on the picture, are kept apart.
//
// Each cell lists its statements in record order, so the newest are found first and a new
// statement goes at its end, each with its box in the cell's own coarse units (exact in the
// finest cells): most candidates of a cell are then turned away without reading the record,
// whose statements lie far apart in memory. A cell's entries lie in one block, read straight
// through, which grows by a quarter when full, so that a drawing of ten million statements in
// one place costs about seven bytes each. Each level is a table of its cells, found by their
// column and row without hashing.
class StatementIndex {
public:
    // Everything in `record`, indexed for `image`'s bounds.
    void rebuild(const StatementRecord& record, const PixelImage& image);
    // The statement now at `index`; every statement kept already has another place.
    void add(std::size_t index, const RecordedStatement& statement, const PixelImage& image);
    // Forgets the statement at `index`, as it was added.
    void remove(std::size_t index, const RecordedStatement& statement, const PixelImage& image);
    // The record's statements moved: `removed` places (rising) went, then `inserted` places
    // (rising, in the record after) came; statements that stayed are kept at their new places.
    // The removed ones must have been removed first, and the inserted ones are added after.
    void renumber(const std::vector<std::size_t>& removed,
                  const std::vector<std::size_t>& inserted);

    // Sets `near` to the numbers of every kept statement, fills aside, that may meet `area`,
    // rising.
    void collectNear(const PixelRect& area, std::vector<std::uint32_t>& near) const {
        collectNear(area, near, [](const PixelRect&) { return true; });
    }
    // The same, of those only whose box, as kept here (rounded out, never smaller than the
    // statement's), `keep` accepts: they are turned away before they are sorted, and without
    // reading the record.
    template <typename Keep>
    void collectNear(const PixelRect& area, std::vector<std::uint32_t>& near, Keep&& keep) const;
    // The newest statement for which `hits(index)` holds among those that may meet `area`,
    // fills included: the statements are asked newest first.
    template <typename Hits>
    std::optional<std::size_t> newestNear(const PixelRect& area, Hits&& hits) const;

private:
    // A statement's place in the record and its box, counted from its cell's top-left corner in
    // units of the cell's `unitShift`, widened to whole units: four bits each for its left, its
    // top, its width less one and its height less one. Six bytes in all, aligned to two.
    class Entry {
    public:
        Entry() = default;
        Entry(std::uint32_t id, std::uint16_t box)
            : low_(std::uint16_t(id)), high_(std::uint16_t(id >> 16)), box_(box) {}
        std::uint32_t id() const { return std::uint32_t{low_} | (std::uint32_t{high_} << 16); }
        void setId(std::uint32_t id) { *this = Entry(id, box_); }
        std::int32_t left() const { return box_ & 15; }
        std::int32_t top() const { return (box_ >> 4) & 15; }
        std::int32_t right() const { return left() + ((box_ >> 8) & 15) + 1; }
        std::int32_t bottom() const { return top() + (box_ >> 12) + 1; }

    private:
        std::uint16_t low_ = 0;
        std::uint16_t high_ = 0;
        std::uint16_t box_ = 0;
    };
    static_assert(sizeof(Entry) == 6, "ten million statements must stay small");
    static_assert(std::is_trivially_copyable_v<Entry>, "cells move their entries as bytes");
    // A cell's entries, rising by slot, in one block that grows by a quarter when full. It is
    // grown in place where it can be: a large block's pages are moved rather than copied, so
    // that ten million statements in one place never need their entries twice over. Its
    // memory goes once it is empty again; its table's row is 16 bytes.
    class Cell {
    public:
        Cell() = default;
        Cell(const Cell& other);
        Cell(Cell&& other) noexcept { swap(other); }
        Cell& operator=(Cell other) noexcept {
            swap(other);
            return *this;
        }
        ~Cell() { std::free(entries_); }
        void swap(Cell& other) noexcept {
            std::swap(entries_, other.entries_);
            std::swap(size_, other.size_);
            std::swap(capacity_, other.capacity_);
        }

        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Entry* begin() const { return entries_; }
        const Entry* end() const { return entries_ + size_; }
        Entry* begin() { return entries_; }
        Entry* end() { return entries_ + size_; }
        const Entry& operator[](std::size_t at) const { return entries_[at]; }
        const Entry& back() const { return entries_[size_ - 1]; }
        void insert(const Entry* at, Entry entry);
        void erase(const Entry* at);
        void pop_back() { erase(end() - 1); }

    private:
        Entry* entries_ = nullptr;
        std::uint32_t size_ = 0;
        std::uint32_t capacity_ = 0;
    };
    struct Level {
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        std::size_t kept = 0;
        std::vector<Cell> cells;
    };
    struct Place {
        int level = 0;
        std::size_t cell = 0;
        Entry entry{};
        bool fill = false;
        bool kept = false;
    };
    // A cell near an area, and that area counted from the cell's corner in the cell's units,
    // rounded out.
    struct Near {
        Near(const Cell& cell, int unitShift, Point corner, const PixelRect& area)
            : cell(&cell), unitShift(unitShift), corner(corner), left(area.left >> unitShift),
              top(area.top >> unitShift), right((area.right + (1 << unitShift) - 1) >> unitShift),
              bottom((area.bottom + (1 << unitShift) - 1) >> unitShift) {}
        bool meets(const Entry& e) const {
            return e.left() < right && e.right() > left && e.top() < bottom && e.bottom() > top;
        }
        // The entry's box on the image, as rounded out to its cell's units.
        PixelRect boxOf(const Entry& e) const {
            return {corner.x + (e.left() << unitShift), corner.y + (e.top() << unitShift),
                    corner.x + (e.right() << unitShift), corner.y + (e.bottom() << unitShift)};
        }

        const Cell* cell;
        int unitShift;
        Point corner;
        std::int32_t left;
        std::int32_t top;
        std::int32_t right;
        std::int32_t bottom;
    };

    // Cells of the finest level are this many pixels wide and high; each level doubles them.
    static constexpr std::int32_t kFinestCell = 4;
    // A statement goes to the level whose cells are at least this share of its size: cells
    // smaller than what they keep cover less of the image around a small rectangle.
    static constexpr std::int32_t kCellsPerStatement = 2;
    // A box starts in its cell and is at most two cells wide: in quarters of a cell, rounded
    // out, it starts before 4 and spans at most 9, as four bits keep them.
    static constexpr int kUnitsPerCellLog2 = 2;

    static int unitShiftOf(int level) {
        return std::max(0, level + std::countr_zero(unsigned(kFinestCell)) - kUnitsPerCellLog2);
    }
    Place placeOf(const RecordedStatement& statement, const PixelImage& image) const;
    void resize(const PixelImage& image);
    // The cells of each level that hold the statements that may meet `area`.
    template <typename Visit> void forEachCellNear(const PixelRect& area, Visit&& visit) const;

    PixelRect bounds_;
    // Cells twice as large in each; a level that keeps nothing, as most do in a drawing of
    // short segments, is not looked at.
    std::vector<Level> levels_;
    std::vector<std::uint32_t> fills_;
};

template <typename Visit>
void StatementIndex::forEachCellNear(const PixelRect& area, Visit&& visit) const {
    const PixelRect clipped = area.intersected(bounds_);
    if (clipped.isEmpty()) {
        return;
    }
    for (std::size_t level = 0; level < levels_.size(); ++level) {
        const Level& cells = levels_[level];
        if (cells.kept == 0) {
            continue;
        }
        const std::int32_t cell = kFinestCell << level;
        // A statement of this level starts less than its largest size before the area's left
        // or top.
        const std::int32_t reach = kCellsPerStatement * cell;
        const std::int32_t firstColumn = std::max(0, clipped.left - reach + 1) / cell;
        const std::int32_t firstRow = std::max(0, clipped.top - reach + 1) / cell;
        const std::int32_t lastColumn = (clipped.right - 1) / cell;
        const std::int32_t lastRow = (clipped.bottom - 1) / cell;
        for (std::int32_t row = firstRow; row <= lastRow; ++row) {
            for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
                const Cell& found =
                    cells.cells[std::size_t(row) * std::size_t(cells.columns) + std::size_t(column)];
                if (!found.empty()) {
                    const Point corner{column * cell, row * cell};
                    visit(Near{found,
                               unitShiftOf(int(level)),
                               corner,
                               {clipped.left - corner.x, clipped.top - corner.y,
                                clipped.right - corner.x, clipped.bottom - corner.y}});
                }
            }
        }
    }
}

template <typename Keep>
void StatementIndex::collectNear(const PixelRect& area, std::vector<std::uint32_t>& near,
                                 Keep&& keep) const {
    near.clear();
    forEachCellNear(area, [&](const Near& cell) {
        for (const Entry& entry : *cell.cell) {
            if (cell.meets(entry) && keep(cell.boxOf(entry))) {
                near.push_back(entry.id());
            }
        }
    });
    std::sort(near.begin(), near.end());
}

// The cells near the area and the fills, each read from its newest end, merged so that the
// statements are asked in falling order.
template <typename Hits>
std::optional<std::size_t> StatementIndex::newestNear(const PixelRect& area, Hits&& hits) const {
    std::vector<std::pair<Near, std::size_t>> cells;
    forEachCellNear(area, [&](const Near& near) { cells.emplace_back(near, near.cell->size()); });
    std::size_t fillsLeft = area.intersected(bounds_).isEmpty() ? 0 : fills_.size();
    while (true) {
        std::optional<std::size_t> newest;
        std::size_t* from = nullptr;
        for (auto& [near, left] : cells) {
            // Those whose box misses the area are passed over unasked.
            while (left > 0 && !near.meets((*near.cell)[left - 1])) {
                --left;
            }
            if (left > 0 && (!newest || (*near.cell)[left - 1].id() > *newest)) {
                newest = (*near.cell)[left - 1].id();
                from = &left;
            }
        }
        if (fillsLeft > 0 && (!newest || fills_[fillsLeft - 1] > *newest)) {
            newest = fills_[fillsLeft - 1];
            from = &fillsLeft;
        }
        if (!newest) {
            return std::nullopt;
        }
        --*from;
        if (hits(*newest)) {
            return newest;
        }
    }
}

} // namespace drawing
