// Changes of statements anywhere in the record: the selection's commands and how a change is
// applied.

#include "editor.h"

#include "followed_borders.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace drawing {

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
    announceChangeOf([&] { return sheet_.change(std::move(edit)); });
}

// Refused, as a change that does not fit, unless the newest step is a move it can join.
void Editor::perform(JoinMove& edit) {
    if (joinableMove(edit.offset) != nullptr) {
        announceChangeOf([&] { return sheet_.moveNewestOn(edit.offset); });
    }
}

const MoveStatements* Editor::joinableMove(Point offset) const {
    if (!sheet_.newestIsChange() || !modified() || offset == Point{0, 0}) {
        return nullptr;
    }
    const auto* newest = std::get_if<MoveStatements>(&sheet_.changeSteps().back().change);
    if (newest == nullptr) {
        return nullptr;
    }
    const std::int64_t x = std::int64_t{newest->offset.x} + offset.x;
    const std::int64_t y = std::int64_t{newest->offset.y} + offset.y;
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    if (x < kLowest || x > kHighest || y < kLowest || y > kHighest) {
        return nullptr;
    }
    const Point sum{std::int32_t(x), std::int32_t(y)};
    bool exact = true;
    newest->places.forEach([&](std::size_t place) {
        exact = exact && movesBackExactly(record()[place].shape(), sum);
    });
    return exact ? newest : nullptr;
}

void Editor::announceChanged(Sheet::Changed changed, bool wasModified) {
    // Only the anchor moves with a change: the rest of the pen is not looked at.
    const RubberBand band = pen_.rubberBand();
    pen_.placeAnchor(sheet_.anchorFor(record().size()), false);
    if (!(pen_.rubberBand() == band)) {
        announce([&](DrawingListener& l) { l.penChanged(pen_); });
    }
    const StatementsChange change{changed.first, changed.touched, changed.removed, changed.placed};
    announce([&](DrawingListener& l) {
        l.statementsChanged(change);
        l.lineCountChanged(fileLineCount());
    });
    // Only the selection tool keeps a selection: undoing a change with another tool selects
    // nothing.
    const bool keepsSelection = pen_.tool() == Tool::Select;
    if (keepsSelection && !changed.placed.empty() && changed.placed == selection_) {
        // The same places hold other statements now (a move, a recolour): what marks the
        // selection follows them.
        announce([&](DrawingListener& l) { l.selectionChanged(selection_); });
    } else {
        setSelection(keepsSelection ? std::move(changed.placed) : std::vector<std::size_t>{});
    }
    if (modified() != wasModified) {
        announceFileState();
    }
    announceHistory();
    sheet_.giveBack(std::move(changed));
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
    const Command command(*this);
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
    const Command command(*this);
    if (selection_.empty() || offset == Point{0, 0}) {
        return;
    }
    // A figure's comment lines hold its points: they are written again.
    if (selectionHasFigure()) {
        moveWithFigures(offset);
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

// A run goes on only from a nudge that made its step a move: one that moved nothing, or was
// kept whole (pressed against the edge of the coordinates), ends it.
void Editor::nudgeSelection(Point offset, bool held) {
    const Command command(*this);
    const MoveStatements* newest = held && nudgeRunOpen_ ? joinableMove(offset) : nullptr;
    if (newest != nullptr && newest->places == StatementPlaces(selection_)) {
        change(JoinMove{offset});
        nudgeRunOpen_ = true;
        return;
    }
    const std::size_t steps = sheet_.changeSteps().size();
    moveSelection(offset);
    nudgeRunOpen_ = sheet_.changeSteps().size() > steps &&
                    std::holds_alternative<MoveStatements>(sheet_.changeSteps().back().change);
}

void Editor::setSelectedFillsBorder(ColourNumber border) {
    const Command command(*this);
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
    if (selectionHasFigure()) {
        recolourWithFigures(colour);
        return;
    }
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
    const Command command(*this);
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
    const Command command(*this);
    ChangeStatements edit;
    for (std::size_t k = 0; k < selection_.size(); ++k) {
        edit.removed.push_back({selection_[k], record()[selection_[k]]});
        edit.inserted.push_back({k, record()[selection_[k]]});
    }
    if (!edit.removed.empty() && edit.removed.back().index != selection_.size() - 1) {
        change(std::move(edit));
    }
}

void Editor::insertStatements(std::vector<Shape> shapes, const StatementDetails& details) {
    insertDrawn(std::vector<Drawn>(shapes.begin(), shapes.end()), details);
}

void Editor::insertDrawn(std::vector<Drawn> drawn, const StatementDetails& details) {
    const Command command(*this);
    KeepDetails kept;
    for (Drawn& one : drawn) {
        auto* shape = std::get_if<Shape>(&one);
        if (shape != nullptr && shape->kind == ShapeKind::Ellipse) {
            const std::size_t id = record().details().size() + kept.details.size();
            kept.details.emplace_back(details[shape->detail()]);
            shape->second.y = static_cast<std::int32_t>(id);
        }
    }
    if (!kept.details.empty()) {
        apply(std::move(kept));
    }
    insertDrawn(drawn);
}

void Editor::insertStatements(const std::vector<Shape>& shapes) {
    const Command command(*this);
    insertDrawn(std::vector<Drawn>(shapes.begin(), shapes.end()));
}

void Editor::drawStatements(const std::vector<Shape>& shapes) {
    const Command command(*this);
    putOnTop(std::vector<Drawn>(shapes.begin(), shapes.end()));
}

} // namespace drawing
