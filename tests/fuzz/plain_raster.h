#pragma once

// BASIC's drawing rules as plainly as they can be stated, slow and obvious, for the raster's
// tests and its fuzzer to hold the real rasterisers to.

#include "drawing/record/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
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

// BASIC's ellipse walk over a quarter as it is stated: `step(x, y)` at every point, from
// (rx, 0) until x passes 0; the row it ended at, from which a column closes it short of ry.
template <typename Step>
std::int64_t walkQuarterEllipse(std::int64_t rx, std::int64_t ry, Step step) {
    const std::int64_t p = ry * ry;
    const std::int64_t q = rx * rx;
    std::int64_t x = rx;
    std::int64_t y = 0;
    std::int64_t u = (1 - 2 * rx) * p;
    std::int64_t v = q;
    std::int64_t d = u + v;
    while (x >= 0) {
        step(x, y);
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
    return y;
}

// The whole ellipse (an aspect other than 1, no arc): `plot(x, y)` for every point the walk
// plots, duplicates and all, the column below and above the walk last.
template <typename Plot>
void walkEllipse(Point centre, std::int64_t rx, std::int64_t ry, Plot plot) {
    std::int64_t y = walkQuarterEllipse(rx, ry, [&](std::int64_t x, std::int64_t y) {
        plot(centre.x + x, centre.y - y);
        plot(centre.x - x, centre.y - y);
        plot(centre.x - x, centre.y + y);
        plot(centre.x + x, centre.y + y);
    });
    for (; y < ry; ++y) {
        plot(centre.x, centre.y + y);
        plot(centre.x, centre.y - y);
    }
}

// CIRCLE with an aspect or angles, as BASIC's rule states it: the radius R as a whole number,
// the aspect's and the angles' values as BASIC holds them (a negative angle asks for a radius
// line to that end).
struct CurvedCircle {
    Point centre;
    std::int64_t radius = 0;
    double aspect = 1;
    std::optional<double> start;
    std::optional<double> end;
};

// How many eighths of a turn lie strictly below |angle|.
inline int octantOf(double angle) {
    constexpr std::array<double, 7> eighths{
        0.7853981633974483, 1.5707963267948966, 2.356194490192345, 3.141592653589793,
        3.9269908169872414, 4.71238898038469,   5.497787143782138};
    return static_cast<int>(std::count_if(eighths.begin(), eighths.end(),
                                          [&](double e) { return e < std::fabs(angle); }));
}

// A point's place along its section of the curve, larger further counterclockwise.
using ArcKey = std::pair<std::int64_t, std::int64_t>;

// Whether a point at `key` in section `j` is drawn, the arc's ends in sections s and e at
// keys ks and ke; an end left out is empty.
inline bool onArc(int j, ArcKey key, std::optional<std::pair<int, ArcKey>> start,
                  std::optional<std::pair<int, ArcKey>> end) {
    if (!start && !end) {
        return true;
    }
    if (!start) {
        return !(j == end->first && key > end->second);
    }
    if (!end) {
        return j > start->first || (j == start->first && key >= start->second);
    }
    const auto [s, ks] = *start;
    const auto [e, ke] = *end;
    if (s == e) {
        if (ke >= ks) {
            return j == s && ks <= key && key <= ke;
        }
        return j != s || key >= ks || key <= ke;
    }
    if (j == s) {
        return key >= ks;
    }
    if (j == e) {
        return key <= ke;
    }
    return s < e ? (s < j && j < e) : (j > s || j < e);
}

// A radius line from `from` to `to`, its ends first held to one pixel past the screen's edges;
// only its pixels on the screen are plotted.
using Place = std::pair<std::int64_t, std::int64_t>;

template <typename Plot>
void radiusLine(Place from, Place to, std::int64_t width, std::int64_t height, Plot plot) {
    const auto clamp = [&](Place p) {
        return Place{std::clamp<std::int64_t>(p.first, -1, width),
                     std::clamp<std::int64_t>(p.second, -1, height)};
    };
    auto s = clamp(from);
    auto f = clamp(to);
    if (f.second <= s.second) {
        std::swap(s, f);
    }
    const bool steep = std::abs(f.second - s.second) > std::abs(f.first - s.first);
    if (steep) {
        std::swap(s.first, s.second);
        std::swap(f.first, f.second);
    }
    const std::int64_t major = std::abs(f.first - s.first);
    const std::int64_t minor = std::abs(f.second - s.second);
    const std::int64_t su = f.first > s.first ? 1 : -1;
    const std::int64_t sv = f.second > s.second ? 1 : -1;
    std::int64_t acc = major / 2;
    std::int64_t v = s.second;
    for (std::int64_t u = s.first;; u += su) {
        // Only the screen's pixels: a clamped end a pixel past it is not plotted.
        const std::int64_t x = steep ? v : u;
        const std::int64_t y = steep ? u : v;
        if (x >= 0 && y >= 0 && x < width && y < height) {
            plot(x, y);
        }
        acc -= minor;
        if (acc < 0) {
            v += sv;
            acc += major;
        }
        if (u == f.first) {
            break;
        }
    }
}

// Every pixel BASIC plots for `c`, duplicates and all, on a screen of width × height (only
// its radius lines see the screen), in the rule's order: the curve, then the start's line,
// then the end's. Returns false, plotting nothing, where BASIC cannot draw it: a radius past
// 32,767, which overflows; a circle's radius line to a step its walk never reaches.
template <typename Plot>
bool walkCurvedCircle(const CurvedCircle& c, std::int64_t width, std::int64_t height, Plot plot) {
    if (c.radius > 32767) {
        return false;
    }
    const std::int64_t cx = c.centre.x;
    const std::int64_t cy = c.centre.y;
    const std::int64_t r = c.radius;
    std::vector<Place> outline;
    std::vector<std::pair<Place, Place>> lines;
    const auto rounded = [](double v) { return static_cast<std::int64_t>(std::nearbyint(v)); };
    if (c.aspect == 1) {
        // The arc's ends as steps of the walk: a y, and the octant it is taken in.
        const auto endOf = [&](double a) {
            const int k = octantOf(a);
            const bool bySine = k == 0 || k == 3 || k == 4 || k == 7;
            const std::int64_t y = std::abs(
                rounded(double(r) * (bySine ? std::sin(std::fabs(a)) : std::cos(std::fabs(a)))));
            return std::pair{k, y};
        };
        const auto keyed = [](std::pair<int, std::int64_t> e) {
            return std::pair{e.first, ArcKey{e.first % 2 == 0 ? e.second : -e.second, 0}};
        };
        std::optional<std::pair<int, ArcKey>> start, end;
        if (c.start) {
            start = keyed(endOf(*c.start));
        }
        if (c.end) {
            end = keyed(endOf(*c.end));
        }
        std::vector<std::int64_t> xAtStep;
        std::int64_t x = r;
        std::int64_t y = 0;
        std::int64_t d = 1 - r;
        while (x >= y) {
            xAtStep.push_back(x);
            const std::array<Place, 8> images{{{cx + x, cy - y},
                                               {cx + y, cy - x},
                                               {cx - y, cy - x},
                                               {cx - x, cy - y},
                                               {cx - x, cy + y},
                                               {cx - y, cy + x},
                                               {cx + y, cy + x},
                                               {cx + x, cy + y}}};
            for (int j = 0; j < 8; ++j) {
                if (onArc(j, {j % 2 == 0 ? y : -y, 0}, start, end)) {
                    outline.push_back(images[std::size_t(j)]);
                }
            }
            y += 1;
            if (d < 0) {
                d += 2 * y + 1;
            } else {
                x -= 1;
                d += 2 * (y - x + 1);
            }
        }
        for (const auto& angle : {c.start, c.end}) {
            if (!angle || *angle >= 0) {
                continue;
            }
            const auto [k, cy2] = endOf(*angle);
            if (cy2 >= std::int64_t(xAtStep.size())) {
                return false;
            }
            const std::int64_t wx = xAtStep[std::size_t(cy2)];
            const std::array<Place, 8> images{{{cx + wx, cy - cy2},
                                               {cx + cy2, cy - wx},
                                               {cx - cy2, cy - wx},
                                               {cx - wx, cy - cy2},
                                               {cx - wx, cy + cy2},
                                               {cx - cy2, cy + wx},
                                               {cx + cy2, cy + wx},
                                               {cx + wx, cy + cy2}}};
            const auto [tx, ty] = images[std::size_t(k)];
            lines.push_back({{cx, cy}, {tx, ty}});
        }
    } else {
        const std::int64_t rx = c.aspect > 1 ? rounded(double(r) / c.aspect) : r;
        const std::int64_t ry = c.aspect > 1 ? r : rounded(double(r) * c.aspect);
        const auto endOf = [&](double a) {
            const int q = octantOf(a) / 2;
            const std::int64_t ex = std::abs(rounded(double(rx) * std::cos(std::fabs(a))));
            const std::int64_t ey = std::abs(rounded(double(ry) * std::sin(std::fabs(a))));
            return std::pair{q, std::pair{ex, ey}};
        };
        const auto keyOf = [](int j, std::int64_t x, std::int64_t y) {
            return j % 2 == 0 ? ArcKey{y, -x} : ArcKey{-y, x};
        };
        const auto keyed = [&](std::pair<int, std::pair<std::int64_t, std::int64_t>> e) {
            return std::pair{e.first, keyOf(e.first, e.second.first, e.second.second)};
        };
        std::optional<std::pair<int, ArcKey>> start, end;
        if (c.start) {
            start = keyed(endOf(*c.start));
        }
        if (c.end) {
            end = keyed(endOf(*c.end));
        }
        std::int64_t y = walkQuarterEllipse(rx, ry, [&](std::int64_t x, std::int64_t y) {
            const std::array<Place, 4> images{
                {{cx + x, cy - y}, {cx - x, cy - y}, {cx - x, cy + y}, {cx + x, cy + y}}};
            for (int j = 0; j < 4; ++j) {
                if (onArc(j, keyOf(j, x, y), start, end)) {
                    outline.push_back(images[std::size_t(j)]);
                }
            }
        });
        for (; y < ry; ++y) {
            outline.push_back({cx, cy + y});
            outline.push_back({cx, cy - y});
        }
        for (const auto& angle : {c.start, c.end}) {
            if (!angle || *angle >= 0) {
                continue;
            }
            const auto [quadrant, e] = endOf(*angle);
            const std::int64_t tx = quadrant == 0 || quadrant == 3 ? cx + e.first : cx - e.first;
            const std::int64_t ty = quadrant <= 1 ? cy - e.second : cy + e.second;
            lines.push_back({{cx, cy}, {tx, ty}});
        }
    }
    for (const auto& [x, y] : outline) {
        plot(x, y);
    }
    for (const auto& [from, to] : lines) {
        radiusLine(from, to, width, height, plot);
    }
    return true;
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
