#include "window/widgets/canvas_widget.h"

#include "window/widgets/pixel_overlay.h"
#include "window/widgets/pointer_input.h"
#include "window/widgets/qbasic_colours.h"

#include "drawing/document/selection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// From this zoom on, a faint grid parts the canvas pixels.
constexpr int kGridZoom = 8;
// The smallest canvas the window keeps, in logical pixels.
constexpr int kMinimumHeight = 48;
constexpr int kMinimumWidth = 64;
// A step of the scroll bars' arrows and of the wheel, in logical pixels.
constexpr int kScrollStep = 20;
// One notch of a mouse wheel, in Qt's eighths of a degree.
constexpr int kWheelNotch = 120;
// QBASIC's dark grey: dim on black, and still one of the screen's own colours.
constexpr drawing::ColourNumber kScreenEdgeColour = 8;
// A click picks a statement this many logical pixels away from it.
constexpr int kPickDistance = 3;
// A selection handle's side, in logical pixels.
constexpr int kHandleSize = 7;
// The arrow keys move the selection this far, with Shift the farther.
constexpr int kArrowStep = 1;
constexpr int kShiftArrowStep = 10;
// Marks beyond this many would cost more to paint than a drag can wait for; the handles and
// the pane still show the whole selection.
constexpr std::size_t kMarkedAtMost = 2000;
// The grid's dots: QBASIC's dark grey on black, two logical pixels across at most.
constexpr drawing::ColourNumber kGridDotColour = 8;
constexpr double kGridDotLogicalSize = 2;

