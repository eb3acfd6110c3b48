#pragma once

#include "canvas.h"
#include "palette.h"
#include "pen.h"
#include "pointer_event.h"
#include "statement_program.h"

namespace drawing {

// One drawing being edited: the statement program, the palette, the pen and the numbering
// switch, with the commands that the window's menu, swatches and canvas deliver.
// It starts with colour 12 selected and an empty drawing on a cleared canvas.
class Editor {
public:
    explicit Editor(Canvas& canvas);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void pointerMoved(const PointerEvent& event) { pen_.pointerMoved(event); }
    void pointerPressed(const PointerEvent& event) { pen_.pointerPressed(event); }
    void selectSwatch(int index) { palette_.select(index); }
    // Starts a new drawing; the colour, the numbering switch and the readouts stay as they are.
    void newDrawing();
    void toggleNumbering() { numbered_ = !numbered_; }

    bool numbered() const { return numbered_; }

    const StatementProgram& program() const { return program_; }
    const Palette& palette() const { return palette_; }
    const Pen& pen() const { return pen_; }

private:
    Canvas& canvas_;
    StatementProgram program_;
    Palette palette_;
    Pen pen_;
    bool numbered_ = true;
};

} // namespace drawing
