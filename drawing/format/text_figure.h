#pragma once

#include "figures.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// A text as a figure. Its comment keeps its colour, its start, its face's key, its capital
// height, its angle in hundredths of a degree and its letter spacing, then its words in ASCII
// (text_escape.h: a Russian letter is "\u" and its code), going on over "' @+" lines when long:
//
//     ' @text 15 10,40 serif 21 0 0 \u041F\u0440\u0438\u0432\u0435\u0442, Hello
//
// A line never ends in a space: one there is written "\u0020". A text of no words, or with a
// character its face does not draw, is never a figure: its comment lines are read without the
// faces, and whoever letters it finds that it writes nothing.

// Its strokes as the text tool draws them, lettered by `letters`: nothing when its face refuses
// it, or without letters.
std::vector<Shape> textStatements(const Figure& figure, const lettering::Lettering* letters);
std::vector<std::string> textCommentLines(const Figure& figure);
std::optional<Figure> textOfCommentLines(std::span<const std::string_view> lines);

// Its handles: its start, which moves it; one a capital's height above the start, which sets
// the height by its distance from the start; and one on the baseline past its longest line
// (at least two heights along; just that without letters), which turns it.
enum TextHandle : std::size_t { kTextStart, kTextHeight, kTextAngle };
std::vector<Point> textHandles(const Figure& figure, const lettering::Lettering* letters);
Figure textReshapedBy(Figure figure, std::size_t handle, Point to);

} // namespace drawing
