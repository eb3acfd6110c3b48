#include "statement_text.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace drawing {
namespace {

// Literals are copied with their length known at compile time: the hot loop of a Save.
template <std::size_t N> char* writeLiteral(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

} // namespace

char* writeNumber(char* out, std::int64_t number) {
    return std::to_chars(out, out + 20, number).ptr;
}

char* writeSegmentStatement(char* out, const Segment& segment) {
    out = writeLiteral(out, "Line (");
    out = writeNumber(out, segment.from.x);
    out = writeLiteral(out, "+X,");
    out = writeNumber(out, segment.from.y);
    out = writeLiteral(out, "+Y)-(");
    out = writeNumber(out, segment.to.x);
    out = writeLiteral(out, "+X,");
    out = writeNumber(out, segment.to.y);
    out = writeLiteral(out, "+Y),");
    return writeNumber(out, segment.colour);
}

void appendNumber(std::string& out, std::int64_t number) {
    char digits[20];
    out.append(digits, writeNumber(digits, number));
}

void appendSegmentStatement(std::string& out, const Segment& segment) {
    char text[kLongestStatement];
    out.append(text, writeSegmentStatement(text, segment));
}

} // namespace drawing
