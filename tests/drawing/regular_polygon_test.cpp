#include "drawing/figures/point_run.h"
#include "drawing/figures/regular_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace drawing {
namespace {

// Written by this code once and kept, as the curves' runs are: a saved polygon must give the
// same corners on every machine.
struct StoredPolygon {
    const char* name;
    RegularPolygon polygon;
    std::vector<Point> corners;
};

const std::vector<StoredPolygon>& storedPolygons() {
    static const std::vector<StoredPolygon> polygons{
        {"square", {{100, 100}, {150, 100}, 4, 0}, {{150, 100}, {100, 150}, {50, 100}, {100, 50}}},
        {"hexagon", {{0, 0}, {10, 0}, 6, 0},
         {{10, 0}, {5, 9}, {-5, 9}, {-10, 0}, {-5, -9}, {5, -9}}},
        // cos 60° × 3 is 1.5 exactly: a half rounds upwards, to 2 and to -1.
        {"hexagon of exact halves", {{0, 0}, {3, 0}, 6, 0},
         {{3, 0}, {2, 3}, {-1, 3}, {-3, 0}, {-1, -3}, {2, -3}}},
        {"heptagon", {{320, 240}, {397, 181}, 7, 0},
         {{397, 181}, {414, 263}, {360, 328}, {276, 327}, {225, 260}, {245, 178}, {322, 143}}},
        {"star of five", {{320, 240}, {320, 140}, 5, 40},
         {{320, 140}, {344, 208}, {415, 209}, {358, 252}, {379, 321}, {320, 280}, {261, 321},
          {282, 252}, {225, 209}, {296, 208}}},
        {"star of twelve", {{-10, 20}, {200, -70}, 12, 75},
         {{200, -70}, {160, -4}, {217, 47}, {149, 84}, {173, 157}, {96, 155}, {80, 230},
          {14, 190}, {-37, 247}, {-74, 179}, {-147, 203}, {-145, 126}, {-220, 110}, {-180, 44},
          {-237, -7}, {-169, -44}, {-193, -117}, {-116, -115}, {-100, -190}, {-34, -150},
          {17, -207}, {54, -139}, {127, -163}, {125, -86}}},
        // So small that neighbours meet: the repeats are dropped.
        {"tiny, of 24", {{50, 50}, {53, 51}, 24, 0},
         {{53, 51}, {53, 52}, {52, 52}, {51, 53}, {50, 53}, {49, 53}, {48, 53}, {48, 52},
          {47, 51}, {47, 50}, {47, 49}, {47, 48}, {48, 48}, {49, 47}, {50, 47}, {51, 47},
          {52, 47}, {52, 48}, {53, 49}, {53, 50}}},
        {"of no size", {{5, 5}, {5, 5}, 8, 0}, {{5, 5}}},
    };
    return polygons;
}

TEST(RegularPolygon, CornersAreTheStoredOnes) {
    for (const StoredPolygon& p : storedPolygons()) {
        EXPECT_EQ(regularPolygonCorners(p.polygon), p.corners) << p.name;
    }
}

struct Real {
    double x;
    double y;
};

// The true corner, from the library's sine and cosine, which may differ in their last bits
// from machine to machine but never by anything a rounding shows, but at a half.
Real trueCorner(const RegularPolygon& p, int step, int steps, double scale) {
    const double angle = 2 * std::numbers::pi * step / steps;
    const double dx = double(p.corner.x) - p.centre.x;
    const double dy = double(p.corner.y) - p.centre.y;
    return {p.centre.x + scale * (dx * std::cos(angle) - dy * std::sin(angle)),
            p.centre.y + scale * (dx * std::sin(angle) + dy * std::cos(angle))};
}

TEST(RegularPolygon, EachCornerIsTheTrueOneRoundedToTheNearestPixel) {
    std::mt19937 random(36);
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    std::uniform_int_distribution<int> cornerCount(kFewestPolygonCorners, kMostPolygonCorners);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int round = 0; round < 2000; ++round) {
        const RegularPolygon p{{coordinate(random), coordinate(random)},
                               {coordinate(random), coordinate(random)},
                               cornerCount(random),
                               round % 2 == 0 ? 0 : percent(random)};
        const int steps = p.innerPercent == 0 ? p.corners : 2 * p.corners;
        const auto corners = regularPolygonCorners(p);
        if (corners.size() != std::size_t(steps)) {
            continue; // neighbours that met: the tiny polygon above is their case
        }
        EXPECT_EQ(corners.front(), p.corner);
        for (int step = 0; step < steps; ++step) {
            const bool inner = p.innerPercent != 0 && step % 2 == 1;
            const Real want = trueCorner(p, step, steps, inner ? p.innerPercent / 100.0 : 1);
            // Nearest, a half upwards: floor(v + 0.5), allowing the library's last bits.
            const auto nearest = [](double v) { return std::floor(v + 0.5 + 1e-9); };
            ASSERT_EQ(corners[std::size_t(step)].x, nearest(want.x)) << "round " << round;
            ASSERT_EQ(corners[std::size_t(step)].y, nearest(want.y)) << "round " << round;
        }
    }
}

TEST(RegularPolygon, TakesTheNearestCornerCountAndPercentageAllowed) {
    const auto corners = [](int count, int percent) {
        return regularPolygonCorners({{0, 0}, {100, 0}, count, percent}).size();
    };
    EXPECT_EQ(corners(1, 0), 3u);
    EXPECT_EQ(corners(100, 0), 24u);
    EXPECT_EQ(corners(5, -20), 5u);
    EXPECT_EQ(corners(5, 250), 10u);
}

TEST(PointRun, JoinsEachPixelToTheNextAndClosesAnOutline) {
    const std::vector<Point> corners{{0, 0}, {10, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(segmentsOfRun(closedRun(corners), 4),
              (std::vector<Segment>{
                  {{0, 0}, {10, 0}, 4}, {{10, 0}, {10, 10}, 4}, {{10, 10}, {0, 0}, 4}}));
    EXPECT_TRUE(segmentsOfRun(std::vector<Point>{{3, 3}}, 4).empty());
    EXPECT_TRUE(closedRun({}).empty());
}

} // namespace
} // namespace drawing
