#pragma once

#include "drawing/format/figures.h"
#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace drawing {

// What a drag with the selection tool is doing.
struct SelectionDrag {
    enum class Kind : std::uint8_t {
        Moving,    // the selection follows the pointer
        Framing,   // a box is dragged to select what lies inside it
        Reshaping, // one handle of the one statement selected follows the pointer
    };
    Kind kind = Kind::Moving;
    Point from;
    Point to;
    // Reshaping: which of the statement's handles (handlesOf).
    std::size_t handle = 0;
    // Framing: add what it holds to the selection rather than replace it.
    bool adding = false;
    // Reshaping an arc's end: it draws a pie slice's radius line to there (Shift held).
    bool pie = false;
    // Reshaping a circle's or an ellipse's radius: it stays a circle, or becomes one (Ctrl
    // held).
    bool round = false;

    Point offset() const;
    // Framing: the pixels the box covers, both corners included.
    PixelRect frame() const;

    friend bool operator==(const SelectionDrag&, const SelectionDrag&) = default;
};

// Coordinates go as far as 32 bits reach and stop there.
inline std::int32_t saturatedSum(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum < lowest ? lowest : sum > highest ? highest : sum);
}

inline Point SelectionDrag::offset() const {
    return {saturatedSum(to.x, -std::int64_t{from.x}), saturatedSum(to.y, -std::int64_t{from.y})};
}

inline PixelRect SelectionDrag::frame() const {
    return {std::min(from.x, to.x), std::min(from.y, to.y),
            saturatedSum(std::max(from.x, to.x), 1), saturatedSum(std::max(from.y, to.y), 1)};
}

// How many points a statement is placed by: a segment's and a box's two, a circle's centre,
// a fill's or a point's one.
inline std::size_t pointCountOf(const Shape& shape) {
    switch (shape.kind) {
    case ShapeKind::Line:
    case ShapeKind::Box:
    case ShapeKind::FilledBox:
        return 2;
    case ShapeKind::Comment:
    case ShapeKind::Figure:
        return 0;
    default:
        return 1;
    }
}

// Those points, the first first.
inline std::vector<Point> pointsOf(const Shape& shape) {
    const std::array<Point, 2> both{shape.first, shape.second};
    return {both.begin(), both.begin() + std::ptrdiff_t(pointCountOf(shape))};
}

inline Shape movedBy(Shape shape, Point offset) {
    const auto move = [&](Point& p) {
        p = {saturatedSum(p.x, offset.x), saturatedSum(p.y, offset.y)};
    };
    const std::size_t points = pointCountOf(shape);
    if (points > 0) {
        move(shape.first);
    }
    if (points == 2) {
        move(shape.second);
    }
    return shape;
}

// A statement or a figure moved, as a paste or a duplicate lands beside the original.
inline Drawn movedBy(const Drawn& drawn, Point offset) {
    if (const auto* shape = std::get_if<Shape>(&drawn)) {
        return movedBy(*shape, offset);
    }
    return figureMovedBy(std::get<Figure>(drawn), offset);
}

// Whether moving `shape` by `offset` and back again gives it back: not when a point was held
// at the edge of the coordinates.
inline bool movesBackExactly(const Shape& shape, Point offset) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    if (offset.x == lowest || offset.y == lowest) {
        return false;
    }
    const Shape back = movedBy(movedBy(shape, offset), {-offset.x, -offset.y});
    return back.first == shape.first && back.second == shape.second;
}

// Where a single selected statement can be taken to reshape it: a segment's two ends, a box's
// four corners (its two points first), a circle's or an ellipse's centre (its other handles
// come from its curve: arc_handles.h), a fill's or a point's place.
inline std::vector<Point> handlesOf(const Shape& shape) {
    switch (shape.kind) {
    case ShapeKind::Line:
        return {shape.first, shape.second};
    case ShapeKind::Box:
    case ShapeKind::FilledBox:
        return {shape.first, shape.second, {shape.second.x, shape.first.y},
                {shape.first.x, shape.second.y}};
    case ShapeKind::Comment:
    case ShapeKind::Figure:
        return {};
    default:
        return {shape.first};
    }
}

// The statement with handle `handle` dragged to `to`.
inline Shape reshapedBy(Shape shape, std::size_t handle, Point to) {
    switch (shape.kind) {
    case ShapeKind::Line:
        (handle == 0 ? shape.first : shape.second) = to;
        break;
    case ShapeKind::Box:
    case ShapeKind::FilledBox:
        switch (handle) {
        case 0:
            shape.first = to;
            break;
        case 1:
            shape.second = to;
            break;
        case 2:
            shape.second.x = to.x;
            shape.first.y = to.y;
            break;
        default:
            shape.first.x = to.x;
            shape.second.y = to.y;
            break;
        }
        break;
    case ShapeKind::Comment:
    case ShapeKind::Figure:
        break;
    default:
        shape.first = to;
        break;
    }
    return shape;
}

} // namespace drawing
