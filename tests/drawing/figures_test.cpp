/*
 * Checks the written form of a polygon figure, a comment line or several followed by its segments,
 * and how the editor draws and changes one. The text tests go from Figure to comment lines and
 * program text, through the reader into a record, and back to the same bytes. The editor tests
 * send pointer events or call editing methods, then look at the record, the selection and the
 * picture. A figure counts as whole only while its comment and its segments agree, so most tests
 * end by counting whole figures. Undo has to take back an edit of a figure in one step.
 */
#include "core_test_support.h"

#include "drawing/document/editor.h"
#include "drawing/format/basic_limits.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// The default colour 12 is also what a new Editor draws in when no swatch was picked, so figures
// made by clicking compare equal to ones built here.
Figure polygon(std::vector<Point> corners, ColourNumber colour = 12) {
    return {FigureKind::Polygon, colour, std::move(corners)};
}

// A polygon of `count` corners with long coordinates, whose comment takes several lines.
Figure manyCornered(int count) {
    std::vector<Point> corners;
    for (int i = 0; i < count; ++i) {
        // Corner 3, for example, is (-29979, 19991), 12 characters in the comment, so a few dozen
        // corners already make a long text.
        corners.push_back({-30000 + i * 7, 20000 - i * 3});
    }
    return polygon(corners, 3);
}

// The pointer first arrives with no button held, then presses and releases on the same spot, so
// the press is never taken for a drag. The release carries 0 because the button is already up.
void click(Editor& editor, Point at) {
    editor.pointerMoved({0, 0, at});
    editor.pointerPressed({LeftButton, 0, at});
    editor.pointerReleased({0, 0, at});
}

// ---- What a figure writes, and its comment.

TEST(Figure, APolygonWritesASegmentFromEachCornerToTheNextAndBackToTheFirst) {
    EXPECT_EQ(figureStatements(polygon({{10, 20}, {30, 40}, {50, 10}})),
              (std::vector<Shape>{Shape::line({10, 20}, {30, 40}, 12),
                                  Shape::line({30, 40}, {50, 10}, 12),
                                  Shape::line({50, 10}, {10, 20}, 12)}));
}

TEST(Figure, ItsCommentReadsBackAsTheFigureAndNoLinePassesTheLimit) {
    for (const Figure& figure :
         {polygon({{10, 20}, {30, 40}, {50, 10}}), polygon({{-5, 0}, {0, -7}, {9, 9}, {1, 1}}, 0),
          manyCornered(20), manyCornered(200)}) {
        const std::vector<std::string> lines = figureCommentLines(figure);
        // The views point into the strings of lines, which therefore has to stay alive and
        // unchanged while they are used.
        std::vector<std::string_view> views(lines.begin(), lines.end());
        EXPECT_EQ(figureOfCommentLines(views), figure);
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), kLongestFigureLine);
            EXPECT_TRUE(isCommentText(line));
        }
        // The first line names the kind and colour and the later ones only go on with corners. The
        // reader needs the two told apart to know where a figure's comment starts.
        EXPECT_TRUE(beginsFigureComment(lines.front()));
        for (std::size_t k = 1; k < lines.size(); ++k) {
            EXPECT_TRUE(continuesFigureComment(lines[k]));
        }
    }
    // The exact text is pinned because saved files hold it: kind, colour, then the corners as x,y
    // with single spaces between.
    EXPECT_EQ(figureCommentLines(polygon({{10, 20}, {30, 40}, {50, 10}})),
              std::vector<std::string>{"' @polygon 12 10,20 30,40 50,10"});
    EXPECT_GT(figureCommentLines(manyCornered(200)).size(), 5u);
}

