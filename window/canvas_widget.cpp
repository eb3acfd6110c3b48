#include "canvas_widget.h"

#include "pointer_input.h"
#include "qbasic_colours.h"

#include "drawing/segment_raster.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// The rectangle covering both points, cut to `area`; far-off points never overflow it.
QRect boundsWithin(drawing::Point a, drawing::Point b, const QRect& area) {
    const auto left = std::max<qint64>(std::min(a.x, b.x), area.left());
    const auto top = std::max<qint64>(std::min(a.y, b.y), area.top());
    const auto right = std::min<qint64>(std::max(a.x, b.x), area.right());
    const auto bottom = std::min<qint64>(std::max(a.y, b.y), area.bottom());
    if (left > right || top > bottom) {
        return {};
    }
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

drawing::PixelRect toPixelRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

// The image's width is kept a multiple of four so that its rows suit QImage's alignment.
int alignedWidth(int width) {
    return (width + 3) / 4 * 4;
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent), image_(0, 0) {
    setObjectName("Picture1");
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    growImage(sizeHint());
}

void CanvasWidget::paintSegment(const drawing::Segment& segment) {
    image_.paintSegment(segment);
    update(boundsWithin(segment.from, segment.to, rect()));
}

void CanvasWidget::clear() {
    image_.clear();
    update();
}

void CanvasWidget::redraw(const drawing::StatementProgram& program) {
    drawing::replay(program, image_);
    update();
}

void CanvasWidget::showRubberBand(const drawing::RubberBand& band, drawing::ColourNumber colour) {
    if (band == band_ && colour == bandColour_) {
        return;
    }
    const QRect before = bandRect();
    band_ = band;
    bandColour_ = colour;
    update(before.united(bandRect()));
}

QRect CanvasWidget::bandRect() const {
    return band_.visible ? boundsWithin(band_.anchor, band_.end, rect()) : QRect();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, view_, area);
    if (band_.visible) {
        paintRubberBand(painter, area);
    }
}

// The band shows exactly the pixels that the next click will commit.
void CanvasWidget::paintRubberBand(QPainter& painter, const QRect& area) const {
    const QColor colour = toQColor(drawing::displayColour(bandColour_));
    QRect run;
    const auto flush = [&] {
        if (!run.isNull()) {
            painter.fillRect(run, colour);
        }
    };
    drawing::rasterizeSegment(band_.anchor, band_.end, toPixelRect(area), [&](drawing::Point p) {
        const QRect pixel(p.x, p.y, 1, 1);
        const bool extendsRow = run.height() == 1 && p.y == run.top() &&
                                (p.x == run.left() - 1 || p.x == run.right() + 1);
        const bool extendsColumn = run.width() == 1 && p.x == run.left() &&
                                   (p.y == run.top() - 1 || p.y == run.bottom() + 1);
        if (!run.isNull() && (extendsRow || extendsColumn)) {
            run |= pixel;
        } else {
            flush();
            run = pixel;
        }
    });
    flush();
}

// The first time the canvas outgrows its image, the image grows to the whole screen, so that
// resizing the window seldom needs the drawing repainted from its segments.
void CanvasWidget::resizeEvent(QResizeEvent*) {
    if (width() > image_.width() || height() > image_.height()) {
        growImage(
            size().expandedTo(screenSize()).expandedTo(QSize(image_.width(), image_.height())));
        emit imageCleared();
    }
}

void CanvasWidget::growImage(QSize atLeast) {
    image_.resize(alignedWidth(atLeast.width()), atLeast.height());
    view_ = QImage(image_.bits(), image_.width(), image_.height(), image_.width(),
                   QImage::Format_Indexed8);
    view_.setColorTable(qbasicColourTable());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(movedPointer(*event));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    emit pointerPressed(pressedPointer(*event));
}
