#include "window/widgets/canvas_widget.h"

#include "window/widgets/canvas_painting.h"
#include "window/widgets/curve_look.h"
#include "window/widgets/pixel_overlay.h"
#include "window/widgets/qbasic_colours.h"

#include "drawing/document/arc_handles.h"
#include "drawing/document/selection.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The smallest canvas the window keeps, in logical pixels.
constexpr int kMinimumHeight = 48;
constexpr int kMinimumWidth = 64;
// A selection handle's side, in logical pixels.
constexpr int kHandleSize = 7;
// Marks beyond this many would cost more to paint than a drag can wait for; the handles and
// the pane still show the whole selection.
constexpr std::size_t kMarkedAtMost = 2000;

// The first whole device pixel at or after a device position, a rounding hair allowed.
int firstWholePixel(double position) {
    return static_cast<int>(std::ceil(position - 1.0 / 1024));
}

QPoint firstWholePixelOf(QPointF device) {
    return {firstWholePixel(device.x()), firstWholePixel(device.y())};
}

} // namespace

CanvasWidget::CanvasWidget(drawing::Editor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(editor), band_(editor.pen().rubberBand()),
      shape_(editor.pen().shapeUnderWay()), bandColour_(editor.palette().currentColour()),
      nudges_(new HeldNudges(editor, this)) {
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
    updatePickTolerance();
    growImageTo(sizeHint());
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
    selectionShown_ = selectionLook(mapping());
    viewport()->update();
}

// A marked fill's area may change with the picture, and then its ring with it.
void CanvasWidget::pictureChanged(const drawing::PixelRect& touched) {
    for (StatementMark& mark : marks_) {
        lookToShow_ = mark.pictureChanged(touched, editor_.image()) || lookToShow_;
    }
    pictureToShow_ = pictureToShow_.united(touched);
}

void CanvasWidget::toolChanged(drawing::Tool tool) {
    const Qt::CursorShape cursor = tool == drawing::Tool::Select ? Qt::ArrowCursor
                                   : tool == drawing::Tool::Text ? Qt::IBeamCursor
                                                                 : Qt::CrossCursor;
    viewport()->setCursor(cursor);
}

void CanvasWidget::setOverlay(const CanvasOverlay* overlay) {
    overlay_ = overlay;
}

void CanvasWidget::selectionChanged(const std::vector<std::size_t>&) {
    marksToMake_ = true;
}

// A change tells the picture and the selection apart, often more than once (a change and the
// selection it leaves; an undo's statements and its pen): each is shown once, at its end.
void CanvasWidget::changeEnded() {
    if (std::exchange(marksToMake_, false)) {
        markSelection();
        lookToShow_ = true;
    }
    showChange(std::exchange(pictureToShow_, {}), std::exchange(lookToShow_, false));
}

void CanvasWidget::showChange(const drawing::PixelRect& picture, bool selectionMoved) {
    std::array<drawing::PixelRect, 3> shown{picture};
    if (selectionMoved) {
        shown[1] = std::exchange(selectionShown_, selectionLook(mapping()));
        shown[2] = selectionShown_;
    }
    // A nudged statement's marks overlap where they were, and the pixels it changed.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (!shown[i].intersected(shown[j]).isEmpty()) {
                shown[j] = shown[j].united(std::exchange(shown[i], {}));
                break;
            }
        }
    }
    for (const drawing::PixelRect& rect : shown) {
        updateCanvas(rect);
    }
}

// Where the marks and the handles of the selection lie on the canvas, within the image and
// the view, but not cut to the view, so that it holds after a scroll.
drawing::PixelRect CanvasWidget::selectionLook(const CanvasMapping& map) const {
    const drawing::PixelRect clip = editor_.image().bounds().united(visibleCanvas(map));
    drawing::PixelRect look;
    for (const StatementMark& mark : marks_) {
        look = look.united(mark.bounds(clip));
    }
    const std::vector<drawing::Point> handles = editor_.selectionHandles();
    if (selectionIsCurve()) {
        return look.united(CurveLook(map, deviceLength(kHandleSize)).controlsBounds(handles, clip));
    }
    return look.united(handlesLook(handles, map));
}

