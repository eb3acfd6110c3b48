#pragma once

#include "drawing/record/geometry.h"

#include <cstdint>
#include <vector>

namespace drawing {

// The persistent canvas image: one colour number a pixel, row by row, black (0) when cleared.
class PixelImage {
public:
    PixelImage(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    const std::uint8_t* bits() const { return pixels_.data(); }
    ColourNumber pixel(Point at) const;

    void paintSegment(const Segment& segment);
    void clear();
    // Gives the image a new size, cleared.
    void resize(std::int32_t width, std::int32_t height);
    void swap(PixelImage& other) noexcept;

    friend bool operator==(const PixelImage&, const PixelImage&) = default;

private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> pixels_;
};

// The pixels of `clip` that a segment may touch: its end points' box, cut to the clip.
PixelRect segmentBounds(const Segment& segment, const PixelRect& clip);

} // namespace drawing
