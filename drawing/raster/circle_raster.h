#pragma once

#include "drawing/record/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace drawing {
namespace detail {

// The largest s with s * s <= n, for 0 <= n < 2^63.
inline std::int64_t wholeSquareRoot(std::int64_t n) {
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (root > 0 && root * root > n) {
        --root;
    }
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

// Steps [first, last] of a circle's walk, in whole steps from its start.
struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

// The steps y whose points can lie inside `clip`: a point (centre.x ± x, centre.y ± y) needs
// its row inside, a point (centre.x ± y, centre.y ± x) its column; sorted, overlaps merged.
inline std::array<StepRange, 4> visibleSteps(Point centre, std::int64_t radius, PixelRect clip,
                                             std::size_t& count) {
    const std::int64_t cx = centre.x;
    const std::int64_t cy = centre.y;
    std::array<StepRange, 4> ranges{{{clip.top - cy, clip.bottom - 1 - cy},
                                     {cy - (clip.bottom - 1), cy - clip.top},
                                     {clip.left - cx, clip.right - 1 - cx},
                                     {cx - (clip.right - 1), cx - clip.left}}};
    for (StepRange& range : ranges) {
        range = {std::max<std::int64_t>(range.first, 0), std::min(range.last, radius)};
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const StepRange& a, const StepRange& b) { return a.first < b.first; });
    count = 0;
    for (const StepRange& range : ranges) {
        if (range.first > range.last) {
            continue;
        }
        if (count > 0 && range.first <= ranges[count - 1].last + 1) {
            ranges[count - 1].last = std::max(ranges[count - 1].last, range.last);
        } else {
            ranges[count++] = range;
        }
    }
    return ranges;
}

} // namespace detail

// Visits the pixels of `CIRCLE (centre),radius,c,,,1` inside `clip`, each pixel once.
//
// BASIC walks one eighth of the circle: x = r, y = 0, d = 1 - r; while x >= y it plots the
// eight points (±x, ±y) and (±y, ±x) around the centre, then y += 1, d += 2y - 1, and when
// d > 0, x -= 1 and d -= 2x - 1. This is not the textbook midpoint circle: it keeps x while
// the point (x - 1/2, y) lies inside the circle of radius r - 1/2, so at any step
// x = 1 + floor(sqrt(r^2 - r - y^2)), which lets the walk start where the clip begins: a
// circle far larger than the clip costs only the steps that can reach it. Radius 0 is the
// centre alone; a negative radius draws nothing.
template <typename PlotPixel>
void rasterizeCircle(Point centre, std::int32_t radius, PixelRect clip, PlotPixel&& plot) {
    if (radius < 0 || clip.isEmpty()) {
        return;
    }
    if (radius == 0) {
        if (clip.contains(centre)) {
            plot(centre);
        }
        return;
    }
    const std::int64_t cx = centre.x;
    const std::int64_t cy = centre.y;
    const std::int64_t r = radius;
    const auto visit = [&](std::int64_t x, std::int64_t y) {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
            plot(Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        }
    };
    // The eight points of one step; where y = 0 or x = y they fall onto each other in fours.
    const auto plotStep = [&](std::int64_t x, std::int64_t y) {
        visit(cx + x, cy + y);
        visit(cx - x, cy + y);
        if (y != 0) {
            visit(cx + x, cy - y);
            visit(cx - x, cy - y);
        }
        if (x == y) {
            return;
        }
        visit(cx + y, cy + x);
        visit(cx + y, cy - x);
        if (y != 0) {
            visit(cx - y, cy + x);
            visit(cx - y, cy - x);
        }
    };
    std::size_t rangeCount = 0;
    const auto ranges = detail::visibleSteps(centre, r, clip, rangeCount);
    for (std::size_t i = 0; i < rangeCount; ++i) {
        const std::int64_t firstY = ranges[i].first;
        const std::int64_t rest = r * r - r - firstY * firstY;
        if (rest < 0) {
            return;
        }
        std::int64_t x = 1 + detail::wholeSquareRoot(rest);
        std::int64_t d = firstY * firstY + (x - 1) * (x - 1) - r * r + r;
        for (std::int64_t y = firstY; y <= ranges[i].last; ++y) {
            if (x < y) {
                return;
            }
            plotStep(x, y);
            d += 2 * y + 1;
            if (d > 0) {
                --x;
                d -= 2 * x - 1;
            }
        }
    }
}

} // namespace drawing