// A curve figure selected alone shows its control polygon and handles as the curve tool does.
bool CanvasWidget::selectionIsCurve() const {
    const auto span = editor_.reshapableFigure();
    const auto figure = span ? drawing::figureOf(editor_.record(), *span) : std::nullopt;
    return figure && figure->kind == drawing::FigureKind::Curve;
}

// Where handles' squares lie, each centred on its pixel in device pixels.
drawing::PixelRect CanvasWidget::handlesLook(const std::vector<drawing::Point>& handles,
                                             const CanvasMapping& map) const {
    const int side = firstWholePixel(kHandleSize * map.scale());
    const auto reach = std::int32_t(std::ceil(side / map.pixelSize())) + 1;
    drawing::PixelRect look;
    for (const drawing::Point handle : handles) {
        look = look.united({drawing::saturatedSum(handle.x, -reach),
                            drawing::saturatedSum(handle.y, -reach),
                            drawing::saturatedSum(handle.x, reach + 1),
                            drawing::saturatedSum(handle.y, reach + 1)});
    }
    return look;
}

// A drag shows what releasing it would leave, its frame, or the handles where they go.
void CanvasWidget::selectionDragged() {
    viewport()->update();
}

// The marks are set again in place: a nudge of one statement makes none anew.
void CanvasWidget::markSelection() {
    const std::vector<std::size_t>& selection = editor_.selection();
    marks_.resize(std::min(selection.size(), kMarkedAtMost));
    for (std::size_t k = 0; k < marks_.size(); ++k) {
        marks_[k].set(editor_.record()[selection[k]].shape(), editor_.image(),
                      editor_.record().details());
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
    if (pen.curveUnderWay() != curve_) {
        updateCanvas(curveRect());
        curve_ = pen.curveUnderWay();
        updateCanvas(curveRect());
    }
    if (auto figure = pen.figureUnderWay(); figure != figure_) {
        updateCanvas(figureRect());
        figure_ = std::move(figure);
        updateCanvas(figureRect());
    }
}

void CanvasWidget::colourChanged(drawing::ColourNumber colour) {
    bandColour_ = colour;
    updateCanvas(bandRect());
    updateCanvas(curveRect());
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
    if (canvas.isEmpty() || canvas.intersected(requested_) == canvas) {
        return;
    }
    requested_ = canvas;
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
    // At a whole scale the view starts on a whole device pixel: no shift, and no need to ask
    // where the view lies in the window.
    const bool whole = scale == std::floor(scale);
    const int margin = whole ? 0 : 1;
    QPointF shift;
    if (!whole) {
        const QPointF origin = windowOrigin();
        shift = QPointF(firstWholePixelOf(origin)) - origin;
    }
    const QPointF topLeft = (QPointF(device.topLeft()) + shift) / scale;
    const QPointF bottomRight = (QPointF(device.bottomRight() + QPoint(1, 1)) + shift) / scale;
    shown->update(
        QRect(QPoint(int(std::floor(topLeft.x())), int(std::floor(topLeft.y()))),
              QPoint(int(std::ceil(bottomRight.x())) - 1, int(std::ceil(bottomRight.y())) - 1))
            .adjusted(-margin, -margin, margin, margin));
}

// The view's scale is the mapping's: not looked up again.
drawing::PixelRect CanvasWidget::visibleCanvas(const CanvasMapping& map) const {
    const auto length = [&](int logical) { return firstWholePixel(logical * map.scale()); };
    return map.canvasRect(
        QRect(-1, -1, length(viewport()->width()) + 2, length(viewport()->height()) + 2));
}

drawing::PixelRect CanvasWidget::bandRect() const {
    return band_.visible
               ? drawing::segmentBounds({band_.anchor, band_.end, 0}, visibleCanvas(mapping()))
               : drawing::PixelRect{};
}

// The figure under way's pixels and its handles.
drawing::PixelRect CanvasWidget::figureRect() const {
    if (!figure_) {
        return {};
    }
    const CanvasMapping map = mapping();
    drawing::PixelRect rect = handlesLook(drawing::figureHandles(*figure_), map);
    for (const drawing::Shape& statement : drawing::figureStatements(*figure_)) {
        rect = rect.united(drawing::shapeBounds(statement, visibleCanvas(map)));
    }
    return rect;
}

drawing::PixelRect CanvasWidget::shapeRect() const {
    return shape_ ? drawing::shapeBounds(*shape_, visibleCanvas(mapping())) : drawing::PixelRect{};
}

drawing::PixelRect CanvasWidget::curveRect() const {
    if (!curve_) {
        return {};
    }
    const CanvasMapping map = mapping();
    return CurveLook(map, deviceLength(kHandleSize)).bounds(*curve_, visibleCanvas(map));
}

// Painting leaves Qt's scaling aside and works in device pixels, from the first whole device
// pixel of the view, so that what is shown follows the same mapping as the pointer.
void CanvasWidget::paintEvent(QPaintEvent* event) {
    requested_ = {};
    QPainter painter(viewport());
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QPoint first(firstWholePixel(origin.x()), firstWholePixel(origin.y()));
    const QRect area =
        toDevice.mapRect(QRectF(event->rect())).toAlignedRect().translated(-first);
    painter.setWorldTransform(toDevice.inverted());
    painter.translate(first);
    const CanvasMapping map = mapping();
    paintCanvasImage(painter, map, editor_.image(), underlay_, gridDots_, area);
    paintScreenEdge(painter, map, editor_.image().screen(), area);
    if (band_.visible) {
        paintStatementPixels(painter, map, area,
                             drawing::Shape::line(band_.anchor, band_.end, bandColour_),
                             toQColor(drawing::displayColour(bandColour_)), {},
                             editor_.image().screenSize());
    }
    if (figure_) {
        for (const drawing::Shape& statement : drawing::figureStatements(*figure_)) {
            paintStatementPixels(painter, map, area, statement,
                                 toQColor(drawing::displayColour(statement.colour)));
        }
        paintHandles(painter, drawing::figureHandles(*figure_));
    }
    if (shape_) {
        paintStatementPixels(painter, map, area, *shape_,
                             toQColor(drawing::displayColour(shape_->colour)),
                             editor_.pen().curveDetails(), editor_.image().screenSize());
    }
    if (curve_) {
        CurveLook(map, deviceLength(kHandleSize))
            .paint(painter, area, *curve_, toQColor(drawing::displayColour(bandColour_)));
    }
    paintSelection(painter, area);
    if (overlay_ != nullptr) {
        overlay_->paint(painter, map, area);
    }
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
                             toQColor(drawing::displayColour(shape.colour)),
                             editor_.draggedDetails(), editor_.image().screenSize());
    }
    if (drag && drag->kind == drawing::SelectionDrag::Kind::Framing) {
        const QRect frame = map.deviceRect(drag->frame());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 0));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    if (selectionIsCurve()) {
        CurveLook(map, deviceLength(kHandleSize)).paintControls(painter, editor_.handlesAsDragged());
    } else {
        paintHandles(painter, editor_.handlesAsDragged());
    }
}

void CanvasWidget::paintHandles(QPainter& painter,
                                const std::vector<drawing::Point>& handles) const {
    const CanvasMapping map = mapping();
    const int side = deviceLength(kHandleSize);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    for (const drawing::Point handle : handles) {
        const QRect pixel = map.deviceRect({handle.x, handle.y, handle.x + 1, handle.y + 1});
        painter.drawRect(QRect(0, 0, side - 1, side - 1).translated(pixel.center() -
                                                                      QPoint(side / 2, side / 2)));
    }
}
