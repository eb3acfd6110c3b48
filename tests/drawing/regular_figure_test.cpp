/*
 * Checks a regular polygon or star kept as one figure, from its saved text to its drawing and its
 * editing with the pointer. The first tests turn a RegularPolygon into a Figure, then into
 * statements and a comment line, and read it back. The later ones drive an Editor with presses,
 * moves and releases, and compare the figure under way or the record with the figure expected. A
 * drag must not reach the record before its release, so the tests of drags look at the figure
 * under way first and at the record afterwards.
 */
#include "core_test_support.h"

#include "drawing/document/editor.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/regular_figure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawing {
namespace {

constexpr ColourNumber kColour = 14;
// Centre, one outer corner, corner count, and the inner corners' radius as a percentage of the
// outer one. The corner lies 80 pixels straight above the centre; 0 percent gives a plain
// pentagon, and 40 a star whose inner corners lie 32 pixels out.
const RegularPolygon kPentagon{{300, 200}, {300, 120}, 5, 0};
const RegularPolygon kStar{{300, 200}, {300, 120}, 5, 40};

Figure regular(const RegularPolygon& polygon) {
    return regularFigure(polygon, kColour);
}

// The same kind of outline as an ordinary polygon that lists its corners, the yardstick for what a
// regular one must write.
Figure polygonOf(std::vector<Point> corners) {
    return {FigureKind::Polygon, kColour, std::move(corners)};
}

// ---- What it writes, and its comment.

TEST(RegularFigure, WritesThePolygonOfItsCornersAndKeepsWhatMadeItInOneLine) {
    // The third polygon sits at the upper limits, 24 corners and 99 percent, with a radius under 8
    // pixels and a negative coordinate.
    for (const RegularPolygon& p : {kPentagon, kStar, RegularPolygon{{0, 0}, {-7, 3}, 24, 99}}) {
        EXPECT_EQ(figureStatements(regular(p)),
                  figureStatements(polygonOf(regularPolygonCorners(p))));
        // The corners are rounded to pixels, so the parameters could not be recovered from them
        // exactly; they must come back as they were given.
        EXPECT_EQ(regularPolygonOf(regular(p)), p);
        const std::vector<std::string> lines = figureCommentLines(regular(p));
        ASSERT_EQ(lines.size(), 1u);
        // The views point into the strings of lines, which must stay alive and unchanged while
        // they are read.
        const std::vector<std::string_view> views(lines.begin(), lines.end());
        EXPECT_EQ(figureOfCommentLines(views), regular(p));
    }
    // After the colour come the corner count, the inner percentage, the centre and the corner.
    EXPECT_EQ(figureCommentLines(regular(kStar)),
              std::vector<std::string>{"' @regular 14 5 40 300,200 300,120"});
    // Five outer and five inner corners give ten sides, the closing one included.
    EXPECT_EQ(figureStatements(regular(kStar)).size(), 10u);
}

TEST(RegularFigure, ACommentWrittenOtherwiseIsNoFigure) {
    // Each line departs from the written form in one place: a count outside 3 to 24, a percentage
    // outside 0 to 99, a leading zero, a point missing or left over, a doubled or trailing space,
    // colour 16, or a semicolon for a comma. Were 05 read as 5, the line written for the figure
    // would differ from the one read.
    for (const std::string_view line :
         {"' @regular 14 2 0 300,200 300,120", "' @regular 14 25 0 300,200 300,120",
          "' @regular 14 5 100 300,200 300,120", "' @regular 14 5 -1 300,200 300,120",
          "' @regular 14 05 40 300,200 300,120", "' @regular 14 5 40 300,200",
          "' @regular 14 5 40 300,200 300,120 1,1", "' @regular 14 5  40 300,200 300,120",
          "' @regular 16 5 40 300,200 300,120", "' @regular 14 5 40 300,200 300;120",
          "' @regular 14 5 40 300,200 300,120 "}) {
        const std::string_view lines[] = {line};
        EXPECT_FALSE(figureOfCommentLines(lines)) << line;
    }
    // The first line is a whole figure by itself; a continuation after it must spoil it.
    const std::string_view twoLines[] = {"' @regular 14 5 40 300,200 300,120", "' @+ 1,1"};
    EXPECT_FALSE(figureOfCommentLines(twoLines));
}

// Too small to have three corners of its own, it writes nothing, and so is never drawn.
TEST(RegularFigure, OneOfFewerThanThreeDistinctCornersWritesNothing) {
    // Centre and corner coincide, so the radius is 0, all six corners fall on (10,10) and no side
    // is left.
    EXPECT_TRUE(figureStatements(regular({{10, 10}, {10, 10}, 6, 0})).empty());
    Editor editor;
    editor.drawFigure(regular({{10, 10}, {10, 10}, 6, 0}));
    EXPECT_TRUE(editor.record().empty());
}

// ---- Open and Save.

TEST(RegularFigureFile, OpensAsTheFigureAndSavesTheSameBytesInEveryForm) {
    for (const RegularPolygon& p : {kPentagon, kStar, RegularPolygon{{-5, 40}, {60, 3}, 24, 7}}) {
        // A title before the figure and a point after it make the reader find the figure's
        // beginning and end among other lines.
        const std::string written = programOf(regular(p), "' title\r\n", "PSet (7+X,7+Y),4\r\n");
        ReadDrawing read = opened(written);
        ASSERT_EQ(wholeFigures(read.record), 1) << written;
        // The PSet is the last statement, so the figure's own last side is the one before it, at
        // size() - 2.
        const auto span = read.record.figureAt(read.record.size() - 2);
        ASSERT_TRUE(span);
        EXPECT_EQ(figureOf(read.record, *span), regular(p));
        EXPECT_EQ(programFileText(read.record, false), written);
        expectEveryFormOpensToItself(read.record);
    }
}

TEST(RegularFigureFile, OneEditedByHandOpensAsACommentAndPlainStatements) {
    const std::string intact = programOf(regular(kStar));
    // The text of the first side without its line end; the pair below adds the line end so that
    // the whole line goes, not just its words.
    const std::string firstSegment = programFileLine(figureStatements(regular(kStar))[0], 0, false);
    // Each change breaks the agreement between the comment and the sides after it: six corners
    // claimed for the sides of a five-pointed star, a side missing, or a side in another colour.
    // Only the first match is replaced, so one differing side is enough to lose the figure.
    for (const auto& [from, to] :
         {std::pair{std::string("' @regular 14 5 40"), std::string("' @regular 14 6 40")},
          std::pair{firstSegment + "\r\n", std::string()},
          std::pair{std::string(",14\r\n"), std::string(",13\r\n")}}) {
        std::string edited = intact;
        const std::size_t at = edited.find(from);
        // Without this stop, a text not found would leave the position at npos, and replace would
        // throw.
        ASSERT_NE(at, std::string::npos) << from;
        edited.replace(at, from.size(), to);
        ReadDrawing read = opened(edited);
        EXPECT_EQ(wholeFigures(read.record), 0) << edited;
        // The line stays an ordinary comment and no longer stands for a figure, so saving gives
        // back the edited text instead of sides worked out anew.
        EXPECT_TRUE(read.record[0].isComment());
        EXPECT_FALSE(read.record[0].isFigureLine());
        EXPECT_EQ(programFileText(read.record, false), edited);
    }
}

// ---- The polygon tool's Shift drag.

class RegularTool : public testing::Test {
protected:
    void SetUp() override {
        // With the polygon tool and the star's settings in place, a Shift drag from kStar.centre
        // to kStar.corner should give exactly the member star.
        editor.selectTool(Tool::Polygon);
        editor.setRegularShape(kStar.corners, kStar.innerPercent);
    }
    std::optional<Figure> lastFigure() const {
        // An empty record is asked nothing, since size() - 1 would then be no index at all.
        const auto span = editor.record().empty()
                              ? std::nullopt
                              : editor.record().figureAt(editor.record().size() - 1);
        return span ? figureOf(editor.record(), *span) : std::nullopt;
    }

