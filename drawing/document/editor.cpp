#include "editor.h"

#include "followed_borders.h"
#include "program_opening.h"

#include "drawing/raster/fill_border.h"
#include "drawing/raster/fill_reach.h"
#include "drawing/raster/shape_raster.h"

#include <algorithm>
#include <cstdlib>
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
    const Pen before = pen_;
    pen_.pointerMoved(event);
    announcePenIfMoved(before);
    if (drag_ && (event.buttons & LeftButton) != 0 && drag_->to != event.position) {
        drag_->to = event.position;
        announce([](DrawingListener& l) { l.selectionDragged(); });
    }
}

void Editor::pointerPressed(const PointerEvent& event) {
    endGesture();
    const Pen before = pen_;
    pen_.pointerPressed(event);
    announcePenIfMoved(before);
    if (pen_.tool() == Tool::Select && event.buttons == LeftButton) {
        pressToSelect(event);
    }
}

void Editor::pointerReleased(const PointerEvent& event) {
    const Pen before = pen_;
    pen_.pointerReleased(event);
    announcePenIfMoved(before);
    if (event.buttons == 0) {
        if (drag_) {
            finishDrag();
        }
        endGesture();
    }
}

void Editor::endGesture() {
    stepOpen_ = false;
    dropDrag();
    if (pen_.shapeUnderWay()) {
        const Pen before = pen_;
        pen_.dropShape();
        announcePenIfMoved(before);
    }
}

void Editor::selectTool(Tool tool) {
    endGesture();
    const Pen before = pen_;
    pen_.selectTool(tool);
    if (tool != Tool::Select) {
        clearSelection();
    } else {
        // Made now, so that the first click with the tool answers at once.
        sheet_.index();
    }
    if (before.tool() != tool) {
        announce([&](DrawingListener& l) { l.toolChanged(tool); });
    }
    announcePenIfMoved(before);
}

