#pragma once

#include "window/widgets/canvas_mapping.h"

#include "drawing/document/curve_under_way.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <span>

// How the curve under way shows on the canvas: exactly the pixels its segments will write, in
// the current colour, with its control polygon dotted and its four handles over them. A
// selected curve figure shows its control polygon and handles alike over its statements.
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

    // The control polygon and handles of a path's points (a start, then two control points and
    // an end for each piece) alone: their bounds within `clip`, and their painting.
    drawing::PixelRect controlsBounds(std::span<const drawing::Point> points,
                                      const drawing::PixelRect& clip) const;
    void paintControls(QPainter& painter, std::span<const drawing::Point> points) const;

private:
    QRect handleSquare(drawing::Point handle) const;

    const CanvasMapping& mapping_;
    int handleSide_;
};
