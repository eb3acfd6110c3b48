/*
 * Checks where a grid and the Ctrl key put points: on grid nodes, on rays at multiples of 15
 * degrees, and on the corners of squares. Gestures are built as lists of steps, played into an
 * Editor, and compared with the recorded shapes or with what the pen shows before a button
 * changes. A table states its expected shapes outright, while a sweep over the directions is held
 * against a floating-point model. The remaining tests check the pointer's readout and call the
 * geometry functions directly. Where grid and Ctrl both apply, the grid comes first and the ray or
 * square is then formed from the nodes.
 */
#include "core_test_support.h"
#include "user_steps.h"

#include "drawing/document/snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// A gesture with the modifiers held throughout, and the grid step the view has set.
Steps click(Point at, int modifiers = 0) {
    // The pointer arrives with no button down before the press. Release carries no position or
    // modifiers of its own, so it follows on from the step before it.
    return {Move{at, 0, modifiers}, Press{at, LeftButton, modifiers}, Release{}};
}
Steps drag(Point from, Point to, int modifiers = 0) {
    return {Move{from, 0, modifiers}, Press{from, LeftButton, modifiers},
            Move{to, LeftButton, modifiers}, Release{}};
}

// The sweep below reaches 90 pixels from (100,100), so a side of 200 keeps its pointers on the
// canvas.
constexpr std::int32_t kSide = 200;

class Snapping : public ::testing::Test {
protected:
    void perform(const Steps& steps) { play(editor, steps); }

    std::vector<Shape> shapes() const { return recordedShapes(editor); }
    // What the canvas shows before the button goes down or up: the band from the anchor, or
    // the box or circle under way.
    std::optional<Shape> shown() const {
        const Pen& pen = editor.pen();
        // A box or circle under way is looked for first; the band counts only when there is none.
        if (pen.shapeUnderWay()) {
            return pen.shapeUnderWay();
        }
        if (pen.lineStarted()) {
            // Colour 12 is the one the recorded shapes carry in these tests; the band has to be
            // given the same or it could never equal the recorded line.
            return Shape::line(pen.rubberBand().anchor, pen.rubberBand().end, 12);
        }
        // Nothing under way gives an empty result, which the callers assert against before they
        // read it.
        return std::nullopt;
    }

    // Runs after each test of this fixture and those derived from it, so every gesture also checks
    // that the painted image agrees with the record.
    void TearDown() override { EXPECT_TRUE(imageShowsRecord(editor)); }

    Editor editor{kSide, kSide, {}, {kSide, kSide}};
};

struct SnapCase {
    const char* name;
    // The distance between grid nodes; 0 turns the grid off.
    std::int32_t gridStep;
    Steps steps;
    // The whole record in order, including the short first stroke of a polyline, so a shape too
    // many fails as well as a wrong one.
    std::vector<Shape> recorded;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// beside the one Snapping already has.
class SnappedGesture : public Snapping, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnappedGesture, RecordsTheseStatements) {
    // Set before any step is played, so that the first press is already snapped. With step 5, a
    // click at (11,11) anchors at (10,10), and (38,13) first becomes the node (40,15). That is 9.5
    // degrees off level, nearer to 15 than to 0, so with Ctrl the line ends at (39,18), on the ray
    // but no longer on a node.
    editor.setGridStep(GetParam().gridStep);
    perform(GetParam().steps);
    EXPECT_EQ(shapes(), GetParam().recorded);
}

// These are put in front of a gesture to change the tool; cases without one draw with the polyline
// tool the editor starts with.
const Choose kBox{Tool::Box};
const Choose kFilledBox{Tool::FilledBox};
const Choose kCircle{Tool::Circle};
const Choose kPaint{Tool::Paint};
const Choose kPoint{Tool::Point};
// A polyline's first click at (10,10) records this one-pixel stroke, ending at the click, so it
// heads the expected list of the polylines that start there.
const Shape kFirstStroke = Shape::line({10, 9}, {10, 10}, 12);