// Only the form the editor writes is a figure: anything else stays a comment, so that Save
// writes back what was read.
TEST(Figure, ACommentWrittenOtherwiseIsNoFigure) {
    // In order: too few corners, a colour above 15, a doubled space, a leading zero, a plus sign,
    // a trailing space, a capital letter, an unknown kind, REM in place of the apostrophe, a
    // number too large for a coordinate, and a continuation with no first line. Accepting one of
    // these would make Save write different bytes from those read.
    for (const std::string_view text :
         {"' @polygon 12 10,20 30,40", "' @polygon 16 10,20 30,40 50,10",
          "' @polygon 12  10,20 30,40 50,10", "' @polygon 012 10,20 30,40 50,10",
          "' @polygon 12 10,20 30,40 50,+10", "' @polygon 12 10,20 30,40 50,10 ",
          "' @Polygon 12 10,20 30,40 50,10", "' @star 12 10,20 30,40 50,10",
          "REM @polygon 12 10,20 30,40 50,10", "' @polygon 12 10,20 30,40 50,99999999999",
          "' @+ 10,20 30,40 50,10"}) {
        const std::vector<std::string_view> lines{text};
        EXPECT_FALSE(figureOfCommentLines(lines)) << text;
    }
    // Both lines are well formed by themselves, but four short corners fit on one line, so the
    // editor would not have broken the text here.
    const std::vector<std::string_view> goesOnAlone{"' @polygon 12 10,20 30,40 50,10",
                                                    "' @+ 60,70"};
    EXPECT_FALSE(figureOfCommentLines(goesOnAlone));
}

// ---- Open and Save.

TEST(FigureFile, OpensAsTheFigureAndSavesTheSameBytesInEveryForm) {
    for (const Figure& figure : {polygon({{10, 20}, {30, 40}, {50, 10}}), manyCornered(90)}) {
        const std::string written =
            programOf(figure, "' title\r\nLine (1+X,1+Y)-(5+X,5+Y),2\r\n", "PSet (7+X,7+Y),4\r\n");
        ReadDrawing read = opened(written);
        ASSERT_EQ(wholeFigures(read.record), 1);
        // The PSet is the last entry, so size() - 2 is the closing segment. Asking for the figure
        // at that entry gives the span of the whole figure, comment lines included.
        const auto span = read.record.figureAt(read.record.size() - 2);
        ASSERT_TRUE(span);
        EXPECT_EQ(figureOf(read.record, *span), figure);
        EXPECT_FALSE(read.record.figureAt(1)); // the line before is its own
        EXPECT_FALSE(read.record.figureAt(read.record.size() - 1));
        EXPECT_EQ(programFileText(read.record, false), written);
        expectEveryFormOpensToItself(read.record);
    }
}

// Statements edited by hand are no longer the figure's: they open as they are, and the
// comment stays a comment, written back as it was.
TEST(FigureFile, AFigureEditedByHandOpensAsACommentAndPlainStatements) {
    const Figure figure = polygon({{10, 20}, {30, 40}, {50, 10}});
    const std::string intact = programOf(figure);
    // Four ways to make comment and segments disagree: an end point moved from y 10 to y 11, the
    // closing segment removed, a PSet put between the second and third segments, and the comment's
    // colour changed to 11 while the segments keep 12.
    for (const auto& [from, to] :
         {std::pair{"(30+X,40+Y),12\r\nLine (30+X,40+Y)-(50+X,10+Y),12",
                    "(30+X,40+Y),12\r\nLine (30+X,40+Y)-(50+X,11+Y),12"},
          std::pair{"Line (50+X,10+Y)-(10+X,20+Y),12\r\n", ""},
          std::pair{"-(50+X,10+Y),12\r\n", "-(50+X,10+Y),12\r\nPSet (1+X,1+Y),3\r\n"},
          std::pair{"' @polygon 12", "' @polygon 11"}}) {
        std::string edited = intact;
        const std::size_t at = edited.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        edited.replace(at, std::string(from).size(), to);
        ReadDrawing read = opened(edited);
        EXPECT_EQ(wholeFigures(read.record), 0) << edited;
        EXPECT_TRUE(read.record[0].isComment());
        EXPECT_FALSE(read.record[0].isFigureLine());
        for (const RecordedStatement& s : read.record) {
            // No statement may keep the mark once the match fails, even those before the edited
            // one that still agree with the comment.
            EXPECT_FALSE(s.has(InFigure));
        }
        EXPECT_EQ(programFileText(read.record, false), edited);
    }
    // The statements after it are those it writes, but one more line of its comment is not.
    std::string longer = intact;
    longer.insert(longer.find("Line"), "' @+ 1,1\r\n");
    EXPECT_EQ(wholeFigures(opened(longer).record), 0);
}

