// Applying edits that append, replace the drawing or change its file state, and taking steps back
// and forth.

#include "editor.h"

#include <algorithm>
#include <utility>

namespace drawing {

// The way in for edits that the log must keep. The perform overloads call one another directly, so
// an edit made of others is logged once.
void Editor::apply(Edit edit) {
    const Command command(*this);
    nudgeRunOpen_ = false;
    // Logged before it is performed, because performing may move the edit's contents away, as
    // opening a drawing does with its record.
    if (log_) {
        log_->record(edit);
    }
    std::visit([this](auto& alternative) { perform(alternative); }, edit);
}

void Editor::perform(AppendStatement& edit) {
    // Only the statement that starts a step drops what could be redone. Those that continue the
    // step come after it, when the redo is already gone.
    if (edit.statement.has(StepStart)) {
        discardRedo();
    }
    append(edit.statement);
}

void Editor::perform(AppendCurvedStatement& edit) {
    // The statement names its detail by the id in to.y, so the detail has to be stored before the
    // statement is appended.
    edit.statement.to.y = static_cast<std::int32_t>(sheet_.addDetail(edit.detail));
    AppendStatement append{edit.statement};
    perform(append);
}

// Past the store's room a text is left out, and whatever would have named it is not made.
void Editor::perform(KeepDetails& edit) {
    for (const std::string& detail : edit.details) {
        if (!record().details().hasRoom()) {
            return;
        }
        sheet_.addDetail(detail);
    }
}

// The new drawing takes over the numbering, the target and the form of the present one, but
// neither its name nor its saved state. It opens at the pen's anchor.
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
    // Read before the record is moved into the sheet below, which would leave its size unreliable.
    // The mark matches the drawing as opened, with no change steps.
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
    // Going on would set aside a sheet and drop the redo for a drawing that stays the same.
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
    // Listeners hear of numbering only when the answer of numbered() differs, which the flag alone
    // does not settle. The file state is announced either way.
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
    // The record's size alone would not tell a later change from the saved state: recolouring a
    // statement leaves the size as it was. The count of change steps is kept beside it for that.
    file.saved = SheetFile::Saved{sheet_.record().size(), file.numbered, file.target,
                                  sheet_.changeSteps().size(), file.compact};
    announceFileState();
}

// Sets the present sheet aside and puts another in its place, as a step that can be undone. The
// pen and the form are noted first, so that announceReplaced can tell what differs.
void Editor::replaceBy(Sheet replacement, const PenPlace& penBefore) {
    const Pen before = pen_;
    const FormBefore form = formNow();
    discardRedo();
    // Written on the outgoing sheet before it is set aside. When undo brings that sheet back, the
    // pen's place is read from it.
    sheet_.penWhenReplaced() = penBefore;
    replaced_.replace(sheet_, std::move(replacement));
    pen_.placeAnchor(sheet_.opening().anchor, false);
    announceReplaced(before, form);
}

// The newest step is of one of three kinds: a change of statements, a run of statements
// appended, or a drawing replaced; undo takes back whichever it is, and redo the same way.
void Editor::perform(UndoStep&) {
    // The order of these tests matters. A change is asked for first, as it is undone in another
    // way than appended statements, and a replaced drawing comes back only once the present sheet
    // has no step left to undo.
    if (sheet_.newestIsChange()) {
        stepChange(&Sheet::undoChange);
    } else if (sheet_.canUndo()) {
        undoAppended();
    } else if (replaced_.canUndo()) {
        const Pen before = pen_;
        const FormBefore form = formNow();
        replaced_.undo(sheet_, canvas_.size);
        // Read after the undo, when sheet_ is the earlier sheet again and holds the place noted as
        // it was replaced.
        const PenPlace place = sheet_.penWhenReplaced();
        pen_.placeAnchor(place.anchor, place.lineStarted);
        announceReplaced(before, form);
    }
}

