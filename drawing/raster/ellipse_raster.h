#pragma once

#include "drawing/record/geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace drawing {

// `CIRCLE (centre),radius,c,start,end,aspect` with every number as BASIC holds it: the aspect
// and the angles are the values of their literals (see basicLiteralValue), a negative angle
// asking for a radius line to that end of the arc. An omitted aspect is the screen's default,
// which the caller supplies; an omitted angle stays empty (BASIC's missing start is not 0).
struct CurvedCircle {
    Point centre;
    std::int32_t radius = 0;
    double aspect = 1;
    std::optional<double> start;
    std::optional<double> end;

    friend bool operator==(const CurvedCircle&, const CurvedCircle&) = default;
};

// The largest |angle| BASIC takes: 2π as a double; past it the statement stops BASIC.
inline constexpr double kLargestCircleAngle = 6.283185307179586;

// The horizontal and vertical radii BASIC draws: an aspect above 1 narrows the shape, any other
// flattens it, and a negative one turns the vertical radius negative (drawn all the same, as
// tall as |radius × aspect|).
struct EllipseRadii {
    std::int64_t horizontal = 0;
    std::int64_t vertical = 0;

    friend bool operator==(const EllipseRadii&, const EllipseRadii&) = default;
};
EllipseRadii ellipseRadii(std::int32_t radius, double aspect);

// Whether BASIC can draw it at all: both angles within 2π, and, for a circle (aspect exactly
// 1) with a radius line, the line's end on a step of the circle's walk. PC-BASIC stops with an
// internal error where it is not (a small circle with an angle near 45°), after drawing part
// of it. A negative aspect so large that the vertical radius passes BASIC's largest radius is
// refused too: BASIC walks every row of it, for practically ever.
bool basicDrawsCurvedCircle(const CurvedCircle& circle);

// BASIC's ellipse walk over the first quadrant: `step(x, y)` at each point it plots, from
// (horizontal radius, 0) until x passes 0. Returns the row it ended at; a walk that ends short
// of the vertical radius finishes as a column from there, one pixel short of it.
template <typename Step> std::int64_t walkEllipseQuadrant(EllipseRadii radii, Step&& step) {
    const std::int64_t p = radii.vertical * radii.vertical;
    const std::int64_t q = radii.horizontal * radii.horizontal;
    std::int64_t x = radii.horizontal;
    std::int64_t y = 0;
    std::int64_t u = (1 - 2 * x) * p;
    std::int64_t v = q;
    std::int64_t d = u + v;
    while (x >= 0) {
        step(x, y);
        const std::int64_t t = 2 * d;
        if (t <= v) {
            ++y;
            v += 2 * q;
            d += v;
        }
        if (t >= u || t > v) {
            --x;
            u += 2 * p;
            d += u;
        }
    }
    return y;
}

// Visits, within `clip`, each pixel of a whole ellipse (no angles, an aspect other than 1) of
// these radii once, in the order BASIC's walk reaches them: the quick way for what most
// ellipses are, without collecting and sorting. A negative vertical radius draws as tall,
// without the closing column.
template <typename Plot>
void rasterizeWholeEllipse(Point centre, EllipseRadii radii, PixelRect clip, Plot&& plot) {
    const std::int64_t cx = centre.x;
    const std::int64_t cy = centre.y;
    const auto visit = [&](std::int64_t x, std::int64_t y) {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
            plot(Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        }
    };
    // A point's images, each pixel once where they fall onto an axis.
    const auto visitImages = [&](std::int64_t x, std::int64_t y) {
        visit(cx + x, cy - y);
        if (x != 0) {
            visit(cx - x, cy - y);
        }
        if (y != 0) {
            visit(cx - x, cy + y);
            if (x != 0) {
                visit(cx + x, cy + y);
            }
        }
    };
    // The column's rows the walk has drawn already.
    std::int64_t columnDrawnTo = -1;
    const std::int64_t endedAt = walkEllipseQuadrant(radii, [&](std::int64_t x, std::int64_t y) {
        visitImages(x, y);
        if (x == 0) {
            columnDrawnTo = y;
        }
    });
    for (std::int64_t y = std::max(endedAt, columnDrawnTo + 1); y < radii.vertical; ++y) {
        visitImages(0, y);
    }
}

// Sets `pixels` to those BASIC plots for `circle` on a screen of `screen`, within `clip`,
// each pixel once (sorted by row, then column). Radius lines are clamped to one pixel past the
// screen's edges before they are drawn, as BASIC does, so the screen decides their slope.
// A statement BASIC cannot draw (basicDrawsCurvedCircle) adds nothing.
void collectCurvedCirclePixels(const CurvedCircle& circle, PixelSize screen, PixelRect clip,
                               std::vector<Point>& pixels);

} // namespace drawing
