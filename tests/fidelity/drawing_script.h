#pragma once

#include "drawing/document/pen.h"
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
// Every button goes up.
struct Release {
    drawing::Point at;
    int button = 0;
    int modifiers = 0;
};
struct PickTool {
    drawing::Tool tool = drawing::Tool::Segments;
};
struct PickSwatch {
    int index = 0;
};
// A command of the Edit menu on the selection.
struct EditCommand {
    enum class Kind { Delete, BringToFront, SendToBack } kind = Kind::Delete;
};
struct NewDrawing {};
struct ToggleNumbering {};
struct Save {};

using Step = std::variant<Move, Press, Release, PickTool, PickSwatch, EditCommand, NewDrawing,
                          ToggleNumbering, Save>;
using Script = std::vector<Step>;

// A seeded mix of clicks, fans, right clicks, colours, New, numbering and Saves, with every
// pointer position inside `width` x `height` and below the top row, so that no recorded end
// point lies off the BASIC screen. It always ends with a Save.
Script randomScript(std::uint32_t seed, int steps, int width, int height);

// The same with every tool: boxes and filled boxes dragged corner to corner in every direction
// (degenerate ones too), circles of radius 0 up to past the screen's edge, fills over mixed
// colours, where the fill colour lies inside the area already and at the screen's edge, and
// points. Shapes may reach up to `beyond` pixels past the screen's right and bottom edges,
// which BASIC cuts; the segments' points stay on the screen.
Script randomShapesScript(std::uint32_t seed, int steps, int width, int height, int beyond);

// Shapes drawn with every tool but segments (whose ends must stay on the screen), then changed
// with the selection tool: statements picked, toggled and framed, dragged anywhere, reshaped
// by their handles, recoloured, deleted and brought to the front or sent to the back, so that
// walls move away from the fills after them. It always ends with a Save.
Script randomEditsScript(std::uint32_t seed, int steps, int width, int height, int beyond);

// Ellipses and circles drawn with the ellipse tool (Ctrl held now and then), their centres
// anywhere, near the edges often, and their radii from 0 to past the screen's edge; then
// reshaped with the selection tool: each radius's handle dragged (Ctrl held now and then), the
// arc's start and end handles dragged to points on the curve (Shift held now and then, for a
// pie's line), colours and Saves between. It always ends with a Save.
Script randomEllipsesScript(std::uint32_t seed, int steps, int width, int height, int beyond);

// The drawing of the README: a polyline, a fan, a colour change, two Saves of one drawing,
// New and another drawing.
Script scriptedDrawing();

// A circle of colour 14 and a box of colour 9, each filled from inside, then each recoloured
// with its fill through the selection tool (the box to its fill's own colour, 5), with a Save
// before and after each recolour: the fills stay inside.
Script recolouredFilledShapes();

} // namespace script
