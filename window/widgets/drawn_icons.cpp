#include "window/widgets/drawn_icons.h"

#include "window/widgets/qbasic_colours.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every tool's glyph is drawn on a grid of this many units a side, scaled to the icon's square;
// the program's own icon on the finer grid of its picture for the desktop.
constexpr qreal kGrid = 16;
constexpr qreal kProgramGrid = 64;
constexpr QColor kInk(0x20, 0x20, 0x20);
constexpr QColor kMark(0xaa, 0x00, 0x00);
constexpr QColor kFrame(0x80, 0x80, 0x80);
// A disabled icon is the same glyph, faded as Qt's styles fade theirs.
constexpr qreal kDisabledOpacity = 0.4;

using Glyph = void (*)(QPainter&);

QPen inkPen(qreal width, const QColor& colour = kInk) {
    return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void fillSquares(QPainter& painter, std::initializer_list<QRectF> squares, const QColor& colour) {
    for (const QRectF& square : squares) {
        painter.fillRect(square, colour);
    }
}

// A polyline of three clicks, its four points marked.
void drawSegments(QPainter& painter) {
    QPen pen = inkPen(1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF points[] = {{2.5, 13.5}, {6.5, 4.5}, {10.5, 11.5}, {13.5, 2.5}};
    painter.drawPolyline(points, std::size(points));
    fillSquares(painter, {{1, 12, 3, 3}, {5, 3, 3, 3}, {9, 10, 3, 3}, {12, 1, 3, 3}}, kMark);
}

void drawBoxOutline(QPainter& painter, const QBrush& fill) {
    painter.setPen(inkPen(2));
    painter.setBrush(fill);
    painter.drawRect(QRectF(2, 3.5, 12, 9));
}

// An outline dragged from corner to corner.
void drawBox(QPainter& painter) {
    drawBoxOutline(painter, Qt::NoBrush);
}

void drawFilledBox(QPainter& painter) {
    drawBoxOutline(painter, kMark);
}

// A circle around its marked centre.
void drawCircle(QPainter& painter) {
    painter.setPen(inkPen(2));
    painter.drawEllipse(QPointF(8, 8), 6, 6);
    fillSquares(painter, {{7, 7, 2, 2}}, kMark);
}

// A tipped bucket by its handle, pouring a drop.
void drawPaint(QPainter& painter) {
    QPainterPath handle(QPointF(3, 7.5));
    handle.cubicTo(2.5, 3, 5.5, 1, 8, 2.5);
    painter.setPen(inkPen(1.2));
    painter.drawPath(handle);
    QPen rim = inkPen(1.5);
    rim.setJoinStyle(Qt::RoundJoin);
    painter.setPen(rim);
    painter.setBrush(Qt::white);
    const QPointF bucket[] = {{2.5, 7.5}, {7.5, 2.5}, {12.5, 7.5}, {7.5, 12.5}};
    painter.drawPolygon(bucket, std::size(bucket));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMark);
    const QPointF paint[] = {{4.5, 9.5}, {10.5, 9.5}, {7.5, 12.5}};
    painter.drawPolygon(paint, std::size(paint));
    QPainterPath drop(QPointF(13.5, 9));
    drop.cubicTo(14.8, 11, 15, 12.7, 13.5, 14);
    drop.cubicTo(12, 12.7, 12.2, 11, 13.5, 9);
    painter.drawPath(drop);
}

// One pixel, marked by a cross.
void drawPoint(QPainter& painter) {
    fillSquares(painter, {{7, 1, 2, 4}, {7, 11, 2, 4}, {1, 7, 4, 2}, {11, 7, 4, 2}}, kInk);
    fillSquares(painter, {{6.5, 6.5, 3, 3}}, kMark);
}

// A flat ellipse around its marked centre, its radii marked across and down.
void drawEllipse(QPainter& painter) {
    painter.setPen(inkPen(2));
    painter.drawEllipse(QPointF(8, 8), 6.5, 4);
    fillSquares(painter, {{7, 7, 2, 2}, {13.5, 7, 2, 2}, {7, 11, 2, 2}}, kMark);
}

// A pointer arrow over a dashed frame.
void drawSelect(QPainter& painter) {
    QPen dashes = inkPen(1, kFrame);
    dashes.setDashPattern({2, 2});
    painter.setPen(dashes);
    painter.drawRect(QRectF(1.5, 1.5, 11, 11));
    QPen edge = inkPen(0.8, Qt::white);
    edge.setJoinStyle(Qt::RoundJoin);
    painter.setPen(edge);
    painter.setBrush(kInk);
    const QPointF arrow[] = {{6, 5},     {6, 15},    {8.5, 12.5}, {10.5, 16},
                             {12, 15.2}, {10, 11.8}, {13.5, 11.5}};
    painter.drawPolygon(arrow, std::size(arrow));
}

// An S-shaped curve between its marked ends, one control point's dotted arm to its handle.
void drawCurve(QPainter& painter) {
    QPen dots = inkPen(1, kFrame);
    dots.setDashPattern({1.5, 1.5});
    painter.setPen(dots);
    painter.drawLine(QPointF(2.5, 13.5), QPointF(4.5, 2.5));
    QPainterPath curve(QPointF(2.5, 13.5));
    curve.cubicTo(4.5, 2.5, 11.5, 13.5, 13.5, 2.5);
    painter.setPen(inkPen(1.5));
    painter.drawPath(curve);
    fillSquares(painter, {{1, 12, 3, 3}, {12, 1, 3, 3}}, kMark);
    fillSquares(painter, {{3.5, 1.5, 2, 2}}, kInk);
}

// A closed outline of five sides, its corners marked.
void drawPolygon(QPainter& painter) {
    QPen outline = inkPen(1.5);
    outline.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outline);
    const QPointF corners[] = {{2.5, 6}, {8, 2}, {13.5, 6}, {11.5, 13.5}, {4.5, 13.5}};
    painter.drawPolygon(corners, std::size(corners));
    fillSquares(painter, {{1, 4.5, 3, 3}, {6.5, 0.5, 3, 3}, {12, 4.5, 3, 3}}, kMark);
}

