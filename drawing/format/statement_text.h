#pragma once

#include "drawing/record/geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace drawing {

// Room enough for any LINE statement: four 32-bit coordinates, a colour and the keywords.
inline constexpr std::size_t kLongestStatement = 80;

// Writes a number as the statements and readouts show it: plain digits, "-" when negative.
// Returns the end of what was written; `out` has room for 20 characters.
char* writeNumber(char* out, std::int64_t number);

// Writes the LINE statement that redraws `segment` relative to the program's X and Y,
// e.g. "Line (100+X,200+Y)-(150+X,250+Y),12", into room for kLongestStatement characters,
// and returns the end of what was written.
char* writeSegmentStatement(char* out, const Segment& segment);

void appendNumber(std::string& out, std::int64_t number);
void appendSegmentStatement(std::string& out, const Segment& segment);

} // namespace drawing