    Editor editor;
    // Must stay declared after editor: members are initialised in the order of their declaration,
    // and this one reads the editor's palette. It takes the current colour instead of kColour
    // because the tool draws with that.
    const Figure star = regularFigure(kStar, editor.palette().currentColour());
};

TEST_F(RegularTool, ADragFromTheCentreShowsWhatItsReleaseWritesAsOneStep) {
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    // A stop on the way, which must leave no trace: the corner follows the pointer to its last
    // place.
    editor.pointerMoved({LeftButton, ShiftKey, {310, 150}});
    editor.pointerMoved({LeftButton, ShiftKey, kStar.corner});
    EXPECT_EQ(editor.pen().figureUnderWay(), star);
    EXPECT_TRUE(editor.record().empty());
    editor.pointerReleased({0, ShiftKey, kStar.corner});
    EXPECT_FALSE(editor.pen().figureUnderWay());
    EXPECT_EQ(lastFigure(), star);
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    EXPECT_TRUE(imageShowsRecord(editor));
    // One undo empties the record and leaves nothing more to undo, so the comment and its ten
    // sides went in together.
    editor.undo();
    EXPECT_TRUE(editor.record().empty());
    EXPECT_FALSE(editor.canUndo());
}

// The press decides what the drag draws: Shift let go or pressed during it changes nothing.
TEST_F(RegularTool, ShiftLetGoDuringTheDragStillDrawsTheRegularPolygon) {
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    editor.pointerMoved({LeftButton, 0, kStar.corner});
    editor.pointerReleased({0, 0, kStar.corner});
    EXPECT_EQ(lastFigure(), star);

    // A drag begun without Shift places a corner, as a click does, Shift or not later.
    editor.pointerPressed({LeftButton, 0, {10, 10}});
    editor.pointerMoved({LeftButton, ShiftKey, {50, 10}});
    editor.pointerReleased({0, ShiftKey, {50, 10}});
    ASSERT_TRUE(editor.pen().figureUnderWay());
    EXPECT_EQ(editor.pen().figureUnderWay()->kind, FigureKind::Polygon);
    EXPECT_EQ(editor.pen().figureUnderWay()->points.front(), (Point{10, 10}));
}

TEST_F(RegularTool, ShiftWithCornersPlacedPlacesAnotherCorner) {
    for (const Point at : {Point{10, 10}, Point{60, 10}}) {
        editor.pointerPressed({LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
    }
    editor.pointerPressed({LeftButton, ShiftKey, {30, 50}});
    // The corner stays where the button went down, at (30,50); moving on to (90,90) does not carry
    // it along.
    editor.pointerMoved({LeftButton, ShiftKey, {90, 90}});
    editor.pointerReleased({0, ShiftKey, {90, 90}});
    // The figure under way also counts the pointer as its next corner. Brought back over the first
    // corner it adds none, which leaves just the three placed ones to compare.
    editor.pointerMoved({0, 0, {10, 10}});
    const Figure placed{
        FigureKind::Polygon, editor.palette().currentColour(), {{10, 10}, {60, 10}, {30, 50}}};
    EXPECT_EQ(editor.pen().figureUnderWay(), placed);
}

// A Shift click, or quick ones at one place, is a click: one corner, and nothing written.
TEST_F(RegularTool, ADragOfNoLengthPlacesOneCornerAndWritesNothing) {
    // The first click places the corner, and the two repeats on the same pixel must add none.
    for (int i = 0; i < 3; ++i) {
        editor.pointerPressed({LeftButton, ShiftKey, {40, 40}});
        editor.pointerReleased({0, ShiftKey, {40, 40}});
    }
    // With a corner already placed, this is no regular drag. The {90, 40} expected below is where
    // the pointer rests, not a second placed corner.
    editor.pointerPressed({LeftButton, ShiftKey, {40, 40}});
    editor.pointerMoved({LeftButton, ShiftKey, {90, 40}});
    editor.pointerReleased({0, ShiftKey, {90, 40}});
    EXPECT_TRUE(editor.record().empty());
    EXPECT_FALSE(editor.canUndo());
    ASSERT_TRUE(editor.pen().figureUnderWay());
    EXPECT_EQ(editor.pen().figureUnderWay()->points, (std::vector<Point>{{40, 40}, {90, 40}}));
    // Dragged back to where it began, a drag is no star either.
    editor.cancel();
    // The cancel has to come first: with a corner still placed, this press would not begin a
    // regular drag and the check would prove nothing.
    editor.pointerPressed({LeftButton, ShiftKey, {40, 40}});
    editor.pointerMoved({LeftButton, ShiftKey, {90, 40}});
    editor.pointerMoved({LeftButton, ShiftKey, {40, 40}});
    editor.pointerReleased({0, ShiftKey, {40, 40}});
    EXPECT_TRUE(editor.record().empty());
}

TEST_F(RegularTool, TheSettingsTakeTheDragUnderWayAndCtrlTurnsItsCorner) {
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    editor.pointerMoved({LeftButton, ShiftKey, kStar.corner});
    // Changing the settings in the middle of a drag reshapes the figure shown, while its centre
    // and corner stay where they are.
    editor.setRegularShape(7, 0);
    ASSERT_TRUE(editor.pen().figureUnderWay());
    EXPECT_EQ(regularPolygonOf(*editor.pen().figureUnderWay()),
              (RegularPolygon{kStar.centre, kStar.corner, 7, 0}));
    // 6 degrees off the vertical: Ctrl turns it onto it, the length kept.
    editor.pointerMoved({LeftButton, ShiftKey | CtrlKey, {308, 122}});
    // A regular figure's points are its centre and then its corner. The pointer is 8 pixels right
    // of the centre and 78 above it, so on the vertical the corner lands at (300,122).
    EXPECT_EQ(editor.pen().figureUnderWay()->points[1], (Point{300, 122}));
    // Neither Ctrl nor Shift is held at the release, yet the turned corner is kept, so what was
    // shown is what gets written.
    editor.pointerReleased({0, 0, {308, 122}});
    ASSERT_TRUE(lastFigure());
    EXPECT_EQ(regularPolygonOf(*lastFigure()), (RegularPolygon{kStar.centre, {300, 122}, 7, 0}));
    // Out of range, the nearest allowed.
    editor.setRegularShape(40, 120);
    EXPECT_EQ(editor.pen().regularCorners(), kMostPolygonCorners);
    EXPECT_EQ(editor.pen().regularInnerPercent(), kMostInnerPercent);
}

TEST_F(RegularTool, EscAndAnotherToolDropTheDrag) {
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    editor.pointerMoved({LeftButton, ShiftKey, kStar.corner});
    // Cancel, undo and a change of tool are tried in turn. Each is followed by a release that
    // would write the star if the drag were still alive, so the one check of an empty record at
    // the end covers all three.
    editor.cancel();
    EXPECT_FALSE(editor.pen().figureUnderWay());
    editor.pointerReleased({0, 0, kStar.corner});
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    editor.pointerMoved({LeftButton, ShiftKey, kStar.corner});
    editor.undo();
    editor.pointerReleased({0, 0, kStar.corner});
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    editor.pointerMoved({LeftButton, ShiftKey, kStar.corner});
    editor.selectTool(Tool::Segments);
    editor.pointerReleased({0, 0, kStar.corner});
    EXPECT_TRUE(editor.record().empty());
}

// A command during the drag ends it undrawn, as it does a box's; so does another press.
TEST_F(RegularTool, ACommandOrAnotherPressDuringTheDragEndsItUndrawn) {
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    editor.pointerMoved({LeftButton, ShiftKey, kStar.corner});
    editor.selectSwatch(2);
    EXPECT_FALSE(editor.pen().figureUnderWay());
    editor.pointerReleased({0, 0, kStar.corner});
    editor.pointerPressed({LeftButton, ShiftKey, kStar.centre});
    editor.pointerMoved({LeftButton, ShiftKey, kStar.corner});
    // The right button goes down while the left drag is still under way; the release after it must
    // find nothing to write.
    editor.pointerPressed({RightButton, 0, kStar.corner});
    EXPECT_FALSE(editor.pen().figureUnderWay());
    editor.pointerReleased({0, 0, kStar.corner});
    EXPECT_TRUE(editor.record().empty());
}

// ---- Its handles.

class RegularEditing : public testing::Test {
protected:
    void SetUp() override {
        editor.drawFigure(regular(kStar));
        editor.selectTool(Tool::Select);
        // Selecting just the last side is enough to take hold of the whole star, which the handle
        // and move tests rely on.
        editor.select({editor.record().size() - 1});
    }
    Figure figureNow() const {
        const auto span = editor.record().figureAt(editor.record().size() - 1);
        // An empty Figure stands in where none is found, so a lost figure shows up as a failed
        // comparison and not as a read of an empty optional.
        return span ? figureOf(editor.record(), *span).value_or(Figure{}) : Figure{};
    }
    void drag(Point from, Point to) {
        editor.pointerPressed({LeftButton, 0, from});
        editor.pointerMoved({LeftButton, 0, to});
        editor.pointerReleased({0, 0, to});
    }

    Editor editor;
};

TEST_F(RegularEditing, ItsHandlesAreItsCentreItsCornerAndItsInnerCorner) {
    const std::vector<Point> handles = editor.selectionHandles();
    ASSERT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles[kRegularCentre], kStar.centre);
    EXPECT_EQ(handles[kRegularCorner], kStar.corner);
    // The corners alternate between outer and inner, beginning with the given one, so index 1 is
    // the first inner corner, here (319,174).
    EXPECT_EQ(handles[kRegularInner], regularPolygonCorners(kStar)[1]);
    // At 0 percent there are no inner corners, and so no third handle.
    EXPECT_EQ(figureHandles(regular(kPentagon)).size(), 2u);
}

TEST_F(RegularEditing, EachHandleDraggedWritesTheFigureAgainAsOneStep) {
    // Dragging the centre carries the corner along: both shift by (20,-10), which keeps the size
    // and the direction.
    const RegularPolygon moved{{320, 190}, {320, 110}, 5, 40};
    const RegularPolygon turned{kStar.centre, {380, 200}, 5, 40};
    // The inner corner dragged to half the outer radius, along its own ray or not.
    const RegularPolygon fatter{kStar.centre, kStar.corner, 5, 50};
    // It is dragged to (300,240), 40 pixels below the centre. Against the outer radius of 80 that
    // makes 50 percent; only the distance counts, not the direction.
    const Point inner = regularPolygonCorners(kStar)[1];
    const struct {
        Point from;
        Point to;
        RegularPolygon made;
    } cases[] = {{kStar.centre, {320, 190}, moved},
                 {kStar.corner, {380, 200}, turned},
                 {inner, {300, 240}, fatter}};
    for (const auto& c : cases) {
        const StatementRecord before = editor.record();
        editor.select({editor.record().size() - 1});
        editor.pointerPressed({LeftButton, 0, c.from});
        editor.pointerMoved({LeftButton, 0, c.to});
        // Compared while the button is still down, so the preview is checked separately from what
        // the release writes.
        EXPECT_EQ(editor.draggedShapes(), figureStatements(regular(c.made)));
        editor.pointerReleased({0, 0, c.to});
        EXPECT_EQ(figureNow(), regular(c.made));
        EXPECT_EQ(wholeFigures(editor.record()), 1);
        EXPECT_TRUE(imageShowsRecord(editor));
        // Besides proving the single step, this brings back the original star, from whose handles
        // the next case starts.
        editor.undo();
        EXPECT_TRUE(std::ranges::equal(editor.record(), before));
    }
}

TEST_F(RegularEditing, ACornerDraggedOntoTheCentreStaysWhereItWas) {
    const StatementRecord before = editor.record();
    // A corner on the centre would give a radius of 0 and a figure with no sides, so the drag must
    // change nothing.
    drag(kStar.corner, kStar.centre);
    EXPECT_TRUE(std::ranges::equal(editor.record(), before));
    editor.undo(); // the figure's drawing, not a step of the drag
    EXPECT_TRUE(editor.record().empty());
}

TEST_F(RegularEditing, MovedCopiedAndUngroupedWhole) {
    editor.moveSelection({5, 5});
    EXPECT_EQ(figureNow(), figureMovedBy(regular(kStar), {5, 5}));
    const std::vector<Drawn> copied = editor.selectedDrawn();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(std::get<Figure>(copied[0]), figureMovedBy(regular(kStar), {5, 5}));
    // Ungrouping leaves the ten sides as plain statements and removes the comment that held them
    // together; the undo below must bring that comment back.
    editor.ungroupSelection();
    EXPECT_EQ(wholeFigures(editor.record()), 0);
    EXPECT_EQ(editor.record().size(), 10u);
    EXPECT_EQ(editor.record().comments(), 0u);
    editor.undo();
    EXPECT_EQ(wholeFigures(editor.record()), 1);
}

} // namespace
} // namespace drawing
