/*
 * Plays pointer steps into an editor with the curve tool chosen and checks the curve's life: a
 * drag draws it out straight, further drags on its handles bend it, and finishing it writes its
 * segments as line statements. Until then the curve is only under way in the pen and the record
 * has none of its lines, so the tests look at the pen before finishing and at the record after.
 * Esc, undo, a click away and a change of tool are each tried at the stages where they act
 * differently. After every test the image must still match the record.
 */
#include "core_test_support.h"
#include "user_steps.h"

#include "drawing/figures/point_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace drawing {
namespace {

// One whole drag with the left button. The release is given no point, so the last move decides
// where the drag ends. With equal points it is a click, and started on a handle of a curve under
// way it bends that curve.
Steps drawOut(Point from, Point to, int modifiers = 0) {
    return {Move{from}, Press{from, LeftButton, modifiers}, Move{to, LeftButton, modifiers},
            Release{}};
}

// The statements a curve's run writes in the editor's colour, as the tool commits them.
std::vector<Shape> linesOf(const CubicCurve& curve, ColourNumber colour = 12) {
    // Takes the run at HalfPixel, so it suits only tests that leave the editor's tolerance as it
    // starts.
    std::vector<Shape> lines;
    for (const Segment& s : segmentsOfRun(curvePoints(curve, CurveTolerance::HalfPixel), colour)) {
        lines.push_back(Shape::line(s.from, s.to, colour));
    }
    return lines;
}

class CurveTool : public ::testing::Test {
protected:
    void SetUp() override { editor.selectTool(Tool::Curve); }
    void perform(const Steps& steps) { play(editor, steps); }
    // The statements drawn, without the lines of the figure a finished curve is.
    std::vector<Shape> shapes() const {
        std::vector<Shape> drawn;
        // A finished curve also leaves figure lines in the record; counted in, they would upset
        // the comparisons with the expected segments.
        for (const RecordedStatement& s : editor.record()) {
            if (!s.isFigureLine()) {
                drawn.push_back(s.shape());
            }
        }
        return drawn;
    }
    // Call it only while a curve is under way, since it dereferences without checking. The
    // reference is to the editor's own state: copy the curve to compare it with a later one.
    const CurveUnderWay& underWay() const { return *editor.pen().curveUnderWay(); }
    void TearDown() override { EXPECT_TRUE(imageShowsRecord(editor)); }

