#pragma once

#include "drawing/record/segment_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drawing {

// The QBASIC program that redraws a drawing, line by line:
//
//     10 Screen 12
//     20 X=0:Y=0
//     30 Line (100+X,49+Y)-(100+X,50+Y),12      one LINE statement a segment
//     40 End
//
// Every line ends in CR LF; with numbering on, each is preceded by its number and a blank.
// The writer and the reader both take the program's shape from here.
inline constexpr std::array<std::string_view, 2> kProgramHeader{"Screen 12", "X=0:Y=0"};
inline constexpr std::string_view kProgramEnd = "End";
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::int64_t kLineNumberStep = 10;

// QBASIC's limits that a program may pass: its highest line number, and SCREEN 12's size.
inline constexpr std::int64_t kQBasicLastLineNumber = 65'529;
inline constexpr std::int32_t kScreen12Width = 640;
inline constexpr std::int32_t kScreen12Height = 480;

// How many lines the file of a drawing with `segments` segments has, "End" included.
constexpr std::uint64_t programFileLineCount(std::size_t segments) {
    return kProgramHeader.size() + segments + 1;
}

// The number of line `index` (from 0) of a numbered file.
constexpr std::int64_t lineNumberOf(std::uint64_t index) {
    return static_cast<std::int64_t>(index + 1) * kLineNumberStep;
}

// Line `index` (from 0, below programFileLineCount) of the drawing's file as Save writes it,
// without its CR LF.
std::string programFileLine(const SegmentRecord& record, std::uint64_t index, bool numbered);

} // namespace drawing
