/*
 * Measures and paints a curve's segments with its control polygon and handles over them. Bounds
 * are in canvas pixels, painting in device pixels by way of the mapping. bounds() and paint() walk
 * the same run of points, then pass the curve's own points to the controls' methods, so a change
 * to what is painted needs a matching change to what is measured.
 */
#include "window/widgets/curve_look.h"

#include "window/widgets/pixel_overlay.h"

#include "drawing/document/selection.h"
#include "drawing/raster/pixel_image.h"

#include <algorithm>
#include <cmath>

namespace {

// The dots of the control polygon and the gaps between them, in the pen's widths: a logical
// pixel wide, two long.
constexpr qreal kDot = 2;

} // namespace

drawing::PixelRect CurveLook::bounds(const drawing::CurveUnderWay& curve,
                                     const drawing::PixelRect& clip) const {
    drawing::PixelRect look;
    const auto& run = curve.run();
    for (std::size_t i = 1; i < run.size(); ++i) {
        look = look.united(drawing::segmentBounds({run[i - 1], run[i], 0}, clip));
    }
    return look.united(controlsBounds(curve.curve().points, clip));
}

// The dotted polygon lies along its points' segments, and each handle within its reach.
drawing::PixelRect CurveLook::controlsBounds(std::span<const drawing::Point> points,
                                             const drawing::PixelRect& clip) const {
    drawing::PixelRect look;
    // A handle's side in canvas pixels, with one to spare: a side of 8 over a pixelSize() of 2
    // gives 5, so the rectangle runs from p.x - 5 up to, but not including, p.x + 6.
    const auto reach = std::int32_t(std::ceil(handleSide_ / mapping_.pixelSize())) + 1;
    for (const drawing::Point p : points) {
        const drawing::PixelRect around{
            drawing::saturatedSum(p.x, -reach), drawing::saturatedSum(p.y, -reach),
            drawing::saturatedSum(p.x, reach + 1), drawing::saturatedSum(p.y, reach + 1)};
        look = look.united(around.intersected(clip));
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        look = look.united(drawing::segmentBounds({points[i - 1], points[i], 0}, clip));
    }
    return look;
}

QRect CurveLook::handleSquare(drawing::Point handle) const {
    const QRect pixel = mapping_.deviceRect({handle.x, handle.y, handle.x + 1, handle.y + 1});
    // A one-pixel outline covers one pixel more than its rectangle's size, so a side of 7 takes a
    // 6 by 6 rectangle, moved 3 back from the pixel's centre.
    return QRect(0, 0, handleSide_ - 1, handleSide_ - 1)
        .translated(pixel.center() - QPoint(handleSide_ / 2, handleSide_ / 2));
}

void CurveLook::paint(QPainter& painter, const QRect& area, const drawing::CurveUnderWay& curve,
                      const QColor& colour) const {
    const auto& run = curve.run();
    for (std::size_t i = 1; i < run.size(); ++i) {
        paintStatementPixels(painter, mapping_, area, drawing::Shape::line(run[i - 1], run[i], 0),
                             colour);
    }
    paintControls(painter, curve.curve().points);
}

void CurveLook::paintControls(QPainter& painter, std::span<const drawing::Point> points) const {
    if (points.empty()) {
        return;
    }
    const auto centre = [&](drawing::Point p) {
        return QRectF(mapping_.deviceRect({p.x, p.y, p.x + 1, p.y + 1})).center();
    };
    // At a scale of 1.5 the pen is 2 wide and its dots and gaps 4 long. Below 0.5 the rounding
    // gives 0, which Qt draws as a hairline, hence the floor of 1.
    QPen dots(Qt::white, std::max(1.0, std::round(mapping_.scale())), Qt::CustomDashLine);
    dots.setCapStyle(Qt::FlatCap);
    dots.setDashPattern({kDot, kDot});
    painter.setPen(dots);
    for (std::size_t i = 1; i < points.size(); ++i) {
        painter.drawLine(centre(points[i - 1]), centre(points[i]));
    }
    // The ends as squares, the control points as rings.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // Ends sit at multiples of three: of seven points, 0, 3 and 6 become squares, and 1, 2, 4 and
    // 5 rings.
    for (std::size_t i = 0; i < points.size(); i += 3) {
        painter.drawRect(handleSquare(points[i]));
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % 3 != 0) {
            painter.drawEllipse(handleSquare(points[i]));
        }
    }
}
