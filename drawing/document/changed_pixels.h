#pragma once

#include "drawing/record/geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drawing {

// The pixels a change may have changed, within a rectangle: each one marked, and the tiles
// that hold any, so that a statement whose box misses them all is passed over undrawn. Kept
// from one change to the next, it allocates nothing once it has held a rectangle as large.
class ChangedPixels {
public:
    // None marked, within `area`.
    void reset(const PixelRect& area);
    // `p` lies within the area.
    void mark(Point p) {
        const std::size_t at = indexOf(p);
        if (marks_[at] == 0) {
            marks_[at] = 1;
            marked_.push_back(p);
            tiles_[tileOf(p)] = 1;
        }
    }
    bool marked(Point p) const { return marks_[indexOf(p)] != 0; }
    // Whether any marked pixel may lie in `box`: any of the tiles it reaches holds one. Asked
    // of every statement near a change, so kept where it is inlined.
    bool anyWithin(const PixelRect& box) const {
        const PixelRect within = box.intersected(area_);
        if (within.isEmpty()) {
            return false;
        }
        const std::int32_t firstColumn = (within.left - area_.left) >> kTileLog2;
        const std::int32_t lastColumn = (within.right - 1 - area_.left) >> kTileLog2;
        const std::int32_t firstRow = (within.top - area_.top) >> kTileLog2;
        const std::int32_t lastRow = (within.bottom - 1 - area_.top) >> kTileLog2;
        for (std::int32_t row = firstRow; row <= lastRow; ++row) {
            const std::uint8_t* tiles = tiles_.data() + std::size_t(row) * std::size_t(tileColumns_);
            for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
                if (tiles[column] != 0) {
                    return true;
                }
            }
        }
        return false;
    }
    const PixelRect& area() const { return area_; }
    // Each marked pixel once.
    const std::vector<Point>& marked() const { return marked_; }

private:
    // Tiles of 4 × 4 pixels: about the size of a short segment's box.
    static constexpr int kTileLog2 = 2;

    std::size_t indexOf(Point p) const {
        return std::size_t(p.y - area_.top) * std::size_t(width_) + std::size_t(p.x - area_.left);
    }
    std::size_t tileOf(Point p) const {
        return std::size_t((p.y - area_.top) >> kTileLog2) * std::size_t(tileColumns_) +
               std::size_t((p.x - area_.left) >> kTileLog2);
    }

    PixelRect area_;
    std::int32_t width_ = 0;
    std::int32_t tileColumns_ = 0;
    std::vector<std::uint8_t> marks_;
    std::vector<std::uint8_t> tiles_;
    std::vector<Point> marked_;
};

} // namespace drawing