// Read in pieces of every size, the figure's lines and statements are never handed to the
// painter before they are decided.
TEST(FigureFile, ReadInPiecesTheFigureIsDecidedBeforeItSettles) {
    const std::string text = programOf(manyCornered(40), {}, "PSet (7+X,7+Y),4\r\n");
    // Pieces of one byte split lines and numbers at each possible place, while 300 bytes can hold
    // several statements at once.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{300}}) {
        ProgramReader reader;
        // Despite its name this is the index of the next settled entry to look at, so an entry is
        // checked once, at the first feed after which it counts as settled.
        std::size_t settledFigureLines = 0;
        for (std::size_t at = 0; at < text.size(); at += piece) {
            reader.feed(std::string_view(text).substr(at, piece));
            const StatementRecord& record = reader.statements();
            for (std::size_t i = settledFigureLines; i < reader.settled(); ++i) {
                // An entry that settles must already carry its figure mark, since it would
                // otherwise have been given out as a plain comment or segment. The last condition
                // lets the PSet after the figure through, which belongs to no figure.
                EXPECT_TRUE(record[i].isFigureLine() || record[i].has(InFigure) ||
                            i + 1 == record.size());
                settledFigureLines = i + 1;
            }
        }
        ReadResult read = reader.finish();
        ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
        EXPECT_EQ(wholeFigures(std::get<ReadDrawing>(read).record), 1);
    }
}

// The limits meter counts a figure's comment lines as any comment's.
TEST(FigureFile, ItsCommentLinesTakePcBasicsMemoryAsCommentsDo) {
    const std::string text = programOf(manyCornered(60));
    ReadDrawing asFigure = opened(text);
    ASSERT_EQ(wholeFigures(asFigure.record), 1);
    std::string asComments = text;
    // Two characters replace two, so the comment keeps its length but no longer reads as a figure.
    // The byte counts can then differ only if figures are counted differently from comments.
    asComments.replace(asComments.find("' @polygon"), 2, "'x");
    ReadDrawing plain = opened(asComments);
    ASSERT_EQ(wholeFigures(plain.record), 0);
    EXPECT_EQ(tokenisedProgramBytes(asFigure.record), tokenisedProgramBytes(plain.record));
    EXPECT_GT(tokenisedProgramBytes(asFigure.record),
              tokenisedProgramBytes(opened(programOf(manyCornered(3))).record));
}

// ---- The polygon tool.

TEST(PolygonTool, ClicksPlaceCornersAndAClickOnTheFirstClosesIt) {
    Editor editor;
    editor.selectTool(Tool::Polygon);
    click(editor, {10, 20});
    click(editor, {30, 40});
    // Moving without a press makes the pointer's place a provisional last corner, which is why the
    // figure under way has three corners after two clicks.
    editor.pointerMoved({0, 0, {50, 10}});
    ASSERT_TRUE(editor.pen().figureUnderWay());
    EXPECT_EQ(*editor.pen().figureUnderWay(), polygon({{10, 20}, {30, 40}, {50, 10}}));
    click(editor, {50, 10});
    // Corners are held by the pen until the polygon closes. The record gets nothing before that,
    // so there is nothing half drawn to undo.
    EXPECT_TRUE(editor.record().empty());
    // (12, 18) is two pixels from the first corner each way, near enough to count as being on it.
    editor.pointerMoved({0, 0, {12, 18}});
    // Over the first corner, what closing draws: the corners alone.
    EXPECT_EQ(*editor.pen().figureUnderWay(), polygon({{10, 20}, {30, 40}, {50, 10}}));
    click(editor, {12, 18});
    EXPECT_FALSE(editor.pen().figureUnderWay());
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    // One comment line and three segments.
    EXPECT_EQ(editor.record().size(), 4u);
    EXPECT_EQ(editor.image(), rendered(editor.record(), editor.image().width(),
                                       editor.image().height(), {640, 480}));
    // One step.
    editor.undo();
    EXPECT_TRUE(editor.record().empty());
    editor.redo();
    EXPECT_EQ(wholeFigures(editor.record()), 1);
}

