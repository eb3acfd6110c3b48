/*
 * Checks rasterizeCircle with three kinds of evidence. Small circles are compared with pictures
 * given as rows of text. Larger ones go through expectAsTheModel, which compares the plotted
 * pixels with those of plain::walkCircle that lie within the same clip. Centres and radii at the
 * limits of int are held only to bounds: pixels stay inside the clip, none repeats and their
 * number is capped.
 */
#include "raster_sketch.h"

#include "drawing/raster/circle_raster.h"

#include "tests/fuzz/plain_raster.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace drawing {
namespace {

using sketch::visitedRows;

std::vector<std::string> circleRows(Point centre, int radius, int width, int height) {
    return visitedRows(width, height, [&](PixelRect clip, auto plot) {
        rasterizeCircle(centre, radius, clip, plot);
    });
}

struct CircleCase {
    const char* name;
    Point centre;
    int radius;
    std::vector<std::string> rows;
};

class CirclePixels : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CirclePixels, AsPcBasicDrawsThem) {
    const CircleCase& c = GetParam();
    // The canvas takes its size from the expected picture, so a case needs at least one row and
    // rows of equal length. CutByTheCorner's 5 by 5 canvas with centre (0,0) thus shows just the
    // lower right quarter of RadiusFour.
    EXPECT_EQ(circleRows(c.centre, c.radius, int(c.rows.front().size()), int(c.rows.size())),
              c.rows);
}

// Copied from PC-BASIC's screen after CIRCLE (x,y),r,12,,,1.
INSTANTIATE_TEST_SUITE_P(
    Circles, CirclePixels,
    ::testing::Values(
        CircleCase{"RadiusZeroIsThePoint", {1, 1}, 0, {"...", ".#.", "..."}},
        CircleCase{"RadiusOneIsADiamond", {1, 1}, 1, {".#.", "#.#", ".#."}},
        CircleCase{"RadiusTwo", {2, 2}, 2, {".###.", "#...#", "#...#", "#...#", ".###."}},
        // The textbook midpoint circle differs here.
        CircleCase{"RadiusFour",
                   {4, 4},
                   4,
                   {"...###...", "..#...#..", ".#.....#.", "#.......#", "#.......#", "#.......#",
                    ".#.....#.", "..#...#..", "...###..."}},
        CircleCase{"CutByTheCorner", {0, 0}, 4, {"....#", "....#", "...#.", "..#..", "##..."}}),
    [](const auto& info) { return std::string(info.param.name); });


std::set<std::pair<std::int64_t, std::int64_t>> modelVisible(Point centre, std::int64_t r,
                                                             PixelRect clip) {
    std::set<std::pair<std::int64_t, std::int64_t>> visible;
    plain::walkCircle(centre, r, [&](std::int64_t x, std::int64_t y) {
        // Left and top belong to the clip, right and bottom do not: a clip of {0, 0, 640, 350}
        // ends at pixel (639,349).
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
            visible.insert({x, y});
        }
    });
    return visible;
}

void expectAsTheModel(Point centre, int radius, PixelRect clip) {
    std::vector<Point> plotted;
    rasterizeCircle(centre, radius, clip, [&](Point p) { plotted.push_back(p); });
    std::set<std::pair<std::int64_t, std::int64_t>> got;
    for (const Point p : plotted) {
        got.insert({p.x, p.y});
    }
    // Repeats must be looked for in the vector, since the set built from it has already merged
    // them and would compare equal even if a pixel were plotted twice.
    ASSERT_TRUE(sketch::eachOnce(plotted)) << centre.x << "," << centre.y << " r " << radius;
    ASSERT_EQ(got, modelVisible(centre, radius, clip))
        << centre.x << "," << centre.y << " r " << radius;
}

TEST(CirclePixels, EveryRadiusUpTo400WhollyInsideIsTheStatedWalk) {
    for (int radius = 0; radius <= 400; ++radius) {
        expectAsTheModel({700, 700}, radius, {0, 0, 1400, 1400});
    }
}

// The walk starts where the clip begins, so circles cut by the edge test that start.
TEST(CirclePixels, CirclesCutByTheEdgeAreTheStatedWalkInsideIt) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-300, 900);
    std::uniform_int_distribution<int> radius(0, 700);
    const PixelRect screen{0, 0, 640, 350};
    for (int i = 0; i < 1500; ++i) {
        expectAsTheModel({coordinate(random), coordinate(random)}, radius(random), screen);
    }
}

TEST(CirclePixels, FarLargerThanTheClipIsTheStatedWalkInsideIt) {
    const PixelRect screen{0, 0, 640, 350};
    for (const int radius : {20000, 32767}) {
        // From (320,175) the screen's corners are about 365 pixels away, so a radius of 20000
        // leaves nothing visible, and neither does the centre at half the radius. The other two
        // put the circle's rightmost column at x 300 and its top row at y 200, both on the screen.
        for (const Point centre : {Point{320, 175}, Point{-radius + 300, 100},
                                   Point{100, radius + 200}, Point{radius / 2, radius / 2}}) {
            expectAsTheModel(centre, radius, screen);
        }
    }
}

TEST(CirclePixels, ExtremeCentresAndRadiiEndAndStayInsideTheClip) {
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    const PixelRect screen{0, 0, 640, 480};
    for (const Point centre : {Point{kLow, kLow}, Point{kHigh, kHigh}, Point{320, 240},
                               Point{kLow, 240}, Point{kHigh, kLow}}) {
        for (const int radius : {kHigh, kHigh - 1, 1 << 30, -1, kLow}) {
            std::vector<Point> plotted;
            rasterizeCircle(centre, radius, screen, [&](Point p) { plotted.push_back(p); });
            for (const Point p : plotted) {
                ASSERT_TRUE(screen.contains(p));
            }
            EXPECT_TRUE(sketch::eachOnce(plotted));
            // The bound is 4480 pixels, far tighter than the 307,200 that the check for repeats
            // alone would let through.
            EXPECT_LE(plotted.size(), 4u * (640 + 480));
        }
    }
}

TEST(CirclePixels, ANegativeRadiusDrawsNothing) {
    int plotted = 0;
    // The centre lies well inside the clip, so a stray plot would be counted rather than clipped
    // away.
    rasterizeCircle({5, 5}, -3, {0, 0, 10, 10}, [&](Point) { ++plotted; });
    EXPECT_EQ(plotted, 0);
}

} // namespace
} // namespace drawing
