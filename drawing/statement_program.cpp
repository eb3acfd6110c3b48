/*
 * Turns a program's index into its line of text, and repaints a canvas from the segments
 * themselves, without going through text.
 */
#include "statement_program.h"

#include "statement_text.h"

namespace drawing {

std::string StatementProgram::item(std::size_t index) const {
    if (index < kHeader.size()) {
        return std::string(kHeader[index]);
    }
    std::string text;
    // Index 2 gives segment 0.
    appendSegmentStatement(text, segments_[index - kHeader.size()]);
    return text;
}

void replay(const StatementProgram& program, Canvas& canvas) {
    canvas.clear();
    for (const Segment& segment : program.segments()) {
        canvas.paintSegment(segment);
    }
}

} // namespace drawing
