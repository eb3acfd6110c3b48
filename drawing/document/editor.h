#pragma once

#include "design.h"
#include "drawing_listener.h"
#include "palette.h"
#include "pen.h"
#include "pointer_event.h"
#include "sheet.h"

#include <cstdint>
#include <vector>

namespace drawing {

// One drawing being edited: its sheet (record and image), the palette, the pen and the
// numbering switch, with the commands that the window's menu, swatches and canvas deliver.
// Every change is announced to the listeners. It starts with colour 12 selected and an empty
// drawing on a cleared image of the given size.
class Editor : private PenTarget {
public:
    explicit Editor(std::int32_t imageWidth = kDesignCanvasWidth,
                    std::int32_t imageHeight = kDesignCanvasHeight);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Listeners are told of changes from now on; they must outlive the editor or be removed.
    void addListener(DrawingListener& listener);
    void removeListener(DrawingListener& listener);

    void pointerMoved(const PointerEvent& event);
    void pointerPressed(const PointerEvent& event);
    // The end of a gesture: every button that was held is up.
    void pointerReleased(const PointerEvent& event);
    void selectSwatch(int index);
    // Starts a new drawing; the colour and the numbering switch stay as they are.
    void newDrawing();
    void toggleNumbering();
    // Makes the image at least this large; the drawing is repainted into it when it grows.
    void growImage(std::int32_t width, std::int32_t height);

    bool numbered() const { return numbered_; }
    const SegmentRecord& record() const { return sheet_.record(); }
    const PixelImage& image() const { return sheet_.image(); }
    const Palette& palette() const { return palette_; }
    const Pen& pen() const { return pen_; }
    // How many lines Save would write now, "End" included.
    std::uint64_t fileLineCount() const;

private:
    void commit(const Segment& segment, bool movesAnchor) override;
    template <typename Call> void announce(Call call) {
        for (DrawingListener* listener : listeners_) {
            call(*listener);
        }
    }
    void announcePenIfMoved(const Pen& before);

    Sheet sheet_;
    Palette palette_;
    Pen pen_{palette_, *this};
    bool numbered_ = true;
    std::vector<DrawingListener*> listeners_;
};

} // namespace drawing
