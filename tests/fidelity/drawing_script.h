#pragma once

#include "drawing/record/geometry.h"

#include <cstdint>
#include <variant>
#include <vector>

// What a person does to a drawing, step by step, to be replayed through the core or through
// the real window.
namespace script {

struct Move {
    drawing::Point at;
    int buttons = 0;
    int modifiers = 0;
};
struct Press {
    drawing::Point at;
    int button = 0;
    int modifiers = 0;
};
struct PickSwatch {
    int index = 0;
};
struct NewDrawing {};
struct ToggleNumbering {};
struct Save {};

using Step = std::variant<Move, Press, PickSwatch, NewDrawing, ToggleNumbering, Save>;
using Script = std::vector<Step>;

// A seeded mix of clicks, fans, right clicks, colours, New, numbering and Saves, with every
// pointer position inside `width` x `height` and below the top row, so that no recorded end
// point lies off the BASIC screen. It always ends with a Save.
Script randomScript(std::uint32_t seed, int steps, int width, int height);

// The drawing of the README: a polyline, a fan, a colour change, two Saves of one drawing,
// New and another drawing.
Script scriptedDrawing();

} // namespace script
