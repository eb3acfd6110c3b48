/*
 * Checks that a cubic curve kept as one figure, a comment line plus the line statements it yields,
 * survives writing, opening, saving and editing. The first tests compare a figure built directly
 * from kBent with the statements and comment text expected of it. The file tests send program text
 * through the reader and back, comparing bytes as well as figures. The editing tests drive an
 * Editor with pointer steps, then read the figure back out of its record, so the record rather
 * than the screen decides what was drawn.
 */
#include "core_test_support.h"
#include "user_steps.h"

#include "drawing/figures/point_run.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// The ends are points 0 and 3 and the control points are 1 and 2. Several tests spell these
// coordinates out in comment text, presses and edits, so changing them here means changing those
// too.
const CubicCurve kBent{{Point{10, 100}, {40, 10}, {70, 100}, {120, 130}}};

Figure bentCurve(CurveTolerance tolerance = CurveTolerance::HalfPixel) {
    return curveFigure(kBent, tolerance, 12);
}

// The expected statements are built from the run of points, without going through
// figureStatements, so the two can be compared.
std::vector<Shape> linesOfRun(const std::vector<Point>& run, ColourNumber colour = 12) {
    std::vector<Shape> lines;
    for (const Segment& s : segmentsOfRun(run, colour)) {
        lines.push_back(Shape::line(s.from, s.to, colour));
    }
    return lines;
}

// ---- What a curve figure writes, and its comment.

TEST(CurveFigure, WritesItsRunAtTheToleranceItWasDrawnWith) {
    for (const CurveTolerance tolerance : {CurveTolerance::HalfPixel, CurveTolerance::OnePixel,
                                           CurveTolerance::TwoPixels, CurveTolerance::FourPixels}) {
        const Figure figure = bentCurve(tolerance);
        EXPECT_EQ(curveToleranceOf(figure), tolerance);
        EXPECT_EQ(figureStatements(figure), linesOfRun(curvePoints(kBent, tolerance)));
    }
    // A coarser tolerance must save statements: four pixels of play needs fewer lines than half a
    // pixel for the same curve.
    EXPECT_LT(figureStatements(bentCurve(CurveTolerance::FourPixels)).size(),
              figureStatements(bentCurve()).size());
}

// A path of several pieces joins them at their shared end, written once.
TEST(CurveFigure, PiecesJoinAtTheirSharedEnd) {
    const CubicCurve second{{Point{120, 130}, {150, 150}, {170, 90}, {190, 100}}};
    Figure path = bentCurve();
    // Skipping the second piece's first point leaves 4 + 3 = 7 points, with 120,130 stored once as
    // the end of one piece and the start of the next.
    path.points.insert(path.points.end(), second.points.begin() + 1, second.points.end());
    std::vector<Point> run = curvePoints(kBent, CurveTolerance::HalfPixel);
    const std::vector<Point> more = curvePoints(second, CurveTolerance::HalfPixel);
    run.insert(run.end(), more.begin(), more.end());
    EXPECT_EQ(figureStatements(path), linesOfRun(run));
    const std::vector<std::string> lines = figureCommentLines(path);
    // The views point into the strings of lines, which therefore has to outlive them.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    EXPECT_EQ(figureOfCommentLines(views), path);
}

// The number after the colour is twice the tolerance in pixels: two pixels give 4, half a pixel
// gives 1 and four pixels give 8.
TEST(CurveFigure, ItsCommentHasTheToleranceInHalfPixelsAfterTheColour) {
    EXPECT_EQ(figureCommentLines(bentCurve(CurveTolerance::TwoPixels)),
              std::vector<std::string>{"' @curve 12 4 10,100 40,10 70,100 120,130"});
    for (const std::string_view text :
         {"' @curve 12 4 10,100 40,10 70,100 120,130", "' @curve 12 1 10,100 40,10 70,100 120,130",
          "' @curve 12 8 10,100 40,10 70,100 120,130"}) {
        const std::vector<std::string_view> lines{text};
        ASSERT_TRUE(figureOfCommentLines(lines)) << text;
        EXPECT_EQ(figureCommentLines(*figureOfCommentLines(lines)).front(), text);
    }
    // No tolerance, one the tool does not offer, points that are no whole pieces.
    for (const std::string_view text :
         {"' @curve 12 10,100 40,10 70,100 120,130", "' @curve 12 3 10,100 40,10 70,100 120,130",
          "' @curve 12 0 10,100 40,10 70,100 120,130", "' @curve 12 2 10,100 40,10 70,100",
          "' @curve 12 2 10,100 40,10 70,100 120,130 1,1",
          "' @curve 12 02 10,100 40,10 70,100 120,130"}) {
        // The text with 02 is refused although 2 is a tolerance on offer: the figure would be
        // written back with 2, and the saved bytes would differ from those opened.
        const std::vector<std::string_view> lines{text};
        EXPECT_FALSE(figureOfCommentLines(lines)) << text;
    }
}