// The image may be larger than the canvas; its width stays a multiple of four, the row
// alignment a QImage view of it would need.
int alignedWidth(int width) {
    return (width + 3) / 4 * 4;
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

// The first whole device pixel at or after a device position, a rounding hair allowed.
int firstWholePixel(double position) {
    return static_cast<int>(std::ceil(position - 1.0 / 1024));
}

const std::array<QRgb, drawing::kQBasicColourCount>& screenColours() {
    static const std::array<QRgb, drawing::kQBasicColourCount> table = [] {
        std::array<QRgb, drawing::kQBasicColourCount> colours{};
        for (int i = 0; i < drawing::kQBasicColourCount; ++i) {
            const drawing::Rgb rgb = drawing::kQBasicColours[i];
            colours[i] = qRgb(rgb.red, rgb.green, rgb.blue);
        }
        return colours;
    }();
    return table;
}

// A grid line: the pixel's colour a little towards white, faint on black and on colours.
QRgb gridded(QRgb colour) {
    const auto lift = [](int channel) { return channel + (255 - channel) / 6; };
    return qRgb(lift(qRed(colour)), lift(qGreen(colour)), lift(qBlue(colour)));
}

// The cursor over a handle: along the line from the statement's middle to it, as a window's
// edges and corners show it; a handle that moves the statement whole (a point's, a fill's, a
// circle's centre) shows the cursor of a move.
Qt::CursorShape handleCursor(const drawing::Shape& shape, std::size_t handle) {
    const std::vector<drawing::Point> handles = drawing::handlesOf(shape);
    if (shape.kind == drawing::ShapeKind::Circle) {
        return handle == 0 ? Qt::SizeAllCursor : Qt::SizeHorCursor;
    }
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    for (const drawing::Point p : handles) {
        sumX += p.x;
        sumY += p.y;
    }
    const auto count = std::int64_t(handles.size());
    const std::int64_t dx = handles[handle].x * count - sumX;
    const std::int64_t dy = handles[handle].y * count - sumY;
    if (dx == 0 && dy == 0) {
        return Qt::SizeAllCursor;
    }
    if (std::abs(dx) > 2 * std::abs(dy)) {
        return Qt::SizeHorCursor;
    }
    if (std::abs(dy) > 2 * std::abs(dx)) {
        return Qt::SizeVerCursor;
    }
    return (dx > 0) == (dy > 0) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

QPoint firstWholePixelOf(QPointF device) {
    return {firstWholePixel(device.x()), firstWholePixel(device.y())};
}

} // namespace

CanvasWidget::CanvasWidget(drawing::Editor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(editor), band_(editor.pen().rubberBand()),
      shape_(editor.pen().shapeUnderWay()), bandColour_(editor.palette().currentColour()) {
    setObjectName("CanvasView");
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QWidget* view = viewport();
    view->setObjectName("Picture1");
    view->setAttribute(Qt::WA_StaticContents);
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    view->setAutoFillBackground(false);
    view->setMouseTracking(true);
    toolChanged(editor_.pen().tool());
    // A click gives the canvas the keys: the arrows move the selection.
    setFocusPolicy(Qt::ClickFocus);
    editor_.setPickTolerance(static_cast<std::int32_t>(kPickDistance / zoom_));
    editor_.growImage(alignedWidth(sizeHint().width()), sizeHint().height());
    editor_.addListener(*this);
    qApp->installEventFilter(this);
}

CanvasWidget::~CanvasWidget() {
    editor_.removeListener(*this);
}

QSize CanvasWidget::sizeHint() const {
    return {drawing::kDesignCanvasWidth, drawing::kDesignCanvasHeight};
}

QSize CanvasWidget::minimumSizeHint() const {
    return {kMinimumWidth, kMinimumHeight};
}

CanvasMapping CanvasWidget::mapping() const {
    return CanvasMapping(viewport()->devicePixelRatioF(), zoom_,
                         {horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

void CanvasWidget::zoomIn() {
    setZoom(std::min(zoom_ * 2, double(kLargestZoom)));
}

void CanvasWidget::zoomOut() {
    setZoom(std::max(zoom_ / 2, smallestZoom()));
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

bool CanvasWidget::shows(const drawing::PixelRect& canvas) const {
    const drawing::PixelRect whole = mapping().canvasRect(
        QRect(0, 0, deviceLength(viewport()->width()), deviceLength(viewport()->height())));
    return whole.intersected(canvas) == canvas;
}

void CanvasWidget::setGridDots(std::int32_t step) {
    if (step != gridDots_) {
        gridDots_ = step;
        viewport()->update();
    }
}

void CanvasWidget::setUnderlay(const QImage& picture) {
    underlay_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    viewport()->update();
}

void CanvasWidget::zoomReset() {
    setZoom(1);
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
    editor_.setPickTolerance(static_cast<std::int32_t>(kPickDistance / zoom_));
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

int CanvasWidget::deviceLength(int logical) const {
    return firstWholePixel(logical * viewport()->devicePixelRatioF());
}

void CanvasWidget::statementsAppended(std::size_t, const drawing::PixelRect& touched) {
    pictureChanged(touched);
}

void CanvasWidget::statementsRemoved(std::size_t, const drawing::PixelRect& touched) {
    pictureChanged(touched);
}

void CanvasWidget::statementsChanged(const drawing::StatementsChange& change) {
    pictureChanged(change.touched);
}

void CanvasWidget::drawingReplaced() {
    for (StatementMark& mark : marks_) {
        mark.pictureChanged(editor_.image().bounds(), editor_.image());
    }
    selectionShown_ = selectionLook();
    viewport()->update();
}

// A marked fill's area may change with the picture, and then its ring with it.
void CanvasWidget::pictureChanged(const drawing::PixelRect& touched) {
    bool marksChanged = false;
    for (StatementMark& mark : marks_) {
        marksChanged = mark.pictureChanged(touched, editor_.image()) || marksChanged;
    }
    if (marksChanged) {
        showSelectionLook();
    }
    updateCanvas(touched);
}

void CanvasWidget::toolChanged(drawing::Tool tool) {
    viewport()->setCursor(tool == drawing::Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
}

void CanvasWidget::selectionChanged(const std::vector<std::size_t>&) {
    markSelection();
    showSelectionLook();
}

// The marks and handles as they are now replace those shown: only where either lies is
// painted again.
void CanvasWidget::showSelectionLook() {
    updateCanvas(selectionShown_);
    selectionShown_ = selectionLook();
    updateCanvas(selectionShown_);
}

// Where the marks and the handles of the selection lie on the canvas, within the image and
// the view, but not cut to the view, so that it holds after a scroll.
drawing::PixelRect CanvasWidget::selectionLook() const {
    const drawing::PixelRect clip = editor_.image().bounds().united(visibleCanvas());
    drawing::PixelRect look;
    for (const StatementMark& mark : marks_) {
        look = look.united(mark.bounds(clip));
    }
    if (const auto one = editor_.reshapable()) {
        // A handle's square is centred on its pixel, in device pixels.
        const auto reach =
            std::int32_t(std::ceil(deviceLength(kHandleSize) / mapping().pixelSize())) + 1;
        const drawing::Shape shape = editor_.record()[*one].shape();
        for (const drawing::Point handle : drawing::handlesOf(shape)) {
            look = look.united(
                {handle.x - reach, handle.y - reach, handle.x + reach + 1, handle.y + reach + 1});
        }
    }
    return look;
}

// A drag shows what releasing it would leave, its frame, or the handles where they go.
void CanvasWidget::selectionDragged() {
    viewport()->update();
}

void CanvasWidget::markSelection() {
    marks_.clear();
    const std::vector<std::size_t>& selection = editor_.selection();
    for (std::size_t k = 0; k < selection.size() && k < kMarkedAtMost; ++k) {
        marks_.emplace_back();
        marks_.back().set(editor_.record()[selection[k]].shape(), editor_.image());
    }
}

void CanvasWidget::penChanged(const drawing::Pen& pen) {
    if (!(pen.rubberBand() == band_)) {
        updateCanvas(bandRect());
        band_ = pen.rubberBand();
        updateCanvas(bandRect());
    }
    if (pen.shapeUnderWay() != shape_) {
        updateCanvas(shapeRect());
        shape_ = pen.shapeUnderWay();
        updateCanvas(shapeRect());
    }
}

void CanvasWidget::colourChanged(drawing::ColourNumber colour) {
    bandColour_ = colour;
    updateCanvas(bandRect());
}

// Where the view's logical origin lies among the window's device pixels: a fraction at
// fractional scales.
QPointF CanvasWidget::windowOrigin() const {
    return viewport()->mapTo(window(), QPointF(0, 0)) * viewport()->devicePixelRatioF();
}

QPoint CanvasWidget::firstDevicePixel() const {
    return firstWholePixelOf(windowOrigin());
}

// Asks for a repaint of the logical pixels that cover the device pixels showing `canvas`; at a
// fractional scale a logical pixel more on each side, since Qt rounds the device pixels of a
// logical rectangle as it paints. Every change asks for a few of these: the view's scale is
// looked up once for each.
void CanvasWidget::updateCanvas(const drawing::PixelRect& canvas) {
    if (canvas.isEmpty()) {
        return;
    }
    QWidget* const shown = viewport();
    const double scale = shown->devicePixelRatioF();
    const QRect view(-1, -1, firstWholePixel(shown->width() * scale) + 2,
                     firstWholePixel(shown->height() * scale) + 2);
    const CanvasMapping map(scale, zoom_,
                            {horizontalScrollBar()->value(), verticalScrollBar()->value()});
    const QRect device = map.deviceRect(canvas).intersected(view);
    if (device.isEmpty()) {
        return;
    }
    const int margin = scale == std::floor(scale) ? 0 : 1;
    const QPointF origin = windowOrigin();
    const QPointF shift = QPointF(firstWholePixelOf(origin)) - origin;
    const QPointF topLeft = (QPointF(device.topLeft()) + shift) / scale;
    const QPointF bottomRight = (QPointF(device.bottomRight() + QPoint(1, 1)) + shift) / scale;
    shown->update(
        QRect(QPoint(int(std::floor(topLeft.x())), int(std::floor(topLeft.y()))),
              QPoint(int(std::ceil(bottomRight.x())) - 1, int(std::ceil(bottomRight.y())) - 1))
            .adjusted(-margin, -margin, margin, margin));
}

drawing::PixelRect CanvasWidget::visibleCanvas() const {
    return mapping().canvasRect(QRect(-1, -1, deviceLength(viewport()->width()) + 2,
                                      deviceLength(viewport()->height()) + 2));
}

drawing::PixelRect CanvasWidget::bandRect() const {
    return band_.visible ? drawing::segmentBounds({band_.anchor, band_.end, 0}, visibleCanvas())
                         : drawing::PixelRect{};
}

// Painting leaves Qt's scaling aside and works in device pixels, from the first whole device
// pixel of the view, so that what is shown follows the same mapping as the pointer.

drawing::PixelRect CanvasWidget::shapeRect() const {
    return shape_ ? drawing::shapeBounds(*shape_, visibleCanvas()) : drawing::PixelRect{};
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QPoint first(firstWholePixel(origin.x()), firstWholePixel(origin.y()));
    const QRect area =
        toDevice.mapRect(QRectF(event->rect())).toAlignedRect().translated(-first);
    painter.setWorldTransform(toDevice.inverted());
    painter.translate(first);
    paintImage(painter, area);
    paintScreenEdge(painter, area);
    const CanvasMapping map = mapping();
    if (band_.visible) {
        paintStatementPixels(painter, map, area,
                             drawing::Shape::line(band_.anchor, band_.end, bandColour_),
                             toQColor(drawing::displayColour(bandColour_)));
    }
    if (shape_) {
        paintStatementPixels(painter, map, area, *shape_,
                             toQColor(drawing::displayColour(shape_->colour)));
    }
    paintSelection(painter, area);
}

// While statements are dragged, they are shown where releasing would leave them, in their
// colours, and their marks stay where they are; a frame is dotted in black and white.
void CanvasWidget::paintSelection(QPainter& painter, const QRect& area) const {
    const CanvasMapping map = mapping();
    for (const StatementMark& mark : marks_) {
        mark.paint(painter, map, area);
    }
    const std::optional<drawing::SelectionDrag>& drag = editor_.selectionDrag();
    const std::vector<drawing::Shape> dragged = editor_.draggedShapes();
    for (const drawing::Shape& shape : dragged) {
        paintStatementPixels(painter, map, area, shape,
                             toQColor(drawing::displayColour(shape.colour)));
    }
    if (drag && drag->kind == drawing::SelectionDrag::Kind::Framing) {
        const QRect frame = map.deviceRect(drag->frame());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 0));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    const auto one = editor_.reshapable();
    if (!one) {
        return;
    }
    // The dragged shapes follow the selection, its comments too.
    const auto& selection = editor_.selection();
    const auto at = std::size_t(std::ranges::lower_bound(selection, *one) - selection.begin());
    const drawing::Shape shape =
        dragged.empty() ? editor_.record()[*one].shape() : dragged[at];
    const int side = deviceLength(kHandleSize);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    for (const drawing::Point handle : drawing::handlesOf(shape)) {
        const QRect pixel = map.deviceRect({handle.x, handle.y, handle.x + 1, handle.y + 1});
        painter.drawRect(QRect(0, 0, side - 1, side - 1).translated(pixel.center() -
                                                                      QPoint(side / 2, side / 2)));
    }
}

// Each device pixel takes the colour of the canvas pixel the mapping gives it: rows that show
// the same canvas row are copied, and the grid lifts each canvas pixel's first row and column.
void CanvasWidget::paintImage(QPainter& painter, const QRect& area) const {
    if (area.isEmpty()) {
        return;
    }
    const CanvasMapping map = mapping();
    const drawing::PixelImage& image = editor_.image();
    const bool grid = zoom_ >= kGridZoom;
    // A grid dot covers the first device pixels of its node's canvas pixel.
    const int dotSize =
        std::max(1, int(std::lround(std::min(map.pixelSize(), kGridDotLogicalSize * map.scale()))));
    const auto onDot = [&](int device, int scrolled) {
        const auto canvas = map.canvasCoordinate(device, scrolled);
        return gridDots_ > 0 && canvas % gridDots_ == 0 &&
               map.canvasCoordinate(device - dotSize, scrolled) < canvas;
    };
    // Canvas columns grow with device columns: those inside the image, and those under the
    // picture, are each one run of the area's columns, from the first at or past the origin.
    std::vector<int> columns(area.width());
    int begin = 0;
    int imageEnd = 0;
    int underEnd = 0;
    std::vector<int> gridColumns;
    std::vector<int> dotColumns;
    for (int i = 0; i < area.width(); ++i) {
        const int x = area.left() + i;
        const auto canvasX = map.canvasCoordinate(x, map.scrolled().x());
        columns[i] = int(std::clamp<std::int64_t>(canvasX, 0, INT32_MAX));
        begin = canvasX < 0 ? i + 1 : begin;
        imageEnd = canvasX < image.width() ? i + 1 : imageEnd;
        underEnd = canvasX < underlay_.width() ? i + 1 : underEnd;
        if (grid && map.canvasCoordinate(x - 1, map.scrolled().x()) != canvasX) {
            gridColumns.push_back(i);
        } else if (onDot(x, map.scrolled().x())) {
            dotColumns.push_back(i);
        }
    }
    const auto& colours = screenColours();
    const QRgb dot = colours[kGridDotColour];
    QImage tile(area.size(), QImage::Format_RGB32);
    std::int64_t previousRow = -1;
    bool previousGridRow = true;
    bool previousDotRow = false;
    for (int j = 0; j < area.height(); ++j) {
        const int y = area.top() + j;
        const auto canvasY = map.canvasCoordinate(y, map.scrolled().y());
        const bool gridRow = grid && map.canvasCoordinate(y - 1, map.scrolled().y()) != canvasY;
        const bool dotRow = !gridRow && onDot(y, map.scrolled().y());
        auto* out = reinterpret_cast<QRgb*>(tile.scanLine(j));
        if (canvasY == previousRow && !gridRow && !previousGridRow && dotRow == previousDotRow) {
            std::memcpy(out, tile.constScanLine(j - 1), std::size_t(area.width()) * sizeof(QRgb));
            continue;
        }
        const bool inside = canvasY >= 0 && canvasY < image.height();
        const std::uint8_t* row = inside ? image.bits() + canvasY * image.width() : nullptr;
        const int drawn = row ? std::max(imageEnd, begin) : begin;
        const bool underneath = canvasY >= 0 && canvasY < underlay_.height();
        const auto* under =
            underneath ? reinterpret_cast<const QRgb*>(underlay_.constScanLine(int(canvasY)))
                       : nullptr;
        // Where both the image and the picture reach, the picture shows where the image is
        // black; past the image's edge it shows alone.
        const int both = under ? std::clamp(underEnd, begin, drawn) : begin;
        std::fill(out, out + begin, colours[0]);
        for (int i = begin; i < both; ++i) {
            const std::uint8_t index = row[columns[i]];
            out[i] = index != 0 ? colours[index] : under[columns[i]];
        }
        for (int i = both; i < drawn; ++i) {
            out[i] = colours[row[columns[i]]];
        }
        const int pictured = under ? std::max(underEnd, drawn) : drawn;
        for (int i = drawn; i < pictured; ++i) {
            out[i] = under[columns[i]];
        }
        std::fill(out + pictured, out + area.width(), colours[0]);
        const auto black = [&](int i) { return i < begin || i >= drawn || row[columns[i]] == 0; };
        if (gridRow) {
            std::transform(out, out + area.width(), out, gridded);
        }
        for (const int i : gridColumns) {
            out[i] = gridded(out[i]);
        }
        if (dotRow) {
            for (const int i : dotColumns) {
                out[i] = black(i) ? dot : gridded(out[i]);
            }
        }
        previousRow = canvasY;
        previousGridRow = gridRow;
        previousDotRow = dotRow;
    }
    painter.drawImage(area.topLeft(), tile);
}

// A dotted line just past BASIC's screen, along its right and bottom edges; its dots are
// counted from the canvas's origin, so that partial repaints continue the pattern.
void CanvasWidget::paintScreenEdge(QPainter& painter, const QRect& area) const {
    const CanvasMapping map = mapping();
    const int left = int(map.firstDevice(0, map.scrolled().x()));
    const int top = int(map.firstDevice(0, map.scrolled().y()));
    const drawing::PixelRect screen = editor_.image().screen();
    const int right = int(map.firstDevice(screen.right, map.scrolled().x()));
    const int bottom = int(map.firstDevice(screen.bottom, map.scrolled().y()));
    // As thick as a logical pixel and dotted in steps of two, so that it reads alike at every
    // screen scale.
    const int width = std::max(1, int(map.scale()));
    const int dot = std::max(2, int(std::lround(2 * map.scale())));
    const QColor colour = toQColor(drawing::displayColour(kScreenEdgeColour));
    const auto dotted = [&](const QRect& line, bool vertical) {
        const QRect shown = line.intersected(area);
        const int start = vertical ? top : left;
        const int from = vertical ? shown.top() : shown.left();
        const int to = vertical ? shown.bottom() : shown.right();
        for (int at = from; at <= to; ++at) {
            if ((at - start) / dot % 2 == 0) {
                painter.fillRect(vertical ? QRect(shown.left(), at, shown.width(), 1)
                                          : QRect(at, shown.top(), 1, shown.height()),
                                 colour);
            }
        }
    };
    dotted(QRect(right, top, width, bottom - top), true);
    dotted(QRect(left, bottom, right - left + width, width), false);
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
        const QSize grown = area.expandedTo(screenSize());
        editor_.growImage(alignedWidth(grown.width()), grown.height());
    }
}

void CanvasWidget::scrollContentsBy(int, int) {
    viewport()->update();
}

bool CanvasWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        pointer_.reset();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

QPointF CanvasWidget::devicePosition(const QSinglePointEvent& event) const {
    const QPointF logical = exactPosition(event, *viewport());
    return logical * viewport()->devicePixelRatioF() + windowOrigin() - QPointF(firstDevicePixel());
}

drawing::Point CanvasWidget::pixelUnder(const QMouseEvent& event) {
    const QPointF device = devicePosition(event);
    if (viewport()->rect().contains(event.position().toPoint())) {
        pointer_ = device;
    } else {
        pointer_.reset();
    }
    return mapping().pixelAt(device);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    lastPointer_ = movedPointer(*event, pixelUnder(*event));
    editor_.pointerMoved(*lastPointer_);
    showWhatAPressDoes(*event);
}

// With the selection tool the cursor tells what a press there does, as vector editors do: a
// handle reshapes (the cursor points along it), the selection moves, elsewhere a frame is
// drawn. While a button is held it stays as the press left it.
void CanvasWidget::showWhatAPressDoes(const QMouseEvent& event) {
    if (editor_.pen().tool() != drawing::Tool::Select || event.buttons() != Qt::NoButton) {
        return;
    }
    const drawing::Point at = lastPointer_->position;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (const auto handle = editor_.handleAt(at)) {
        cursor = handleCursor(editor_.record()[*editor_.reshapable()].shape(), *handle);
    } else if (const auto picked = editor_.statementAt(at); picked && editor_.isSelected(*picked)) {
        cursor = Qt::SizeAllCursor;
    }
    viewport()->setCursor(cursor);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    lastPointer_ = movedPointer(*event, pixelUnder(*event));
    editor_.pointerPressed(pressedPointer(*event, lastPointer_->position));
}

// Qt reports a press soon after the last, near it, as a double click instead: no tool gives a
// double click a meaning of its own, so it is the press it replaces.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// Ctrl changes what a click records while the pointer stands still: the band follows at once.
bool CanvasWidget::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // A key event reaches the filter again for each widget it passes on its way up: only a
    // change of Ctrl counts.
    const bool down = event->type() == QEvent::KeyPress;
    if (key && pointer_ && lastPointer_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control &&
        down != ((lastPointer_->modifiers & drawing::CtrlKey) != 0)) {
        lastPointer_->modifiers = down ? lastPointer_->modifiers | drawing::CtrlKey
                                       : lastPointer_->modifiers & ~drawing::CtrlKey;
        editor_.pointerMoved(*lastPointer_);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// The buttons still held are what Ctrl's next change moves with: none, after the last.
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    lastPointer_ = movedPointer(*event, pixelUnder(*event));
    if (event->buttons() == Qt::NoButton) {
        editor_.pointerReleased(*lastPointer_);
    }
    showWhatAPressDoes(*event);
}

// With the canvas's focus, the arrows move the selection; without one, they scroll.
void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? kShiftArrowStep : kArrowStep;
    drawing::Point by;
    switch (event->key()) {
    case Qt::Key_Left: by = {-step, 0}; break;
    case Qt::Key_Right: by = {step, 0}; break;
    case Qt::Key_Up: by = {0, -step}; break;
    case Qt::Key_Down: by = {0, step}; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    if (editor_.selection().empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    editor_.moveSelection(by);
}

// Ctrl with the wheel zooms around the pointer, a step a notch; the wheel alone scrolls.
void CanvasWidget::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    wheelTurn_ += event->angleDelta().y();
    const QPointF device = devicePosition(*event);
    const QPoint anchor(int(std::floor(device.x())), int(std::floor(device.y())));
    for (; wheelTurn_ >= kWheelNotch; wheelTurn_ -= kWheelNotch) {
        setZoomAround(std::min(zoom_ * 2, double(kLargestZoom)), anchor);
    }
    for (; wheelTurn_ <= -kWheelNotch; wheelTurn_ += kWheelNotch) {
        setZoomAround(std::max(zoom_ / 2, smallestZoom()), anchor);
    }
}
