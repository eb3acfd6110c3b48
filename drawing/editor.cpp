#include "editor.h"

namespace drawing {

Editor::Editor(Canvas& canvas) : canvas_(canvas), pen_(program_, palette_, canvas) {
    palette_.select(11);
    newDrawing();
}

void Editor::newDrawing() {
    pen_.reset();
    canvas_.clear();
    program_.reset();
}

void replay(const StatementProgram& program, Canvas& canvas) {
    canvas.clear();
    for (const Segment& segment : program.segments()) {
        canvas.paintSegment(segment);
    }
}

} // namespace drawing
