#pragma once

#include "compact_layout.h"
#include "merged_lines.h"
#include "program_format.h"

#include "drawing/record/statement_record.h"

#include <functional>
#include <string>
#include <string_view>

namespace drawing {

// Takes the next piece of the file; returns false to stop (a write failed).
using ProgramFileSink = std::function<bool(std::string_view piece)>;

// The bytes of the QBASIC program file that redraws the drawing (program_format.h). Numbers
// are computed in 64 bits, so a program of any length is numbered on without wrapping.
//
// The bytes are handed to `sink` in pieces of a few hundred kilobytes, so that a large
// drawing is written without first being held whole in memory. Returns false when the sink
// stopped it.
// `target` chooses the screen of its first line; `compact` writes runs of segments as DRAW
// strings (compact_layout.h); without `figureComments` the figures' comment lines are left out
// (figures.h), and their statements open as plain ones.
bool produceProgramFile(const StatementRecord& record, bool numbered, const ProgramFileSink& sink,
                        Target target = Target::QBasicScreen12, bool compact = false,
                        bool figureComments = true);

// The same bytes, all at once.
std::string programFileText(const StatementRecord& record, bool numbered,
                            Target target = Target::QBasicScreen12, bool compact = false,
                            bool figureComments = true);

// Line `index` (from 0) of the compact program of a drawing laid out by `layout`, without its
// CR LF; the file has layout.lines() + kProgramHeader.size() + 1 lines.
std::string compactProgramFileLine(const StatementRecord& record, const CompactLayout& layout,
                                   std::uint64_t index, bool numbered, Target target);

// Line `index` (from 0) of the plain program of a drawing whose comments after their
// statements are joined to their lines by `merged`, without its CR LF.
std::string mergedProgramFileLine(const StatementRecord& record, const MergedLines& merged,
                                  std::uint64_t index, bool numbered, Target target);

} // namespace drawing
