#pragma once

#include "program_reader.h"

#include <string_view>

namespace drawing {

// Statements pasted as text: the statements Open reads, with or without the program's first
// lines (SCREEN, X= and Y=), numbered or not, as a BASIC editor or Штрихомат copies them. A
// refusal names the line of the pasted text.
ReadResult readPastedStatements(std::string_view text,
                                const lettering::Lettering* letters = nullptr);

} // namespace drawing