// ---- Open and Save.

TEST(CurveFigureFile, OpensAsTheFigureAndSavesTheSameBytesInEveryForm) {
    Figure path = bentCurve(CurveTolerance::OnePixel);
    for (int piece = 0; piece < 40; ++piece) {
        // Each piece starts where the last one ended: piece 0 runs from 120,130 to 131,130 and
        // piece 39 ends at 560,130. That makes 4 + 40 * 3 = 124 points, a far longer comment than
        // the plain curve's.
        const std::int32_t x = 120 + piece * 11;
        path.points.insert(path.points.end(),
                           {Point{x + 3, 160 + piece % 7 * 5}, Point{x + 7, 90 - piece % 5 * 9},
                            Point{x + 11, 130}});
    }
    for (const Figure& figure : {bentCurve(), path}) {
        const std::string written = programOf(figure);
        ReadDrawing read = opened(written);
        ASSERT_EQ(wholeFigures(read.record), 1);
        // The figure is the last thing in the program, so the last statement belongs to it, and
        // figureAt finds the whole span from any of its members.
        const auto span = read.record.figureAt(read.record.size() - 1);
        ASSERT_TRUE(span);
        EXPECT_EQ(figureOf(read.record, *span), figure);
        EXPECT_EQ(programFileText(read.record, false), written);
        expectEveryFormOpensToItself(read.record);
    }
}

// The three edits drop a line statement, change the tolerance and shift a control point. Each
// leaves comment and statements disagreeing, so no figure is made, yet the edited text must be
// saved back unchanged.
TEST(CurveFigureFile, ACurveEditedByHandOpensAsACommentAndPlainStatements) {
    const std::string intact = programOf(bentCurve());
    const std::string firstLine = programFileLine(figureStatements(bentCurve()).front(), 0, false);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{firstLine + "\r\n", ""},
          std::pair<std::string, std::string>{"' @curve 12 1", "' @curve 12 2"},
          std::pair<std::string, std::string>{"70,100 120", "70,101 120"}}) {
        std::string edited = intact;
        const std::size_t at = edited.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        edited.replace(at, from.size(), to);
        ReadDrawing read = opened(edited);
        EXPECT_EQ(wholeFigures(read.record), 0) << edited;
        EXPECT_TRUE(read.record[0].isComment());
        EXPECT_FALSE(read.record[0].isFigureLine());
        EXPECT_EQ(programFileText(read.record, false), edited);
    }
    // A curve all of one pixel writes nothing: its comment is only a comment.
    const std::string onePixel = "Screen 12\r\nX=0:Y=0\r\n' @curve 12 1 5,5 5,5 5,5 5,5\r\nEnd\r\n";
    EXPECT_EQ(wholeFigures(opened(onePixel).record), 0);
    EXPECT_EQ(programFileText(opened(onePixel).record, false), onePixel);
}

// ---- The curve tool writes a figure; a selected one is bent by its handles.

Steps drawOut(Point from, Point to) {
    // Release takes no point, so the stroke ends where the last Move left the pointer.
    return {Move{from}, Press{from, LeftButton, 0}, Move{to, LeftButton, 0}, Release{}};
}

// Each test starts with the bent curve drawn by the tool itself and the Select tool chosen, and
// ends with a check that the image still matches the record.
class CurveFigureEditing : public ::testing::Test {
protected:
    void SetUp() override {
        editor.selectTool(Tool::Curve);
        editor.setCurveTolerance(CurveTolerance::TwoPixels);
        play(editor, drawOut(kBent.points[0], kBent.points[3]));
        // Pulling out the ends comes first, as it starts the curve whose control points are then
        // dragged into place. Each one's present position is read from the curve under way just
        // before its drag.
        for (const std::size_t control : {1u, 2u}) {
            play(editor, drawOut(editor.pen().curveUnderWay()->curve().points[control],
                                 kBent.points[control]));
        }
        editor.finishCurve();
        editor.selectTool(Tool::Select);
    }
    void TearDown() override { EXPECT_TRUE(imageShowsRecord(editor)); }
    // Without a figure at the end of the record this gives an empty Figure, so a comparison with
    // the expected curve fails instead of the test crashing.
    Figure figureNow() const {
        const auto span = editor.record().figureAt(editor.record().size() - 1);
        return span ? figureOf(editor.record(), *span).value_or(Figure{}) : Figure{};
    }
    // Statement 0 is the comment and 1 the first line, so an index of size / 2 + 1 starts at an
    // inner joint of the curve, not at its end. This needs a record of three statements or more.
    // The selection is cleared first so that the press picks the curve afresh.
    void selectByItsPixel() {
        const Point onIt = editor.record()[editor.record().size() / 2 + 1].shape().first;
        editor.clearSelection();
        editor.pointerPressed({LeftButton, 0, onIt});
        editor.pointerReleased({0, 0, onIt});
    }

