// The editor's commands: what the window's menu, swatches and canvas deliver, each made into an
// edit and applied.

#include "editor.h"

#include "program_opening.h"

#include "drawing/raster/fill_border.h"

#include <algorithm>
#include <utility>

namespace drawing {

Editor::Editor(std::int32_t imageWidth, std::int32_t imageHeight,
               const PixelMemory::Limits& limits, PixelSize screen)
    : canvas_{{imageWidth, imageHeight}, screen, limits},
      sheet_(canvas_, kDesignStartAnchor, {}) {}

void Editor::addListener(DrawingListener& listener) {
    listeners_.push_back(&listener);
}

void Editor::removeListener(DrawingListener& listener) {
    std::erase(listeners_, &listener);
}

void Editor::pointerMoved(const PointerEvent& event) {
    const Command command(*this);
    const Pen before = pen_;
    pen_.pointerMoved(event);
    announcePenIfMoved(before);
    const bool pie = (event.modifiers & ShiftKey) != 0;
    const bool round = (event.modifiers & CtrlKey) != 0;
    // Runs again only when the pointer, Shift or Ctrl differs from the last time, so pressing a
    // modifier with the pointer still reshapes the arc too, and a repeated event does nothing.
    if (drag_ && (event.buttons & LeftButton) != 0 &&
        (drag_->to != event.position || drag_->pie != pie || drag_->round != round)) {
        drag_->to = event.position;
        drag_->pie = pie;
        drag_->round = round;
        reshapeArc();
        announce([](DrawingListener& l) { l.selectionDragged(); });
    }
}

void Editor::pointerPressed(const PointerEvent& event) {
    const Command command(*this);
    // Closes whatever gesture is still open before the pen sees the press, so that what this press
    // draws starts an undo step of its own.
    endGesture();
    const Pen before = pen_;
    pen_.pointerPressed(event);
    announcePenIfMoved(before);
    if (pen_.tool() == Tool::Select && event.buttons == LeftButton) {
        pressToSelect(event);
    }
}

void Editor::pointerReleased(const PointerEvent& event) {
    const Command command(*this);
    const Pen before = pen_;
    pen_.pointerReleased(event);
    announcePenIfMoved(before);
    // With two buttons down, letting go of one keeps the gesture open. finishDrag has to come
    // before endGesture, which drops the drag.
    if (event.buttons == 0) {
        if (drag_) {
            finishDrag();
        }
        endGesture();
    }
}

// Closes the open undo step, so that the next commit marks a new one. A curve under way stays the
// current figure and only its handle is let go; a caller that needs it ended calls finishCurve as
// well.
void Editor::endGesture() {
    const Command command(*this);
    stepOpen_ = false;
    dropDrag();
    if (pen_.curveUnderWay()) {
        const Pen before = pen_;
        pen_.releaseCurve();
        announcePenIfMoved(before);
    }
    if (pen_.shapeUnderWay() || pen_.regularUnderWay()) {
        const Pen before = pen_;
        pen_.dropShape();
        announcePenIfMoved(before);
    }
}

void Editor::selectTool(Tool tool) {
    const Command command(*this);
    endGesture();
    const Pen before = pen_;
    pen_.selectTool(tool);
    if (tool != Tool::Select) {
        clearSelection();
    } else {
        // Made now, so that the first click with the tool answers at once.
        sheet_.index();
    }
    // Choosing the current tool again still ends the gesture, but is not announced as a change of
    // tool.
    if (before.tool() != tool) {
        announce([&](DrawingListener& l) { l.toolChanged(tool); });
    }
    announcePenIfMoved(before);
}

// Takes back one thing a call, the first that applies: a selection drag, the pen's gesture, the
// curve, the open step, the selection, and last the polyline. A curve that is not being dragged is
// finished here, not thrown away.
void Editor::cancel() {
    const Command command(*this);
    const Pen before = pen_;
    if (drag_) {
        dropDrag();
        pen_.cancelGesture();
    } else if (pen_.cancelGesture()) {
        announcePenIfMoved(before);
    } else if (pen_.curveUnderWay()) {
        finishCurve();
    } else if (stepOpen_) {
        // Cleared before the edit, so that the next commit begins a new step instead of adding to
        // the cancelled one.
        stepOpen_ = false;
        apply(CancelStep{});
    } else if (!selection_.empty()) {
        clearSelection();
    } else {
        pen_.endLine();
        announcePenIfMoved(before);
    }
}

void Editor::selectSwatch(int index) {
    const Command command(*this);
    endGesture();
    if (!selection_.empty()) {
        // While something is selected, a swatch recolours it and leaves the current colour alone.
        // The index is tested here because colourOfSwatch is called directly; an index of
        // kSwatchCount is already out of range.
        if (index >= 0 && index < Palette::kSwatchCount) {
            recolourSelection(Palette::colourOfSwatch(index));
        }
    } else if (palette_.select(index)) {
        announce([&](DrawingListener& l) { l.colourChanged(palette_.currentColour()); });
    }
}

// Affects only fills committed later: commit writes the border into each statement. With no value,
// commit works one out from the image.
void Editor::setFillBorder(std::optional<ColourNumber> border) {
    const Command command(*this);
    endGesture();
    if (border != fillBorder_) {
        fillBorder_ = border;
        announce([&](DrawingListener& l) { l.fillBorderChanged(fillBorder_); });
    }
}

void Editor::endLine() {
    const Command command(*this);
    endGesture();
    const Pen before = pen_;
    pen_.endLine();
    announcePenIfMoved(before);
}

void Editor::finishCurve() {
    const Command command(*this);
    if (pen_.curveUnderWay()) {
        const Pen before = pen_;
        pen_.finishCurve();
        announcePenIfMoved(before);
    }
}

void Editor::setCurveTolerance(CurveTolerance tolerance) {
    const Command command(*this);
    const Pen before = pen_;
    pen_.setCurveTolerance(tolerance);
    announcePenIfMoved(before);
}

void Editor::setRegularShape(int corners, int innerPercent) {
    const Command command(*this);
    const Pen before = pen_;
    pen_.setRegularShape(corners, innerPercent);
    announcePenIfMoved(before);
}

void Editor::dropFigureUnderWay() {
    if (pen_.figureUnderWay()) {
        const Pen before = pen_;
        pen_.dropFigure();
        announcePenIfMoved(before);
    }
}

// A polygon under way belongs to the drawing it was begun on.
void Editor::newDrawing() {
    const Command command(*this);
    finishCurve();
    dropFigureUnderWay();
    // Tested after finishCurve, which may still add to the record. With an empty record no edit is
    // applied, so no step is added that would undo nothing; only the polyline ends.
    if (sheet_.record().empty()) {
        endLine();
        return;
    }
    endGesture();
    apply(StartNewDrawing{penPlace()});
}

void Editor::openDrawing(StatementRecord record, bool numbered, std::string fileName,
                         Target target, bool compact) {
    const Command command(*this);
    finishCurve();
    dropFigureUnderWay();
    endGesture();
    // penPlace is asked here, after the figure and the gesture have ended, so the edit keeps the
    // pen as those calls leave it.
    apply(OpenDrawing{std::move(record), numbered, std::move(fileName), penPlace(), target,
                      compact});
}

// Like the other overload, but hands on the painting made while the file was read. `read` refers
// into `opened`, whose record and painting are moved out separately.
void Editor::openDrawing(OpenedDrawing opened, std::string fileName) {
    const Command command(*this);
    finishCurve();
    dropFigureUnderWay();
    endGesture();
    ReadDrawing& read = opened.read;
    apply(OpenDrawing{std::move(read.record), read.numbered, std::move(fileName), penPlace(),
                      read.target, read.compact, std::move(opened.painting)});
}

void Editor::markSaved(std::string fileName) {
    const Command command(*this);
    endGesture();
    apply(MarkSaved{std::move(fileName)});
}

void Editor::toggleNumbering() {
    const Command command(*this);
    finishCurve();
    endGesture();
    // A target that needs line numbers ignores the toggle, though the curve and the gesture have
    // ended by then.
    if (!targetNeedsNumbers(target())) {
        apply(ToggleNumbering{});
    }
}

void Editor::changeTarget(Target target) {
    const Command command(*this);
    finishCurve();
    endGesture();
    // The parameter hides the method of the same name, hence `this->`. Choosing the same target
    // again adds no step.
    if (target != this->target()) {
        apply(ChangeTarget{target, penPlace()});
    }
}

void Editor::toggleCompactForm() {
    const Command command(*this);
    finishCurve();
    endGesture();
    apply(ToggleCompactForm{});
}

void Editor::undo() {
    const Command command(*this);
    // Undo during a drag that has drawn nothing yet (a box, a circle, a move or a frame not
    // released) takes back that drag alone: a quick Ctrl+Z before the release must not also
    // take the step before it.
    const auto& curve = pen_.curveUnderWay();
    // Worked out before anything is cancelled, since the calls below change the state it reads.
    const bool dropsADrag = drag_.has_value() || pen_.shapeUnderWay() ||
                            (curve && curve->dragged()) || pen_.figureUnderWay().has_value();
    // endGesture alone would only let go of the curve's handle, so its drag is cancelled first.
    if (curve && curve->dragged()) {
        cancel();
    } else if (pen_.figureUnderWay()) {
        const Pen before = pen_;
        pen_.cancelGesture();
        announcePenIfMoved(before);
    }
    endGesture();
    if (!dropsADrag) {
        finishCurve();
    }
    // canUndo is asked after finishCurve, which may have changed the history.
    if (!dropsADrag && canUndo()) {
        apply(UndoStep{});
    }
}

void Editor::redo() {
    const Command command(*this);
    finishCurve();
    endGesture();
    if (canRedo()) {
        apply(RedoStep{});
    }
}

// Never shrinks either side: 524 × 343 asked to hold 400 × 500 becomes 524 × 500. It is this
// combined size that must fit, or nothing changes.
void Editor::growImage(std::int32_t width, std::int32_t height) {
    const Command command(*this);
    PixelSize& size = canvas_.size;
    if (!PixelImage::fits(std::max(width, size.width), std::max(height, size.height))) {
        return;
    }
    size = {std::max(width, size.width), std::max(height, size.height)};
    if (sheet_.grow(size.width, size.height)) {
        announce([](DrawingListener& l) { l.drawingReplaced(); });
    }
}

std::uint64_t Editor::fileLineCount() const {
    return lines_.count();
}

bool Editor::commit(const Shape& statement, bool movesAnchor, bool lineStartedBefore) {
    // Refused before a step is opened, so a fill off the screen leaves neither a statement nor an
    // empty step.
    if (statement.kind == ShapeKind::Paint && !sheet_.image().screen().contains(statement.first)) {
        announce([&](DrawingListener& l) { l.fillOffTheScreen(statement.first); });
        return false;
    }
    std::uint8_t marks = movesAnchor ? MovesAnchor : 0;
    // Only the first statement of a gesture gets StepStart: of three committed before endGesture,
    // the other two join its step. LineStartedBefore goes with it, as it tells the state before
    // the whole step.
    if (!stepOpen_) {
        stepOpen_ = true;
        marks |= StepStart | (lineStartedBefore ? LineStartedBefore : 0);
    }
    Shape shape = statement;
    if (shape.kind == ShapeKind::Paint) {
        // Settled now, on the image as it is before this fill is applied, so the statement holds a
        // definite border.
        shape.border = fillBorder_ ? *fillBorder_
                                   : smallestFillBorder(sheet_.image(), shape.first, shape.colour);
    }
    if (shape.kind == ShapeKind::Ellipse) {
        // The shape's detail number indexes the pen's own list, so the text itself goes along and
        // the record gives it an id of its own.
        apply(AppendCurvedStatement{RecordedStatement::of(shape, marks),
                                    std::string(pen_.curveDetails()[shape.detail()])});
    } else {
        apply(AppendStatement{RecordedStatement::of(shape, marks)});
    }
    return true;
}

// told_ is cleared before the listeners are called, so if it is set again during a round, another
// round follows. A listener that caused an announcement in every changeEnded would keep this loop
// running for ever.
void Editor::endChange() {
    while (told_) {
        told_ = false;
        for (DrawingListener* listener : listeners_) {
            listener->changeEnded();
        }
    }
}

void Editor::announceFileState() {
    announce([&](DrawingListener& l) { l.fileStateChanged(fileName(), modified()); });
}

// `before` has to be a copy taken before the pen was touched; a change that leaves the pen equal
// to it is not announced.
void Editor::announcePenIfMoved(const Pen& before) {
    if (!(pen_ == before)) {
        announce([&](DrawingListener& l) { l.penChanged(pen_); });
    }
}

} // namespace drawing
