#pragma once

#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"
#include "drawing/record/statement_details.h"

#include <array>
#include <optional>
#include <string>

namespace drawing {

// A circle's or an ellipse's two more handles: its arc's start and end, on the curve where
// BASIC ends the arc (the angle's point, rounded). A whole one shows both at its left, where
// a drag of either begins an arc that runs counterclockwise to the other.
// An aspect left out is the default of BASIC's `screen`.
std::optional<std::array<Point, 2>> arcHandlesOf(const Shape& shape,
                                                 const StatementDetails& details, PixelSize screen);

// A curve reshaped by dragging its start (`end` false) or end handle to `to`: the angle whose
// point is nearest `to`, written as the shortest literal within BASIC's range whose end lies
// on the same pixel, negative for a pie's radius line when `pie` (an edge at angle 0 the
// smallest negative literal that ends there, as BASIC has no −0). A circle becomes an ellipse
// of aspect 1, which keeps it round on every screen. The literals go into `curve`, a detail
// of one; nothing when BASIC could not draw it (a small circle's radius line near 45° stops
// PC-BASIC), and then the handle stays where it was.
struct ReshapedArc {
    Shape shape;
    std::string detail;
};
std::optional<ReshapedArc> reshapedArc(const Shape& shape, const StatementDetails& details,
                                       PixelSize screen, bool end, Point to, bool pie);

} // namespace drawing