    Editor editor{200, 150};
};

TEST_F(CurveTool, ADragDrawsAStraightCurveThatStaysUnderWayUntilFinished) {
    perform(drawOut({10, 10}, {70, 40}));
    ASSERT_TRUE(editor.pen().curveUnderWay());
    // The control points start at the thirds of the drag: (60, 30) / 3 = (20, 10) from one point
    // to the next.
    EXPECT_EQ(underWay().curve(), (CubicCurve{{Point{10, 10}, {30, 20}, {50, 30}, {70, 40}}}));
    EXPECT_TRUE(shapes().empty()) << "nothing is written while it may still bend";
    editor.finishCurve();
    EXPECT_FALSE(editor.pen().curveUnderWay());
    EXPECT_EQ(shapes(), (std::vector<Shape>{Shape::line({10, 10}, {70, 40}, 12)}));
    // The next line can go on from where the curve ended.
    EXPECT_EQ(editor.pen().rubberBand().anchor, (Point{70, 40}));
}

TEST_F(CurveTool, ControlPointsAndEndsBendIt) {
    perform(drawOut({10, 100}, {100, 100}));
    // The first control point from (40, 100) up, the end down.
    perform(drawOut({41, 101}, {40, 10}));
    perform(drawOut({100, 100}, {120, 130}));
    // The handle was pressed a pixel off, at (41, 101), yet lands on the pointer's (40, 10) and
    // not at (39, 9). Moving the end leaves the second control point at (70, 100).
    const CubicCurve bent{{Point{10, 100}, {40, 10}, {70, 100}, {120, 130}}};
    EXPECT_EQ(underWay().curve(), bent);
    EXPECT_EQ(underWay().run(), curvePoints(bent, CurveTolerance::HalfPixel));
    editor.finishCurve();
    EXPECT_EQ(shapes(), linesOf(bent));
}

TEST_F(CurveTool, EscDuringABendPutsTheHandleBackAndKeepsTheCurve) {
    perform(drawOut({10, 100}, {100, 100}));
    perform({Move{40, 100}, Press{{40, 100}}, Move{{40, 20}, LeftButton}});
    // The button is still down here, so what follows belongs to a drag already given up and must
    // not move the handle again.
    editor.cancel();
    // The rest of that drag moves nothing.
    perform({Move{{60, 10}, LeftButton}, Release{}});
    EXPECT_EQ(underWay().curve(), (CubicCurve{{Point{10, 100}, {40, 100}, {70, 100}, {100, 100}}}));
    // A second Esc finishes it.
    editor.cancel();
    EXPECT_EQ(shapes(), (std::vector<Shape>{Shape::line({10, 100}, {100, 100}, 12)}));
}

TEST_F(CurveTool, EscWhileDrawingItOutDropsIt) {
    perform({Move{10, 10}, Press{{10, 10}}, Move{{90, 50}, LeftButton}});
    editor.cancel();
    perform({Move{{95, 55}, LeftButton}, Release{}});
    EXPECT_FALSE(editor.pen().curveUnderWay());
    EXPECT_TRUE(shapes().empty());
    // A curve dropped before it was drawn out leaves no step behind.
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(CurveTool, AClickDrawsNothingAndAClickAwayFinishesTheCurve) {
    perform(drawOut({10, 10}, {10, 10}));
    EXPECT_FALSE(editor.pen().curveUnderWay());
    perform(drawOut({10, 10}, {90, 10}));
    // Far from every handle, so this click finishes the curve, and being a click it starts no
    // other.
    perform(drawOut({150, 120}, {150, 120}));
    EXPECT_FALSE(editor.pen().curveUnderWay());
    EXPECT_EQ(shapes(), (std::vector<Shape>{Shape::line({10, 10}, {90, 10}, 12)}));
}

TEST_F(CurveTool, AnotherToolFinishesIt) {
    perform(drawOut({10, 10}, {90, 10}));
    editor.selectTool(Tool::Box);
    EXPECT_FALSE(editor.pen().curveUnderWay());
    EXPECT_EQ(shapes().size(), 1u);
}

TEST_F(CurveTool, IsOneStepOfUndoWhateverItsSegments) {
    perform(drawOut({10, 100}, {190, 100}));
    perform(drawOut({70, 100}, {70, 0}));
    perform(drawOut({130, 100}, {130, 149}));
    editor.finishCurve();
    const std::size_t written = shapes().size();
    // With only a few statements, a single undo clearing them would say little about many segments
    // being one step.
    ASSERT_GT(written, 10u);
    editor.undo();
    EXPECT_TRUE(shapes().empty());
    // The two bends are no steps of their own either.
    EXPECT_FALSE(editor.canUndo());
    editor.redo();
    EXPECT_EQ(shapes().size(), written);
}

TEST_F(CurveTool, UndoWithACurveUnderWayTakesItBackAndRedoBringsItBack) {
    perform(drawOut({10, 10}, {90, 10}));
    editor.undo();
    EXPECT_FALSE(editor.pen().curveUnderWay());
    EXPECT_TRUE(shapes().empty());
    editor.redo();
    // Redo brings the curve back as a written line, no longer under way: an unfinished one would
    // leave shapes() empty.
    EXPECT_EQ(shapes().size(), 1u);
}

TEST_F(CurveTool, UndoDuringABendDropsThatBendOnly) {
    perform(drawOut({10, 10}, {90, 10}));
    perform({Move{90, 10}, Press{{90, 10}}, Move{{90, 90}, LeftButton}});
    editor.undo();
    // The release ends a drag that undo has already dropped, so the end stays at (90, 10) and the
    // curve can still be bent.
    perform({Release{}});
    ASSERT_TRUE(editor.pen().curveUnderWay());
    EXPECT_EQ(underWay().curve().points[3], (Point{90, 10}));
    EXPECT_TRUE(shapes().empty());
}

TEST_F(CurveTool, CtrlTurnsAControlPointAboutItsEndTo15Degrees) {
    perform(drawOut({10, 100}, {100, 100}));
    perform(drawOut({40, 100}, {43, 61}, CtrlKey));
    // Nearest 15° from the start at (10, 100) towards (43, 61) is 45°: on the diagonal.
    const Point control = underWay().curve().points[1];
    // The pointer is 33 right of the start and 39 above it, about 49.8°, which is nearer to 45°
    // than to 60°. As y grows downwards, the rise is 100 - y.
    EXPECT_EQ(control.x - 10, 100 - control.y);
    // The second about the end.
    perform(drawOut({70, 100}, {49, 47}, CtrlKey));
    const Point second = underWay().curve().points[2];
    EXPECT_EQ(100 - second.x, 100 - second.y) << "135°, up and back from the end at (100, 100)";
    // The equality above would also hold for a control point lying on the end itself, or on its
    // other side.
    EXPECT_LT(second.x, 100);
}

TEST_F(CurveTool, TheGridPullsEveryPointItPlaces) {
    editor.setGridStep(10);
    perform(drawOut({12, 14}, {87, 33}));
    EXPECT_EQ(underWay().curve().points[0], (Point{10, 10}));
    EXPECT_EQ(underWay().curve().points[3], (Point{90, 30}));
    // Pressed at the first third of the snapped curve, near (36.7, 16.7). The point dropped at
    // (44, 76) goes to the nearest grid point, (40, 80).
    perform(drawOut({37, 17}, {44, 76}));
    EXPECT_EQ(underWay().curve().points[1], (Point{40, 80}));
}

TEST_F(CurveTool, ACurveStartedAtTheLastOnesEndContinuesThePath) {
    perform(drawOut({10, 10}, {90, 10}));
    editor.finishCurve();
    // Starts a little off the last end, (90, 10), and is pulled onto it, so the two lines share
    // that point exactly.
    perform(drawOut({92, 11}, {90, 90}));
    editor.finishCurve();
    const auto written = shapes();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].first, written[0].second);
}

