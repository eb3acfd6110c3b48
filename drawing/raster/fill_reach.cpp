/*
 * Turns the screen into a map of walls and open pixels, then lets fillArea spread over that map,
 * leaving the image untouched.
 */
#include "fill_reach.h"

#include "paint_fill.h"

namespace drawing {

FillReach::FillReach(const Shape& fill, const PixelImage& image) {
    const PixelRect screen = image.screen();
    const Point start = fill.first;
    if (!screen.contains(start)) {
        return;
    }
    width_ = screen.right;
    map_.assign(std::size_t(screen.right) * std::size_t(screen.bottom), kOpen);
    const ColourNumber startColour = image.pixel(start);
    // On a border pixel the roles swap: with border 4 and a start of colour 4, pixels of 4 are
    // open and all others walls, so the start is never a wall.
    const bool onBorder = startColour == fill.border;
    for (std::int32_t y = 0; y < screen.bottom; ++y) {
        const std::uint8_t* row = image.bits() + std::size_t(y) * std::size_t(image.width());
        std::uint8_t* out = map_.data() + std::size_t(y) * std::size_t(width_);
        for (std::int32_t x = 0; x < screen.right; ++x) {
            const bool wall = onBorder ? row[x] != startColour : row[x] == fill.border;
            out[x] = wall ? kWall : kOpen;
        }
    }
    // No map pixel holds kReached yet, so fill colour already in the picture cannot stop the
    // spread.
    const FillOutcome outcome = fillArea(PixelGrid{map_.data(), screen.right, screen.bottom},
                                         start, kReached, kWall, IgnoreChanges{});
    bounds_ = outcome.painted;
    examined_ = outcome.examined;
}

} // namespace drawing