// Where the pen's anchor stands after a polygon, drawn or opened from its file, and the ray a
// fan draws from it next: the same either way, at the first corner, where the closing segment
// ends and BASIC's cursor stands.
TEST(PolygonTool, DrawnOrOpenedItLeavesTheAnchorWhereItsPathEnds) {
    // Draws with Shift held and returns the segment this adds. It changes the editor it is given,
    // so the anchors and last entries below are compared before it is called.
    const auto rayAfter = [](Editor& editor) {
        editor.selectTool(Tool::Segments);
        editor.pointerPressed({LeftButton, ShiftKey, {90, 90}});
        editor.pointerMoved({LeftButton, ShiftKey, {95, 70}});
        editor.pointerReleased({0, ShiftKey, {95, 70}});
        return editor.record().back().shape();
    };
    Editor drawn;
    drawn.selectTool(Tool::Polygon);
    // The fourth click repeats the first corner and so closes the triangle instead of adding a
    // corner.
    for (const Point corner : {Point{10, 20}, Point{30, 40}, Point{50, 10}, Point{10, 20}}) {
        click(drawn, corner);
    }
    ASSERT_EQ(wholeFigures(drawn.record()), 1);
    Editor reopened;
    reopened.openDrawing(opened(programFileText(drawn.record(), false)).record, false, "p.bas");
    ASSERT_EQ(wholeFigures(reopened.record()), 1);
    EXPECT_EQ(drawn.pen().rubberBand().anchor, (Point{10, 20}));
    EXPECT_EQ(reopened.pen().rubberBand().anchor, (Point{10, 20}));
    EXPECT_EQ(drawn.record().back(), reopened.record().back());
    EXPECT_EQ(rayAfter(drawn), Shape::line({10, 20}, {95, 70}, 12));
    EXPECT_EQ(rayAfter(reopened), Shape::line({10, 20}, {95, 70}, 12));
}

TEST(PolygonTool, CloseDrawsItOnceItHasCornersEnoughAndEscDropsIt) {
    Editor editor;
    editor.selectTool(Tool::Polygon);
    click(editor, {10, 20});
    click(editor, {30, 40});
    // Two corners are too few to close, so the call writes nothing and also leaves the polygon
    // under way, ready for the third click.
    editor.closeFigure();
    EXPECT_TRUE(editor.record().empty());
    EXPECT_TRUE(editor.pen().figureUnderWay());
    click(editor, {50, 10});
    editor.closeFigure();
    EXPECT_EQ(wholeFigures(editor.record()), 1);

    // The polygon tool is still chosen after closing, so this click begins a new polygon.
    click(editor, {100, 100});
    click(editor, {200, 100});
    editor.cancel();
    EXPECT_FALSE(editor.pen().figureUnderWay());
    click(editor, {300, 300});
    editor.undo(); // drops the polygon under way, and nothing else
    EXPECT_FALSE(editor.pen().figureUnderWay());
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    // With no polygon under way, undo now reaches the record and takes out the finished one.
    editor.undo();
    EXPECT_TRUE(editor.record().empty());

    // New and Open drop it too: it belongs to the drawing it was begun on.
    click(editor, {100, 100});
    editor.newDrawing();
    EXPECT_FALSE(editor.pen().figureUnderWay());
    click(editor, {100, 100});
    editor.openDrawing(opened(programOf(polygon({{1, 1}, {9, 1}, {5, 5}}))).record, false, "");
    EXPECT_FALSE(editor.pen().figureUnderWay());
    EXPECT_EQ(wholeFigures(editor.record()), 1);
}

// ---- A figure selected, changed, broken up.

