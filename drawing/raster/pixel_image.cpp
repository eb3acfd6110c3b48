/*
 * Holds the canvas as one row-major array of colour numbers and paints segments and statements
 * into it, packs it into runs and exchanges rectangles of it. Painting goes through the
 * rasterizers, which clip to the image, so the plotting code indexes without a check; the methods
 * that take a point or an area leave that to the caller. The two bounds functions at the end tell
 * from a statement alone which pixels it may touch, and the header's paint() builds its result on
 * them. The image size outlives the pixels: after release(), unpackRuns() relies on it to allocate
 * them again.
 */
#include "pixel_image.h"

#include "segment_raster.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace drawing {

PixelImage::PixelImage(std::int32_t width, std::int32_t height)
    : PixelImage(width, height, width, height) {}

PixelImage::PixelImage(std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                       std::int32_t screenHeight)
    : screenWidth_(std::max(screenWidth, 0)), screenHeight_(std::max(screenHeight, 0)) {
    // Sets only the image's size; the screen's stays as given, and screen() cuts it to the image
    // on each call, so a later resize needs no update of it.
    resize(width, height);
}

// `at` must lie within bounds(): a negative coordinate would turn into a huge index.
ColourNumber PixelImage::pixel(Point at) const {
    // Widened before multiplying, since an image may hold 2^32 pixels, more than 32-bit arithmetic
    // can index.
    return pixels_[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(at.x)];
}

void PixelImage::paintSegment(const Segment& segment) {
    std::uint8_t* const pixels = pixels_.data();
    const auto stride = static_cast<std::size_t>(width_);
    rasterizeSegment(segment.from, segment.to, bounds(), [&](Point p) {
        pixels[static_cast<std::size_t>(p.y) * stride + static_cast<std::size_t>(p.x)] =
            segment.colour;
    });
}

PaintedArea PixelImage::paint(const Shape& shape, const StatementDetails& details) {
    return paint(shape, details, IgnoreChanges{});
}

void PixelImage::clear() {
    // Keeps the vector's size, so on a released image this does nothing.
    std::fill(pixels_.begin(), pixels_.end(), ColourNumber{0});
}

// An Open's checkpoints pack the whole image, often; the loop's speed moved by a tenth with
// where the linker happened to place it among code that changed elsewhere. Aligned, it no
// longer depends on that.
[[gnu::aligned(64)]] std::vector<std::uint8_t> PixelImage::packedRuns() const {
    std::vector<std::uint8_t> runs;
    for (std::size_t at = 0; at < pixels_.size();) {
        const ColourNumber colour = pixels_[at];
        std::size_t length = 1;
        // A run may go on past the end of a row, but stops at 255 so that its length fits a byte:
        // 600 pixels of colour 7 give (7, 255), (7, 255), (7, 90).
        while (length < 255 && at + length < pixels_.size() && pixels_[at + length] == colour) {
            ++length;
        }
        runs.push_back(colour);
        runs.push_back(static_cast<std::uint8_t>(length));
        at += length;
    }
    // Kept a long while: no room to grow.
    runs.shrink_to_fit();
    return runs;
}

void PixelImage::unpackRuns(const std::vector<std::uint8_t>& runs) {
    // Needed after release(), which leaves the vector empty but keeps width_ and height_.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    std::uint8_t* out = pixels_.data();
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2) {
        // The lengths must add up to width_ * height_, hence the demand for an image of the same
        // size.
        out = std::fill_n(out, runs[i + 1], runs[i]);
    }
}

std::vector<ColourNumber> PixelImage::pixelsIn(const PixelRect& area,
                                               std::vector<ColourNumber> room) const {
    const auto rowLength = static_cast<std::size_t>(area.right - area.left);
    // Taking over the caller's vector spares an allocation when its capacity is enough.
    std::vector<ColourNumber> pixels = std::move(room);
    pixels.resize(rowLength * static_cast<std::size_t>(area.bottom - area.top));
    ColourNumber* out = pixels.data();
    for (std::int32_t y = area.top; y < area.bottom; ++y, out += rowLength) {
        std::copy_n(pixels_.data() + std::size_t(y) * std::size_t(width_) + std::size_t(area.left),
                    rowLength, out);
    }
    return pixels;
}

