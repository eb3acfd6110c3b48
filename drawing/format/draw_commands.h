#pragma once

#include "basic_text.h"
#include "program_run.h"
#include "read_problem.h"

#include <optional>

namespace drawing {

// DRAW "…", its keyword read: a string of moves, each move that draws a segment in the colour
// DRAW draws it, from BASIC's graphics cursor as the statements before leave it. Anything else
// in the string (A, TA, S, P, X, variables) is refused.
std::optional<ReadProblem> readDrawStatement(BasicCursor& c, ProgramRun& run);

} // namespace drawing
