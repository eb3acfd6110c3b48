#include "pen.h"

#include "statement_text.h"

#include <limits>

namespace drawing {
namespace {

// Where a polyline starts: one pixel above the pointer, as far as 32 bits reach.
Point oneAbove(Point p) {
    return {p.x, p.y == std::numeric_limits<std::int32_t>::min() ? p.y : p.y - 1};
}

} // namespace

Pen::Pen(StatementProgram& program, const Palette& palette, Canvas& canvas)
    : program_(program), palette_(palette), canvas_(canvas) {}

void Pen::pointerMoved(const PointerEvent& event) {
    band_.end = event.position;
    lastPointer_ = event.position;
    if (event.buttons == LeftButton && event.modifiers == ShiftKey) {
        commit();
    }
}

void Pen::pointerPressed(const PointerEvent& event) {
    if (event.buttons == RightButton) {
        band_.visible = false;
        return;
    }
    // A Shift+press only starts a fan drag, which keeps the anchor where it is.
    if (event.buttons != LeftButton || event.modifiers == ShiftKey) {
        return;
    }
    if (!band_.visible) {
        band_.anchor = oneAbove(event.position);
        band_.visible = true;
    }
    commit();
    band_.anchor = band_.end;
}

void Pen::commit() {
    const Segment segment{band_.anchor, band_.end, palette_.currentColour()};
    canvas_.paintSegment(segment);
    program_.appendSegment(segment);
    shownCount_ = program_.count() + 1;
}

std::string Pen::coordCaption() const {
    std::string caption = "X = ";
    appendNumber(caption, lastPointer_.x);
    caption += " ; Y = ";
    appendNumber(caption, lastPointer_.y);
    return caption;
}

std::string Pen::countCaption() const {
    std::string caption = "Строк = ";
    appendNumber(caption, static_cast<std::int64_t>(shownCount_));
    return caption;
}

} // namespace drawing
