#pragma once

#include "pixel_image.h"

#include "drawing/record/shape.h"

#include <cstdint>
#include <vector>

namespace drawing {

// The pixels a fill reaches on a picture as it stands now: the area around its point walled by
// its border colour, as a fill from there would spread over pixels of any other colour; when its
// point lies on the border colour (a fill up to its own colour, which has painted the area that
// colour), the area of that colour around its point. Found by a fill of its own over a copy of
// the screen, a byte a pixel.
class FillReach {
public:
    FillReach() = default;
    FillReach(const Shape& fill, const PixelImage& image);

    bool reaches(Point p) const {
        return bounds_.contains(p) &&
               map_[std::size_t(p.y) * std::size_t(width_) + std::size_t(p.x)] == kReached;
    }
    // The rectangle of the pixels it reaches, and the one it read to find them: a change to
    // the picture outside `examined` leaves the reach as it is.
    const PixelRect& bounds() const { return bounds_; }
    const PixelRect& examined() const { return examined_; }

private:
    static constexpr std::uint8_t kOpen = 0;
    static constexpr std::uint8_t kWall = 1;
    static constexpr std::uint8_t kReached = 2;

    std::vector<std::uint8_t> map_;
    std::int32_t width_ = 0;
    PixelRect bounds_;
    PixelRect examined_;
};

} // namespace drawing
