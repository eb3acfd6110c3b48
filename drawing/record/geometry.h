#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace drawing {

// A canvas position in whole pixels, origin top-left, y growing downwards.
// Pointer positions outside the canvas are kept as they come: negative or past its size.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(Point, Point) = default;
};

// A size in whole pixels.
struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;
};

// A half-open pixel rectangle [left, right) x [top, bottom).
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& other) const {
        if (isEmpty()) {
            return other;
        }
        if (other.isEmpty()) {
            return *this;
        }
        return {left < other.left ? left : other.left, top < other.top ? top : other.top,
                right > other.right ? right : other.right,
                bottom > other.bottom ? bottom : other.bottom};
    }

    // The pixels both hold; empty when none.
    PixelRect intersected(const PixelRect& other) const {
        const PixelRect both{left > other.left ? left : other.left, top > other.top ? top : other.top,
                             right < other.right ? right : other.right,
                             bottom < other.bottom ? bottom : other.bottom};
        return both.isEmpty() ? PixelRect{} : both;
    }

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The distance between two points rounded to a whole pixel, as far as 32 bits reach: a
// circle's radius from its centre to the pointer.
inline std::int32_t roundedDistance(Point a, Point b) {
    const double distance = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    return static_cast<std::int32_t>(
        std::min(std::round(distance), double(std::numeric_limits<std::int32_t>::max())));
}

// QBASIC colour number; the palette offers 1 to 15, 0 is the black background.
using ColourNumber = std::uint8_t;

// One straight segment as the pen records it: two end points and a colour number.
struct Segment {
    Point from;
    Point to;
    ColourNumber colour = 0;

    friend bool operator==(const Segment&, const Segment&) = default;
};

} // namespace drawing
