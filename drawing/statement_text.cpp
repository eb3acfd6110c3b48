/*
 * Builds statement text by appending to the caller's string, keeping what it already holds.
 */
#include "statement_text.h"

#include <charconv>

namespace drawing {

void appendNumber(std::string& out, std::int64_t number) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void appendSegmentStatement(std::string& out, const Segment& segment) {
    out += "Line (";
    appendNumber(out, segment.from.x);
    out += "+X,";
    appendNumber(out, segment.from.y);
    out += "+Y)-(";
    appendNumber(out, segment.to.x);
    out += "+X,";
    appendNumber(out, segment.to.y);
    out += "+Y),";
    appendNumber(out, segment.colour);
}

} // namespace drawing
