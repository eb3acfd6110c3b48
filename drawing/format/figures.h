#pragma once

#include "drawing/figures/curve_points.h"
#include "drawing/lettering/lettering.h"
#include "drawing/record/colours.h"
#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"
#include "drawing/record/statement_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drawing {

// Figures: objects a person draws that write several statements, made again from what made
// them. BASIC knows no figures, so the file keeps one as comment lines just before its
// statements, which every BASIC skips:
//
//     ' @polygon 12 10,20 30,40 50,10      its kind, colour and points
//     ' @+ 60,70 80,90                     more points, while they go on
//     ' @curve 12 2 10,20 15,5 25,5 30,20  a kind with a setting has it after the colour
//
// No line passes kLongestFigureLine, so that with a line number of five digits it stays within
// BASIC's 255 characters. A file's comment is read back as the figure only when it is written
// exactly as figureCommentLines writes it and the statements after it are exactly those the
// figure writes; otherwise both are what they are, a comment and plain statements.
enum class FigureKind : std::uint8_t {
    Polygon, // closed: a segment from each corner to the next, and from the last to the first
    Curve,   // cubic pieces, each from the last one's end: its run of segments (curve_points.h)
    Text,    // lettered words (text_figure.h): its one point is the first baseline's left end
    Regular, // a regular polygon or star (regular_figure.h): its centre and first corner
};

// What made a figure: its kind, its colour, its points (a polygon's corners in order; a
// curve's start, then each piece's two control points and end) and, for a kind whose row takes
// one, the setting it was drawn with (a curve's tolerance, in half pixels; a regular polygon's
// corners and inner radius, regular_figure.h).
struct Figure {
    FigureKind kind = FigureKind::Polygon;
    ColourNumber colour = 15;
    std::vector<Point> points;
    std::uint32_t setting = 0;
    // A text's words and how they are lettered.
    std::u32string text = {};
    lettering::LetteringSettings lettering = {};

    friend bool operator==(const Figure&, const Figure&) = default;
};

// One row for each kind: its name in the comment, the fewest points it takes and by how many
// more it goes on, the settings it takes (none when null), the statements it writes, and
// whether they move the pen's anchor to their ends (a path: the next one goes on from it, a
// closed one from its first point); and for a kind whose comment holds more than its colour,
// setting and points, how it writes its comment lines and reads them back (the generic form
// otherwise).
struct FigureKindRow {
    FigureKind kind;
    std::string_view name;
    std::size_t fewestPoints;
    std::size_t pointsStep;
    bool (*takesSetting)(std::uint32_t);
    std::vector<Shape> (*statements)(const Figure&);
    bool movesAnchor;
    std::vector<std::string> (*commentLines)(const Figure&) = nullptr;
    std::optional<Figure> (*ofCommentLines)(std::span<const std::string_view>) = nullptr;
    // And for a kind whose handles are not its points, where they stand and what dragging one
    // makes of it.
    std::vector<Point> (*handles)(const Figure&) = nullptr;
    Figure (*reshaped)(Figure, std::size_t handle, Point to) = nullptr;
    // And for a kind drawn in letters (a text), its statements and handles from the faces'
    // glyphs, in place of `statements` and `handles`: given no faces, it writes nothing.
    std::vector<Shape> (*letteredStatements)(const Figure&, const lettering::Lettering*) = nullptr;
    std::vector<Point> (*letteredHandles)(const Figure&, const lettering::Lettering*) = nullptr;
};
const FigureKindRow& figureKindRow(FigureKind kind);

// Whether the figure has points of a number its kind takes, and a setting it takes.
bool figureIsWhole(const Figure& figure);

// A curve of one piece, drawn with `tolerance`, as a figure; and the tolerance a curve figure
// was drawn with.
Figure curveFigure(const CubicCurve& curve, CurveTolerance tolerance, ColourNumber colour);
CurveTolerance curveToleranceOf(const Figure& figure);

// Longest comment line a figure writes.
inline constexpr std::size_t kLongestFigureLine = 240;

// The statements the figure writes, in order: the one generator the tool, a reshape, Open's
// check and the tests all call. A text's are lettered by `letters`: none without them, as when
// the fonts' files are not there.
std::vector<Shape> figureStatements(const Figure& figure,
                                    const lettering::Lettering* letters = nullptr);
// Its comment lines, as the file has them.
std::vector<std::string> figureCommentLines(const Figure& figure);
// The figure whose comment lines these are, written exactly as figureCommentLines writes them.
std::optional<Figure> figureOfCommentLines(std::span<const std::string_view> lines);
// Whether a comment line begins a figure's comment, or goes on with one.
bool beginsFigureComment(std::string_view text);
bool continuesFigureComment(std::string_view text);

// The figure a span of the record holds, read from its lines.
std::optional<Figure> figureOf(const StatementRecord& record, const FigureSpan& span);

// A statement or a figure, as copy, paste and duplicate carry them.
using Drawn = std::variant<Shape, Figure>;
// The statements at `indices` (rising): a figure once, for all of its entries among them.
std::vector<Drawn> drawnOf(const StatementRecord& record, const std::vector<std::size_t>& indices);

// Every point moved by `offset`, as far as 32 bits reach; given another colour; one point
// (a handle) taken to `to`.
Figure figureMovedBy(Figure figure, Point offset);
Figure figureRecoloured(Figure figure, ColourNumber colour);
Figure figureReshapedBy(Figure figure, std::size_t handle, Point to);
// Where its handles stand: its points, or what its kind's row says (a text's, lettered by
// `letters`).
std::vector<Point> figureHandles(const Figure& figure,
                                 const lettering::Lettering* letters = nullptr);
// Whether moving it by `offset` and back gives it back: not when a point was held at the edge
// of the coordinates.
bool figureMovesBackExactly(const Figure& figure, Point offset);

} // namespace drawing
