#pragma once

#include "design.h"
#include "drawing_listener.h"
#include "palette.h"
#include "pen.h"
#include "pointer_event.h"
#include "sheet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drawing {

// One drawing being edited: its sheet (record, image and file), the palette and the pen,
// with the commands that the window's menu, swatches and canvas deliver. Every change is
// announced to the listeners. It starts with colour 12 selected and an empty, untitled,
// numbered drawing on a cleared image of the given size.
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
    // Starts a new, untitled drawing; the colour and the numbering switch stay as they are.
    void newDrawing();
    // Replaces the drawing with one read from `fileName`, numbered as that file was; the
    // polyline ends and the anchor moves to the end of its last segment.
    void openDrawing(SegmentRecord record, bool numbered, std::string fileName);
    // The drawing was written whole to `fileName`, as it stands.
    void markSaved(std::string fileName);
    void toggleNumbering();
    // Makes the image at least this large; the drawing is repainted into it when it grows.
    void growImage(std::int32_t width, std::int32_t height);

    bool numbered() const { return sheet_.file().numbered; }
    // The drawing's file, empty while untitled.
    const std::string& fileName() const { return sheet_.file().name; }
    bool modified() const { return sheet_.modified(); }
    const SegmentRecord& record() const { return sheet_.record(); }
    const PixelImage& image() const { return sheet_.image(); }
    const Palette& palette() const { return palette_; }
    const Pen& pen() const { return pen_; }
    // How many lines Save would write now, "End" included.
    std::uint64_t fileLineCount() const;

private:
    void commit(const Segment& segment, bool movesAnchor) override;
    void replaceSheet(Sheet& replacement);
    template <typename Call> void announce(Call call) {
        for (DrawingListener* listener : listeners_) {
            call(*listener);
        }
    }
    void announcePenIfMoved(const Pen& before);
    void announceFileState();

    Sheet sheet_;
    Palette palette_;
    Pen pen_{palette_, *this};
    std::vector<DrawingListener*> listeners_;
};

} // namespace drawing
