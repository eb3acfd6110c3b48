#pragma once

#include "geometry.h"

#include <cstdint>
#include <string>

namespace drawing {

// Appends a number as the statements and readouts write it: plain digits, "-" when negative.
void appendNumber(std::string& out, std::int64_t number);

// Appends the LINE statement that redraws `segment` relative to the program's X and Y,
// e.g. "Line (100+X,200+Y)-(150+X,250+Y),12".
void appendSegmentStatement(std::string& out, const Segment& segment);

} // namespace drawing
