#pragma once

#include "pen.h"

#include "drawing/format/program_format.h"
#include "drawing/record/geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drawing {

// Statements changed in place (removed, inserted, replaced, reordered): the places a change
// took statements out of, as they were before it, and those it put statements into, as they
// are after it, each rising. Those from `first`, the lowest of them, on may differ, and the
// image changed within `touched`. The places let a listener follow at the cost of what changed.
struct StatementsChange {
    std::size_t first = 0;
    PixelRect touched;
    std::span<const std::size_t> removed;
    std::span<const std::size_t> inserted;
};

// What the editor announces after every change, so that views follow without asking.
// Rectangles are in canvas pixels, cut to the image; an empty one needs no repaint.
class DrawingListener {
public:
    virtual ~DrawingListener() = default;

    // Segments from index `first` on were appended and painted within `touched`.
    virtual void statementsAppended(std::size_t /*first*/, const PixelRect& /*touched*/) {}
    // The record was cut back to `remaining` segments; the image changed within `touched`.
    virtual void statementsRemoved(std::size_t /*remaining*/, const PixelRect& /*touched*/) {}
    virtual void statementsChanged(const StatementsChange& /*change*/) {}
    // The selection changed: the statements chosen, by rising index.
    virtual void selectionChanged(const std::vector<std::size_t>& /*selection*/) {}
    // A drag with the selection tool began, moved or ended (Editor::selectionDrag).
    virtual void selectionDragged() {}
    // The whole drawing (record and image) was replaced: everything may differ, and the
    // image's pixels may have moved in memory.
    virtual void drawingReplaced() {}
    // The band or the pointer moved.
    virtual void penChanged(const Pen& /*pen*/) {}
    virtual void colourChanged(ColourNumber /*colour*/) {}
    // The fill tool's border colour was chosen, or none: the automatic choice.
    virtual void fillBorderChanged(std::optional<ColourNumber> /*border*/) {}
    // A fill clicked off BASIC's screen, where BASIC paints nothing: nothing was recorded.
    virtual void fillOffTheScreen(Point /*at*/) {}
    virtual void toolChanged(Tool /*tool*/) {}
    // The number of lines that Save would write now, "End" included.
    virtual void lineCountChanged(std::uint64_t /*lines*/) {}
    virtual void numberingChanged(bool /*numbered*/) {}
    // Save writes runs of segments as DRAW strings from now on, or no longer does; when a
    // drawing in the other form replaced the drawing, told after its drawingReplaced.
    virtual void formChanged(bool /*compact*/) {}
    // The drawing is written for another BASIC; told before the drawingReplaced that follows.
    virtual void targetChanged(Target /*target*/) {}
    // The drawing's file (empty: untitled) or whether it differs from that file changed.
    virtual void fileStateChanged(const std::string& /*fileName*/, bool /*modified*/) {}
    // Whether there is a step to undo, or one to redo, changed.
    virtual void historyChanged(bool /*canUndo*/, bool /*canRedo*/) {}
    // Told once after each command that announced anything, when all of it was told: a view
    // gathers what the calls before touched and shows it once for the command.
    virtual void changeEnded() {}
};

} // namespace drawing
