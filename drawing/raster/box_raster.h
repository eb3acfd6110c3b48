#pragma once

#include "drawing/record/geometry.h"

#include <algorithm>
#include <cstdint>

namespace drawing {
namespace detail {

// The box with corners `a` and `b` (given in any order) cut to `clip`, as whole columns
// [left, right] and rows [top, bottom]; empty when nothing of it is inside. 64 bits, because a
// corner may lie anywhere in 32 bits and the clip's right and bottom are one past its pixels.
struct ClippedBox {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    bool isEmpty() const { return right < left || bottom < top; }
};

inline ClippedBox clippedBox(Point a, Point b, PixelRect clip) {
    return {std::max<std::int64_t>(std::min(a.x, b.x), clip.left),
            std::max<std::int64_t>(std::min(a.y, b.y), clip.top),
            std::min<std::int64_t>(std::max(a.x, b.x), std::int64_t{clip.right} - 1),
            std::min<std::int64_t>(std::max(a.y, b.y), std::int64_t{clip.bottom} - 1)};
}

inline Point at(std::int64_t x, std::int64_t y) {
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

} // namespace detail

// Visits the pixels of `LINE (a)-(b),c,BF`: every pixel of the box whose opposite corners are
// `a` and `b`, inside `clip`, row by row. BASIC cuts the box at the screen's edge as it is;
// unlike a plain LINE, it does not first move the corners onto the edge.
template <typename PlotPixel>
void rasterizeFilledBox(Point a, Point b, PixelRect clip, PlotPixel&& plot) {
    const detail::ClippedBox box = detail::clippedBox(a, b, clip);
    if (box.isEmpty()) {
        return;
    }
    for (std::int64_t y = box.top; y <= box.bottom; ++y) {
        for (std::int64_t x = box.left; x <= box.right; ++x) {
            plot(detail::at(x, y));
        }
    }
}

// Visits the pixels of `LINE (a)-(b),c,B`: the outline of the box whose opposite corners are
// `a` and `b`, inside `clip`, each pixel once. A box one pixel wide or high is a line, and one
// whose corners coincide a point.
template <typename PlotPixel>
void rasterizeBox(Point a, Point b, PixelRect clip, PlotPixel&& plot) {
    const std::int64_t left = std::min(a.x, b.x);
    const std::int64_t right = std::max(a.x, b.x);
    const std::int64_t top = std::min(a.y, b.y);
    const std::int64_t bottom = std::max(a.y, b.y);
    const detail::ClippedBox inside = detail::clippedBox(a, b, clip);
    if (inside.isEmpty()) {
        return;
    }
    const auto row = [&](std::int64_t y) {
        for (std::int64_t x = inside.left; x <= inside.right; ++x) {
            plot(detail::at(x, y));
        }
    };
    // The sides between the top and bottom rows, which those rows have drawn already.
    const auto column = [&](std::int64_t x) {
        for (std::int64_t y = std::max(inside.top, top + 1);
             y <= std::min(inside.bottom, bottom - 1); ++y) {
            plot(detail::at(x, y));
        }
    };
    if (top == inside.top) {
        row(top);
    }
    if (bottom != top && bottom == inside.bottom) {
        row(bottom);
    }
    if (left == inside.left) {
        column(left);
    }
    if (right != left && right == inside.right) {
        column(right);
    }
}

} // namespace drawing
