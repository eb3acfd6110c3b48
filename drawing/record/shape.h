#pragma once

#include "geometry.h"

#include <cstdint>

namespace drawing {

// The BASIC drawing statements a drawing is made of. Recovery journals keep these numbers:
// never reuse one.
enum class ShapeKind : std::uint8_t {
    Line = 0,      // LINE (first)-(second),colour
    Box = 1,       // LINE (first)-(second),colour,B
    FilledBox = 2, // LINE (first)-(second),colour,BF
    Circle = 3,    // CIRCLE (first),radius,colour,,,1
    Paint = 4,     // PAINT (first),colour,border
    Point = 5,     // PSET (first),colour
    Comment = 6,   // ' text or REM text: draws nothing; its text is a detail (statement_details.h)
    // A line of a figure's comment (figures.h): a comment as the file has it, whose text holds
    // what made the figure; the statements the figure writes follow its lines.
    Figure = 7,
    Ellipse = 8,   // CIRCLE (first),radius,colour,start,end,aspect: its curve is a detail (curve.h)
};
inline constexpr auto kLastShapeKind = ShapeKind::Ellipse;

// One drawing statement as plain values, so that one entry point can paint any of them. A
// circle keeps its radius in `second.x`; only a fill uses `border`. A comment has no points:
// `second.x` holds its detail's id; so does a figure's line. An ellipse, arc or pie keeps its
// radius in `second.x` as a circle does, and its detail's id in `second.y`.
struct Shape {
    ShapeKind kind = ShapeKind::Line;
    Point first;
    Point second;
    ColourNumber colour = 0;
    ColourNumber border = 0;

    static Shape line(Point from, Point to, ColourNumber colour) {
        return {ShapeKind::Line, from, to, colour, 0};
    }
    static Shape box(Point corner, Point opposite, ColourNumber colour) {
        return {ShapeKind::Box, corner, opposite, colour, 0};
    }
    static Shape filledBox(Point corner, Point opposite, ColourNumber colour) {
        return {ShapeKind::FilledBox, corner, opposite, colour, 0};
    }
    static Shape circle(Point centre, std::int32_t radius, ColourNumber colour) {
        return {ShapeKind::Circle, centre, {radius, 0}, colour, 0};
    }
    static Shape paint(Point start, ColourNumber colour, ColourNumber border) {
        return {ShapeKind::Paint, start, {}, colour, border};
    }
    static Shape point(Point at, ColourNumber colour) {
        return {ShapeKind::Point, at, {}, colour, 0};
    }

    static Shape comment(std::uint32_t detail, ShapeKind kind = ShapeKind::Comment) {
        return {kind, {}, {static_cast<std::int32_t>(detail), 0}, 0, 0};
    }

    static Shape ellipse(Point centre, std::int32_t radius, ColourNumber colour,
                         std::uint32_t detail) {
        return {ShapeKind::Ellipse, centre, {radius, static_cast<std::int32_t>(detail)}, colour, 0};
    }

    std::int32_t radius() const { return second.x; }
    // A line of text that draws nothing: a comment, or one of a figure's.
    bool isComment() const { return kind == ShapeKind::Comment || kind == ShapeKind::Figure; }
    bool hasDetail() const { return isComment() || kind == ShapeKind::Ellipse; }
    std::uint32_t detail() const {
        return static_cast<std::uint32_t>(kind == ShapeKind::Ellipse ? second.y : second.x);
    }
    // A circle, or an ellipse, arc or pie: a centre and a radius.
    bool isCurved() const { return kind == ShapeKind::Circle || kind == ShapeKind::Ellipse; }

    friend bool operator==(const Shape&, const Shape&) = default;
};

} // namespace drawing
