#include "drawing/figures/curve_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace drawing {
namespace {

struct Real {
    double x;
    double y;
};

Real along(const CubicCurve& c, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    const auto& p = c.points;
    return {a * p[0].x + b * p[1].x + d * p[2].x + e * p[3].x,
            a * p[0].y + b * p[1].y + d * p[2].y + e * p[3].y};
}

double distanceToSegment(Real p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distanceToRun(Real p, const std::vector<Point>& run) {
    if (run.size() == 1) {
        return std::hypot(p.x - run[0].x, p.y - run[0].y);
    }
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < run.size(); ++i) {
        nearest = std::min(nearest, distanceToSegment(p, run[i - 1], run[i]));
    }
    return nearest;
}

double distanceToCurve(Point p, const CubicCurve& c) {
    double nearest = std::numeric_limits<double>::infinity();
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) {
        const Real q = along(c, double(i) / kSamples);
        nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
    }
    return nearest;
}

double pixelsOf(CurveTolerance tolerance) {
    switch (tolerance) {
    case CurveTolerance::HalfPixel:
        return 0.5;
    case CurveTolerance::OnePixel:
        return 1;
    case CurveTolerance::TwoPixels:
        return 2;
    case CurveTolerance::FourPixels:
        break;
    }
    return 4;
}

// A rounded end moves a segment by at most half a pixel's diagonal.
constexpr double kRounding = 0.7072;

TEST(CurvePoints, StayWithinTheToleranceOfTheTrueCurve) {
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> coordinate(-300, 900);
    for (int round = 0; round < 200; ++round) {
        CubicCurve curve;
        for (Point& p : curve.points) {
            p = {coordinate(random), coordinate(random)};
        }
        for (CurveTolerance tolerance : {CurveTolerance::HalfPixel, CurveTolerance::OnePixel,
                                         CurveTolerance::TwoPixels, CurveTolerance::FourPixels}) {
            const auto run = curvePoints(curve, tolerance);
            ASSERT_FALSE(run.empty());
            EXPECT_EQ(run.front(), curve.points[0]);
            EXPECT_EQ(run.back(), curve.points[3]);
            for (std::size_t i = 1; i < run.size(); ++i) {
                EXPECT_FALSE(run[i] == run[i - 1]) << "a segment of length zero";
            }
            for (int i = 0; i <= 400; ++i) {
                ASSERT_LE(distanceToRun(along(curve, i / 400.0), run),
                          pixelsOf(tolerance) + kRounding)
                    << "round " << round;
            }
            for (Point p : run) {
                ASSERT_LE(distanceToCurve(p, curve), kRounding) << "round " << round;
            }
        }
    }
}

TEST(CurvePoints, ALooserToleranceWritesFewerSegments) {
    const CubicCurve curve{{Point{0, 0}, {100, 0}, {0, 100}, {100, 100}}};
    std::size_t before = std::numeric_limits<std::size_t>::max();
    for (CurveTolerance tolerance : {CurveTolerance::HalfPixel, CurveTolerance::OnePixel,
                                     CurveTolerance::TwoPixels, CurveTolerance::FourPixels}) {
        const std::size_t now = curvePoints(curve, tolerance).size();
        EXPECT_LT(now, before);
        before = now;
    }
}

TEST(CurvePoints, AStraightCurveIsOneSegmentAndAPointIsOnePixel) {
    EXPECT_EQ(curvePoints({{Point{0, 0}, {10, 5}, {20, 10}, {30, 15}}}, CurveTolerance::HalfPixel),
              (std::vector<Point>{{0, 0}, {30, 15}}));
    EXPECT_EQ(curvePoints({{Point{7, 7}, {7, 7}, {7, 7}, {7, 7}}}, CurveTolerance::HalfPixel),
              (std::vector<Point>{{7, 7}}));
}

// Written by this code once and kept: the same curve must give the same pixels on every
// machine and in every build, since a saved figure is checked against them when it is opened.
struct StoredCase {
    CubicCurve curve;
    CurveTolerance tolerance;
    std::vector<Point> points;
};

TEST(CurvePoints, AreTheStoredOnes) {
    const std::vector<StoredCase> cases{
        {{{Point{0, 0}, {10, 30}, {50, 30}, {60, 0}}},
         CurveTolerance::HalfPixel,
         {{0, 0}, {2, 5}, {5, 10}, {8, 14}, {12, 17}, {16, 19}, {21, 21}, {30, 23}, {39, 21},
          {44, 19}, {48, 17}, {52, 14}, {55, 10}, {58, 5}, {60, 0}}},
        {{{Point{0, 0}, {10, 30}, {50, 30}, {60, 0}}},
         CurveTolerance::FourPixels,
         {{0, 0}, {12, 17}, {30, 23}, {48, 17}, {60, 0}}},
        {{{Point{0, 0}, {100, 0}, {0, 100}, {100, 100}}},
         CurveTolerance::FourPixels,
         {{0, 0}, {29, 4}, {44, 16}, {49, 32}, {50, 50}, {51, 68}, {56, 84}, {71, 96}, {100, 100}}},
        // A loop back to its start: its far end, 152.5, rounds up.
        {{{Point{10, 10}, {200, 10}, {200, 10}, {10, 10}}},
         CurveTolerance::HalfPixel,
         {{10, 10}, {153, 10}, {10, 10}}},
    };
    for (const StoredCase& c : cases) {
        EXPECT_EQ(curvePoints(c.curve, c.tolerance), c.points);
    }
}

} // namespace
} // namespace drawing
