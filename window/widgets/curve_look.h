#pragma once

#include "window/widgets/canvas_mapping.h"

#include "drawing/document/curve_under_way.h"

#include <QColor>
#include <QPainter>
#include <QRect>

// How the curve under way shows on the canvas: exactly the pixels its segments will write, in
// the current colour, with its control polygon dotted and its four handles over them.
class CurveLook {
public:
    // `handleSide`: a handle's side in device pixels.
    CurveLook(const CanvasMapping& mapping, int handleSide)
        : mapping_(mapping), handleSide_(handleSide) {}

    // The canvas pixels it covers, handles included, within `clip`.
    drawing::PixelRect bounds(const drawing::CurveUnderWay& curve,
                              const drawing::PixelRect& clip) const;
    // Paints it within `area` (device pixels).
    void paint(QPainter& painter, const QRect& area, const drawing::CurveUnderWay& curve,
               const QColor& colour) const;

private:
    QRect handleSquare(drawing::Point handle) const;

    const CanvasMapping& mapping_;
    int handleSide_;
};
