/*
 * Checks the outline and filled box rasterizers through the points they hand to a plot callback.
 * Hand-drawn grids fix the exact pixels for chosen corners. Random boxes are then compared with a
 * model that asks about one pixel at a time, and their points are also checked for repeats.
 * Corners at the ends of int come last, where only counts are compared. Clips are half-open
 * throughout: right and bottom are the first column and row left out.
 */
#include "raster_sketch.h"

#include "drawing/raster/box_raster.h"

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

// One box and the two pictures expected of it, rows from the top, '#' for a plotted pixel. Both
// corners belong to the box: {1, 1} to {4, 3} fills columns 1 to 4 of rows 1 to 3. The pictures
// must be five rows of six characters to match the grid the test asks for.
struct BoxCase {
    const char* name;
    Point corner;
    Point opposite;
    std::vector<std::string> outline;
    std::vector<std::string> filled;
};

class BoxPixels : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxPixels, OutlineAndAreaInAGridOfSixByFive) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(visitedRows(6, 5,
                          [&](PixelRect clip, auto plot) {
                              rasterizeBox(c.corner, c.opposite, clip, plot);
                          }),
              c.outline);
    EXPECT_EQ(visitedRows(6, 5,
                          [&](PixelRect clip, auto plot) {
                              rasterizeFilledBox(c.corner, c.opposite, clip, plot);
                          }),
              c.filled);
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// In CutOnAllSides the sides lie at x = -1 and 6 and y = -1 and 5, one pixel outside the grid, so
// the outline is blank while the area covers everything.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxPixels,
    ::testing::Values(BoxCase{"Inside",
                              {1, 1},
                              {4, 3},
                              {"......", ".####.", ".#..#.", ".####.", "......"},
                              {"......", ".####.", ".####.", ".####.", "......"}},
                      BoxCase{"CornersSwapped",
                              {4, 3},
                              {1, 1},
                              {"......", ".####.", ".#..#.", ".####.", "......"},
                              {"......", ".####.", ".####.", ".####.", "......"}},
                      BoxCase{"OtherDiagonal",
                              {4, 1},
                              {1, 3},
                              {"......", ".####.", ".#..#.", ".####.", "......"},
                              {"......", ".####.", ".####.", ".####.", "......"}},
                      // Cut at the edge as it is: the corners are not moved onto the edge first, so
                      // the sides beyond it are not drawn along the edge.
                      BoxCase{"CutAtTheLeftAndTop",
                              {-2, -1},
                              {3, 2},
                              {"...#..", "...#..", "####..", "......", "......"},
                              {"####..", "####..", "####..", "......", "......"}},
                      BoxCase{"CutOnAllSides",
                              {-1, -1},
                              {6, 5},
                              {"......", "......", "......", "......", "......"},
                              {"######", "######", "######", "######", "######"}},
                      BoxCase{"OneRowHigh",
                              {4, 2},
                              {1, 2},
                              {"......", "......", ".####.", "......", "......"},
                              {"......", "......", ".####.", "......", "......"}},
                      BoxCase{"OneColumnWide",
                              {2, 4},
                              {2, 0},
                              {"..#...", "..#...", "..#...", "..#...", "..#..."},
                              {"..#...", "..#...", "..#...", "..#...", "..#..."}},
                      BoxCase{"TwoByTwo",
                              {3, 2},
                              {4, 3},
                              {"......", "......", "...##.", "...##.", "......"},
                              {"......", "......", "...##.", "...##.", "......"}},
                      BoxCase{"APoint",
                              {5, 4},
                              {5, 4},
                              {"......", "......", "......", "......", ".....#"},
                              {"......", "......", "......", "......", ".....#"}},
                      BoxCase{"WhollyOutside",
                              {6, 0},
                              {9, 4},
                              {"......", "......", "......", "......", "......"},
                              {"......", "......", "......", "......", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pixels of the clip that the plain account says a box draws.
std::set<std::pair<int, int>> modelBox(Point a, Point b, PixelRect clip, bool filled) {
    std::set<std::pair<int, int>> pixels;
    for (int y = clip.top; y < clip.bottom; ++y) {
        for (int x = clip.left; x < clip.right; ++x) {
            // Corners go in unclipped; only the loops limit the result to the clip. A rasterizer
            // that plots outside the clip therefore yields a pixel this set lacks, and the
            // comparison fails.
            if (plain::onBox(x, y, a, b, filled)) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

TEST(BoxPixels, RandomBoxesPlotWhatTheModelSaysEachPixelOnce) {
    // With a fixed seed, a given standard library draws the same boxes on every run, so the i in a
    // failure message is enough to find the box again.
    std::mt19937 random(19);
    // The range passes the clip on all four sides, so boxes fall inside it, across its edges and
    // wholly outside.
    std::uniform_int_distribution<int> coordinate(-12, 40);
    const PixelRect clip{3, 2, 30, 25};
    for (int i = 0; i < 2000; ++i) {
        const Point a{coordinate(random), coordinate(random)};
        const Point b{coordinate(random), coordinate(random)};
        for (const bool filled : {false, true}) {
            std::vector<Point> plotted;
            const auto plot = [&](Point p) { plotted.push_back(p); };
            if (filled) {
                rasterizeFilledBox(a, b, clip, plot);
            } else {
                rasterizeBox(a, b, clip, plot);
            }
            // The set drops order and repeats, so a pixel plotted twice would go unnoticed here;
            // the check for repeats needs the vector.
            std::set<std::pair<int, int>> got;
            for (const Point p : plotted) {
                got.insert({p.x, p.y});
            }
            ASSERT_TRUE(sketch::eachOnce(plotted)) << i;
            ASSERT_EQ(got, modelBox(a, b, clip, filled)) << i << (filled ? " filled" : "");
        }
    }
}

// Corners anywhere in 32 bits cost only what lies inside the clip.
TEST(BoxPixels, CornersAtTheEndsOfTheIntegerRangeAreClippedFirst) {
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    const PixelRect clip{0, 0, 8, 6};
    int outline = 0;
    // All four sides lie far outside the clip, so nothing is plotted. The distance between these
    // corners does not fit in an int.
    rasterizeBox({kLow, kLow}, {kHigh, kHigh}, clip, [&](Point) { ++outline; });
    EXPECT_EQ(outline, 0);
    int area = 0;
    // The other diagonal this time; the area covers the whole clip, 8 * 6 = 48 pixels.
    rasterizeFilledBox({kHigh, kLow}, {kLow, kHigh}, clip, [&](Point) { ++area; });
    EXPECT_EQ(area, 48);
    std::vector<Point> edge;
    // The left side and the bottom lie outside the clip. The corner (3, 2) counts once, with the
    // top side, which leaves rows 3 to 5 for the right side.
    rasterizeBox({kLow, 2}, {3, kHigh}, clip, [&](Point p) { edge.push_back(p); });
    // The top side from the left edge to x = 3, then the right side down to the bottom.
    EXPECT_EQ(edge.size(), 4u + 3u);
}

} // namespace
} // namespace drawing