// A capital T of strokes, as the tool letters it, and a caret at its baseline's end.
void drawText(QPainter& painter) {
    painter.setPen(inkPen(2));
    painter.drawLine(QPointF(2, 3), QPointF(11, 3));
    painter.drawLine(QPointF(6.5, 3), QPointF(6.5, 14));
    fillSquares(painter, {{12.5, 6, 1.5, 9}}, kMark);
}

// In the order of drawing::Tool.
constexpr Glyph kToolGlyphs[] = {drawSegments, drawBox,    drawFilledBox, drawCircle,
                                 drawPaint,    drawPoint,  drawSelect,    drawCurve,
                                 drawPolygon,  drawText,   drawEllipse};

// The program's icon, as the desktop's picture of it (desktop/icons/shtrihomat.svg) draws it:
// a polyline and a fan of rays on the black canvas, in QBASIC colours. Drawn here, the window's
// icon needs neither Qt's SVG module nor an image plugin before the first paint.
void drawProgram(QPainter& painter) {
    const auto qbasic = [](drawing::ColourNumber colour) {
        return toQColor(drawing::displayColour(colour));
    };
    constexpr drawing::ColourNumber kEdge = 8;
    constexpr drawing::ColourNumber kPolyline = 11;
    constexpr drawing::ColourNumber kFan = 12;
    constexpr drawing::ColourNumber kLevelLine = 14;
    painter.setPen(QPen(qbasic(kEdge), 2));
    painter.setBrush(qbasic(0));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    QPen stroke(Qt::black, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    // SVG's default limit of a miter; a Qt pen's is 2.
    stroke.setMiterLimit(4);
    const auto strokeIn = [&](drawing::ColourNumber colour) {
        stroke.setColor(qbasic(colour));
        painter.setPen(stroke);
    };
    painter.setBrush(Qt::NoBrush);
    strokeIn(kPolyline);
    const QPointF polyline[] = {{10, 50}, {22, 30}, {34, 44}, {46, 16}};
    painter.drawPolyline(polyline, std::size(polyline));
    strokeIn(kFan);
    for (const QPointF end : {QPointF(54, 52), QPointF(53, 45), QPointF(49, 40), QPointF(42, 38)}) {
        painter.drawLine(QPointF(40, 52), end);
    }
    strokeIn(kLevelLine);
    painter.drawLine(QPointF(10, 14), QPointF(26, 14));
}

class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(Glyph glyph, qreal grid = kGrid) : glyph_(glyph), grid_(grid) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (mode == QIcon::Disabled) {
            painter->setOpacity(painter->opacity() * kDisabledOpacity);
        }
        painter->translate(QRectF(rect).center() - QPointF(side, side) / 2);
        painter->scale(side / grid_, side / grid_);
        glyph_(*painter);
        painter->restore();
    }

    // Asked for at the device's pixels, so that a 2× screen gets a glyph twice as fine, not
    // an enlarged one; what the glyph leaves is see-through.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(glyph_, grid_); }

private:
    Glyph glyph_;
    qreal grid_;
};

} // namespace

QIcon toolIcon(drawing::Tool tool) {
    return QIcon(new DrawnIconEngine(kToolGlyphs[static_cast<std::size_t>(tool)]));
}

QIcon programIcon() {
    return QIcon(new DrawnIconEngine(drawProgram, kProgramGrid));
}
