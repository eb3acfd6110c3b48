/*
 * Gathers a statement's rasterized pixels into one open run and fills it as a device rectangle
 * when a pixel breaks the run or finish() ends it.
 */
#include "window/widgets/pixel_overlay.h"

void PixelSquares::add(drawing::Point p) {
    const QRect pixel(p.x, p.y, 1, 1);
    // With a run over x 3 to 5 in row 7, (6, 7) joins, while (4, 7) starts a new run. A single
    // pixel can grow along either axis; its first neighbour fixes which.
    const bool extendsRow = run_.height() == 1 && p.y == run_.top() &&
                            (p.x == run_.left() - 1 || p.x == run_.right() + 1);
    const bool extendsColumn = run_.width() == 1 && p.x == run_.left() &&
                               (p.y == run_.top() - 1 || p.y == run_.bottom() + 1);
    if (!run_.isNull() && (extendsRow || extendsColumn)) {
        run_ |= pixel;
        return;
    }
    finish();
    run_ = pixel;
}

void PixelSquares::finish() {
    if (run_.isNull()) {
        return;
    }
    // QRect's right() is the last column inside, hence the + 1: x 3 to 5 becomes 3 and 6.
    const drawing::PixelRect canvas{run_.left(), run_.top(), run_.right() + 1, run_.bottom() + 1};
    painter_.fillRect(mapping_.deviceRect(canvas).intersected(area_), colour_);
    run_ = QRect();
}

void paintStatementPixels(QPainter& painter, const CanvasMapping& mapping, const QRect& area,
                          const drawing::Shape& shape, const QColor& colour,
                          const drawing::StatementDetails& details, drawing::PixelSize screen) {
    PixelSquares squares(painter, mapping, area, colour);
    drawing::rasterizeStatement(shape, details, screen, mapping.canvasRect(area),
                                [&squares](drawing::Point p) { squares.add(p); });
    squares.finish();
}

void paintStatementPixels(QPainter& painter, const CanvasMapping& mapping, const QRect& area,
                          const drawing::Shape& shape, const QColor& colour) {
    paintStatementPixels(painter, mapping, area, shape, colour, {}, {});
}
