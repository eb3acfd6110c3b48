#include "drawing/raster/segment_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

constexpr PixelRect kUnclipped{
    std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
    std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};

std::vector<Point> pixelsOf(Point from, Point to, PixelRect clip = kUnclipped) {
    std::vector<Point> pixels;
    rasterizeSegment(from, to, clip, [&](Point p) { pixels.push_back(p); });
    return pixels;
}

std::vector<Point> sorted(std::vector<Point> pixels) {
    std::sort(pixels.begin(), pixels.end(),
              [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return pixels;
}

// Draws the pixels of a segment into a small grid of '.' and '#', row by row.
std::string sketch(Point from, Point to, int width, int height) {
    std::string grid;
    for (int y = 0; y < height; ++y) {
        grid += std::string(static_cast<std::size_t>(width), '.') + "\n";
    }
    rasterizeSegment(from, to, {0, 0, width, height}, [&](Point p) {
        grid[static_cast<std::size_t>(p.y * (width + 1) + p.x)] = '#';
    });
    return grid;
}

struct WalkCase {
    const char* name;
    Point from;
    Point to;
    std::vector<Point> pixels; // in the order BASIC plots them
};

class BasicLineWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BasicLineWalk, PlotsThePixelsOfBasicsLineInItsOrder) {
    EXPECT_EQ(pixelsOf(GetParam().from, GetParam().to), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, BasicLineWalk,
    ::testing::Values(
        WalkCase{"ShallowFromTheTopLeft", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        WalkCase{"ShallowWalkedFromTheUpperEnd",
                 {10, 10},
                 {19, 7},
                 {{19, 7},
                  {18, 7},
                  {17, 8},
                  {16, 8},
                  {15, 8},
                  {14, 9},
                  {13, 9},
                  {12, 9},
                  {11, 10},
                  {10, 10}}},
        // A single point, as the first click of a polyline on the same pixel would give.
        WalkCase{"SinglePoint", {7, 7}, {7, 7}, {{7, 7}}},
        // The one-pixel stroke that starts every polyline: walked from the upper end.
        WalkCase{"OnePixelVertical", {100, 50}, {100, 49}, {{100, 49}, {100, 50}}},
        // Horizontal: walked from the second end point.
        WalkCase{"HorizontalFromTheSecondEnd", {0, 3}, {3, 3}, {{3, 3}, {2, 3}, {1, 3}, {0, 3}}},
        // Steep: y is the major axis.
        WalkCase{"Steep", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
        // Exact diagonal: x stays major when the deltas are equal.
        WalkCase{"ExactDiagonal", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SegmentRaster, ShallowLineAsSketched) {
    EXPECT_EQ(sketch({0, 0}, {9, 3}, 10, 4), "##........\n"
                                             "..###.....\n"
                                             ".....###..\n"
                                             "........##\n");
}

TEST(SegmentRaster, PixelSetDoesNotDependOnWhichEndComesFirst) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    for (int i = 0; i < 2000; ++i) {
        const Point a{coordinate(random), coordinate(random)};
        const Point b{coordinate(random), coordinate(random)};
        ASSERT_EQ(sorted(pixelsOf(a, b)), sorted(pixelsOf(b, a))) << a.x << "," << a.y;
    }
}

// Clipping must keep the unclipped line's own pattern: what lies inside the clip is exactly
// the unclipped walk filtered by the clip, in the same order.
TEST(SegmentRaster, ClippedWalkIsTheUnclippedWalkFilteredByTheClip) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-300, 300);
    std::uniform_int_distribution<int> edge(-50, 50);
    for (int i = 0; i < 5000; ++i) {
        const Point a{coordinate(random), coordinate(random)};
        const Point b{coordinate(random), coordinate(random)};
        const int left = edge(random), top = edge(random);
        const PixelRect clip{left, top, left + edge(random) + 50, top + edge(random) + 50};
        std::vector<Point> expected;
        for (Point p : pixelsOf(a, b)) {
            if (clip.contains(p)) {
                expected.push_back(p);
            }
        }
        ASSERT_EQ(pixelsOf(a, b, clip), expected)
            << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")";
    }
}

TEST(SegmentRaster, FarEndPointsPlotOnlyTheVisiblePartAndDoNotOverflow) {
    const PixelRect canvas{0, 0, 523, 343};
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<Point> across = pixelsOf({kMin, 100}, {kMax, 100}, canvas);
    ASSERT_EQ(across.size(), 523u);
    EXPECT_EQ(across.front(), (Point{522, 100}));
    EXPECT_EQ(across.back(), (Point{0, 100}));

    const std::vector<Point> diagonal = pixelsOf({-100000, -100000}, {100000, 100000}, canvas);
    ASSERT_EQ(diagonal.size(), 343u);
    EXPECT_EQ(diagonal.front(), (Point{0, 0}));
    EXPECT_EQ(diagonal.back(), (Point{342, 342}));

    EXPECT_TRUE(pixelsOf({kMin, kMin}, {kMax, kMin}, canvas).empty());
    EXPECT_TRUE(pixelsOf({-5, 10}, {-1, 400}, canvas).empty());
}

// A slope of exactly one half walks (i, ceil((i - 1) / 2)) from its upper end, whatever its
// length; segments on either side of 2^31 pixels take the 64-bit and the 128-bit arithmetic.
TEST(SegmentRaster, LongAndVeryLongSegmentsKeepTheirPattern) {
    const PixelRect window{0, 0, 64, 64};
    std::vector<Point> expected;
    for (int i = 0; i < 64; ++i) {
        expected.push_back({i, i == 0 ? 0 : i / 2});
    }
    constexpr std::int32_t kHalf = 1 << 30;
    EXPECT_EQ(pixelsOf({0, 0}, {2 * (kHalf - 1), kHalf - 1}, window), expected);
    // 2^31 pixels long, centred on the window: at x it has stepped 2^30 + x times.
    EXPECT_EQ(pixelsOf({-kHalf, -kHalf / 2}, {kHalf, kHalf / 2}, window), expected);
    // The same from the far end: the walk still starts at the upper end point.
    EXPECT_EQ(sorted(pixelsOf({2 * (kHalf - 1), kHalf - 1}, {0, 0}, window)), sorted(expected));
}

} // namespace
} // namespace drawing
