/*
 * Resets the pen, canvas and program together, also when an editor is built.
 */
#include "editor.h"

namespace drawing {

Editor::Editor(Canvas& canvas) : canvas_(canvas), pen_(program_, palette_, canvas) {
    newDrawing();
}

void Editor::newDrawing() {
    pen_.reset();
    canvas_.clear();
    program_.reset();
}

} // namespace drawing
