// The canvas's pointer, keys and wheel, handed to the editor as plain values in canvas pixels.
#include "window/widgets/canvas_widget.h"

#include "window/widgets/pointer_input.h"

#include "drawing/document/selection.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// One notch of a mouse wheel, in Qt's eighths of a degree.
constexpr int kWheelNotch = 120;
// The arrow keys move the selection this far, with Shift the farther.
constexpr int kArrowStep = 1;
constexpr int kShiftArrowStep = 10;

// The cursor over a handle: along the line from the statement's middle to it, as a window's
// edges and corners show it; a handle that moves the statement whole (a point's, a fill's, a
// circle's centre) shows the cursor of a move.
Qt::CursorShape handleCursor(const drawing::Shape& shape, std::size_t handle) {
    const std::vector<drawing::Point> handles = drawing::handlesOf(shape);
    if (shape.isCurved()) {
        // Past the centre and a circle's radius: an arc's ends, which follow the curve.
        return handle == 0 ? Qt::SizeAllCursor
                           : handle < handles.size() ? Qt::SizeHorCursor : Qt::CrossCursor;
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

} // namespace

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
