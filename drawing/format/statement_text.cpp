#include "statement_text.h"

namespace drawing {

void appendNumber(std::string& out, std::int64_t number) {
    char digits[kLongestNumber];
    out.append(digits, writeNumber(digits, number));
}

void appendSegmentStatement(std::string& out, const Segment& segment) {
    char text[kLongestStatement];
    out.append(text, writeSegmentStatement(text, segment));
}

} // namespace drawing
