#pragma once

#include "statement_program.h"

#include <string>

namespace drawing {

// The bytes of the QBASIC program file that redraws the drawing: every line of the statement
// program, then "End", each ending in CR LF. With numbering on, each line is preceded by its
// line number, 10, 20, 30 and so on, and a blank. Numbers are computed in 64 bits, so a
// program of any length is numbered on without wrapping.
std::string programFileText(const StatementProgram& program, bool numbered);

} // namespace drawing
