/*
 * Plays pointer gestures and commands into an Editor and checks the statements it records, the
 * pixels it paints, the pen's anchor and the undo history. Table cases and the Tools tests share
 * one small-screen fixture, whose teardown also compares image with record, so a test that looks
 * at statements alone still checks the painting. The tests of the screen's edges and of
 * checkpoints build their own editors, because they need other window sizes or history settings. A
 * gesture is a list of steps handed to play(), which turns each step into one call on the editor.
 */
#include "core_test_support.h"
#include "user_steps.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// Release carries no point: play() lets the buttons go wherever the pen's pointer is, so the move
// ahead of the press brings the pointer to the place first.
Steps click(Point at, int button = LeftButton) {
    return {Move{at}, Press{at, button}, Release{}};
}
// Press at one point, drag to another, and release there.
Steps drag(Point from, Point to, int modifiers = 0) {
    // The first move has no button down and the second holds the left one, as in a real drag. The
    // modifiers go with the press and the held move; play() passes none with the release.
    return {Move{from}, Press{from, LeftButton, modifiers}, Move{to, LeftButton, modifiers},
            Release{}};
}
// A screen of 64 x 48 in a window as large: fills stop at its edges.
constexpr PixelSize kScreen{64, 48};

// GoogleTest builds a new fixture for each test, so each starts with an empty record, the segments
// tool and colour 12. That is why cases that choose no tool expect lines and those that pick no
// swatch expect 12.
class Tools : public ::testing::Test {
protected:
    void perform(const Steps& steps) { play(editor, steps); }

    std::vector<Shape> shapes() const { return recordedShapes(editor); }

    // What is painted and what is recorded must never part.
    void TearDown() override { EXPECT_TRUE(imageShowsRecord(editor)); }

    // The empty braces keep the default history settings. The screen is given outright because
    // without it the image is at least 640 x 480, and the edges the cases rely on would be
    // elsewhere.
    Editor editor{kScreen.width, kScreen.height, {}, kScreen};
};

struct GestureCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold just letters,
    // digits or underscores.
    const char* name;
    Steps steps;
    // The whole record in drawing order; an empty list means the gesture must leave nothing
    // behind.
    std::vector<Shape> recorded;
};

class ToolGesture : public Tools, public ::testing::WithParamInterface<GestureCase> {};

// Only the statements are compared here; the pixels are checked by the fixture's teardown.
TEST_P(ToolGesture, RecordsTheseStatements) {
    perform(GetParam().steps);
    EXPECT_EQ(shapes(), GetParam().recorded);
}

const Choose kBox{Tool::Box};
const Choose kFilledBox{Tool::FilledBox};
const Choose kCircle{Tool::Circle};
const Choose kPaint{Tool::Paint};
const Choose kPoint{Tool::Point};
const Choose kSegments{Tool::Segments};

