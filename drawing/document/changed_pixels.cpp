/*
 * Sizes and clears the pixel and tile marks for a new rectangle, before pixels are marked in it.
 */
#include "changed_pixels.h"

namespace drawing {

void ChangedPixels::reset(const PixelRect& area) {
    area_ = area;
    width_ = area.right - area.left;
    const std::int32_t height = area.bottom - area.top;
    const std::int32_t tile = std::int32_t{1} << kTileLog2;
    // Rounded up: 5 pixels give (5 + 3) >> 2 = 2 columns.
    tileColumns_ = (width_ + tile - 1) >> kTileLog2;
    const std::int32_t tileRows = (height + tile - 1) >> kTileLog2;
    marks_.assign(std::size_t(width_) * std::size_t(height), 0);
    tiles_.assign(std::size_t(tileColumns_) * std::size_t(tileRows), 0);
    marked_.clear();
}

} // namespace drawing