class FigureEditing : public testing::Test {
protected:
    // Leaves five entries: the segment at 0, the figure's comment at 1 and its three segments at 2
    // to 4. The tests count back from the end of the record to reach the figure's entries.
    void SetUp() override {
        click(editor, {5, 5}); // a segment of its own before the figure
        editor.endLine();
        editor.drawFigure(triangle);
        editor.selectTool(Tool::Select);
    }
    // Looks only at the figure that holds the last entry, so it suits tests where the figure stays
    // on top. With no figure there it gives an empty Figure, which compares unequal to the
    // expected one instead of failing on a missing value.
    Figure figureNow() const {
        const auto span = editor.record().figureAt(editor.record().size() - 1);
        return span ? figureOf(editor.record(), *span).value_or(Figure{}) : Figure{};
    }
    // The entries as they were; the store of details keeps the texts added since.
    void expectUndoBringsBack(const StatementRecord& before) {
        // A single undo is the point: an edit recorded as two steps would leave the record
        // different from before.
        editor.undo();
        EXPECT_TRUE(std::ranges::equal(editor.record(), before));
        EXPECT_EQ(wholeFigures(editor.record()), 1);
    }

    Editor editor;
    const Figure triangle = polygon({{100, 100}, {200, 100}, {150, 180}});
};