// Swatch n gives colour n + 1, so PickSwatch{3} expects 4. A polyline's first click draws up from
// one pixel above: (10, 9) to (10, 10). Radii round to nearest: (30, 30) to (31, 31) is 1.41,
// giving 1; to (32, 32) is 2.83, giving 3; (40, 25) to (26828, 26828) is about 37895, held at
// 32767. A paint lists its point, colour and border: inside a box of colour 4 the automatic border
// is 4, on an empty screen it is the fill's own colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolGesture,
    ::testing::Values(
        GestureCase{"BoxFromPressToRelease",
                    concat({{kBox}, drag({10, 20}, {30, 5})}),
                    {Shape::box({10, 20}, {30, 5}, 12)}},
        GestureCase{"FilledBoxInTheColourChosen",
                    concat({{kFilledBox, PickSwatch{3}}, drag({40, 2}, {33, 9})}),
                    {Shape::filledBox({40, 2}, {33, 9}, 4)}},
        GestureCase{"BoxOfOnePixelFromAClick",
                    concat({{kBox}, click({7, 7})}),
                    {Shape::box({7, 7}, {7, 7}, 12)}},
        GestureCase{"ShiftDoesNotSprayWithABox",
                    concat({{kBox}, drag({1, 1}, {9, 9}, ShiftKey)}),
                    {Shape::box({1, 1}, {9, 9}, 12)}},
        GestureCase{"BoxReachingOffTheScreenKeepsItsCorners",
                    concat({{kBox}, drag({50, 40}, {-20, 300})}),
                    {Shape::box({50, 40}, {-20, 300}, 12)}},
        GestureCase{"CircleRadiusIsTheDistanceRounded",
                    concat({{kCircle}, drag({30, 30}, {33, 34})}),
                    {Shape::circle({30, 30}, 5, 12)}},
        GestureCase{"CircleRadiusRoundsDown",
                    concat({{kCircle}, drag({30, 30}, {31, 31})}),
                    {Shape::circle({30, 30}, 1, 12)}},
        GestureCase{"CircleRadiusRoundsUp",
                    concat({{kCircle}, drag({30, 30}, {32, 32})}),
                    {Shape::circle({30, 30}, 3, 12)}},
        GestureCase{"CircleRadiusStopsAtBasicsLargest",
                    concat({{kCircle}, drag({40, 25}, {26828, 26828})}),
                    {Shape::circle({40, 25}, 32767, 12)}},
        GestureCase{"CircleOfRadiusZeroFromAClick",
                    concat({{kCircle}, click({5, 6})}),
                    {Shape::circle({5, 6}, 0, 12)}},
        GestureCase{"OnlyTheReleasePointCounts",
                    concat({{kBox, Move{{2, 2}}, Press{{2, 2}}, Move{{60, 40}, LeftButton},
                             Move{{8, 9}, LeftButton}, Release{}}}),
                    {Shape::box({2, 2}, {8, 9}, 12)}},
        GestureCase{"FillInsideABoxStopsAtTheBox",
                    concat({{kBox, PickSwatch{3}}, drag({10, 10}, {20, 20}),
                            {kPaint, PickSwatch{1}}, click({15, 15})}),
                    {Shape::box({10, 10}, {20, 20}, 4), Shape::paint({15, 15}, 2, 4)}},
        GestureCase{"AChosenBorderIsTheFillsWhateverIsAround",
                    concat({{kBox, PickSwatch{3}}, drag({10, 10}, {20, 20}),
                            {ChooseBorder{9}, kPaint, PickSwatch{1}}, click({15, 15}),
                            {Choose{Tool::Segments}, kPaint}, click({40, 40})}),
                    {Shape::box({10, 10}, {20, 20}, 4), Shape::paint({15, 15}, 2, 9),
                     Shape::paint({40, 40}, 2, 9)}},
        GestureCase{"TheAutomaticBorderAgainOnceChosen",
                    concat({{kBox, PickSwatch{3}}, drag({10, 10}, {20, 20}),
                            {ChooseBorder{9}, ChooseBorder{std::nullopt}, kPaint, PickSwatch{1}},
                            click({15, 15})}),
                    {Shape::box({10, 10}, {20, 20}, 4), Shape::paint({15, 15}, 2, 4)}},
        GestureCase{"FillOfAnEmptyScreenIsBorderedByItsOwnColour",
                    concat({{kPaint}, click({15, 15})}),
                    {Shape::paint({15, 15}, 12, 12)}},
        GestureCase{"PointSetsOnePixel",
                    concat({{kPoint}, click({3, 4}), click({-5, 70})}),
                    {Shape::point({3, 4}, 12), Shape::point({-5, 70}, 12)}},
        GestureCase{"EscDropsABoxUnderWay",
                    concat({{kBox, Move{{1, 1}}, Press{{1, 1}}, Move{{9, 9}, LeftButton}, Escape{},
                             Move{{12, 12}, LeftButton}, Release{}}}),
                    {}},
        GestureCase{"ACommandMidGestureDropsTheBox",
                    concat({{kBox, Move{{1, 1}}, Press{{1, 1}}, Move{{9, 9}, LeftButton},
                             PickSwatch{2}, Release{}}}),
                    {}},
        GestureCase{"ARightPressMidGestureDropsTheCircle",
                    concat({{kCircle, Move{{1, 1}}, Press{{1, 1}}, Move{{9, 9}, LeftButton},
                             Press{{9, 9}, RightButton}, Release{}}}),
                    {}},
        GestureCase{"EscTakesBackAFanWithNothingToRedo",
                    concat({click({10, 10}),
                            {Press{{10, 10}, LeftButton, ShiftKey}, Move{{20, 5}, LeftButton, ShiftKey},
                             Move{{25, 8}, LeftButton, ShiftKey}, Escape{},
                             Move{{30, 9}, LeftButton, ShiftKey}, Release{}}}),
                    {Shape::line({10, 9}, {10, 10}, 12)}},
        GestureCase{"EscWithNoGestureEndsThePolyline",
                    concat({click({10, 10}), {Escape{}}, click({20, 20})}),
                    {Shape::line({10, 9}, {10, 10}, 12), Shape::line({20, 19}, {20, 20}, 12)}},
        GestureCase{"ChoosingAToolEndsThePolyline",
                    concat({click({10, 10}), {kSegments}, click({20, 20})}),
                    {Shape::line({10, 9}, {10, 10}, 12), Shape::line({20, 19}, {20, 20}, 12)}},
        GestureCase{"ToolsMixInOneDrawing",
                    concat({click({1, 1}), click({40, 1}), {kCircle}, drag({20, 20}, {20, 30}),
                            {kPoint}, click({20, 20}), {kSegments}, click({2, 40})}),
                    {Shape::line({1, 0}, {1, 1}, 12), Shape::line({1, 1}, {40, 1}, 12),
                     Shape::circle({20, 20}, 10, 12), Shape::point({20, 20}, 12),
                     Shape::line({2, 39}, {2, 40}, 12)}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

// While a box or circle is dragged, the pen holds exactly the statement a release commits.
TEST_F(Tools, TheShapeUnderWayIsWhatReleaseCommits) {
    // The pointer is 4 across and 3 down from the centre, which makes the radius exactly 5. The
    // button stays down until the Release further on.
    perform({kCircle, Move{{30, 30}}, Press{{30, 30}}, Move{{34, 33}, LeftButton}});
    ASSERT_TRUE(editor.pen().shapeUnderWay());
    // Copied before the release, since the pen holds no shape afterwards. The ASSERT above guards
    // the dereference.
    const Shape shown = *editor.pen().shapeUnderWay();
    EXPECT_EQ(shown, Shape::circle({30, 30}, 5, 12));
    EXPECT_TRUE(editor.record().empty());
    perform({Release{}});
    EXPECT_EQ(shapes(), std::vector{shown});
    EXPECT_FALSE(editor.pen().shapeUnderWay());
}

// Every kind is one step: undo takes back exactly its pixels, redo puts them back.
TEST_F(Tools, EachKindIsOneUndoStep) {
    perform(concat({click({5, 5}), click({60, 40})}));
    // These run in order on one drawing and build on each other: the fill starts inside the box
    // drawn first, and its swatch still colours the point after it. Each must change some pixel,
    // or the check that the image differs fails.
    const std::vector<Steps> gestures{
        concat({{kBox}, drag({10, 10}, {50, 30})}),
        concat({{kFilledBox}, drag({12, 12}, {20, 20})}),
        concat({{kCircle}, drag({30, 20}, {30, 45})}),
        concat({{kPaint, PickSwatch{4}}, click({40, 15})}),
        concat({{kPoint}, click({1, 40})}),
    };
    for (const Steps& gesture : gestures) {
        // Held by value, so the earlier picture survives while the editor goes on painting.
        const PixelImage before = editor.image();
        const std::size_t statements = editor.record().size();
        perform(gesture);
        // Stops the test here if the gesture recorded nothing or too much, as one undo would then
        // not match the one gesture.
        ASSERT_EQ(editor.record().size(), statements + 1);
        const PixelImage after = editor.image();
        EXPECT_NE(after, before);
        editor.undo();
        EXPECT_EQ(editor.image(), before);
        // Besides being checked, the redo leaves the gesture in the drawing for the next one to
        // build on.
        editor.redo();
        EXPECT_EQ(editor.image(), after);
    }
}

// A shape leaves the anchor at its first point; undoing it puts the anchor back. The polyline
// stays ended: choosing the tool ended it, and that is no step.
TEST_F(Tools, UndoingAShapePutsTheAnchorBack) {
    perform(concat({click({5, 5}), click({30, 5})}));
    // This ends the polyline without adding a step, so the first undo below takes back the point,
    // not the choice of tool.
    editor.selectTool(Tool::Point);
    perform(concat({click({9, 9})}));
    EXPECT_EQ(editor.pen().rubberBand().anchor, (Point{9, 9}));
    EXPECT_FALSE(editor.pen().lineStarted());
    editor.undo();
    EXPECT_EQ(editor.pen().rubberBand().anchor, (Point{30, 5}));
    EXPECT_FALSE(editor.pen().lineStarted());
    editor.redo();
    EXPECT_EQ(editor.pen().rubberBand().anchor, (Point{9, 9}));
    // Undoing a click of the polyline with another tool chosen keeps it ended too: it goes on
    // with the segments tool only.
    editor.undo();
    // The undo before this takes back the point, and this one the click at (30, 5), which returns
    // the anchor to (5, 5).
    editor.undo();
    EXPECT_EQ(editor.pen().rubberBand().anchor, (Point{5, 5}));
    EXPECT_FALSE(editor.pen().lineStarted());
}

// Esc comes while the second click is still held: its segment leaves the record and cannot be
// redone, and the release that follows adds nothing. Unlike Esc with no gesture under way, this
// keeps the polyline going from (5, 5).
TEST_F(Tools, EscTakesBackAHeldClicksSegmentForGood) {
    perform(concat({click({5, 5}), {Move{{20, 20}}, Press{{20, 20}}, Escape{}, Release{}}}));
    EXPECT_EQ(shapes(), (std::vector{Shape::line({5, 4}, {5, 5}, 12)}));
    EXPECT_FALSE(editor.canRedo());
    EXPECT_EQ(editor.pen().rubberBand().anchor, (Point{5, 5}));
    EXPECT_TRUE(editor.pen().lineStarted());
}

TEST_F(Tools, ChoosingAToolIsAnnouncedOnce) {
    struct ToolLog : DrawingListener {
        std::vector<Tool> chosen;
        void toolChanged(Tool tool) override { chosen.push_back(tool); }
    } log;
    editor.addListener(log);
    editor.selectTool(Tool::Circle);
    // Choosing the tool already chosen must stay silent, so three calls give two entries in the
    // log.
    editor.selectTool(Tool::Circle);
    editor.selectTool(Tool::Segments);
    EXPECT_EQ(log.chosen, (std::vector{Tool::Circle, Tool::Segments}));
    // The log ends with this test body while the fixture's editor lives on into teardown, so it is
    // taken off first.
    editor.removeListener(log);
}

// The image holds BASIC's whole screen whatever the window's size, and a fill spreads over the
// screen and never past it.
TEST(ToolsOnTheScreen, AFillSpreadsOverTheWholeScreenAndNoFurther) {
    // One window is smaller than the 640 x 480 screen both ways and the other larger both ways, so
    // the image takes its size from the screen in the first case and from the window in the
    // second.
    for (const PixelSize window : {PixelSize{100, 50}, PixelSize{700, 520}}) {
        Editor editor(window.width, window.height);
        editor.selectTool(Tool::Paint);
        editor.pointerMoved({0, 0, {10, 10}});
        editor.pointerPressed({LeftButton, 0, {10, 10}});
        editor.pointerReleased({0, 0, {10, 10}});
        const PixelImage& image = editor.image();
        ASSERT_EQ(image.width(), std::max(window.width, 640));
        ASSERT_EQ(image.height(), std::max(window.height, 480));
        EXPECT_EQ(image.pixel({639, 479}), 12);
        EXPECT_EQ(image.pixel({0, 0}), 12);
        // Only the larger window has pixels past the screen to read; in the other, (639, 479) is
        // the image's last pixel.
        if (window.width > 640) {
            EXPECT_EQ(image.pixel({640, 479}), 0);
            EXPECT_EQ(image.pixel({639, 480}), 0);
        }
    }
}

// BASIC's PAINT from a point off its screen paints nothing: a click there with the fill tool,
// in a window larger than the screen, records nothing and says so; on the screen's last pixel
// it fills.
TEST(ToolsOnTheScreen, AFillClickedOffTheScreenRecordsNothing) {
    struct OffScreenFills : DrawingListener {
        std::vector<Point> at;
        void fillOffTheScreen(Point p) override { at.push_back(p); }
    } told;
    // The listener outlives both rounds, so its list gathers three points for each target and is
    // compared once at the end.
    for (const Target target : {Target::QBasicScreen12, Target::GwBasicScreen9}) {
        Editor editor(800, 600);
        editor.changeTarget(target);
        editor.addListener(told);
        editor.selectTool(Tool::Paint);
        const std::size_t before = editor.record().size();
        const Point anchor = editor.pen().rubberBand().anchor;
        // The two targets differ in height: the last row is 479 for one and 349 for the other, so
        // the point just below is at 480 or 350.
        const Point lastRow{10, target == Target::QBasicScreen12 ? 479 : 349};
        // One point lies past the right edge, one just under the last row and one left of the
        // screen.
        for (const Point off : {Point{640, 10}, Point{10, lastRow.y + 1}, Point{-1, 10}}) {
            editor.pointerPressed({LeftButton, 0, off});
            editor.pointerReleased({0, 0, off});
        }
        EXPECT_EQ(editor.record().size(), before);
        EXPECT_EQ(editor.pen().rubberBand().anchor, anchor) << "a click that drew nothing moved the pen";
        editor.pointerPressed({LeftButton, 0, lastRow});
        editor.pointerReleased({0, 0, lastRow});
        EXPECT_EQ(editor.record().size(), before + 1);
        EXPECT_EQ(editor.image().pixel(lastRow), 12);
        editor.removeListener(told);
    }
    EXPECT_EQ(told.at, (std::vector<Point>{{640, 10}, {10, 480}, {-1, 10}, {640, 10}, {10, 350},
                                           {-1, 10}}));
}

// Undo with fills in the history, their checkpoints taken by pixels gone over: any undo and
// redo leaves exactly what the record draws, with a ring and intervals far too small to hold
// a step.
TEST(ToolsHistory, FillsUndoAndRedoExactlyThroughCheckpoints) {
    Editor editor(48, 40, {.ringPixels = 50, .ringSegments = 3, .minInterval = 1000,
                           .intervalCostPerPixel = 2},
                  {48, 40});
    // The fixed seed repeats the same run with a given standard library, so the action number in a
    // failure can be reached again. Distributions may differ between libraries.
    std::mt19937 random(11);
    // The range passes the 48 x 40 screen on all sides, so shapes get clipped and some fills start
    // off the screen.
    const auto coordinate = [&] { return std::uniform_int_distribution<int>(-5, 52)(random); };
    for (int i = 0; i < 400; ++i) {
        // Of ten values, 0 to 5 draw with the tool of that number, 6 and 7 undo, and 8 and 9 redo.
        // The cast below needs Tool's values 0 to 5 to be tools. Undo and redo are called even
        // when there may be nothing to take back or put back.
        const int choice = std::uniform_int_distribution<int>(0, 9)(random);
        if (choice < 6) {
            editor.selectTool(Tool(choice));
            editor.selectSwatch(std::uniform_int_distribution<int>(0, 14)(random));
            // Braces evaluate from left to right, which fixes the order in which the random
            // numbers are drawn; function arguments in parentheses would not.
            const Point from{coordinate(), coordinate()}, to{coordinate(), coordinate()};
            editor.pointerMoved({0, 0, from});
            editor.pointerPressed({LeftButton, 0, from});
            editor.pointerMoved({LeftButton, 0, to});
            editor.pointerReleased({0, 0, to});
        } else if (choice < 8) {
            editor.undo();
        } else {
            editor.redo();
        }
        // Checked after each action rather than at the end, so the first action to part image and
        // record is the one reported.
        ASSERT_TRUE(imageShowsRecord(editor)) << "after action " << i;
    }
}

} // namespace
} // namespace drawing
