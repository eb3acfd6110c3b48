#pragma once

#include "paint_fill.h"
#include "segment_raster.h"
#include "shape_raster.h"
#include "drawing/record/shape.h"

#include "drawing/record/geometry.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace drawing {

// Where a statement painted: a rectangle holding every pixel it may have changed, and the
// pixels it read (a fill's; the other kinds read nothing), outside which no change to the image
// can alter what it paints. `cost` bounds the pixels it went over, which is what painting it
// again costs.
struct PaintedArea {
    PixelRect painted;
    PixelRect examined;
    std::uint64_t cost = 0;
};

// The pixels of `clip` that a statement may touch.
PixelRect shapeBounds(const Shape& shape, const PixelRect& clip);

// What painting a statement other than a fill costs at most, from the part of its bounds
// that lies on the image: a segment goes over its longer side, a filled box over its area,
// the others over their outline.
inline std::uint64_t outlineCost(ShapeKind kind, const PixelRect& painted) {
    if (painted.isEmpty()) {
        return 1;
    }
    const auto width = static_cast<std::uint64_t>(painted.right - painted.left);
    const auto height = static_cast<std::uint64_t>(painted.bottom - painted.top);
    switch (kind) {
    case ShapeKind::Line:
        return std::max(width, height);
    case ShapeKind::FilledBox:
        return width * height;
    default:
        return 2 * (width + height);
    }
}

// The persistent canvas image: one colour number a pixel, row by row, black (0) when cleared.
// BASIC's screen covers its top-left part (or all of it): every statement is drawn wherever
// the image reaches, as the canvas shows it, but a fill spreads within the screen only, as
// BASIC's does.
class PixelImage {
public:
    // The most pixels an image holds: undo keeps a pixel's index in 32 bits.
    static constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 32;

