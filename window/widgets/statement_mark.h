#pragma once

#include "window/widgets/canvas_mapping.h"

#include "drawing/raster/pixel_image.h"
#include "drawing/record/shape.h"

#include <QPainter>

#include <cstdint>
#include <optional>
#include <vector>

// Shows where one statement of the program lies, over the picture: the pixels around the
// statement's own in a checker of white and black, so that the mark reads on every colour and
// background while the statement's pixels keep theirs.
//
// A fill's pixels are those it reaches on the picture as it is now: the area around its point
// walled by its border colour, as a fill from there would spread over pixels of any other
// colour. When its point lies on the border colour (a fill up to its own colour, which has
// painted the area that colour), the area of that colour around its point. Either is taken
// again when the picture changes where the fill could see it.
class StatementMark {
public:
    // Nothing marks nothing.
    void set(const std::optional<drawing::Shape>& shape, const drawing::PixelImage& image);
    // The picture changed within `touched`; whether the mark changed with it.
    bool pictureChanged(const drawing::PixelRect& touched, const drawing::PixelImage& image);

    const std::optional<drawing::Shape>& shape() const { return shape_; }
    // The canvas pixels the mark may cover within `clip`: the statement's and a ring around.
    drawing::PixelRect bounds(const drawing::PixelRect& clip) const;
    // `area` in device pixels, as the mapping places them.
    void paint(QPainter& painter, const CanvasMapping& mapping, const QRect& area) const;

private:
    // The statement's own pixels, cut to `clip`.
    drawing::PixelRect statementBounds(const drawing::PixelRect& clip) const;
    void takeFillReach(const drawing::PixelImage& image);
    bool reaches(std::int32_t x, std::int32_t y) const;

    std::optional<drawing::Shape> shape_;
    // A fill's reach over the screen, a byte a pixel, and the rectangles it covers and read.
    std::vector<std::uint8_t> reach_;
    std::int32_t reachWidth_ = 0;
    drawing::PixelRect reachBounds_;
    drawing::PixelRect reachExamined_;
};
