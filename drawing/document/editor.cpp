#include "editor.h"

#include "drawing/format/program_format.h"

#include <algorithm>

namespace drawing {

Editor::Editor(std::int32_t imageWidth, std::int32_t imageHeight)
    : sheet_(imageWidth, imageHeight, kDesignStartAnchor, {}) {}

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
}

void Editor::pointerPressed(const PointerEvent& event) {
    const Pen before = pen_;
    pen_.pointerPressed(event);
    announcePenIfMoved(before);
}

void Editor::pointerReleased(const PointerEvent&) {}

void Editor::selectSwatch(int index) {
    if (palette_.select(index)) {
        announce([&](DrawingListener& l) { l.colourChanged(palette_.currentColour()); });
    }
}

void Editor::newDrawing() {
    Sheet empty(sheet_.image().width(), sheet_.image().height(), pen_.rubberBand().anchor,
                {.name = {}, .numbered = numbered(), .saved = {}});
    replaceSheet(empty);
}

void Editor::openDrawing(SegmentRecord record, bool numbered, std::string fileName) {
    const SheetFile::Saved saved{record.size(), numbered};
    Sheet opened(sheet_.image().width(), sheet_.image().height(), std::move(record),
                 {.name = std::move(fileName), .numbered = numbered, .saved = saved});
    replaceSheet(opened);
}

void Editor::replaceSheet(Sheet& replacement) {
    const Pen before = pen_;
    const bool wasNumbered = numbered();
    sheet_.swap(replacement);
    pen_.placeAnchor(sheet_.opening().anchor, false);
    announce([&](DrawingListener& l) {
        l.drawingReplaced();
        l.lineCountChanged(fileLineCount());
        if (numbered() != wasNumbered) {
            l.numberingChanged(numbered());
        }
    });
    announceFileState();
    announcePenIfMoved(before);
}

void Editor::markSaved(std::string fileName) {
    SheetFile& file = sheet_.file();
    file.name = std::move(fileName);
    file.saved = SheetFile::Saved{sheet_.record().size(), file.numbered};
    announceFileState();
}

void Editor::toggleNumbering() {
    sheet_.file().numbered = !numbered();
    announce([&](DrawingListener& l) { l.numberingChanged(numbered()); });
    announceFileState();
}

void Editor::growImage(std::int32_t width, std::int32_t height) {
    if (sheet_.grow(width, height)) {
        announce([](DrawingListener& l) { l.drawingReplaced(); });
    }
}

std::uint64_t Editor::fileLineCount() const {
    return programFileLineCount(sheet_.record().size());
}

void Editor::commit(const Segment& segment, bool movesAnchor) {
    const std::size_t first = sheet_.record().size();
    const bool wasModified = sheet_.modified();
    const PixelRect touched =
        sheet_.append({segment.from, segment.to, segment.colour,
                       static_cast<std::uint8_t>(movesAnchor ? MovesAnchor : 0)});
    announce([&](DrawingListener& l) {
        l.segmentsAppended(first, touched);
        l.lineCountChanged(fileLineCount());
    });
    if (sheet_.modified() != wasModified) {
        announceFileState();
    }
}

void Editor::announceFileState() {
    announce([&](DrawingListener& l) { l.fileStateChanged(fileName(), modified()); });
}

void Editor::announcePenIfMoved(const Pen& before) {
    if (!(pen_ == before)) {
        announce([&](DrawingListener& l) { l.penChanged(pen_); });
    }
}

} // namespace drawing
