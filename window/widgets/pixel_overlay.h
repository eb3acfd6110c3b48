#pragma once

#include "window/widgets/canvas_mapping.h"

#include "drawing/raster/shape_raster.h"

#include <QColor>
#include <QPainter>
#include <QRect>

// Paints canvas pixels over the picture as the picture's own squares at the mapping's scale,
// within `area` (device pixels). Pixels that continue a run along a row or a column join it,
// so that a line or a box's side is one rectangle.
class PixelSquares {
public:
    PixelSquares(QPainter& painter, const CanvasMapping& mapping, const QRect& area,
                 const QColor& colour)
        : painter_(painter), mapping_(mapping), area_(area), colour_(colour) {}

    void add(drawing::Point p);
    // Paints the run still open; call once the last pixel is added.
    void finish();

private:
    QPainter& painter_;
    const CanvasMapping& mapping_;
    QRect area_;
    QColor colour_;
    QRect run_;
};

// Paints a statement (any kind but a fill) as BASIC would plot it on its `screen`, in `colour`;
// an ellipse's curve is among `details`. A segment, box or point needs neither.
void paintStatementPixels(QPainter& painter, const CanvasMapping& mapping, const QRect& area,
                          const drawing::Shape& shape, const QColor& colour,
                          const drawing::StatementDetails& details, drawing::PixelSize screen);
void paintStatementPixels(QPainter& painter, const CanvasMapping& mapping, const QRect& area,
                          const drawing::Shape& shape, const QColor& colour);
