#pragma once

#include "box_raster.h"
#include "circle_raster.h"
#include "segment_raster.h"

#include "drawing/record/shape.h"

namespace drawing {

// Visits, within `clip`, the pixels BASIC plots for a statement of any kind but a fill, whose
// pixels depend on the picture it runs over (a fill visits nothing here), and a comment, which
// plots none.
template <typename Plot> void rasterizeShape(const Shape& shape, PixelRect clip, Plot&& plot) {
    switch (shape.kind) {
    case ShapeKind::Line:
        rasterizeSegment(shape.first, shape.second, clip, plot);
        break;
    case ShapeKind::Box:
        rasterizeBox(shape.first, shape.second, clip, plot);
        break;
    case ShapeKind::FilledBox:
        rasterizeFilledBox(shape.first, shape.second, clip, plot);
        break;
    case ShapeKind::Circle:
        rasterizeCircle(shape.first, shape.radius(), clip, plot);
        break;
    case ShapeKind::Point:
        if (clip.contains(shape.first)) {
            plot(shape.first);
        }
        break;
    case ShapeKind::Paint:
    case ShapeKind::Comment:
    case ShapeKind::Figure:
        break;
    }
}

} // namespace drawing
