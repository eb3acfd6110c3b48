#pragma once

// BASIC's drawing rules as plainly as they can be stated, slow and obvious, for the raster's
// tests and its fuzzer to hold the real rasterisers to.

#include "drawing/record/geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plain {

using drawing::ColourNumber;
using drawing::Point;

// Whether a box from `a` to `b` draws (x, y): inside it, and for an outline on one of its sides.
inline bool onBox(std::int64_t x, std::int64_t y, Point a, Point b, bool filled) {
    const std::int64_t left = std::min(a.x, b.x);
    const std::int64_t right = std::max(a.x, b.x);
    const std::int64_t top = std::min(a.y, b.y);
    const std::int64_t bottom = std::max(a.y, b.y);
    const bool inside = x >= left && x <= right && y >= top && y <= bottom;
    const bool onSide = x == left || x == right || y == top || y == bottom;
    return inside && (filled || onSide);
}

// BASIC's circle walk as it is stated: `plot(x, y)` for every point it plots, duplicates and all.
template <typename Plot> void walkCircle(Point centre, std::int64_t r, Plot plot) {
    std::int64_t x = r;
    std::int64_t y = 0;
    std::int64_t d = 1 - r;
    while (x >= y) {
        for (const auto& [u, v] : {std::pair{x, y}, {-x, y}, {x, -y}, {-x, -y}, {y, x}, {-y, x},
                                   {y, -x}, {-y, -x}}) {
            plot(centre.x + u, centre.y + v);
        }
        y += 1;
        d += 2 * y - 1;
        if (d > 0) {
            x -= 1;
            d -= 2 * x - 1;
        }
    }
}

// BASIC's ellipse walk as it is stated (an aspect other than 1, no arc): `plot(x, y)` for
// every point it plots, duplicates and all, the column below and above the walk last.
template <typename Plot>
void walkEllipse(Point centre, std::int64_t rx, std::int64_t ry, Plot plot) {
    const std::int64_t p = ry * ry;
    const std::int64_t q = rx * rx;
    std::int64_t x = rx;
    std::int64_t y = 0;
    std::int64_t u = (1 - 2 * rx) * p;
    std::int64_t v = q;
    std::int64_t d = u + v;
    while (x >= 0) {
        plot(centre.x + x, centre.y - y);
        plot(centre.x - x, centre.y - y);
        plot(centre.x - x, centre.y + y);
        plot(centre.x + x, centre.y + y);
        const std::int64_t t = 2 * d;
        if (t <= v) {
            y += 1;
            v += 2 * q;
            d += v;
        }
        if (t >= u || t > v) {
            x -= 1;
            u += 2 * p;
            d += u;
        }
    }
    for (; y < ry; ++y) {
        plot(centre.x, centre.y + y);
        plot(centre.x, centre.y - y);
    }
}

// The fill rule: mark runs as painted until no run more can be entered. Runs are looked at in
// the original image, which a run's painting changes only for runs already entered. `pixels`
// holds colour numbers row by row. painted[y][x]: the pixel's run has been entered.
inline std::vector<std::vector<bool>> filledRuns(const std::vector<ColourNumber>& pixels,
                                                 int width, int height, Point start,
                                                 ColourNumber fill, ColourNumber border) {
    std::vector<std::vector<bool>> painted(static_cast<std::size_t>(std::max(height, 0)),
                                           std::vector<bool>(static_cast<std::size_t>(std::max(width, 0))));
    if (start.x < 0 || start.y < 0 || start.x >= width || start.y >= height) {
        return painted;
    }
    const auto at = [&](int x, int y) { return pixels[std::size_t(y * width + x)]; };
    if (at(start.x, start.y) == border) {
        return painted;
    }
    const auto markRun = [&](int x, int y) {
        int left = x;
        while (left > 0 && at(left - 1, y) != border) {
            --left;
        }
        for (int i = left; i < width && at(i, y) != border; ++i) {
            painted[std::size_t(y)][std::size_t(i)] = true;
        }
    };
    markRun(start.x, start.y);
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (painted[std::size_t(y)][std::size_t(x)] || at(x, y) == border ||
                    at(x, y) == fill) {
                    continue;
                }
                for (const int ny : {y - 1, y + 1}) {
                    if (ny >= 0 && ny < height && painted[std::size_t(ny)][std::size_t(x)]) {
                        markRun(x, y);
                        grew = true;
                        break;
                    }
                }
            }
        }
    }
    return painted;
}

// The picture after the fill.
inline std::vector<ColourNumber> fill(const std::vector<ColourNumber>& pixels, int width,
                                      int height, Point start, ColourNumber fill,
                                      ColourNumber border) {
    const auto painted = filledRuns(pixels, width, height, start, fill, border);
    std::vector<ColourNumber> after = pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (painted[std::size_t(y)][std::size_t(x)]) {
                after[std::size_t(y * width + x)] = fill;
            }
        }
    }
    return after;
}

// How many pixels the fill covers, those of the fill colour already included.
inline std::size_t filledPixels(const std::vector<ColourNumber>& pixels, int width, int height,
                                Point start, ColourNumber fill, ColourNumber border) {
    std::size_t count = 0;
    for (const auto& row : filledRuns(pixels, width, height, start, fill, border)) {
        count += static_cast<std::size_t>(std::count(row.begin(), row.end(), true));
    }
    return count;
}

} // namespace plain
