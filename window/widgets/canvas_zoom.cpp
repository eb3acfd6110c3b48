// The canvas's zoom and scrolling, and the image grown to the area the view may show.
#include "window/widgets/canvas_widget.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// A step of the scroll bars' arrows and of the wheel, in logical pixels.
constexpr int kScrollStep = 20;
// A click picks a statement this many logical pixels away from it.
constexpr int kPickDistance = 3;

// The image may be larger than the canvas; its width stays a multiple of four, the row
// alignment a QImage view of it would need.
int alignedWidth(int width) {
    return (width + 3) / 4 * 4;
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

} // namespace

void CanvasWidget::zoomIn() {
    setZoom(std::min(zoom_ * 2, double(kLargestZoom)));
}

void CanvasWidget::zoomOut() {
    setZoom(std::max(zoom_ / 2, smallestZoom()));
}

void CanvasWidget::zoomReset() {
    setZoom(1);
}

double CanvasWidget::smallestZoom() const {
    const double scale = viewport()->devicePixelRatioF();
    double zoom = 1;
    while (scale * zoom / 2 >= 1) {
        zoom /= 2;
    }
    return zoom;
}

// Each zoom's view is measured as the mapping picks: whole device pixels, divided down.
double CanvasWidget::zoomToShow(QSize canvas, QSize view) const {
    const auto fits = [&](double zoom) {
        const QSize needed = viewToShow(canvas, zoom);
        return needed.width() <= view.width() && needed.height() <= view.height();
    };
    double zoom = 1;
    while (!fits(zoom) && zoom / 2 >= smallestZoom()) {
        zoom /= 2;
    }
    return zoom;
}

QSize CanvasWidget::viewToShow(QSize canvas, double zoom) const {
    const double scale = viewport()->devicePixelRatioF();
    const CanvasMapping map(scale, zoom);
    const auto logical = [&](int pixels) {
        return int(std::ceil(double(map.firstDevice(pixels, 0)) / scale - 1.0 / 1024));
    };
    return {logical(canvas.width()), logical(canvas.height())};
}

void CanvasWidget::showFromOrigin(double zoom) {
    setZoomAround(zoom, QPoint(0, 0));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CanvasWidget::setZoom(double zoom) {
    const QPoint anchor = pointer_ ? QPoint(int(std::floor(pointer_->x())),
                                            int(std::floor(pointer_->y())))
                                   : QPoint(0, 0);
    setZoomAround(zoom, anchor);
}

// `anchor` is a device pixel of the view whose canvas pixel stays put, where the scroll bars'
// ends allow it.
void CanvasWidget::setZoomAround(double zoom, QPoint anchor) {
    if (zoom == zoom_) {
        return;
    }
    const CanvasMapping before = mapping();
    const int x = before.scrolledAfterZoom(before.scrolled().x(), anchor.x(), zoom);
    const int y = before.scrolledAfterZoom(before.scrolled().y(), anchor.y(), zoom);
    zoom_ = zoom;
    requested_ = {};
    updatePickTolerance();
    growImageToTheArea();
    updateScrollBars();
    // The scroll bars show or hide at once, so that the ranges fit the view that results.
    QEvent layout(QEvent::LayoutRequest);
    QApplication::sendEvent(this, &layout);
    updateScrollBars();
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
    viewport()->update();
}

// The view scrolls over the area it shows at 1×, times the zoom; both in device pixels, so
// that every scroll position is a whole device pixel of the mapping. At 1× and below, the area
// is the view, with no scroll bars to take from it.
void CanvasWidget::updateScrollBars() {
    if (zoom_ <= 1) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    const QSize area = maximumViewportSize();
    const auto fit = [this](QScrollBar* bar, int areaLength, int viewLength) {
        const int view = deviceLength(viewLength);
        bar->setRange(0, std::max(0, int(deviceLength(areaLength) * zoom_) - view));
        bar->setPageStep(view);
        bar->setSingleStep(deviceLength(kScrollStep));
    };
    fit(horizontalScrollBar(), area.width(), viewport()->width());
    fit(verticalScrollBar(), area.height(), viewport()->height());
}

// The area may be the view's or, when it shows or hides a scroll bar, the view's own.
void CanvasWidget::resizeEvent(QResizeEvent*) {
    growImageToTheArea();
    updateScrollBars();
}

// The first time the area outgrows the image, the image grows to the whole screen, so that
// resizing the window seldom needs the drawing repainted from its segments.
void CanvasWidget::growImageToTheArea() {
    const drawing::PixelImage& image = editor_.image();
    const QSize view = maximumViewportSize() + QSize(1, 1);
    const QSize area = zoom_ < 1 ? QSize(int(std::ceil(view.width() / zoom_)),
                                         int(std::ceil(view.height() / zoom_)))
                                 : view;
    if (area.width() > image.width() || area.height() > image.height()) {
        growImageTo(area.expandedTo(screenSize()));
    }
}

void CanvasWidget::growImageTo(QSize size) {
    editor_.growImage(alignedWidth(size.width()), size.height());
}

// At a smaller zoom a click reaches fewer canvas pixels, so that it picks as far on screen.
void CanvasWidget::updatePickTolerance() {
    editor_.setPickTolerance(static_cast<std::int32_t>(kPickDistance / zoom_));
}

void CanvasWidget::scrollContentsBy(int, int) {
    requested_ = {};
    viewport()->update();
}
