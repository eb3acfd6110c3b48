#pragma once

#include "basic_text.h"
#include "program_run.h"
#include "read_problem.h"

#include <optional>

namespace drawing {

// DRAW "…", its keyword read: a string of moves, each move that draws a segment in the colour
// DRAW draws it, from BASIC's graphics cursor as the statements before leave it, turned and
// scaled as A, TA and S say, and P's fills. Anything else in the string (X, variables) is
// refused, and so are turns on SCREEN 12, where the shape of BASIC's pixels is not known.
std::optional<ReadProblem> readDrawStatement(BasicCursor& c, ProgramRun& run);

} // namespace drawing
