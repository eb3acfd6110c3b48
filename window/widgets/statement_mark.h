#pragma once

#include "window/widgets/canvas_mapping.h"

#include "drawing/raster/fill_reach.h"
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
// A fill's pixels are those it reaches on the picture as it is now (drawing::FillReach), taken
// again when the picture changes where the fill could see it.
class StatementMark {
public:
    // Nothing marks nothing. An ellipse's curve is among `details`, its record's.
    void set(const std::optional<drawing::Shape>& shape, const drawing::PixelImage& image,
             const drawing::StatementDetails& details);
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

    std::optional<drawing::Shape> shape_;
    drawing::FillReach reach_;
    // An ellipse's detail, named by shape_, and the screen its radius lines stop at.
    drawing::StatementDetails curve_;
    drawing::PixelSize screen_;
};
