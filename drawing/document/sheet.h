#pragma once

#include "drawing/raster/pixel_image.h"
#include "drawing/record/segment_record.h"

#include <cstddef>
#include <cstdint>

namespace drawing {

// One drawing: its record and the image that shows it. Every change keeps the two in step,
// so the image always shows exactly what the record's program draws.
class Sheet {
public:
    Sheet(std::int32_t width, std::int32_t height) : image_(width, height) {}

    const SegmentRecord& record() const { return record_; }
    const PixelImage& image() const { return image_; }

    // Records and paints one segment; returns the pixels it may have changed.
    PixelRect append(const RecordedSegment& segment);
    // Keeps the first `count` segments; returns the pixels that may have changed.
    PixelRect truncate(std::size_t count);
    // Makes the image at least this large, repainting the record into it if it grew.
    // Returns whether it did.
    bool grow(std::int32_t width, std::int32_t height);
    void swap(Sheet& other) noexcept;

private:
    void repaint();

    SegmentRecord record_;
    PixelImage image_;
};

} // namespace drawing
