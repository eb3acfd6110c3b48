#include "editor.h"

#include "drawing/format/program_format.h"

#include <algorithm>

namespace drawing {

Editor::Editor(std::int32_t imageWidth, std::int32_t imageHeight)
    : sheet_(imageWidth, imageHeight) {}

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
    const Pen before = pen_;
    pen_.endLine();
    Sheet empty(sheet_.image().width(), sheet_.image().height());
    sheet_.swap(empty);
    announce([&](DrawingListener& l) {
        l.drawingReplaced();
        l.lineCountChanged(fileLineCount());
    });
    announcePenIfMoved(before);
}

void Editor::toggleNumbering() {
    numbered_ = !numbered_;
    announce([&](DrawingListener& l) { l.numberingChanged(numbered_); });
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
    const PixelRect touched =
        sheet_.append({segment.from, segment.to, segment.colour,
                       static_cast<std::uint8_t>(movesAnchor ? MovesAnchor : 0)});
    announce([&](DrawingListener& l) {
        l.segmentsAppended(first, touched);
        l.lineCountChanged(fileLineCount());
    });
}

void Editor::announcePenIfMoved(const Pen& before) {
    if (!(pen_ == before)) {
        announce([&](DrawingListener& l) { l.penChanged(pen_); });
    }
}

} // namespace drawing
