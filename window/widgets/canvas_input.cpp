// The canvas's pointer, keys and wheel, handed to the editor as plain values in canvas pixels.
#include "window/widgets/canvas_widget.h"

#include "window/widgets/pointer_input.h"

#include "drawing/document/arc_handles.h"
#include "drawing/document/selection.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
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
    if (shape.isCurved()) {
        // Past the centre and the radii: an arc's ends, which follow the curve.
        switch (handle) {
        case drawing::kCentreHandle:
            return Qt::SizeAllCursor;
        case drawing::kAcrossHandle:
            return Qt::SizeHorCursor;
        case drawing::kDownHandle:
            return Qt::SizeVerCursor;
        default:
            return Qt::CrossCursor;
        }
    }
    const std::vector<drawing::Point> handles = drawing::handlesOf(shape);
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

// A button pressed while another's drag is under way is left out: the drag goes on as if it
// were not held, and its release ends nothing.
drawing::PointerEvent CanvasWidget::heldPointer(const QMouseEvent& event) {
    return movedPointer(event, pixelUnder(event), dragButton_);
}

bool CanvasWidget::duringAnotherDrag(const QMouseEvent& event) const {
    return dragButton_ != Qt::NoButton && event.button() != dragButton_ &&
           (event.buttons() & dragButton_) != 0;
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    lastPointer_ = heldPointer(*event);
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
        // A figure's corner goes anywhere.
        const auto one = editor_.reshapable();
        cursor = one ? handleCursor(editor_.record()[*one].shape(), *handle) : Qt::SizeAllCursor;
    } else if (const auto picked = editor_.statementAt(at); picked && editor_.isSelected(*picked)) {
        cursor = Qt::SizeAllCursor;
    }
    viewport()->setCursor(cursor);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (duringAnotherDrag(*event)) {
        return;
    }
    dragButton_ = event->button();
    lastPointer_ = heldPointer(*event);
    if (repeatsTheClickBefore(*event)) {
        return;
    }
    editor_.pointerPressed(pressedPointer(*event, lastPointer_->position));
    pressedAt_ = editor_.pen().pointer();
    if (editor_.pen().tool() == drawing::Tool::Text && event->buttons() == Qt::LeftButton) {
        emit textPlaced(editor_.pen().pointer());
    }
}

// Clicks that come quicker than the double-click interval and place their point where the one
// before placed it are one click, as a person's double click is meant: another would record
// nothing new (a segment of no length, the same box, point or fill again), and with Ctrl a
// jag from where the first one's turned segment ended. A Shift+press starts a fan, and the
// selection tool takes every press, as the curve tool does: a press on a curve's handle grabs
// it however soon it comes.
bool CanvasWidget::repeatsTheClickBefore(const QMouseEvent& event) {
    const qint64 since =
        qint64(event.timestamp()) - qint64(std::exchange(pressedTime_, event.timestamp()));
    const drawing::Tool tool = editor_.pen().tool();
    if (tool == drawing::Tool::Select || tool == drawing::Tool::Curve ||
        event.button() != Qt::LeftButton ||
        (event.modifiers() & Qt::ShiftModifier) || !pressedAt_ || since < 0 ||
        since > QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        return false;
    }
    drawing::PointerEvent standing = *lastPointer_;
    standing.buttons = 0;
    editor_.pointerMoved(standing);
    return editor_.pen().pointer() == *pressedAt_;
}

// Qt reports a press soon after the last, near it, as a double click instead: it is the press
// it replaces, but for a polygon, whose corner the first press placed and which it closes. A
// Shift+press with no corner placed starts a regular polygon's drag however soon it comes.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const bool startsRegular =
        (event->modifiers() & Qt::ShiftModifier) && !editor_.pen().figureUnderWay();
    if (editor_.pen().tool() == drawing::Tool::Polygon && event->button() == Qt::LeftButton &&
        !startsRegular) {
        lastPointer_ = movedPointer(*event, pixelUnder(*event));
        editor_.closeFigure();
        return;
    }
    mousePressEvent(event);
    if (editor_.pen().tool() == drawing::Tool::Select && event->button() == Qt::LeftButton) {
        emit editAsked();
    }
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
    const bool ends = event->button() == dragButton_;
    if (ends) {
        dragButton_ = Qt::NoButton;
    }
    lastPointer_ = heldPointer(*event);
    if (ends || event->buttons() == Qt::NoButton) {
        editor_.pointerReleased(*lastPointer_);
    }
    showWhatAPressDoes(*event);
}

std::optional<drawing::Point> CanvasWidget::arrowOffset(const QKeyEvent& event) {
    const int step = event.modifiers() & Qt::ShiftModifier ? kShiftArrowStep : kArrowStep;
    switch (event.key()) {
    case Qt::Key_Left:
        return drawing::Point{-step, 0};
    case Qt::Key_Right:
        return drawing::Point{step, 0};
    case Qt::Key_Up:
        return drawing::Point{0, -step};
    case Qt::Key_Down:
        return drawing::Point{0, step};
    default:
        return std::nullopt;
    }
}

// With the canvas's focus, the arrows move the selection; without one, they scroll.
void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<drawing::Point> by = arrowOffset(*event);
    if (!by || editor_.selection().empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    nudges_->pressed(*by, event->isAutoRepeat());
}

// An auto-repeat sends releases between its presses: only the key's last one ends its run.
void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    if (arrowOffset(*event) && !event->isAutoRepeat()) {
        nudges_->released();
    }
    QAbstractScrollArea::keyReleaseEvent(event);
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