void Editor::cancel() {
    const Pen before = pen_;
    if (drag_) {
        dropDrag();
        pen_.cancelGesture();
    } else if (pen_.cancelGesture()) {
        announcePenIfMoved(before);
    } else if (stepOpen_) {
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
    endGesture();
    if (!selection_.empty()) {
        if (index >= 0 && index < Palette::kSwatchCount) {
            recolourSelection(Palette::colourOfSwatch(index));
        }
    } else if (palette_.select(index)) {
        announce([&](DrawingListener& l) { l.colourChanged(palette_.currentColour()); });
    }
}

void Editor::setFillBorder(std::optional<ColourNumber> border) {
    endGesture();
    if (border != fillBorder_) {
        fillBorder_ = border;
        announce([&](DrawingListener& l) { l.fillBorderChanged(fillBorder_); });
    }
}

void Editor::endLine() {
    endGesture();
    const Pen before = pen_;
    pen_.endLine();
    announcePenIfMoved(before);
}

void Editor::newDrawing() {
    if (sheet_.record().empty()) {
        endLine();
        return;
    }
    endGesture();
    apply(StartNewDrawing{penPlace()});
}

void Editor::openDrawing(StatementRecord record, bool numbered, std::string fileName,
                         Target target, bool compact) {
    endGesture();
    apply(OpenDrawing{std::move(record), numbered, std::move(fileName), penPlace(), target,
                      compact});
}

void Editor::openDrawing(OpenedDrawing opened, std::string fileName) {
    endGesture();
    ReadDrawing& read = opened.read;
    apply(OpenDrawing{std::move(read.record), read.numbered, std::move(fileName), penPlace(),
                      read.target, read.compact, std::move(opened.painting)});
}

void Editor::markSaved(std::string fileName) {
    endGesture();
    apply(MarkSaved{std::move(fileName)});
}

void Editor::toggleNumbering() {
    endGesture();
    if (!targetNeedsNumbers(target())) {
        apply(ToggleNumbering{});
    }
}

void Editor::changeTarget(Target target) {
    endGesture();
    if (target != this->target()) {
        apply(ChangeTarget{target, penPlace()});
    }
}

void Editor::toggleCompactForm() {
    endGesture();
    apply(ToggleCompactForm{});
}

void Editor::undo() {
    endGesture();
    if (canUndo()) {
        apply(UndoStep{});
    }
}

void Editor::redo() {
    endGesture();
    if (canRedo()) {
        apply(RedoStep{});
    }
}

void Editor::apply(Edit edit) {
    if (log_) {
        log_->record(edit);
    }
    std::visit([this](auto& alternative) { perform(alternative); }, edit);
}

void Editor::perform(AppendStatement& edit) {
    if (edit.statement.has(StepStart)) {
        discardRedo();
    }
    append(edit.statement);
}

void Editor::perform(StartNewDrawing& edit) {
    replaceBy(Sheet(canvas_, edit.penBefore.anchor,
                    {.name = {},
                     .numbered = sheet_.file().numbered,
                     .target = target(),
                     .compact = compact(),
                     .saved = {}}),
              edit.penBefore);
}

void Editor::perform(OpenDrawing& edit) {
    const SheetFile::Saved saved{edit.record.size(), edit.numbered, edit.target, 0,
                                 edit.compact};
    const PenPlace penBefore = edit.penBefore.value_or(penPlace());
    SheetFile file{.name = std::move(edit.file),
                   .numbered = edit.numbered,
                   .target = edit.target,
                   .compact = edit.compact,
                   .saved = saved};
    if (edit.painted) {
        replaceBy(Sheet(canvas_, std::move(edit.record), std::move(file), std::move(*edit.painted)),
                  penBefore);
    } else {
        replaceBy(Sheet(canvas_, std::move(edit.record), std::move(file)), penBefore);
    }
}

// The same statements drawn again on the other screen, in a sheet of their own: undo brings
// back the sheet as it was, its image and its history whole.
void Editor::perform(ChangeTarget& edit) {
    if (edit.target == target()) {
        return;
    }
    SheetFile file = sheet_.file();
    file.target = edit.target;
    SheetContents contents{.record = sheet_.record(),
                           .opening = {sheet_.record().size(), edit.penBefore.anchor},
                           .file = std::move(file),
                           .redo = {},
                           .penWhenReplaced = {}};
    replaceBy(Sheet(canvas_, std::move(contents)), edit.penBefore);
}

void Editor::perform(ToggleNumbering&) {
    const bool wasNumbered = numbered();
    sheet_.file().numbered = !sheet_.file().numbered;
    if (numbered() != wasNumbered) {
        announce([&](DrawingListener& l) { l.numberingChanged(numbered()); });
    }
    announceFileState();
}

void Editor::perform(ToggleCompactForm&) {
    sheet_.file().compact = !sheet_.file().compact;
    announce([&](DrawingListener& l) {
        l.formChanged(compact());
        l.lineCountChanged(fileLineCount());
    });
    announceFileState();
}

void Editor::perform(MarkSaved& edit) {
    SheetFile& file = sheet_.file();
    file.name = std::move(edit.file);
    file.saved = SheetFile::Saved{sheet_.record().size(), file.numbered, file.target,
                                  sheet_.changeSteps().size(), file.compact};
    announceFileState();
}

void Editor::replaceBy(Sheet replacement, const PenPlace& penBefore) {
    const Pen before = pen_;
    const FormBefore form = formNow();
    discardRedo();
    sheet_.penWhenReplaced() = penBefore;
    putAwayOn(earlier_, std::move(sheet_));
    sheet_ = std::move(replacement);
    pen_.placeAnchor(sheet_.opening().anchor, false);
    announceReplaced(before, form);
}

void Editor::perform(UndoStep&) {
    const Pen before = pen_;
    if (sheet_.newestIsChange()) {
        const bool wasModified = modified();
        Sheet::Changed changed = sheet_.undoChange();
        pen_.placeAnchor(sheet_.anchorFor(record().size()), false);
        announcePenIfMoved(before);
        announceChanged(std::move(changed), wasModified);
    } else if (sheet_.canUndo()) {
        const PenPlace place = sheet_.penBeforeNewestStep();
        const bool wasModified = modified();
        const PixelRect touched = sheet_.undo();
        pen_.placeAnchor(place.anchor, place.lineStarted);
        std::vector<std::size_t> remaining = selection_;
        std::erase_if(remaining, [&](std::size_t i) { return i >= record().size(); });
        setSelection(std::move(remaining));
        announce([&](DrawingListener& l) {
            l.statementsRemoved(sheet_.record().size(), touched);
            l.lineCountChanged(fileLineCount());
        });
        if (modified() != wasModified) {
            announceFileState();
        }
        announcePenIfMoved(before);
        announceHistory();
    } else if (!earlier_.empty()) {
        const FormBefore form = formNow();
        swapIn(earlier_, later_);
        const PenPlace place = sheet_.penWhenReplaced();
        pen_.placeAnchor(place.anchor, place.lineStarted);
        announceReplaced(before, form);
    }
}

void Editor::perform(RedoStep&) {
    const Pen before = pen_;
    if (sheet_.nextRedoIsChange()) {
        const bool wasModified = modified();
        Sheet::Changed changed = sheet_.redoChange();
        pen_.placeAnchor(sheet_.anchorFor(record().size()), false);
        announcePenIfMoved(before);
        announceChanged(std::move(changed), wasModified);
    } else if (sheet_.canRedo()) {
        const std::size_t first = sheet_.record().size();
        const bool wasModified = modified();
        const PixelRect touched = sheet_.redo();
        const PenPlace place = sheet_.penAfterNewestStep();
        pen_.placeAnchor(place.anchor, place.lineStarted);
        announce([&](DrawingListener& l) {
            l.statementsAppended(first, touched);
            l.lineCountChanged(fileLineCount());
        });
        if (modified() != wasModified) {
            announceFileState();
        }
        announcePenIfMoved(before);
        announceHistory();
    } else if (!later_.empty()) {
        const FormBefore form = formNow();
        swapIn(later_, earlier_);
        pen_.placeAnchor(sheet_.opening().anchor, false);
        announceReplaced(before, form);
    }
}

void Editor::perform(CancelStep&) {
    if (sheet_.canUndo()) {
        UndoStep undo;
        perform(undo);
        discardRedo();
        announceHistory();
    }
}

void Editor::perform(ChangeStatements& edit) {
    const auto known = [this](const PlacedStatement& p) {
        return record().knowsDetailOf(p.statement);
    };
    if (Sheet::fits(record().size(), edit) && std::ranges::all_of(edit.inserted, known)) {
        performChange(std::move(edit));
    }
}

// A move that could not be taken back exactly is refused, as a change that does not fit is.
void Editor::perform(MoveStatements& edit) {
    if (!Sheet::fits(record().size(), edit)) {
        return;
    }
    bool exact = true;
    edit.places.forEach([&](std::size_t place) {
        exact = exact && movesBackExactly(record()[place].shape(), edit.offset);
    });
    if (exact) {
        performChange(std::move(edit));
    }
}

void Editor::perform(RecolourStatements& edit) {
    if (Sheet::fits(record().size(), edit)) {
        performChange(std::move(edit));
    }
}

void Editor::performChange(StatementChange edit) {
    discardRedo();
    const Pen before = pen_;
    const bool wasModified = modified();
    Sheet::Changed changed = sheet_.change(std::move(edit));
    pen_.placeAnchor(sheet_.anchorFor(record().size()), false);
    announcePenIfMoved(before);
    announceChanged(std::move(changed), wasModified);
}

void Editor::announceChanged(Sheet::Changed changed, bool wasModified) {
    const StatementsChange change{changed.first, changed.touched, changed.removed, changed.placed};
    announce([&](DrawingListener& l) {
        l.statementsChanged(change);
        l.lineCountChanged(fileLineCount());
    });
    // Only the selection tool keeps a selection: undoing a change with another tool selects
    // nothing.
    std::vector<std::size_t> selected =
        pen_.tool() == Tool::Select ? std::move(changed.placed) : std::vector<std::size_t>{};
    if (selected == selection_ && !selected.empty()) {
        // The same places hold other statements now (a move, a recolour): what marks the
        // selection follows them.
        announce([&](DrawingListener& l) { l.selectionChanged(selection_); });
    } else {
        setSelection(std::move(selected));
    }
    if (modified() != wasModified) {
        announceFileState();
    }
    announceHistory();
}

void Editor::change(Edit change) {
    endGesture();
    apply(std::move(change));
}

void Editor::replaceSelected(const std::vector<Shape>& with) {
    ChangeStatements edit;
    for (std::size_t k = 0; k < selection_.size(); ++k) {
        const RecordedStatement& old = record()[selection_[k]];
        RecordedStatement changed = RecordedStatement::of(with[k], old.marks);
        if (!(changed == old)) {
            edit.removed.push_back({selection_[k], old});
            edit.inserted.push_back({selection_[k], changed});
        }
    }
    if (!edit.removed.empty()) {
        change(std::move(edit));
    }
}

void Editor::deleteSelection() {
    ChangeStatements edit;
    for (const std::size_t i : selection_) {
        edit.removed.push_back({i, record()[i]});
    }
    if (!edit.removed.empty()) {
        change(std::move(edit));
    }
}

// Kept as the places and the offset, unless a statement pressed against the edge of the
// coordinates would not come back: then whole.
void Editor::moveSelection(Point offset) {
    if (selection_.empty() || offset == Point{0, 0}) {
        return;
    }
    const bool exact = std::all_of(selection_.begin(), selection_.end(), [&](std::size_t i) {
        return movesBackExactly(record()[i].shape(), offset);
    });
    if (exact) {
        change(MoveStatements{StatementPlaces(selection_), offset});
        return;
    }
    std::vector<Shape> moved;
    for (const std::size_t i : selection_) {
        moved.push_back(movedBy(record()[i].shape(), offset));
    }
    replaceSelected(moved);
}

void Editor::setSelectedFillsBorder(ColourNumber border) {
    ChangeStatements edit;
    for (const std::size_t i : selection_) {
        const RecordedStatement& old = record()[i];
        if (old.kind == ShapeKind::Paint && old.border != border) {
            RecordedStatement changed = old;
            changed.border = border;
            edit.removed.push_back({i, old});
            edit.inserted.push_back({i, changed});
        }
    }
    if (!edit.removed.empty()) {
        change(std::move(edit));
    }
}

bool Editor::selectionHasFill() const {
    return std::any_of(selection_.begin(), selection_.end(),
                       [&](std::size_t i) { return record()[i].kind == ShapeKind::Paint; });
}

// Kept as the places and their colours before: those of that colour already are left out,
// unless a fill's border follows.
void Editor::recolourSelection(ColourNumber colour) {
    std::vector<FollowedBorder> borders = bordersFollowingRecolour(record(), selection_, colour);
    std::vector<std::size_t> places;
    std::vector<ColourNumber> before;
    auto border = borders.begin();
    for (const std::size_t i : selection_) {
        const ColourNumber was = record()[i].colour;
        const bool follows = border != borders.end() && border->place == i;
        if (was != colour || follows) {
            places.push_back(i);
            before.push_back(was);
        }
        border += follows ? 1 : 0;
    }
    if (!places.empty()) {
        change(RecolourStatements{StatementPlaces(places), colour, std::move(before),
                                  std::move(borders)});
    }
}

// The selection goes before the comments that close the program, which stay last.
void Editor::bringSelectionToFront() {
    ChangeStatements edit;
    const std::size_t front = record().size() - selection_.size() - closingComments();
    bool moves = false;
    for (std::size_t k = 0; k < selection_.size(); ++k) {
        edit.removed.push_back({selection_[k], record()[selection_[k]]});
        edit.inserted.push_back({front + k, record()[selection_[k]]});
        moves = moves || selection_[k] != front + k;
    }
    if (moves) {
        change(std::move(edit));
    }
}

void Editor::sendSelectionToBack() {
    ChangeStatements edit;
    for (std::size_t k = 0; k < selection_.size(); ++k) {
        edit.removed.push_back({selection_[k], record()[selection_[k]]});
        edit.inserted.push_back({k, record()[selection_[k]]});
    }
    if (!edit.removed.empty() && edit.removed.back().index != selection_.size() - 1) {
        change(std::move(edit));
    }
}

void Editor::insertStatements(const std::vector<Shape>& shapes) {
    if (shapes.empty()) {
        return;
    }
    selectTool(Tool::Select);
    ChangeStatements edit;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        edit.inserted.push_back({record().size() + k, RecordedStatement::of(shapes[k])});
    }
    change(std::move(edit));
}

