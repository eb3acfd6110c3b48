#pragma once

#include "design.h"

#include "drawing/raster/pixel_image.h"
#include "drawing/record/segment_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace drawing {

// Where a drawing belongs: its file (empty while untitled), the numbering it is saved with,
// and what it held when last saved or opened.
struct SheetFile {
    struct Saved {
        std::size_t segments;
        bool numbered;
    };

    std::string name;
    bool numbered = true;
    // Empty when no reachable state of the drawing is what its file holds.
    std::optional<Saved> saved;
};

// One drawing: its record, the image that shows it and its file. Every change keeps the
// record and the image in step, so the image always shows exactly what the record draws.
class Sheet {
public:
    // Where a drawing begins: the segments it came with, which no undo within it takes back,
    // and where the pen's anchor stood before anything was drawn on it.
    struct Opening {
        std::size_t segments = 0;
        Point anchor = kDesignStartAnchor;
    };

    Sheet(std::int32_t width, std::int32_t height, Point anchor, SheetFile file)
        : image_(width, height), file_(std::move(file)), opening_{0, anchor} {}
    // A drawing that comes whole, as from a file: the pen will stand at its last segment's end.
    Sheet(std::int32_t width, std::int32_t height, SegmentRecord record, SheetFile file);

    const SegmentRecord& record() const { return record_; }
    const PixelImage& image() const { return image_; }
    const Opening& opening() const { return opening_; }
    const SheetFile& file() const { return file_; }
    SheetFile& file() { return file_; }
    // Whether Save would now write something other than what the file holds. An untitled
    // drawing is modified once it has segments.
    bool modified() const;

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
    SheetFile file_;
    Opening opening_;
};

} // namespace drawing
