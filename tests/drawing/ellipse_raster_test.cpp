#include "raster_sketch.h"

#include "drawing/format/basic_literal.h"
#include "drawing/raster/ellipse_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace drawing {
namespace {

constexpr PixelSize kScreen9{640, 350};
constexpr double kScreen9Aspect = 1400.0 / 1920.0;

// The value of an angle or aspect as a program spells it.
double literal(const char* text) { return basicLiteralValue(text)->value; }

std::optional<double> angle(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    return literal(text);
}

CurvedCircle curved(Point centre, int radius, const char* aspect, const char* start = nullptr,
                    const char* end = nullptr) {
    return {centre, radius, aspect ? literal(aspect) : kScreen9Aspect, angle(start), angle(end)};
}

std::vector<Point> pixelsOf(const CurvedCircle& circle) {
    std::vector<Point> pixels;
    collectCurvedCirclePixels(circle, kScreen9, {0, 0, kScreen9.width, kScreen9.height}, pixels);
    return pixels;
}

// The pixels of a shape centred at (100,100), as offsets from the centre.
std::vector<Point> offsetsOf(const CurvedCircle& circle) {
    std::vector<Point> offsets;
    for (Point p : pixelsOf(circle)) {
        offsets.push_back({p.x - circle.centre.x, p.y - circle.centre.y});
    }
    return offsets;
}

bool has(const std::vector<Point>& pixels, Point p) {
    return std::find(pixels.begin(), pixels.end(), p) != pixels.end();
}

std::vector<std::string> rowsOf(const CurvedCircle& circle, int width, int height) {
    return sketch::visitedRows(width, height, [&](PixelRect clip, auto plot) {
        std::vector<Point> pixels;
        collectCurvedCirclePixels(circle, kScreen9, clip, pixels);
        std::for_each(pixels.begin(), pixels.end(), plot);
    });
}

struct SketchCase {
    const char* name;
    CurvedCircle circle;
    std::vector<std::string> rows;
};

class EllipseSketches : public ::testing::TestWithParam<SketchCase> {};

TEST_P(EllipseSketches, AsPcBasicDrawsThem) {
    const SketchCase& c = GetParam();
    EXPECT_EQ(rowsOf(c.circle, int(c.rows.front().size()), int(c.rows.size())), c.rows);
}

// From PC-BASIC's screen after the statement in each case's name (SCREEN 9).
INSTANTIATE_TEST_SUITE_P(
    Measured, EllipseSketches,
    ::testing::Values(
        // CIRCLE (5,2),5,15,,,.5: the vertical radius 2.5 rounds to the even 2.
        SketchCase{"HalfRoundsToEven",
                   curved({5, 2}, 5, ".5"),
                   {"..#######..", ".#.......#.", "#.........#", ".#.......#.", "..#######.."}},
        // CIRCLE (1,9),10,15,,,10: the walk ends early and a column finishes it, one pixel
        // short of the vertical radius.
        SketchCase{"TallEllipseStopsAPixelShort",
                   curved({1, 9}, 10, "10"),
                   {".#.", ".#.", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#",
                    "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", ".#.", ".#."}},
        // CIRCLE (0,1),2,15,,,10 and CIRCLE (3,0),3,15,,,0.
        SketchCase{"NoWidthIsAColumn", curved({0, 1}, 2, "10"), {"#", "#", "#"}},
        SketchCase{"NoHeightIsARow", curved({3, 0}, 3, "0"), {"#######"}},
        // CIRCLE (3,2),3,15,0,1,.5: the arc's first quadrant, up to the end's rounded point.
        SketchCase{"ArcOfTheFirstQuadrant",
                   curved({3, 2}, 3, ".5", "0", "1"),
                   {".......", ".....##", "......#", ".......", "......."}},
        SketchCase{"MinusZeroDrawsNoLine",
                   curved({3, 2}, 3, ".5", "-0", "1"),
                   {".......", ".....##", "......#", ".......", "......."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EllipseRadii, FollowTheAspect) {
    // The aspect's literal is converted as BASIC converts it: .068 is one unit below the
    // nearest single, which takes 125 × .068 just under 8.5.
    EXPECT_EQ(ellipseRadii(125, literal(".068")), (EllipseRadii{125, 8}));
    EXPECT_EQ(ellipseRadii(68, literal("1.088")), (EllipseRadii{63, 68}));
    EXPECT_EQ(ellipseRadii(72, kScreen9Aspect), (EllipseRadii{72, 52}));
    EXPECT_EQ(ellipseRadii(24, kScreen9Aspect), (EllipseRadii{24, 18}));
    EXPECT_EQ(ellipseRadii(5, 2), (EllipseRadii{2, 5}));
    EXPECT_EQ(ellipseRadii(7, -2), (EllipseRadii{7, -14}));
}

TEST(EllipsePixels, CountsAsPcBasicDraws) {
    // CIRCLE (100,100),72,15 on SCREEN 9: the default aspect, a double, not a single.
    EXPECT_EQ(pixelsOf(curved({100, 100}, 72, nullptr)).size(), 356u);
    // A negative aspect walks the same shape but has no closing column.
    EXPECT_EQ(pixelsOf(curved({100, 100}, 1, "-10")).size(), 32u);
    // Not exactly 1 is an ellipse, however close: its walk is not the circle's.
    EXPECT_EQ(pixelsOf(curved({100, 100}, 4, "1.0000001")).size(), 24u);
    EXPECT_EQ(pixelsOf(curved({100, 100}, 4, "1")).size(), 20u);
}

TEST(EllipseArcs, FollowBasicsRule) {
    const auto full = offsetsOf(curved({100, 100}, 3, ".5"));
    ASSERT_EQ(full.size(), 16u);
    // A missing start is not 0: everything before the end is drawn.
    const auto endOnly = offsetsOf(curved({100, 100}, 3, ".5", nullptr, "1"));
    EXPECT_EQ(endOnly.size(), 15u);
    EXPECT_FALSE(has(endOnly, {1, -2}));
    // A missing end is 2π.
    const auto startOnly = offsetsOf(curved({100, 100}, 3, ".5", "1"));
    EXPECT_EQ(startOnly.size(), 14u);
    EXPECT_FALSE(has(startOnly, {2, -1}));
    EXPECT_FALSE(has(startOnly, {3, -1}));
    // The closing column ignores the arc.
    const auto tail = offsetsOf(curved({100, 100}, 10, "10", "0", ".5"));
    EXPECT_EQ(tail.size(), 10u);
    for (Point p : {Point{0, 8}, Point{0, 9}, Point{0, -8}, Point{0, -9}, Point{1, -5}}) {
        EXPECT_TRUE(has(tail, p)) << p.x << "," << p.y;
    }
    // An end before the start in the same quadrant wraps round: all but three pixels.
    const auto wrapped = offsetsOf(curved({100, 100}, 20, ".5", "1.2", "1"));
    EXPECT_EQ(wrapped.size(), 85u);
    EXPECT_FALSE(has(wrapped, {9, -9}));
    // Start and end at one angle: only that point, and only where it lies on the walk.
    EXPECT_TRUE(offsetsOf(curved({100, 100}, 3, ".5", "1", "1")).empty());
    EXPECT_EQ(offsetsOf(curved({100, 100}, 20, ".5", "1", "1")), (std::vector<Point>{{11, -8}}));
}

TEST(EllipsePies, DrawRadiusLinesToTheRoundedEnds) {
    const auto pie = offsetsOf(curved({100, 100}, 20, ".5", "-1", "-2"));
    EXPECT_EQ(pie.size(), 39u);
    for (Point p : {Point{0, 0}, Point{11, -8}, Point{-8, -9}}) {
        EXPECT_TRUE(has(pie, p)) << p.x << "," << p.y;
    }
    // A line's end off the screen is clamped to a pixel past its edge first, which turns it.
    const auto clamped = pixelsOf(curved({2, 3}, 6, ".5", "-4", "-5"));
    EXPECT_EQ(clamped.size(), 10u);
    for (Point p : {Point{2, 3}, Point{1, 4}, Point{0, 4}}) {
        EXPECT_TRUE(has(clamped, p)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(has(clamped, {1, 3}));
}

// A pie moved to the end of the coordinates: its arc's end lies past 32 bits, where it is held,
// so that its radius line runs off the screen, as the end's place itself would; wrapped round
// to the other end of 32 bits, it would cross the screen.
TEST(EllipsePies, AnEndPastThirtyTwoBitsStaysOffTheScreen) {
    const std::int32_t far = std::numeric_limits<std::int32_t>::max();
    for (const Point centre : {Point{-4, far}, Point{far, 20}}) {
        std::vector<Point> pixels;
        collectCurvedCirclePixels(curved(centre, 3472, "10", "-6.2339"), {18, 9}, {0, 0, 18, 9},
                                  pixels);
        EXPECT_TRUE(pixels.empty()) << centre.x << "," << centre.y;
    }
}

TEST(CurvedCircles, BasicRefusesWhatItCannotDraw) {
    EXPECT_TRUE(basicDrawsCurvedCircle(curved({100, 100}, 20, ".5", "6.283185", "1")));
    EXPECT_FALSE(basicDrawsCurvedCircle(curved({100, 100}, 20, ".5", "6.2831853", "1")));
    EXPECT_FALSE(basicDrawsCurvedCircle(curved({100, 100}, 20, ".5", "1", "-6.3")));
    // A circle's radius line that no step of its walk reaches stops PC-BASIC.
    EXPECT_FALSE(basicDrawsCurvedCircle(curved({100, 100}, 1, "1", "-.78", "-.1")));
    EXPECT_TRUE(basicDrawsCurvedCircle(curved({100, 100}, 1, "1", ".78", ".1")));
    EXPECT_TRUE(pixelsOf(curved({100, 100}, 1, "1", "-.78", "-.1")).empty());
    // A negative aspect walks every row of its height: a huge one is refused.
    EXPECT_FALSE(basicDrawsCurvedCircle(curved({100, 100}, 100, "-1E30")));
}

TEST(CurvedCircles, EachPixelOnceWithinTheClip) {
    const CurvedCircle pie = curved({5, 5}, 30, ".5", "-.3", "-4");
    std::vector<Point> clipped;
    collectCurvedCirclePixels(pie, kScreen9, {0, 0, 20, 12}, clipped);
    EXPECT_TRUE(sketch::eachOnce(clipped));
    std::vector<Point> whole = pixelsOf(pie);
    whole.erase(std::remove_if(whole.begin(), whole.end(),
                               [](Point p) { return p.x >= 20 || p.y >= 12; }),
                whole.end());
    EXPECT_EQ(clipped, whole);
}

} // namespace
} // namespace drawing