void Editor::select(std::vector<std::size_t> statements) {
    std::sort(statements.begin(), statements.end());
    statements.erase(std::unique(statements.begin(), statements.end()), statements.end());
    std::erase_if(statements, [&](std::size_t i) { return i >= record().size(); });
    setSelection(withTheirComments(statements));
}

std::vector<std::size_t> Editor::withTheirComments(const std::vector<std::size_t>& statements) const {
    if (record().comments() == 0) {
        return statements;
    }
    std::vector<std::size_t> joined;
    joined.reserve(statements.size());
    for (const std::size_t i : statements) {
        if (!record()[i].isComment()) {
            const std::size_t before = joined.size();
            for (std::size_t c = i; c > 0 && record()[c - 1].isComment(); --c) {
                joined.push_back(c - 1);
            }
            std::reverse(joined.begin() + std::ptrdiff_t(before), joined.end());
        }
        joined.push_back(i);
    }
    std::sort(joined.begin(), joined.end());
    joined.erase(std::unique(joined.begin(), joined.end()), joined.end());
    return joined;
}

std::size_t Editor::closingComments() const {
    std::size_t closing = 0;
    for (std::size_t i = record().size(); i > 0 && record()[i - 1].isComment() && !isSelected(i - 1);
         --i) {
        ++closing;
    }
    return closing;
}

