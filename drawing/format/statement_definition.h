#pragma once

#include "read_problem.h"

#include "drawing/record/shape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace drawing {

// What an argument of a drawing statement is, as BASIC reads it.
enum class ArgumentPart : std::uint8_t {
    Point,  // "(x+X,y+Y)": two numbers, the program's X and Y added
    Size,   // a number not below 0: a circle's radius
    Colour, // 0 to 15
    Angle,  // an arc's start or end, a literal in radians, or left empty: a circle's is empty
    Aspect, // a literal: a circle's is 1 exactly, which keeps it round on every screen
    Word,   // the word after the last comma that makes a statement another shape: LINE's B, BF
};

// Where in a Shape an argument's numbers go.
// `Curve`: an ellipse keeps the literal as written in its detail (drawing/record/curve.h).
enum class ShapeField : std::uint8_t { None, First, Second, Radius, Colour, Border, Curve };

// Whether a statement may stop before an argument (the argument and all after it left out).
enum class Omission : std::uint8_t { Required, Optional };

struct StatementArgument {
    ArgumentPart part;
    ShapeField field = ShapeField::None;
    // What comes before the argument: "," mostly, "-" between LINE's points, "" for the first.
    std::string_view separator = ",";
    Omission omission = Omission::Required;
    // What a colour left out or left empty (",," or the statement's end) stands for: BASIC's
    // foreground colour, 15 on every screen here, or for a border the statement's own colour.
    bool defaultsToColour = false;
};

// A shape the statement draws, chosen by its Word argument ("" where the word is left out).
struct StatementVariant {
    ShapeKind kind;
    std::string_view word = {};
};

inline constexpr std::size_t kMostArguments = 8;
inline constexpr std::size_t kMostVariants = 4;

// One drawing statement, read and written from this alone: Save writes its keyword as given
// here, a blank and every argument with its separator (each number relative to X and Y where
// it is a point, a Word as its variant has it); the limits count the tokens of that text; the
// reader matches that text exactly on its quick path and reads BASIC's looser spellings (any
// case, blanks, arguments left out or empty) through the same arguments.
struct StatementDefinition {
    std::string_view keyword;
    // What a statement of this keyword that cannot be read is refused as.
    ReadProblem form;
    std::array<StatementArgument, kMostArguments> arguments;
    std::size_t argumentCount;
    std::array<StatementVariant, kMostVariants> variants;
    std::size_t variantCount;
};

namespace statement_parts {
inline constexpr StatementArgument kFirstPoint{ArgumentPart::Point, ShapeField::First, ""};
inline constexpr StatementArgument kColour{ArgumentPart::Colour, ShapeField::Colour, ",",
                                           Omission::Optional};
} // namespace statement_parts

// "Line (100+X,200+Y)-(150+X,250+Y),12" a segment; ",B" after it a box's outline from one
// corner to the opposite, ",BF" the box filled. ",,B" is a box in the colour BASIC draws in.
inline constexpr StatementDefinition kLineStatement{
    "Line",
    ReadProblem::LineForm,
    {{statement_parts::kFirstPoint,
      {ArgumentPart::Point, ShapeField::Second, "-"},
      statement_parts::kColour,
      {ArgumentPart::Word, ShapeField::None, ",", Omission::Optional}}},
    4,
    {{{ShapeKind::Line}, {ShapeKind::Box, "B"}, {ShapeKind::FilledBox, "BF"}}},
    3};

// "Circle (100+X,200+Y),40,12,,,1": centre, radius, colour, no arc, and an aspect of 1, so
// that SCREEN 9 draws it as round as SCREEN 12 does. An ellipse, an arc or a pie slice
// (ShapeKind::Ellipse) is written up to its colour the same way, then its start, end and
// aspect as it keeps them ("Circle (100+X,200+Y),40,12,-1,-2,.5", ",,,.5", or nothing more).
inline constexpr StatementDefinition kCircleStatement{
    "Circle",
    ReadProblem::CircleForm,
    {{statement_parts::kFirstPoint,
      {ArgumentPart::Size, ShapeField::Radius},
      statement_parts::kColour,
      {ArgumentPart::Angle, ShapeField::Curve, ",", Omission::Optional},
      {ArgumentPart::Angle, ShapeField::Curve, ",", Omission::Optional},
      {ArgumentPart::Aspect, ShapeField::Curve, ",", Omission::Optional}}},
    6,
    {{{ShapeKind::Circle}}},
    1};

// "Paint (100+X,200+Y),12,4": the start, the fill's colour and the border's; a fill without a
// border stops at its own colour.
inline constexpr StatementDefinition kPaintStatement{
    "Paint",
    ReadProblem::PaintForm,
    {{statement_parts::kFirstPoint,
      statement_parts::kColour,
      {ArgumentPart::Colour, ShapeField::Border, ",", Omission::Optional, true}}},
    3,
    {{{ShapeKind::Paint}}},
    1};

// "PSet (100+X,200+Y),12": one pixel.
inline constexpr StatementDefinition kPointStatement{
    "PSet",
    ReadProblem::PointForm,
    {{statement_parts::kFirstPoint, statement_parts::kColour}},
    2,
    {{{ShapeKind::Point}}},
    1};

// Every drawing statement. The reader's quick path tries their shapes in this order, so the
// bulk of most files, a segment, comes first.
inline constexpr std::array<const StatementDefinition*, 4> kStatementDefinitions{
    &kLineStatement, &kCircleStatement, &kPaintStatement, &kPointStatement};

// How many numbers Save writes for an argument.
constexpr std::size_t numberCountOf(ArgumentPart part) {
    switch (part) {
    case ArgumentPart::Point:
        return 2;
    case ArgumentPart::Size:
    case ArgumentPart::Colour:
        return 1;
    case ArgumentPart::Angle:
    case ArgumentPart::Aspect:
    case ArgumentPart::Word:
        break;
    }
    return 0;
}

constexpr std::size_t numberCountOf(const StatementDefinition& definition) {
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < definition.argumentCount; ++i) {
        numbers += numberCountOf(definition.arguments[i].part);
    }
    return numbers;
}

} // namespace drawing