    Editor editor{200, 150};
    // SetUp chooses the tolerance but no colour, so equality with this figure also relies on a new
    // editor drawing in colour 12.
    const Figure drawn = bentCurve(CurveTolerance::TwoPixels);
};

// Three drags went into the curve, yet a single undo empties the record.
TEST_F(CurveFigureEditing, TheToolsFinishWritesTheCurveAsOneFigureOfOneStep) {
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    EXPECT_EQ(figureNow(), drawn);
    editor.undo();
    EXPECT_EQ(editor.record().size(), 0u);
    editor.redo();
    EXPECT_EQ(figureNow(), drawn);
}

// The selection covers the comment line as well as the lines drawn, hence the full size of the
// record.
TEST_F(CurveFigureEditing, SelectedByAPixelItsHandlesAreItsEndsAndControlPoints) {
    selectByItsPixel();
    EXPECT_EQ(editor.selection().size(), editor.record().size());
    EXPECT_EQ(editor.selectionHandles(), drawn.points);
}

TEST_F(CurveFigureEditing, DraggingAControlPointBendsItAsOneStep) {
    const StatementRecord before = editor.record();
    selectByItsPixel();
    const Figure bent = figureReshapedBy(drawn, 1, {20, 140});
    // The press is one pixel off the control point at 40,10 and still takes hold of it. The point
    // then lands on the pointer, at 20,140, without keeping that offset.
    editor.pointerPressed({LeftButton, 0, {41, 11}});
    editor.pointerMoved({LeftButton, 0, {20, 140}});
    EXPECT_EQ(editor.draggedShapes(), figureStatements(bent));
    editor.pointerReleased({0, 0, {20, 140}});
    EXPECT_EQ(figureNow(), bent);
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    editor.undo();
    EXPECT_TRUE(std::ranges::equal(editor.record(), before));
}

// Drawn out straight, a curve writes one segment; selected, it is still the curve: its
// handles are its four points, and its end's handle moves its end.
TEST(CurveFigureOfOneSegment, IsReshapedAsTheCurveNotAsItsSegment) {
    Editor editor{200, 150};
    editor.selectTool(Tool::Curve);
    play(editor, drawOut({10, 100}, {70, 40}));
    editor.finishCurve();
    ASSERT_EQ(editor.record().size(), 2u);
    const auto span = editor.record().figureAt(0);
    ASSERT_TRUE(span);
    // Read back from the record, since this test sets neither the tolerance nor the control
    // points.
    const Figure straight = figureOf(editor.record(), *span).value();
    editor.selectTool(Tool::Select);
    // Index 1 is the one line statement, after the comment at 0.
    editor.select({1});
    EXPECT_EQ(editor.selectionHandles(), straight.points);
    play(editor, {Press{{70, 40}, LeftButton, 0}, Move{{120, 130}, LeftButton, 0}, Release{}});
    const auto after = editor.record().figureAt(0);
    ASSERT_TRUE(after);
    EXPECT_EQ(figureOf(editor.record(), *after), figureReshapedBy(straight, 3, {120, 130}));
    EXPECT_TRUE(imageShowsRecord(editor));
}

// Ungrouping drops the comment line and keeps the moved lines as plain statements. It is a step of
// its own: undoing it brings back the figure where the move left it.
TEST_F(CurveFigureEditing, MovedAndUngroupedWhole) {
    selectByItsPixel();
    editor.moveSelection({5, -3});
    EXPECT_EQ(figureNow(), figureMovedBy(drawn, {5, -3}));
    const std::size_t statements = figureStatements(drawn).size();
    editor.ungroupSelection();
    EXPECT_EQ(wholeFigures(editor.record()), 0);
    EXPECT_EQ(editor.record().size(), statements);
    EXPECT_EQ(recordedShapes(editor), figureStatements(figureMovedBy(drawn, {5, -3})));
    editor.undo();
    EXPECT_EQ(figureNow(), figureMovedBy(drawn, {5, -3}));
}

} // namespace
} // namespace drawing