void Editor::perform(RedoStep&) {
    if (sheet_.nextRedoIsChange()) {
        stepChange(&Sheet::redoChange);
    } else if (sheet_.canRedo()) {
        redoAppended();
    } else if (replaced_.canRedo()) {
        const Pen before = pen_;
        const FormBefore form = formNow();
        replaced_.redo(sheet_, canvas_.size);
        // The pen goes where replaceBy put it when the drawing was first replaced, with no line
        // started.
        pen_.placeAnchor(sheet_.opening().anchor, false);
        announceReplaced(before, form);
    }
}

// Undo and redo of a change differ only in the sheet's method, handed in as `step`. Whether the
// drawing was modified is read before the step runs.
void Editor::stepChange(Sheet::Changed (Sheet::*step)()) {
    const bool wasModified = modified();
    announceChanged((sheet_.*step)(), wasModified);
}

void Editor::undoAppended() {
    const Pen before = pen_;
    // Asked before the undo, after which the newest step would be another one.
    const PenPlace place = sheet_.penBeforeNewestStep();
    const bool wasModified = modified();
    const PixelRect touched = sheet_.undo();
    pen_.placeAnchor(place.anchor, place.lineStarted);
    // Places past the new end no longer exist. If the record shrinks from 10 to 7, a selection of
    // 2, 7, 8 keeps only 2.
    std::vector<std::size_t> remaining = selection_;
    std::erase_if(remaining, [&](std::size_t i) { return i >= record().size(); });
    setSelection(std::move(remaining));
    announce([&](DrawingListener& l) {
        l.statementsRemoved(sheet_.record().size(), touched);
        l.lineCountChanged(fileLineCount());
    });
    announceStepped(before, wasModified);
}

void Editor::redoAppended() {
    const Pen before = pen_;
    const std::size_t first = sheet_.record().size();
    const bool wasModified = modified();
    const PixelRect touched = sheet_.redo();
    // Asked after the redo, the other way round from undoAppended, since only now is the redone
    // step the newest.
    const PenPlace place = sheet_.penAfterNewestStep();
    pen_.placeAnchor(place.anchor, place.lineStarted);
    announce([&](DrawingListener& l) {
        l.statementsAppended(first, touched);
        l.lineCountChanged(fileLineCount());
    });
    announceStepped(before, wasModified);
}

void Editor::announceStepped(const Pen& penBefore, bool wasModified) {
    if (modified() != wasModified) {
        announceFileState();
    }
    announcePenIfMoved(penBefore);
    announceHistory();
}

// Undoes the newest step of this sheet and forgets it, so that redo can't bring it back. It
// doesn't reach back to a replaced drawing.
void Editor::perform(CancelStep&) {
    if (sheet_.canUndo()) {
        UndoStep undo;
        perform(undo);
        discardRedo();
        // The undo has already announced a step to redo, which is gone now, so the listeners are
        // told again.
        announceHistory();
    }
}

void Editor::discardRedo() {
    sheet_.discardRedo();
    replaced_.discardRedo();
}

void Editor::announceReplaced(const Pen& penBefore, FormBefore before) {
    // Cleared first, as the selected places belong to the drawing that has gone.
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

// Steps that could still be redone count as work, as do the sheets set aside by a replacement,
// even if the present drawing is saved.
bool Editor::wouldLoseWork() const {
    const auto losesWork = [](const Sheet& sheet) { return sheet.modified() || sheet.canRedo(); };
    return losesWork(sheet_) || replaced_.any(losesWork);
}

void Editor::announceHistory() {
    // The last announced answers are kept, so listeners hear only of a difference and callers may
    // ask after any edit.
    if (canUndo() != couldUndo_ || canRedo() != couldRedo_) {
        couldUndo_ = canUndo();
        couldRedo_ = canRedo();
        announce([&](DrawingListener& l) { l.historyChanged(couldUndo_, couldRedo_); });
    }
}

void Editor::append(const RecordedStatement& segment) {
    // Both are read before the append, which changes them: the old size is the place of the new
    // statement.
    const std::size_t first = sheet_.record().size();
    const bool wasModified = sheet_.modified();
    announceAppended(first, sheet_.append(segment, replaying_), wasModified);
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

} // namespace drawing
