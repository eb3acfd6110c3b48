#pragma once

#include "edit.h"

#include "drawing/record/statement_record.h"

#include <cstddef>
#include <vector>

namespace drawing {

// The selected fills whose border follows a recolour of the `selected` statements (rising
// places) to `colour`: those that stop at a colour which the recolour takes away from every
// statement drawn before them. Otherwise a filled shape recoloured with its fill would no
// longer hold the fill, which would leak over the screen. A fill stopping at the screen's
// black, which no recolour takes away, keeps its border; so does one that nothing before it
// walls in with that colour. Reads the record up to the last such fill, only when there is one.
std::vector<FollowedBorder> bordersFollowingRecolour(const StatementRecord& record,
                                                     const std::vector<std::size_t>& selected,
                                                     ColourNumber colour);

} // namespace drawing