TEST_F(FigureEditing, AClickOnAnyOfItsPixelsSelectsItWhole) {
    const std::size_t first = editor.record().size() - 4;
    // One point on each side: (150, 100) on the top one, and the midpoints (175, 140) and (125,
    // 140) of the two slanting ones.
    for (const Point at : {Point{150, 100}, Point{175, 140}, Point{125, 140}}) {
        editor.clearSelection();
        editor.pointerPressed({LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
        EXPECT_EQ(editor.selection(),
                  (std::vector<std::size_t>{first, first + 1, first + 2, first + 3}));
    }
    // Naming one entry is enough, as the selection grows to the whole figure. The handles are then
    // the three corners in their order, not the ends of single segments.
    editor.select({first + 2});
    EXPECT_EQ(editor.selection().size(), 4u);
    EXPECT_EQ(editor.selectionHandles(), triangle.points);
}

TEST_F(FigureEditing, MoveRecolourAndDeleteActOnItWholeEachOneStep) {
    const StatementRecord before = editor.record();
    // Each part below picks the figure by a different entry, so the result may not depend on which
    // of its segments was named. Each also starts from the same record, because the undo before it
    // restored that.
    editor.select({editor.record().size() - 1});
    editor.moveSelection({3, -4});
    EXPECT_EQ(figureNow(), figureMovedBy(triangle, {3, -4}));
    EXPECT_EQ(editor.selection().size(), 4u);
    expectUndoBringsBack(before);

    editor.select({editor.record().size() - 1});
    editor.selectSwatch(1);
    // A swatch number is a place in the palette, not a colour number, so the expected colour goes
    // through the same mapping.
    EXPECT_EQ(figureNow().colour, Palette::colourOfSwatch(1));
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    expectUndoBringsBack(before);

    editor.select({editor.record().size() - 2});
    editor.deleteSelection();
    EXPECT_EQ(editor.record().size(), 1u);
    expectUndoBringsBack(before);

    editor.select({editor.record().size() - 3});
    editor.sendSelectionToBack();
    // The comment line has to lead at the bottom of the record too, with the segments following it
    // in order, or the figure would not be whole.
    EXPECT_TRUE(editor.record()[0].isFigureLine());
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    expectUndoBringsBack(before);
}

TEST_F(FigureEditing, DraggingACornerWritesTheFigureAgainAsOneStep) {
    const StatementRecord before = editor.record();
    editor.select({editor.record().size() - 1});
    // The press is one pixel off the corner (200, 100) and still takes hold of it. The corner then
    // goes to the pointer itself, (260, 90), without keeping that offset.
    editor.pointerPressed({LeftButton, 0, {201, 99}});
    editor.pointerMoved({LeftButton, 0, {260, 90}});
    // During the drag the new outline is only shown. The record is written on release, which makes
    // the whole drag one step.
    EXPECT_EQ(editor.draggedShapes(),
              figureStatements(polygon({{100, 100}, {260, 90}, {150, 180}})));
    editor.pointerReleased({0, 0, {260, 90}});
    EXPECT_EQ(figureNow(), polygon({{100, 100}, {260, 90}, {150, 180}}));
    EXPECT_EQ(editor.image(), rendered(editor.record(), editor.image().width(),
                                       editor.image().height(), {640, 480}));
    expectUndoBringsBack(before);
}

// A corner dragged far gives longer numbers: the comment may take another line.
TEST_F(FigureEditing, AReshapeThatLengthensTheCommentTakesAnotherLine) {
    // Close to the lower end of 32 bits, so the corner is written in 23 characters where (-29979,
    // 19991) took 12.
    constexpr Point kFar{-2000000000, -2000000000};
    // The fewest corners whose comment a far corner lengthens by a line.
    int corners = 20;
    // Most counts leave room for 11 more characters on the last line, so corners are added until
    // the reshaped comment needs one line more. Searching keeps the test independent of the exact
    // line limit.
    while (figureCommentLines(figureReshapedBy(manyCornered(corners), 3, kFar)).size() ==
           figureCommentLines(manyCornered(corners)).size()) {
        ++corners;
    }
    editor.select({editor.record().size() - 1});
    editor.deleteSelection();
    editor.drawFigure(manyCornered(corners));
    const std::size_t entries = editor.record().size();
    editor.select({editor.record().size() - 1});
    editor.pointerPressed({LeftButton, 0, manyCornered(corners).points[3]});
    editor.pointerMoved({LeftButton, 0, kFar});
    editor.pointerReleased({0, 0, kFar});
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    EXPECT_EQ(figureNow(), figureReshapedBy(manyCornered(corners), 3, kFar));
    EXPECT_EQ(editor.record().size(), entries + 1);
    // The segment at the front is not selected, but the comment gained a line: entries - 1 + 1.
    EXPECT_EQ(editor.selection().size(), entries);
    editor.undo();
    EXPECT_EQ(figureNow(), manyCornered(corners));
}

TEST_F(FigureEditing, UngroupLeavesItsStatementsPlainAsOneStep) {
    const StatementRecord before = editor.record();
    editor.select({editor.record().size() - 1});
    EXPECT_TRUE(editor.selectionHasFigure());
    editor.ungroupSelection();
    EXPECT_EQ(wholeFigures(editor.record()), 0);
    // The comment entry is gone and four segments remain, the one drawn first and the three that
    // were the figure's, which stay selected.
    EXPECT_EQ(editor.record().size(), 4u);
    EXPECT_EQ(editor.record().comments(), 0u);
    EXPECT_FALSE(editor.selectionHasFigure());
    EXPECT_EQ(editor.selection().size(), 3u);
    // Entry 2 was part of the figure; now that it is plain, selecting it no longer brings in its
    // neighbours.
    editor.select({2});
    EXPECT_EQ(editor.selection(), std::vector<std::size_t>{2});
    expectUndoBringsBack(before);
}

TEST_F(FigureEditing, ADuplicateIsAFigureOfItsOwn) {
    editor.select({editor.record().size() - 1});
    std::vector<Drawn> copies = editor.selectedDrawn();
    // The figure comes out as one item, not as four entries, so moving the copy moves its
    // comment's corners and its segments together.
    ASSERT_EQ(copies.size(), 1u);
    for (Drawn& copy : copies) {
        copy = movedBy(copy, {10, 10});
    }
    editor.insertDrawn(copies);
    EXPECT_EQ(wholeFigures(editor.record()), 2);
    // The copy goes in at the end of the record, where figureNow looks, and becomes the selection
    // in place of the original.
    EXPECT_EQ(figureNow(), figureMovedBy(triangle, {10, 10}));
    EXPECT_EQ(editor.selection().size(), 4u);
}

} // namespace
} // namespace drawing
