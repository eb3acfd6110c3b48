#pragma once

#include "canvas.h"
#include "geometry.h"

#include <cstdint>
#include <vector>

namespace drawing {

// The persistent canvas image: one colour number a pixel, row by row, black (0) when cleared.
class PixelImage : public Canvas {
public:
    PixelImage(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    const std::uint8_t* bits() const { return pixels_.data(); }
    ColourNumber pixel(Point at) const;

    void paintSegment(const Segment& segment) override;
    void clear() override;

    // Gives the image a new size, cleared.
    void resize(std::int32_t width, std::int32_t height);

private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace drawing
