#include "editor.h"

#include "drawing/format/program_format.h"

#include <algorithm>
#include <utility>

namespace drawing {

Editor::Editor(std::int32_t imageWidth, std::int32_t imageHeight,
               const PixelMemory::Limits& limits)
    : limits_(limits), imageWidth_(imageWidth), imageHeight_(imageHeight),
      sheet_(imageWidth, imageHeight, kDesignStartAnchor, {}, limits) {}

void Editor::addListener(DrawingListener& listener) {
    listeners_.push_back(&listener);
}

void Editor::removeListener(DrawingListener& listener) {
    std::erase(listeners_, &listener);
}

void Editor::pointerMoved(const PointerEvent& event) {
    const Pen before = pen_;
    lineStartedBeforeEvent_ = pen_.lineStarted();
    pen_.pointerMoved(event);
    announcePenIfMoved(before);
}

void Editor::pointerPressed(const PointerEvent& event) {
    endGesture();
    const Pen before = pen_;
    lineStartedBeforeEvent_ = pen_.lineStarted();
    pen_.pointerPressed(event);
    announcePenIfMoved(before);
}

void Editor::pointerReleased(const PointerEvent& event) {
    if (event.buttons == 0) {
        endGesture();
    }
}

void Editor::selectSwatch(int index) {
    endGesture();
    if (palette_.select(index)) {
        announce([&](DrawingListener& l) { l.colourChanged(palette_.currentColour()); });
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
    if (log_) {
        log_->newDrawing(penPlace());
    }
    replaceBy(Sheet(imageWidth_, imageHeight_, pen_.rubberBand().anchor,
                    {.name = {}, .numbered = numbered(), .saved = {}}, limits_));
}

void Editor::openDrawing(SegmentRecord record, bool numbered, std::string fileName) {
    endGesture();
    if (log_) {
        log_->opened(record, numbered, fileName);
    }
    const SheetFile::Saved saved{record.size(), numbered};
    replaceBy(Sheet(imageWidth_, imageHeight_, std::move(record),
                    {.name = std::move(fileName), .numbered = numbered, .saved = saved},
                    limits_));
}

void Editor::replaceBy(Sheet replacement) {
    const Pen before = pen_;
    const bool wasNumbered = numbered();
    discardRedo();
    sheet_.penWhenReplaced() = penPlace();
    earlier_.push_back(std::move(sheet_));
    sheet_ = std::move(replacement);
    pen_.placeAnchor(sheet_.opening().anchor, false);
    announceReplaced(before, wasNumbered);
}

void Editor::undo() {
    endGesture();
    if (log_ && canUndo()) {
        log_->undone();
    }
    const Pen before = pen_;
    if (sheet_.canUndo()) {
        const PenPlace place = sheet_.penBeforeNewestStep();
        const bool wasModified = modified();
        const PixelRect touched = sheet_.undo();
        pen_.placeAnchor(place.anchor, place.lineStarted);
        announce([&](DrawingListener& l) {
            l.segmentsRemoved(sheet_.record().size(), touched);
            l.lineCountChanged(fileLineCount());
        });
        if (modified() != wasModified) {
            announceFileState();
        }
        announcePenIfMoved(before);
        announceHistory();
    } else if (!earlier_.empty()) {
        const bool wasNumbered = numbered();
        swapIn(earlier_, later_);
        const PenPlace place = sheet_.penWhenReplaced();
        pen_.placeAnchor(place.anchor, place.lineStarted);
        announceReplaced(before, wasNumbered);
    }
}

void Editor::redo() {
    endGesture();
    if (log_ && canRedo()) {
        log_->redone();
    }
    const Pen before = pen_;
    if (sheet_.canRedo()) {
        const std::size_t first = sheet_.record().size();
        const bool wasModified = modified();
        const PixelRect touched = sheet_.redo();
        const PenPlace place = sheet_.penAfterNewestStep();
        pen_.placeAnchor(place.anchor, place.lineStarted);
        announce([&](DrawingListener& l) {
            l.segmentsAppended(first, touched);
            l.lineCountChanged(fileLineCount());
        });
        if (modified() != wasModified) {
            announceFileState();
        }
        announcePenIfMoved(before);
        announceHistory();
    } else if (!later_.empty()) {
        const bool wasNumbered = numbered();
        swapIn(later_, earlier_);
        pen_.placeAnchor(sheet_.opening().anchor, false);
        announceReplaced(before, wasNumbered);
    }
}

void Editor::swapIn(std::vector<Sheet>& from, std::vector<Sheet>& to) {
    to.push_back(std::move(sheet_));
    sheet_ = std::move(from.back());
    from.pop_back();
    // The window may have grown while this drawing was put away.
    sheet_.grow(imageWidth_, imageHeight_);
}

void Editor::discardRedo() {
    sheet_.discardRedo();
    later_.clear();
}

void Editor::announceReplaced(const Pen& penBefore, bool wasNumbered) {
    announce([&](DrawingListener& l) {
        l.drawingReplaced();
        l.lineCountChanged(fileLineCount());
        if (numbered() != wasNumbered) {
            l.numberingChanged(numbered());
        }
    });
    announceFileState();
    announcePenIfMoved(penBefore);
    announceHistory();
}

void Editor::replayAppended(const RecordedSegment& segment) {
    if (segment.has(StepStart)) {
        discardRedo();
    }
    append(segment, true);
}

void Editor::replayNewDrawing(const PenPlace& pen) {
    pen_.placeAnchor(pen.anchor, pen.lineStarted);
    newDrawing();
}

void Editor::finishReplay() {
    const Pen before = pen_;
    const SegmentRecord& record = sheet_.record();
    pen_.placeAnchor(record.empty() ? sheet_.opening().anchor : record.back().to, false);
    announcePenIfMoved(before);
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

void Editor::markSaved(std::string fileName) {
    endGesture();
    if (log_) {
        log_->saved(fileName);
    }
    SheetFile& file = sheet_.file();
    file.name = std::move(fileName);
    file.saved = SheetFile::Saved{sheet_.record().size(), file.numbered};
    announceFileState();
}

void Editor::toggleNumbering() {
    endGesture();
    if (log_) {
        log_->numberingToggled();
    }
    sheet_.file().numbered = !numbered();
    announce([&](DrawingListener& l) { l.numberingChanged(numbered()); });
    announceFileState();
}

void Editor::growImage(std::int32_t width, std::int32_t height) {
    imageWidth_ = std::max(width, imageWidth_);
    imageHeight_ = std::max(height, imageHeight_);
    if (sheet_.grow(imageWidth_, imageHeight_)) {
        announce([](DrawingListener& l) { l.drawingReplaced(); });
    }
}

std::uint64_t Editor::fileLineCount() const {
    return programFileLineCount(sheet_.record().size());
}

void Editor::commit(const Segment& segment, bool movesAnchor) {
    std::uint8_t marks = movesAnchor ? MovesAnchor : 0;
    if (!stepOpen_) {
        stepOpen_ = true;
        discardRedo();
        marks |= StepStart | (lineStartedBeforeEvent_ ? LineStartedBefore : 0);
    }
    append({segment.from, segment.to, segment.colour, marks});
}

void Editor::append(const RecordedSegment& segment, bool inBulk) {
    if (log_) {
        log_->appended(segment);
    }
    const std::size_t first = sheet_.record().size();
    const bool wasModified = sheet_.modified();
    const PixelRect touched = sheet_.append(segment, inBulk);
    announce([&](DrawingListener& l) {
        l.segmentsAppended(first, touched);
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
    imageWidth_ = std::max(imageWidth_, other.imageWidth_);
    imageHeight_ = std::max(imageHeight_, other.imageHeight_);
    sheet_ = std::exchange(other.sheet_, Sheet(other.imageWidth_, other.imageHeight_,
                                               kDesignStartAnchor, {}, other.limits_));
    earlier_ = std::exchange(other.earlier_, {});
    later_ = std::exchange(other.later_, {});
    sheet_.grow(imageWidth_, imageHeight_);
    pen_.placeAnchor(other.pen_.rubberBand().anchor, other.pen_.lineStarted());
    other.pen_.placeAnchor(kDesignStartAnchor, false);
    other.couldUndo_ = other.couldRedo_ = false;
    couldUndo_ = canUndo();
    couldRedo_ = canRedo();
    announce([&](DrawingListener& l) {
        l.drawingReplaced();
        l.lineCountChanged(fileLineCount());
        l.numberingChanged(numbered());
        l.fileStateChanged(fileName(), modified());
        l.penChanged(pen_);
        l.historyChanged(couldUndo_, couldRedo_);
    });
}

} // namespace drawing