std::optional<std::size_t> Editor::reshapable() const {
    std::optional<std::size_t> drawn;
    for (const std::size_t i : selection_) {
        if (!record()[i].isComment()) {
            if (drawn) {
                return std::nullopt;
            }
            drawn = i;
        }
    }
    return drawn;
}

void Editor::selectAll() {
    std::vector<std::size_t> all(record().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    setSelection(std::move(all));
}

void Editor::setSelection(std::vector<std::size_t> statements) {
    if (statements != selection_) {
        selection_ = std::move(statements);
        announce([&](DrawingListener& l) { l.selectionChanged(selection_); });
    }
}

bool Editor::isSelected(std::size_t statement) const {
    return std::binary_search(selection_.begin(), selection_.end(), statement);
}

namespace {

// Whether any pixel of `area` holds for `test`.
template <typename Test> bool anyPixelIn(const PixelRect& area, Test&& test) {
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            if (test(Point{x, y})) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<std::size_t> Editor::statementAt(Point at) const {
    const std::optional<std::size_t> drawn = newestAt(at, false);
    return drawn ? drawn : newestAt(at, true);
}

std::optional<std::size_t> Editor::drawnAt(Point at) const {
    return newestAt(at, false);
}

std::optional<std::size_t> Editor::newestAt(Point at, bool fills) const {
    const std::int32_t t = pickTolerance_;
    const PixelRect near{saturatedSum(at.x, -std::int64_t{t}), saturatedSum(at.y, -std::int64_t{t}),
                         saturatedSum(at.x, t + std::int64_t{1}),
                         saturatedSum(at.y, t + std::int64_t{1})};
    const PixelImage& picture = image();
    const PixelRect clip = near.intersected(picture.bounds());
    if (clip.isEmpty()) {
        return std::nullopt;
    }
    const StatementRecord& all = record();
    // While nothing draws in black, every pixel a statement plots shows a colour: a click
    // where the picture is all black finds nothing, without looking at any statement.
    if (all.blackOnes() == 0 && !anyPixelIn(clip, [&](Point p) { return picture.pixel(p) != 0; })) {
        return std::nullopt;
    }
    // The index knows statements by their slots in the record.
    const std::optional<std::size_t> slot = sheet_.index().newestNear(clip, [&](std::size_t i) {
        const RecordedStatement& statement = all.atSlot(i);
        bool hit = false;
        if (statement.kind == ShapeKind::Paint) {
            if (!fills) {
                return false;
            }
            const Shape shape = statement.shape();
            // Its reach is found only where a pixel shows its colour: a pixel it reached that
            // shows another has a newer statement over it, picked before.
            hit = anyPixelIn(clip, [&](Point p) { return picture.pixel(p) == shape.colour; }) &&
                  anyPixelIn(clip, [reach = FillReach(shape, picture)](Point p) {
                      return reach.reaches(p);
                  });
        } else if (!fills && statement.mayMeet(clip)) {
            rasterizeShape(statement.shape(), clip, [&](Point) { hit = true; });
        }
        return hit;
    });
    return slot ? std::optional(all.indexOfSlot(*slot)) : std::nullopt;
}

std::vector<std::size_t> Editor::statementsWithin(const PixelRect& box) const {
    std::vector<std::size_t> within;
    const StatementRecord& all = record();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::vector<Point> points = pointsOf(all[i].shape());
        // A comment has no points: it is framed with the statement it belongs to (select).
        if (!points.empty() &&
            std::all_of(points.begin(), points.end(), [&](Point p) { return box.contains(p); })) {
            within.push_back(i);
        }
    }
    return within;
}

std::optional<std::size_t> Editor::handleAt(Point at) const {
    const auto one = reshapable();
    if (!one) {
        return std::nullopt;
    }
    const std::vector<Point> handles = handlesOf(record()[*one].shape());
    for (std::size_t k = 0; k < handles.size(); ++k) {
        if (std::abs(std::int64_t{handles[k].x} - at.x) <= pickTolerance_ &&
            std::abs(std::int64_t{handles[k].y} - at.y) <= pickTolerance_) {
            return k;
        }
    }
    return std::nullopt;
}

void Editor::pressToSelect(const PointerEvent& event) {
    const Point at = event.position;
    const bool toggling = (event.modifiers & (ShiftKey | CtrlKey)) != 0;
    if (const auto handle = toggling ? std::nullopt : handleAt(at)) {
        drag_ = SelectionDrag{SelectionDrag::Kind::Reshaping, at, at, *handle, false};
        announce([](DrawingListener& l) { l.selectionDragged(); });
        return;
    }
    const std::optional<std::size_t> picked = statementAt(at);
    if (toggling && picked) {
        std::vector<std::size_t> toggled = selection_;
        if (isSelected(*picked)) {
            // Its comments go with it.
            const std::vector<std::size_t> own = withTheirComments({*picked});
            std::erase_if(toggled, [&](std::size_t i) { return std::ranges::binary_search(own, i); });
            setSelection(std::move(toggled));
        } else {
            toggled.push_back(*picked);
            select(std::move(toggled));
        }
        return;
    }
    // A statement's own pixels are taken before a fill that merely covers the place, which a
    // drag moves only once selected: elsewhere on a fill a drag draws a frame, and a click
    // there picks the fill when the frame ends where it began (finishDrag).
    const std::optional<std::size_t> drawn = drawnAt(at);
    const bool onSelection = picked && isSelected(*picked);
    if (drawn || onSelection) {
        if (drawn && !isSelected(*drawn)) {
            select({*drawn});
        }
        drag_ = SelectionDrag{SelectionDrag::Kind::Moving, at, at, 0, false};
    } else {
        if (!toggling) {
            clearSelection();
        }
        drag_ = SelectionDrag{SelectionDrag::Kind::Framing, at, at, 0, toggling};
    }
    announce([](DrawingListener& l) { l.selectionDragged(); });
}

void Editor::finishDrag() {
    const SelectionDrag drag = *drag_;
    const std::vector<Shape> reshaped =
        drag.kind == SelectionDrag::Kind::Reshaping ? draggedShapes() : std::vector<Shape>{};
    dropDrag();
    switch (drag.kind) {
    case SelectionDrag::Kind::Moving:
        moveSelection(drag.offset());
        break;
    case SelectionDrag::Kind::Reshaping:
        replaceSelected(reshaped);
        break;
    case SelectionDrag::Kind::Framing: {
        if (drag.from == drag.to && !drag.adding) {
            if (const auto fill = statementAt(drag.from)) {
                select({*fill});
                break;
            }
        }
        std::vector<std::size_t> framed = statementsWithin(drag.frame());
        if (drag.adding) {
            framed.insert(framed.end(), selection_.begin(), selection_.end());
        }
        select(std::move(framed));
        break;
    }
    }
}

void Editor::dropDrag() {
    if (drag_) {
        drag_.reset();
        announce([](DrawingListener& l) { l.selectionDragged(); });
    }
}

std::vector<Shape> Editor::draggedShapes() const {
    std::vector<Shape> shapes;
    if (!drag_ || drag_->kind == SelectionDrag::Kind::Framing) {
        return shapes;
    }
    for (const std::size_t i : selection_) {
        const Shape shape = record()[i].shape();
        shapes.push_back(drag_->kind == SelectionDrag::Kind::Moving
                             ? movedBy(shape, drag_->offset())
                             : reshapedBy(shape, drag_->handle, drag_->to));
    }
    return shapes;
}

void Editor::swapIn(std::vector<Sheet>& from, std::vector<Sheet>& to) {
    putAwayOn(to, std::move(sheet_));
    sheet_ = std::move(from.back());
    from.pop_back();
    sheet_.bringBack();
    // The window may have grown while this drawing was put away.
    sheet_.grow(canvas_.size.width, canvas_.size.height);
}

// The drawings next to the current one keep their images unpacked, so that undo and redo of
// New or Open swap two images instead of packing and unpacking a screen each time; the ones
// further away are packed.
void Editor::putAwayOn(std::vector<Sheet>& pile, Sheet sheet) {
    sheet.putAway();
    if (!pile.empty()) {
        pile.back().packImage();
    }
    pile.push_back(std::move(sheet));
}

void Editor::discardRedo() {
    sheet_.discardRedo();
    later_.clear();
}

void Editor::announceReplaced(const Pen& penBefore, FormBefore before) {
    setSelection({});
    announce([&](DrawingListener& l) {
        if (target() != before.target) {
            l.targetChanged(target());
        }
        l.drawingReplaced();
        // After the drawing, so that the program's lines, laid out for it in its own form,
        // are not laid out a second time for the form.
        if (compact() != before.compact) {
            l.formChanged(compact());
        }
        l.lineCountChanged(fileLineCount());
        if (numbered() != before.numbered) {
            l.numberingChanged(numbered());
        }
    });
    announceFileState();
    announcePenIfMoved(penBefore);
    announceHistory();
}

void Editor::finishReplay() {
    replaying_ = false;
    const Pen before = pen_;
    placePenAtLastSegment();
    announcePenIfMoved(before);
}

// Where a restored drawing leaves the pen: at its last segment's end, the polyline ended.
void Editor::placePenAtLastSegment() {
    const StatementRecord& record = sheet_.record();
    pen_.placeAnchor(record.cursorAfter(record.size(), sheet_.opening().anchor), false);
}

Editor::SheetsInOrder Editor::sheetsInOrder() const {
    SheetsInOrder order;
    for (const Sheet& sheet : earlier_) {
        order.sheets.push_back(&sheet);
    }
    order.current = order.sheets.size();
    order.sheets.push_back(&sheet_);
    for (auto next = later_.rbegin(); next != later_.rend(); ++next) {
        order.sheets.push_back(&*next);
    }
    return order;
}

void Editor::restoreSheets(std::vector<SheetContents> sheets, std::size_t current) {
    endGesture();
    const Pen before = pen_;
    const FormBefore form = formNow();
    const auto sheet = [&](std::size_t i) {
        return Sheet(canvas_, std::move(sheets[i]));
    };
    earlier_.clear();
    later_.clear();
    for (std::size_t i = 0; i < current; ++i) {
        putAwayOn(earlier_, sheet(i));
    }
    for (std::size_t i = sheets.size(); i-- > current + 1;) {
        putAwayOn(later_, sheet(i));
    }
    sheet_ = sheet(current);
    placePenAtLastSegment();
    announceReplaced(before, form);
}

bool Editor::wouldLoseWork() const {
    const auto losesWork = [](const Sheet& sheet) { return sheet.modified() || sheet.canRedo(); };
    return losesWork(sheet_) || std::any_of(earlier_.begin(), earlier_.end(), losesWork) ||
           std::any_of(later_.begin(), later_.end(), losesWork);
}

void Editor::announceHistory() {
    if (canUndo() != couldUndo_ || canRedo() != couldRedo_) {
        couldUndo_ = canUndo();
        couldRedo_ = canRedo();
        announce([&](DrawingListener& l) { l.historyChanged(couldUndo_, couldRedo_); });
    }
}

void Editor::growImage(std::int32_t width, std::int32_t height) {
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

void Editor::commit(const Shape& statement, bool movesAnchor, bool lineStartedBefore) {
    std::uint8_t marks = movesAnchor ? MovesAnchor : 0;
    if (!stepOpen_) {
        stepOpen_ = true;
        marks |= StepStart | (lineStartedBefore ? LineStartedBefore : 0);
    }
    Shape shape = statement;
    if (shape.kind == ShapeKind::Paint) {
        shape.border = fillBorder_ ? *fillBorder_
                                   : smallestFillBorder(sheet_.image(), shape.first, shape.colour);
    }
    apply(AppendStatement{RecordedStatement::of(shape, marks)});
}

void Editor::append(const RecordedStatement& segment) {
    const std::size_t first = sheet_.record().size();
    const bool wasModified = sheet_.modified();
    announceAppended(first, sheet_.append(segment, replaying_), wasModified);
}

void Editor::replayAppends(std::span<const RecordedStatement> statements) {
    if (statements.empty()) {
        return;
    }
    if (log_) {
        for (const RecordedStatement& statement : statements) {
            log_->record(AppendStatement{statement});
        }
    }
    if (std::any_of(statements.begin(), statements.end(),
                    [](const RecordedStatement& s) { return s.has(StepStart); })) {
        later_.clear();
    }
    const std::size_t first = sheet_.record().size();
    const bool wasModified = sheet_.modified();
    announceAppended(first, sheet_.appendInBulk(statements), wasModified);
}

void Editor::announceAppended(std::size_t first, const PixelRect& touched, bool wasModified) {
    announce([&](DrawingListener& l) {
        l.statementsAppended(first, touched);
        l.lineCountChanged(fileLineCount());
    });
    if (sheet_.modified() != wasModified) {
        announceFileState();
    }
    announceHistory();
}

void Editor::announceFileState() {
    announce([&](DrawingListener& l) { l.fileStateChanged(fileName(), modified()); });
}

void Editor::announcePenIfMoved(const Pen& before) {
    if (!(pen_ == before)) {
        announce([&](DrawingListener& l) { l.penChanged(pen_); });
    }
}

void Editor::adopt(Editor& other) {
    endGesture();
    const Pen before = pen_;
    const FormBefore form = formNow();
    canvas_.size = {std::max(canvas_.size.width, other.canvas_.size.width),
                    std::max(canvas_.size.height, other.canvas_.size.height)};
    sheet_ = std::exchange(other.sheet_, Sheet(other.canvas_, kDesignStartAnchor, {}));
    earlier_ = std::exchange(other.earlier_, {});
    later_ = std::exchange(other.later_, {});
    sheet_.grow(canvas_.size.width, canvas_.size.height);
    pen_.placeAnchor(other.pen_.rubberBand().anchor, other.pen_.lineStarted());
    announceReplaced(before, form);
}

} // namespace drawing
