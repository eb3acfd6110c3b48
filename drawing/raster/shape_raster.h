#pragma once

#include "box_raster.h"
#include "circle_raster.h"
#include "ellipse_raster.h"
#include "segment_raster.h"

#include "drawing/record/curve.h"
#include "drawing/record/shape.h"
#include "drawing/record/statement_details.h"

#include <vector>

namespace drawing {

// Visits, within `clip`, the pixels BASIC plots for a statement of any kind but a fill, whose
// pixels depend on the picture it runs over (a fill visits nothing here), a comment, which
// plots none, and an ellipse, whose curve is a detail of its record (rasterizeStatement).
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
    case ShapeKind::Ellipse:
        break;
    }
}

// What BASIC holds for an ellipse of `curve`.
inline CurvedCircle curvedCircleOf(const Shape& ellipse, const Curve& curve) {
    return {ellipse.first, ellipse.radius(), curve.aspect, curve.start, curve.end};
}

// The same for a statement of a record whose details are `details`, an ellipse too, its radius
// lines clamped at the edges of BASIC's `screen`. An ellipse whose curve they do not hold
// visits nothing.
template <typename Plot>
void rasterizeStatement(const Shape& shape, const StatementDetails& details, PixelSize screen,
                        PixelRect clip, Plot&& plot) {
    if (shape.kind != ShapeKind::Ellipse) {
        rasterizeShape(shape, clip, plot);
        return;
    }
    std::optional<Curve> curve = curveOfDetail(details[shape.detail()]);
    if (curve) {
        curve = curve->resolvedOn(screen);
    }
    if (!curve || !basicDrawsCurvedCircle(curvedCircleOf(shape, *curve))) {
        return;
    }
    if (!curve->start && !curve->end) {
        if (curve->aspect == 1) {
            rasterizeCircle(shape.first, shape.radius(), clip, plot);
        } else {
            rasterizeWholeEllipse(shape.first, ellipseRadii(shape.radius(), curve->aspect), clip,
                                  plot);
        }
        return;
    }
    std::vector<Point> pixels;
    collectCurvedCirclePixels(curvedCircleOf(shape, *curve), screen, clip, pixels);
    for (const Point p : pixels) {
        plot(p);
    }
}

} // namespace drawing
