#pragma once

#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"
#include "drawing/record/statement_details.h"

#include <array>
#include <optional>
#include <string>

namespace drawing {

// A selected circle's or ellipse's handles, in this order: its centre, which moves it; its
// radii's, right of the centre and below it; its arc's start and end.
enum CurveHandle : std::size_t {
    kCentreHandle,
    kAcrossHandle,
    kDownHandle,
    kStartHandle,
    kEndHandle
};

// Where a circle's or an ellipse's radius handles stand: right of the centre by the radius
// across, below it by the radius down, as BASIC draws them on `screen`.
std::optional<std::array<Point, 2>>
radiusHandlesOf(const Shape& shape, const StatementDetails& details, PixelSize screen);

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
struct ReshapedCurve {
    Shape shape;
    // Empty for a circle, which has none.
    std::string detail;
};
std::optional<ReshapedCurve> reshapedArc(const Shape& shape, const StatementDetails& details,
                                         PixelSize screen, bool end, Point to, bool pie);

// A circle or an ellipse whose radius across (`down` false) or down is dragged to `to`: that
// radius becomes the distance across or down from the centre to `to`, the other stays. With
// `round`, it is a circle through `to` instead. Written as the tool writes one: the larger
// radius as `r`, the shortest aspect literal that gives the other back exactly; equal radii
// are a plain circle, or an arc's aspect 1. An arc's angles keep their literals, so its ends
// follow the curve. Nothing when BASIC could not draw it (see reshapedArc).
std::optional<ReshapedCurve> reshapedRadius(const Shape& shape, const StatementDetails& details,
                                            PixelSize screen, bool down, Point to, bool round);

} // namespace drawing