TEST_F(CurveTool, QuickRepeatedClicksOnAHandleLeaveTheCurveAsItWas) {
    perform(drawOut({10, 10}, {90, 40}));
    // A copy, since a reference would follow the editor and be compared with itself.
    const CubicCurve before = underWay().curve();
    for (int i = 0; i < 5; ++i) {
        // Presses the end and the first control point in turn with no move between, so neither may
        // shift, and no click may count as one away from the curve.
        perform({Press{{90, 40}}, Release{}, Press{{37, 20}}, Release{}});
    }
    EXPECT_EQ(underWay().curve(), before);
    EXPECT_TRUE(shapes().empty());
}

TEST_F(CurveTool, ALooserToleranceWritesFewerSegments) {
    perform(drawOut({10, 140}, {190, 140}));
    perform(drawOut({70, 140}, {20, 0}));
    perform(drawOut({130, 140}, {190, 0}));
    const std::size_t fine = underWay().segmentCount();
    // The tolerance applies to the curve already under way: its segments are counted anew, and
    // finishing writes that many lines.
    editor.setCurveTolerance(CurveTolerance::FourPixels);
    const std::size_t coarse = underWay().segmentCount();
    EXPECT_LT(coarse, fine);
    editor.finishCurve();
    EXPECT_EQ(shapes().size(), coarse);
}

} // namespace
} // namespace drawing