//   anchor (10,10); the pointer a little off each round direction:
//
//       (12,40) 90°     (30,32) 45°          (40,13) 0°
//   each click records the ray turned onto it, reaching as far as the pointer along it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnappedGesture,
    ::testing::Values(
        SnapCase{"CtrlClickDrawsALevelLineFromASlantedPointer",
                 0,
                 concat({click({10, 10}), click({40, 13}, CtrlKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {40, 10}, 12)}},
        SnapCase{"CtrlClickDrawsAnUprightLine",
                 0,
                 concat({click({10, 10}), click({12, 40}, CtrlKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {10, 40}, 12)}},
        SnapCase{"CtrlClickDrawsAnExactDiagonal",
                 0,
                 concat({click({10, 10}), click({30, 32}, CtrlKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {31, 31}, 12)}},
        SnapCase{"CtrlClickAtThirtyDegreesLandsOnTheNearestPixel",
                 0,
                 concat({click({10, 10}), click({30, 23}, CtrlKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {31, 22}, 12)}},
        SnapCase{"CtrlClickUpwardsAndLeftwards",
                 0,
                 concat({click({50, 50}), click({9, 47}, CtrlKey)}),
                 {Shape::line({50, 49}, {50, 50}, 12), Shape::line({50, 50}, {9, 50}, 12)}},
        SnapCase{"TheFirstClickOfAPolylineIsWhereThePointerIs",
                 0,
                 concat({click({10, 10}, CtrlKey)}),
                 {kFirstStroke}},
        SnapCase{"WithoutCtrlTheClickGoesWhereThePointerIs",
                 0,
                 concat({click({10, 10}), click({40, 13})}),
                 {kFirstStroke, Shape::line({10, 10}, {40, 13}, 12)}},
        SnapCase{"CtrlShiftSpraysLevelRays",
                 0,
                 concat({click({10, 10}), drag({10, 10}, {40, 12}, CtrlKey | ShiftKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {40, 10}, 12)}},
        SnapCase{"CtrlMakesABoxSquare",
                 0,
                 concat({{kBox}, drag({10, 10}, {20, 14}, CtrlKey)}),
                 {Shape::box({10, 10}, {20, 20}, 12)}},
        SnapCase{"CtrlMakesASquareUpAndLeft",
                 0,
                 concat({{kFilledBox}, drag({10, 10}, {4, 13}, CtrlKey)}),
                 {Shape::filledBox({10, 10}, {4, 16}, 12)}},
        SnapCase{"CtrlMeasuresACirclesRadiusAlongARoundDirection",
                 0,
                 concat({{kCircle}, drag({20, 20}, {30, 24}, CtrlKey)}),
                 {Shape::circle({20, 20}, 10, 12)}},
        SnapCase{"WithoutCtrlTheRadiusReachesThePointer",
                 0,
                 concat({{kCircle}, drag({20, 20}, {30, 24})}),
                 {Shape::circle({20, 20}, 11, 12)}},
        SnapCase{"GridPlacesAPolylinesClicksOnNodes",
                 10,
                 concat({click({13, 17}), click({26, 24})}),
                 {Shape::line({10, 19}, {10, 20}, 12), Shape::line({10, 20}, {30, 20}, 12)}},
        SnapCase{"GridThenCtrlKeepsALevelLineOnTheGrid",
                 5,
                 concat({click({11, 11}), click({58, 13}, CtrlKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {60, 10}, 12)}},
        SnapCase{"GridThenCtrlTurnsFromTheNode",
                 5,
                 concat({click({11, 11}), click({38, 13}, CtrlKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {39, 18}, 12)}},
        SnapCase{"GridPlacesAFansRays",
                 5,
                 concat({click({10, 10}), drag({10, 10}, {22, 18}, ShiftKey)}),
                 {kFirstStroke, Shape::line({10, 10}, {20, 20}, 12)}},
        SnapCase{"GridPlacesBothCornersOfABox",
                 10,
                 concat({{kBox}, drag({12, 8}, {27, 33})}),
                 {Shape::box({10, 10}, {30, 30}, 12)}},
        SnapCase{"GridPlacesACirclesCentreAndReach",
                 10,
                 concat({{kCircle}, drag({21, 19}, {34, 21})}),
                 {Shape::circle({20, 20}, 10, 12)}},
        SnapCase{"GridPlacesAFill",
                 10,
                 concat({{kPaint}, click({16, 4})}),
                 {Shape::paint({20, 0}, 12, 12)}},
        SnapCase{"GridPlacesAPointHalfwayToTheRightAndDown",
                 10,
                 concat({{kPoint}, click({15, 15}), click({-15, -14}), click({-16, 14})}),
                 {Shape::point({20, 20}, 12), Shape::point({-10, -10}, 12),
                  Shape::point({-20, 10}, 12)}},
        SnapCase{
            "OddGridStep", 7, concat({{kPoint}, click({10, 11})}), {Shape::point({7, 14}, 12)}}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// The model of angle snap: of the 24 directions, the one nearest the pointer's (greatest dot
// product with it); the end is the pointer projected onto that direction, and a recorded end
// must be the pixel nearest it, on the exact pixel line for level, upright and 45° rays.
struct Direction {
    // A unit vector, so that a dot product with it is directly a length along the direction.
    double x, y;
};
// For vectors of length 1 the dot product is greatest where the angle to the pointer is smallest.
// The index counts steps of 15 degrees from level right towards growing y, so 6 points down the
// screen.
Direction nearestDirection(double dx, double dy, int* index) {
    double best = -1e300;
    Direction chosen{1, 0};
    for (int k = 0; k < 24; ++k) {
        const double angle = k * std::numbers::pi / 12;
        const Direction d{std::cos(angle), std::sin(angle)};
        // The first direction always beats the starting value, so index is always set. On a tie
        // the lower index stays; a pointer on the anchor gives direction 0.
        if (dx * d.x + dy * d.y > best) {
            best = dx * d.x + dy * d.y;
            chosen = d;
            *index = k;
        }
    }
    return chosen;
}

// For example, anchor (10,10) and pointer (30,23) give (20,13), about 33 degrees, so the 30-degree
// ray is chosen. The length along it is 20 × 0.866 + 13 × 0.5 = 23.8, the exact end is
// (30.6,21.9), and the end must be (31,22).
void expectSnapsAsTheModel(Point anchor, Point pointer, Point end) {
    const double dx = double(pointer.x) - anchor.x, dy = double(pointer.y) - anchor.y;
    int index = 0;
    const Direction d = nearestDirection(dx, dy, &index);
    const double length = dx * d.x + dy * d.y;
    const double exactX = anchor.x + length * d.x, exactY = anchor.y + length * d.y;
    const std::string where = "direction " + std::to_string(index * 15) + "° from pointer (" +
                              std::to_string(pointer.x) + "," + std::to_string(pointer.y) + ")";
    // Half a pixel is the most that rounding to the nearest pixel can add; the tiny extra absorbs
    // floating-point error when the exact end lies halfway.
    EXPECT_LE(std::abs(end.x - exactX), 0.5 + 1e-9) << where;
    EXPECT_LE(std::abs(end.y - exactY), 0.5 + 1e-9) << where;
    const int ex = end.x - anchor.x, ey = end.y - anchor.y;
    // Multiples of 90 degrees: 0 and 12 are level, 6 and 18 upright. Being within half a pixel is
    // not enough here; the line must not leave its row or column.
    if (index % 6 == 0) {
        EXPECT_TRUE(index % 12 == 0 ? ey == 0 : ex == 0) << where;
    } else if (index % 3 == 0) {
        // The multiples of 45 degrees left over after the branch above, where both distances must
        // match exactly.
        EXPECT_EQ(std::abs(ex), std::abs(ey)) << where;
    }
}

// Every 15° direction, the pointer up to 7° either side of it, at three distances: the band
// shown before the click, and the click, against the model and against each other.
TEST_F(Snapping, EveryDirectionTheBandShowsWhatTheClickRecords) {
    const Point anchor{100, 100};
    for (int k = 0; k < 24; ++k) {
        // Offsets stay under 7.5 degrees, half the spacing of the directions, so each pointer is
        // aimed within its own sector.
        for (const double off : {-7.0, -3.0, 0.0, 4.0, 7.0}) {
            for (const double reach : {9.0, 37.0, 90.0}) {
                const double angle = (k * 15 + off) * std::numbers::pi / 180;
                // Rounding to whole pixels can shift the angle by several degrees at a reach of 9,
                // enough to cross into the next sector. The model therefore starts from the
                // rounded pointer and not from k.
                const Point pointer{int(std::lround(anchor.x + reach * std::cos(angle))),
                                    int(std::lround(anchor.y + reach * std::sin(angle)))};
                // Ends the polyline of the round before; otherwise the click on the anchor would
                // draw a line to it instead of starting afresh.
                editor.endLine();
                perform(concat({click(anchor), {Move{pointer, 0, CtrlKey}}}));
                // Read after the hover and before the press, because the click moves the anchor on
                // and the band with it.
                const std::optional<Shape> band = shown();
                // There is no move before this press: the pointer already rests there, so nothing
                // but the click can change the result.
                perform({Press{pointer, LeftButton, CtrlKey}, Release{}});
                ASSERT_TRUE(band.has_value());
                EXPECT_EQ(shapes().back(), *band);
                // The line runs from the anchor, so its second point is the snapped end.
                expectSnapsAsTheModel(anchor, pointer, shapes().back().second);
            }
        }
    }
}

// Boxes, circles and fan rays: what is shown while the button is held is what the release or
// the movement records, with Ctrl, a grid, or both.
TEST_F(Snapping, ShapesUnderWayAreWhatTheReleaseRecords) {
    const std::vector<Point> pointers = {{57, 23}, {3, 90}, {140, 141}, {99, 5}, {61, 150}};
    for (const std::int32_t step : {0, 3, 10}) {
        editor.setGridStep(step);
        for (const Tool tool : {Tool::Box, Tool::FilledBox, Tool::Circle}) {
            for (const Point to : pointers) {
                // The press is snapped too: at step 10, (52,48) becomes the node (50,50), and the
                // square is measured from there.
                perform({Choose{tool}, Move{{52, 48}, 0, CtrlKey},
                         Press{{52, 48}, LeftButton, CtrlKey}, Move{to, LeftButton, CtrlKey}});
                // Has to be taken while the button is held, as the release ends the shape under
                // way.
                const std::optional<Shape> band = shown();
                perform({Release{}});
                ASSERT_TRUE(band.has_value());
                EXPECT_EQ(shapes().back(), *band);
                // Ctrl must give equal sides even when the grid has moved both corners; a circle
                // has no sides to compare.
                if (tool != Tool::Circle) {
                    EXPECT_EQ(std::abs(band->second.x - band->first.x),
                              std::abs(band->second.y - band->first.y));
                }
            }
        }
    }
}

// The pointer's readout is the point a click there places: the grid's node with every drawing
// tool, the pointer itself with the selection tool, which snaps nothing.
TEST_F(Snapping, ReadoutShowsThePointAClickPlaces) {
    struct Case {
        Tool tool;
        std::int32_t step;
        Point pointer;
        Point shown;
    };
    // Halves go up: at step 10, 135 becomes 140. Negative coordinates go to the nearest node as
    // well: at step 4, (-3,-5) becomes (-4,-4).
    const std::vector<Case> cases = {
        {Tool::Segments, 10, {204, 133}, {200, 130}}, {Tool::Segments, 0, {204, 133}, {204, 133}},
        {Tool::Box, 10, {206, 135}, {210, 140}},      {Tool::FilledBox, 5, {7, 8}, {5, 10}},
        {Tool::Circle, 10, {204, 133}, {200, 130}},   {Tool::Paint, 10, {204, 133}, {200, 130}},
        {Tool::Point, 4, {-3, -5}, {-4, -4}},         {Tool::Select, 10, {204, 133}, {204, 133}},
    };
    for (const Case& c : cases) {
        editor.setGridStep(c.step);
        perform({Choose{c.tool}, Move{c.pointer}});
        EXPECT_EQ(editor.pen().pointer(), c.shown) << int(c.tool) << " moving";
        // Pressing must not put the bare pointer back in the readout, so the same point is
        // expected again with a button down.
        editor.pointerPressed({RightButton, 0, c.pointer});
        EXPECT_EQ(editor.pen().pointer(), c.shown) << int(c.tool) << " pressing";
        editor.pointerReleased({0, 0, c.pointer});
    }
}

TEST(SnapGeometry, GridNodesAndSquaresHoldAtThe32BitEdges) {
    const Point far{INT32_MAX, INT32_MIN};
    // 2147483647 lies 47 above 2147483600 and 53 below the next multiple of 100, which no longer
    // fits in 32 bits; the negative edge is alike.
    EXPECT_EQ(nearestGridNode(far, 100), (Point{2147483600, -2147483600}));
    // A side of 10 would take x past the largest value, so x stops there while y keeps its 10, and
    // the result is no longer square.
    EXPECT_EQ(squareCorner({INT32_MAX - 1, 0}, {INT32_MAX, 10}), (Point{INT32_MAX, 10}));
    // The distance of 2^31 to the left has no positive counterpart in 32 bits, so it must be
    // worked out in a wider type; the ray still comes out level.
    EXPECT_EQ(snappedRay({0, 0}, {INT32_MIN, 1}), (Point{INT32_MIN, 0}));
}

struct ReadoutCase {
    Point to;
    // Runs from 0 up to 360, so a ray pointing down the screen reads 270 and not -90.
    double degrees;
    double length;
};

class BandReadout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(BandReadout, AngleIsCounterclockwiseFromALevelLineToTheRight) {
    EXPECT_NEAR(rayAngleDegrees({10, 10}, GetParam().to), GetParam().degrees, 1e-9);
    EXPECT_NEAR(rayLength({10, 10}, GetParam().to), GetParam().length, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandReadout,
                         ::testing::Values(ReadoutCase{{20, 10}, 0, 10},
                                           ReadoutCase{{10, 0}, 90, 10},
                                           ReadoutCase{{0, 10}, 180, 10},
                                           ReadoutCase{{10, 20}, 270, 10},
                                           ReadoutCase{{13, 14}, 360 - 53.13010235415598, 5}));

} // namespace
} // namespace drawing
