#pragma once

#include "basic_text.h"
#include "program_run.h"
#include "read_problem.h"
#include "statement_definition.h"

#include "drawing/record/statement_record.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace drawing {

inline constexpr ColourNumber kLastColour = 15;
// The largest colour a drawing statement or DRAW's P takes: PC-BASIC draws those past the last
// of the sixteen as the last (PSET, PRESET, LINE, CIRCLE, PAINT and P alike), and stops at one
// past this. They open as it draws them.
inline constexpr std::uint64_t kLargestColourNumber = 255;
constexpr ColourNumber drawnColour(std::uint64_t number) {
    return static_cast<ColourNumber>(number < kLastColour ? number : kLastColour);
}

// A statement as it enters the record. The pen goes on from where the file's last statement
// leaves it: a segment's or a box's second point; a circle's radius, kept in the same place, is
// no point, so a circle, a fill or a point leaves it at its first.
RecordedStatement openedStatement(const Shape& shape);

// The drawing statement whose keyword `name` is, in any case.
const StatementDefinition* drawingStatementNamed(std::string_view name);

// Reads the arguments of a statement of `definition`, its keyword read, as BASIC would (blanks,
// any case, arguments left out or empty where the definition lets them be, STEP from the
// graphics cursor, LINE's first point left out for the cursor), up to the statement's end, and
// adds what it draws to `run`. A colour left out is `colourLeftOut`.
std::optional<ReadProblem> readDrawingStatement(BasicCursor& c,
                                                const StatementDefinition& definition,
                                                ProgramRun& run, ColourNumber colourLeftOut);

// Whole numbers, X and Y joined by + and -, as BASIC adds them: "100+X", "-40", "X+7-Y". Any
// other name is refused as `form`.
std::optional<ReadProblem> readSum(BasicCursor& c, const ProgramRun& run, ReadProblem form,
                                   std::int32_t& value);

// What a large file is made of: a statement exactly as Save writes it, matched against the
// written forms of the definitions. It keeps Open close to the cost of reading the bytes;
// whatever it does not match goes to readDrawingStatement, which reads the same text to the
// same statement.
bool readWrittenStatement(std::string_view text, std::int64_t x, std::int64_t y,
                          RecordedStatement& statement);

} // namespace drawing