    static bool fits(std::int32_t width, std::int32_t height) {
        return std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0)) <=
               kMostPixels;
    }

    // Throws std::length_error past kMostPixels: callers ask fits() first. Without a screen's
    // size, the screen is the whole image.
    PixelImage(std::int32_t width, std::int32_t height);
    PixelImage(std::int32_t width, std::int32_t height, std::int32_t screenWidth,
               std::int32_t screenHeight);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    // The part of the image that BASIC's screen covers.
    PixelRect screen() const {
        return {0, 0, std::min(screenWidth_, width_), std::min(screenHeight_, height_)};
    }
    const std::uint8_t* bits() const { return pixels_.data(); }
    ColourNumber pixel(Point at) const;

    void paintSegment(const Segment& segment);
    // Paints a segment and tells `changed(index, oldColour)` of every pixel whose colour it
    // changed, so that the change can be taken back.
    template <typename Changed> void paintSegment(const Segment& segment, Changed&& changed);
    // Paints a fill and tells `changed(index, oldColour)` of every pixel whose colour it
    // changed, once a pixel.
    template <typename Changed>
    FillOutcome paintFill(Point start, ColourNumber fill, ColourNumber border, Changed&& changed);
    // Paints any statement, the one entry point for all kinds; an ellipse's curve is among
    // `details`, its record's.
    template <typename Changed>
    PaintedArea paint(const Shape& shape, const StatementDetails& details, Changed&& changed);
    PaintedArea paint(const Shape& shape, const StatementDetails& details);
    // A statement that keeps no curve.
    template <typename Changed>
        requires(!std::same_as<std::remove_cvref_t<Changed>, StatementDetails>)
    PaintedArea paint(const Shape& shape, Changed&& changed) {
        return paint(shape, StatementDetails{}, changed);
    }
    PaintedArea paint(const Shape& shape) { return paint(shape, StatementDetails{}); }
    PixelSize screenSize() const { return {screenWidth_, screenHeight_}; }
    // The pixels a statement may change on this image: a fill's reach the screen.
    PixelRect reach(const Shape& shape) const {
        return shapeBounds(shape, shape.kind == ShapeKind::Paint ? screen() : bounds());
    }
    void setPixel(std::size_t index, ColourNumber colour) { pixels_[index] = colour; }
    const std::vector<ColourNumber>& pixels() const { return pixels_; }
    // Takes another image's pixels of the same size.
    void assign(const std::vector<ColourNumber>& pixels) { pixels_ = pixels; }
    void clear();
    // The pixels as runs of one colour, for an image put away a while: (colour, length up to
    // 255) pairs, row after row. Line drawings pack to a small part of their size.
    std::vector<std::uint8_t> packedRuns() const;
    // Gives the pixels back from packedRuns() of an image of the same size.
    void unpackRuns(const std::vector<std::uint8_t>& runs);
    // Frees the pixels while the image is put away packed; unpackRuns brings them back.
    void release() { std::vector<std::uint8_t>().swap(pixels_); }
    // The pixels of `area`, which lies on the image, row after row.
    std::vector<ColourNumber> pixelsIn(const PixelRect& area) const { return pixelsIn(area, {}); }
    // The same in `room`, whose memory is used again.
    std::vector<ColourNumber> pixelsIn(const PixelRect& area, std::vector<ColourNumber> room) const;
    // Puts `pixels`, as pixelsIn(area) gave them, into `area`, and leaves there the ones they
    // replace.
    void swapPixels(const PixelRect& area, std::vector<ColourNumber>& pixels);
    // Gives the image a new size, cleared; throws std::length_error past kMostPixels.
    void resize(std::int32_t width, std::int32_t height);

    // The same pixels, wherever the screen ends.
    friend bool operator==(const PixelImage& a, const PixelImage& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

    // The screen's pixels of `pixels`, an image of this one's size, as a fill reads them.
    PixelGrid screenGrid(ColourNumber* pixels) const {
        const PixelRect on = screen();
        return {pixels, on.right, on.bottom, width_};
    }

private:
    // A plot callback that paints `colour` and reports each pixel it changes.
    template <typename Changed> auto plotter(ColourNumber colour, Changed& changed) {
        return [this, colour, &changed](Point p) {
            const std::size_t index =
                static_cast<std::size_t>(p.y) * std::size_t(width_) + static_cast<std::size_t>(p.x);
            if (pixels_[index] != colour) {
                changed(index, pixels_[index]);
                pixels_[index] = colour;
            }
        };
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t screenWidth_;
    std::int32_t screenHeight_;
    std::vector<std::uint8_t> pixels_;
};

template <typename Changed>
void PixelImage::paintSegment(const Segment& segment, Changed&& changed) {
    std::uint8_t* const pixels = pixels_.data();
    const auto stride = static_cast<std::size_t>(width_);
    rasterizeSegment(segment.from, segment.to, bounds(), [&](Point p) {
        const std::size_t index =
            static_cast<std::size_t>(p.y) * stride + static_cast<std::size_t>(p.x);
        if (pixels[index] != segment.colour) {
            changed(index, pixels[index]);
            pixels[index] = segment.colour;
        }
    });
}

template <typename Changed>
FillOutcome PixelImage::paintFill(Point start, ColourNumber fill, ColourNumber border,
                                  Changed&& changed) {
    return fillArea(screenGrid(pixels_.data()), start, fill, border, changed);
}

template <typename Changed>
PaintedArea PixelImage::paint(const Shape& shape, const StatementDetails& details,
                              Changed&& changed) {
    if (shape.kind == ShapeKind::Paint) {
        const FillOutcome fill = paintFill(shape.first, shape.colour, shape.border, changed);
        return {fill.painted, fill.examined, fill.paintedPixels + 1};
    }
    rasterizeStatement(shape, details, screenSize(), bounds(), plotter(shape.colour, changed));
    const PixelRect painted = shapeBounds(shape, bounds());
    return {painted, {}, outlineCost(shape.kind, painted)};
}

// The pixels of `clip` that a segment may touch: its end points' box, cut to the clip.
PixelRect segmentBounds(const Segment& segment, const PixelRect& clip);

} // namespace drawing
