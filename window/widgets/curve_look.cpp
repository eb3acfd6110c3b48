#include "window/widgets/curve_look.h"

#include "window/widgets/pixel_overlay.h"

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
    // The dotted polygon lies within its points' box, and each handle within its reach.
    const auto reach = std::int32_t(std::ceil(handleSide_ / mapping_.pixelSize())) + 1;
    for (const drawing::Point p : curve.curve().points) {
        const drawing::PixelRect around{p.x - reach, p.y - reach, p.x + reach + 1, p.y + reach + 1};
        look = look.united(around.intersected(clip));
    }
    const auto& p = curve.curve().points;
    for (std::size_t i = 1; i < p.size(); ++i) {
        look = look.united(drawing::segmentBounds({p[i - 1], p[i], 0}, clip));
    }
    return look;
}

QRect CurveLook::handleSquare(drawing::Point handle) const {
    const QRect pixel = mapping_.deviceRect({handle.x, handle.y, handle.x + 1, handle.y + 1});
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
    const auto& points = curve.curve().points;
    const auto centre = [&](drawing::Point p) {
        return QRectF(mapping_.deviceRect({p.x, p.y, p.x + 1, p.y + 1})).center();
    };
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
    painter.drawRect(handleSquare(points.front()));
    painter.drawRect(handleSquare(points.back()));
    for (const std::size_t control : {std::size_t{1}, std::size_t{2}}) {
        painter.drawEllipse(handleSquare(points[control]));
    }
}
