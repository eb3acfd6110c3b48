// Changes of statements anywhere in the record: the selection's commands and how a change is
// applied.

#include "editor.h"

#include "followed_borders.h"

#include <algorithm>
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

void Editor::insertStatements(std::vector<Shape> shapes, const StatementDetails& details) {
    KeepDetails kept;
    for (Shape& shape : shapes) {
        if (shape.kind == ShapeKind::Ellipse) {
            const std::size_t id = record().details().size() + kept.details.size();
            kept.details.emplace_back(details[shape.detail()]);
            shape.second.y = static_cast<std::int32_t>(id);
        }
    }
    if (!kept.details.empty()) {
        apply(std::move(kept));
    }
    insertStatements(shapes);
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

} // namespace drawing