// Its own inverse: a second call with the same area and vector restores both, which suits undo and
// redo alike. `pixels` must hold the area's width times its height.
void PixelImage::swapPixels(const PixelRect& area, std::vector<ColourNumber>& pixels) {
    const auto rowLength = static_cast<std::size_t>(area.right - area.left);
    ColourNumber* kept = pixels.data();
    for (std::int32_t y = area.top; y < area.bottom; ++y, kept += rowLength) {
        std::swap_ranges(kept, kept + rowLength,
                         pixels_.data() + std::size_t(y) * std::size_t(width_) +
                             std::size_t(area.left));
    }
}

void PixelImage::resize(std::int32_t width, std::int32_t height) {
    // Checked before any member changes, so a refused size leaves the image as it was.
    if (!fits(width, height)) {
        throw std::length_error("an image of more pixels than undo can index");
    }
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Sets every pixel to 0 even when the size stays the same.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

// The end points may come in any order. From (5, 2) to (1, 9) in a clip of 8 by 8, the box is [1,
// 6) x [2, 8).
PixelRect segmentBounds(const Segment& segment, const PixelRect& clip) {
    // 64 bits: one past an end point may lie past the 32-bit range.
    const auto last = [](std::int32_t a, std::int32_t b) {
        return std::int64_t{std::max(a, b)} + 1;
    };
    const PixelRect box{std::max(std::min(segment.from.x, segment.to.x), clip.left),
                        std::max(std::min(segment.from.y, segment.to.y), clip.top),
                        static_cast<std::int32_t>(
                            std::min<std::int64_t>(last(segment.from.x, segment.to.x), clip.right)),
                        static_cast<std::int32_t>(std::min<std::int64_t>(
                            last(segment.from.y, segment.to.y), clip.bottom))};
    // Every empty result becomes the same all-zero rectangle, so empty ones compare equal.
    return box.isEmpty() ? PixelRect{} : box;
}

PixelRect shapeBounds(const Shape& shape, const PixelRect& clip) {
    switch (shape.kind) {
    case ShapeKind::Circle:
    case ShapeKind::Ellipse: {
        if (shape.radius() < 0) {
            return {};
        }
        // The centre plus or minus the radius is taken in 64 bits and may leave the 32-bit range,
        // so it is clamped before it meets the clip.
        const auto clamp = [](std::int64_t v) {
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
        };
        const std::int64_t r = shape.radius();
        // An ellipse gets the full square of its radius, as its curve is not in the shape. Centre
        // 10 and radius 3 span [7, 14).
        const PixelRect box{std::max(clamp(shape.first.x - r), clip.left),
                            std::max(clamp(shape.first.y - r), clip.top),
                            std::min(clamp(shape.first.x + r + 1), clip.right),
                            std::min(clamp(shape.first.y + r + 1), clip.bottom)};
        return box.isEmpty() ? PixelRect{} : box;
    }
    case ShapeKind::Paint:
        // A fill may reach anywhere; what it painted is known only once it has run.
        return clip;
    case ShapeKind::Point:
        // A segment of no length gives a rectangle of one pixel, or an empty one outside the clip.
        return segmentBounds(Segment{shape.first, shape.first, shape.colour}, clip);
    case ShapeKind::Comment:
    case ShapeKind::Figure:
        return {};
    case ShapeKind::Line:
    case ShapeKind::Box:
    case ShapeKind::FilledBox:
        break;
    }
    return segmentBounds(Segment{shape.first, shape.second, shape.colour}, clip);
}

} // namespace drawing
