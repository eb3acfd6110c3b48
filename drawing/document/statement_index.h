#pragma once

#include "drawing/raster/pixel_image.h"
#include "drawing/record/statement_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace drawing {

// Where the record's statements lie on the image, so that the statements near a point or
// within a rectangle are found without looking at the others.
//
// A loose grid in levels: a statement is kept once, by its place in the record, in the cell of
// the level whose cells are at least its size, the cell its top-left corner falls in. The
// statements that may meet a rectangle are then in the cells of each level that the rectangle,
// widened up and left by that level's cell, covers. A statement that plots nothing on the image
// is in no cell; fills, whose reach depends on the picture, are kept apart.
//
// Each cell lists its statements in record order, so the newest are found first and a new
// statement goes at its end. A cell is a deque: it grows without copying what it holds, so a
// drawing of ten million statements in one place costs four bytes each.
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

    // Calls `visit(index)` for every kept statement, fills aside, that may meet `area`, in no
    // particular order.
    template <typename Visit> void forEachNear(const PixelRect& area, Visit&& visit) const;
    // The newest statement for which `hits(index)` holds among those that may meet `area`,
    // fills included: the statements are asked newest first.
    template <typename Hits>
    std::optional<std::size_t> newestNear(const PixelRect& area, Hits&& hits) const;

private:
    using Cell = std::deque<std::uint32_t>;
    struct Place {
        std::uint64_t key;
        bool fill;
        bool kept;
    };

    // Cells of the finest level are this many pixels wide and high; each level doubles them.
    static constexpr std::int32_t kFinestCell = 16;

    Place placeOf(const RecordedStatement& statement, const PixelImage& image) const;
    void resize(const PixelImage& image);
    static std::uint64_t keyOf(int level, std::int32_t column, std::int32_t row) {
        return (std::uint64_t(level) << 56) | (std::uint64_t(std::uint32_t(column)) << 28) |
               std::uint64_t(std::uint32_t(row));
    }
    // The cells of each level that hold the statements that may meet `area`.
    template <typename Visit> void forEachCellNear(const PixelRect& area, Visit&& visit) const;

    PixelRect bounds_;
    int levels_ = 0;
    std::unordered_map<std::uint64_t, Cell> cells_;
    std::vector<std::uint32_t> fills_;
};

template <typename Visit>
void StatementIndex::forEachCellNear(const PixelRect& area, Visit&& visit) const {
    const PixelRect clipped = area.intersected(bounds_);
    if (clipped.isEmpty() || cells_.empty()) {
        return;
    }
    for (int level = 0; level < levels_; ++level) {
        const std::int32_t cell = kFinestCell << level;
        // A statement of this level starts less than a cell before the area's left or top.
        const std::int32_t firstColumn = std::max(0, clipped.left - cell + 1) / cell;
        const std::int32_t firstRow = std::max(0, clipped.top - cell + 1) / cell;
        const std::int32_t lastColumn = (clipped.right - 1) / cell;
        const std::int32_t lastRow = (clipped.bottom - 1) / cell;
        for (std::int32_t row = firstRow; row <= lastRow; ++row) {
            for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
                const auto found = cells_.find(keyOf(level, column, row));
                if (found != cells_.end()) {
                    visit(found->second);
                }
            }
        }
    }
}

template <typename Visit>
void StatementIndex::forEachNear(const PixelRect& area, Visit&& visit) const {
    forEachCellNear(area, [&](const Cell& cell) {
        for (const std::uint32_t index : cell) {
            visit(std::size_t{index});
        }
    });
}

// The cells near the area and the fills, each read from its newest end, merged so that the
// statements are asked in falling order.
template <typename Hits>
std::optional<std::size_t> StatementIndex::newestNear(const PixelRect& area, Hits&& hits) const {
    std::vector<std::pair<const Cell*, std::size_t>> cells;
    forEachCellNear(area, [&](const Cell& cell) { cells.emplace_back(&cell, cell.size()); });
    std::size_t fillsLeft = area.intersected(bounds_).isEmpty() ? 0 : fills_.size();
    while (true) {
        std::optional<std::size_t> newest;
        std::size_t* from = nullptr;
        for (auto& [cell, left] : cells) {
            if (left > 0 && (!newest || (*cell)[left - 1] > *newest)) {
                newest = (*cell)[left - 1];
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
