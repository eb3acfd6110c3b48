#include "editor.h"

#include "program_file.h"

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

std::string Editor::programFile() const {
    return programFileText(program_, numbered_);
}

void replay(const StatementProgram& program, Canvas& canvas) {
    canvas.clear();
    for (const Segment& segment : program.segments()) {
        canvas.paintSegment(segment);
    }
}

} // namespace drawing
