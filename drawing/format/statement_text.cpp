/*
 * Formats into a stack buffer sized for the longest possible text, then appends just the
 * characters written.
 */
#include "statement_text.h"

namespace drawing {

void appendNumber(std::string& out, std::int64_t number) {
    char digits[kLongestNumber];
    out.append(digits, writeNumber(digits, number));
}

void appendShapeStatement(std::string& out, const Shape& shape) {
    char text[kLongestStatement];
    out.append(text, writeShapeStatement(text, shape));
}

} // namespace drawing
