/*
 * Paints the editor's pixels and lays two overlays on them, the pen's rubber band and a marked
 * segment, without changing the image. Changes arrive as listener calls, which note the new state
 * and ask for a repaint of what it touches; paintEvent then draws image, band and mark in that
 * order. Mouse events go the other way, converted and passed to the editor. The view refers to the
 * editor's own pixels, so it has to be taken again when they are replaced, and the editor must
 * outlive the widget.
 */
#include "canvas_widget.h"

#include "pointer_input.h"
#include "qbasic_colours.h"

#include "drawing/raster/segment_raster.h"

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

// QRect's right and bottom are the last pixels inside, PixelRect's are one past them: a rectangle
// at 0, 10 wide, has right 9 here and 10 there.
drawing::PixelRect toPixelRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

QRect toQRect(const drawing::PixelRect& rect) {
    return rect.isEmpty() ? QRect() : QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The image's width is kept a multiple of four so that its rows suit QImage's alignment.
int alignedWidth(int width) {
    // Rounds up: 637 becomes 640, and 640 stays.
    return (width + 3) / 4 * 4;
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

} // namespace

CanvasWidget::CanvasWidget(drawing::Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), band_(editor.pen().rubberBand()),
      bandColour_(editor.palette().currentColour()) {
    setObjectName("Picture1");
    setAttribute(Qt::WA_StaticContents);
    // Qt does not clear the background first, so paintEvent must cover every exposed pixel; an
    // image at least as large as the canvas is what makes that hold.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editor_.growImage(alignedWidth(sizeHint().width()), sizeHint().height());
    showImage();
    editor_.addListener(*this);
}

CanvasWidget::~CanvasWidget() {
    editor_.removeListener(*this);
}

void CanvasWidget::segmentsAppended(std::size_t, const drawing::PixelRect& touched) {
    update(toQRect(touched));
}

void CanvasWidget::segmentsRemoved(std::size_t, const drawing::PixelRect& touched) {
    update(toQRect(touched));
}

void CanvasWidget::drawingReplaced() {
    showImage();
    update();
}

void CanvasWidget::penChanged(const drawing::Pen& pen) {
    if (pen.rubberBand() == band_) {
        return;
    }
    // Taken before band_ changes: the old band's area has to be repainted too, or its pixels would
    // stay on the screen.
    const QRect before = bandRect();
    band_ = pen.rubberBand();
    update(before.united(bandRect()));
}

void CanvasWidget::colourChanged(drawing::ColourNumber colour) {
    bandColour_ = colour;
    update(bandRect());
}

// A view of the editor's pixels, without a copy.
void CanvasWidget::showImage() {
    const drawing::PixelImage& image = editor_.image();
    view_ = QImage(image.bits(), image.width(), image.height(), image.width(),
                   QImage::Format_Indexed8);
    view_.setColorTable(qbasicColourTable());
}

QRect CanvasWidget::bandRect() const {
    return band_.visible ? boundsWithin(band_.anchor, band_.end, rect()) : QRect();
}

void CanvasWidget::markSegment(const std::optional<drawing::Segment>& segment) {
    if (segment == mark_) {
        return;
    }
    update(markRect());
    mark_ = segment;
    update(markRect());
}

QRect CanvasWidget::markRect() const {
    return mark_ ? boundsWithin(mark_->from, mark_->to, rect()) : QRect();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, view_, area);
    if (band_.visible) {
        paintSegment(painter, area, band_.anchor, band_.end,
                     toQColor(drawing::displayColour(bandColour_)));
    }
    if (mark_) {
        // Xor with white turns black to white and a channel of 170 to 85. A second xor would
        // restore the pixel, so each must be filled once, over a freshly drawn image.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        paintSegment(painter, area, mark_->from, mark_->to, Qt::white);
    }
}

// The band and the mark show exactly the pixels that BASIC's LINE draws for the segment.
void CanvasWidget::paintSegment(QPainter& painter, const QRect& area, drawing::Point from,
                                drawing::Point to, const QColor& colour) {
    // Gathers neighbouring pixels of one row or column and fills each run in one call: (0,0),
    // (1,0), (2,0), (3,1) become a 3 by 1 fill and a single pixel. The last run has no pixel after
    // it to end it, hence the flush at the end.
    QRect run;
    const auto flush = [&] {
        if (!run.isNull()) {
            painter.fillRect(run, colour);
        }
    };
    drawing::rasterizeSegment(from, to, toPixelRect(area), [&](drawing::Point p) {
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
    const drawing::PixelImage& image = editor_.image();
    if (width() > image.width() || height() > image.height()) {
        // Each side takes the larger value, so a canvas wider than the screens still fits; with no
        // screen the other size is invalid, (-1, -1), and the canvas's own wins.
        const QSize grown = size().expandedTo(screenSize());
        editor_.growImage(alignedWidth(grown.width()), grown.height());
    }
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    editor_.pointerMoved(movedPointer(*event));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    editor_.pointerPressed(pressedPointer(*event));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    // With two buttons held, letting go of the first reports nothing; the editor hears of a
    // release when the last one is up.
    if (event->buttons() == Qt::NoButton) {
        editor_.pointerReleased(movedPointer(*event));
    }
}
