#pragma once

#include "figures.h"

#include "drawing/figures/regular_polygon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// A regular polygon or a star (regular_polygon.h) as a figure. Its points are its centre and
// its first corner; its comment keeps its colour, its number of corners and its inner radius
// as a percentage of the outer one (0 for a plain polygon), then the two points:
//
//     ' @regular 14 5 40 100,80 100,50
//
// It writes a segment from each of its corners to the next, as a polygon of them would.
Figure regularFigure(const RegularPolygon& polygon, ColourNumber colour);
RegularPolygon regularPolygonOf(const Figure& figure);

// Whether a figure's setting is one a regular figure takes (regularFigure packs its corners
// and inner radius into it).
bool takesRegularSetting(std::uint32_t setting);
// Its segments; none when its corners are fewer than three distinct ones.
std::vector<Shape> regularStatements(const Figure& figure);
std::vector<std::string> regularCommentLines(const Figure& figure);
std::optional<Figure> regularOfCommentLines(std::span<const std::string_view> lines);

// Its handles: its centre, which moves it; its first corner, which turns and sizes it; and for
// a star its first inner corner, whose distance from the centre sets the inner radius.
enum RegularHandle : std::size_t { kRegularCentre, kRegularCorner, kRegularInner };
std::vector<Point> regularHandles(const Figure& figure);
Figure regularReshapedBy(Figure figure, std::size_t handle, Point to);

} // namespace drawing
