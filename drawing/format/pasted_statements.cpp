#include "pasted_statements.h"

#include <string>
#include <variant>

namespace drawing {

// Bare statements have no SCREEN before them: they are read as if a SCREEN line came first,
// and a refusal's line is counted from the first pasted line.
ReadResult readPastedStatements(std::string_view text, const lettering::Lettering* letters) {
    ReadResult read = readProgramText(text, letters);
    const auto* failure = std::get_if<ReadFailure>(&read);
    if (!failure || (failure->problem != ReadProblem::LineBeforeScreen &&
                     failure->problem != ReadProblem::NoScreen)) {
        return read;
    }
    // Numbered lines are read after a header numbered below any of theirs.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const bool numbered = first != std::string_view::npos && text[first] >= '0' &&
                          text[first] <= '9';
    std::string withHeader(numbered ? "0 Screen 12\n" : "Screen 12\n");
    withHeader += text;
    read = readProgramText(withHeader, letters);
    if (auto* refused = std::get_if<ReadFailure>(&read); refused && refused->line > 0) {
        --refused->line;
    }
    return read;
}

} // namespace drawing
