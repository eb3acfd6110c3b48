/*
 * Holds curvePoints to two promises: its run of whole-pixel points stays close to the true curve,
 * and the run for a given curve does not change. For the first, the curve is evaluated here in
 * doubles, apart from the code under test, and distances are taken both from curve to run and from
 * run to curve, since either alone would miss a stray part of the other. For the second, a table
 * of stored runs is compared point for point, then again with each curve shifted to the limits of
 * the coordinates. The table itself is measured against the true curve too, so a wrong run cannot
 * pass merely by being stored.
 */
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

// Weighs the four points by u³, 3u²t, 3ut² and t³, which add up to 1. Halfway they are 1/8, 3/8,
// 3/8 and 1/8: for the arch (0, 0), (10, 30), (50, 30), (60, 0) that gives (30, 22.5), stored
// below as (30, 23).
Real along(const CubicCurve& c, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    const auto& p = c.points;
    return {a * p[0].x + b * p[1].x + d * p[2].x + e * p[3].x,
            a * p[0].y + b * p[1].y + d * p[2].y + e * p[3].y};
}

// Projects p on the line through a and b and clamps the foot to the segment, so beyond an end the
// distance is to that end.
double distanceToSegment(Real p, Real a, Real b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // The value in length is the squared length, which is what the projection divides by. Equal
    // ends would make it 0/0, so t is then 0 and the distance is to a.
    const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distanceToSegment(Real p, Point a, Point b) {
    return distanceToSegment(p, Real{double(a.x), double(a.y)}, Real{double(b.x), double(b.y)});
}

double distanceToRun(Real p, const std::vector<Point>& run) {
    // A run of one point has no segments, so the loop below would leave the distance infinite. An
    // empty run does come out infinite, which fails any bound it is compared with.
    if (run.size() == 1) {
        return std::hypot(p.x - run[0].x, p.y - run[0].y);
    }
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < run.size(); ++i) {
        nearest = std::min(nearest, distanceToSegment(p, run[i - 1], run[i]));
    }
    return nearest;
}

// Takes the nearest of 20001 points on the curve, both ends included. The nearest sample is never
// closer than the curve itself, so sampling can make a check stricter but not hide a stray point.
double distanceToCurve(Point p, const CubicCurve& c) {
    double nearest = std::numeric_limits<double>::infinity();
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) {
        const Real q = along(c, double(i) / kSamples);
        nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
    }
    return nearest;
}

// The bound in pixels that each tolerance stands for. FourPixels leaves the switch for the last
// return, so an enumerator added without a case here would be measured as 4 as well.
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
    // A fixed seed repeats the same curves from run to run, so the round printed on failure can be
    // found again. The distribution's mapping is left to the standard library, so another library
    // may draw other curves.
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
            // Asserted, not just expected: front() and back() on an empty run would be undefined.
            ASSERT_FALSE(run.empty());
            EXPECT_EQ(run.front(), curve.points[0]);
            EXPECT_EQ(run.back(), curve.points[3]);
            for (std::size_t i = 1; i < run.size(); ++i) {
                // Neighbouring points of the curve may round to the same pixel; the run must hold
                // that pixel once there.
                EXPECT_FALSE(run[i] == run[i - 1]) << "a segment of length zero";
            }
            for (int i = 0; i <= 400; ++i) {
                // Both allowances are needed: the chord may stray by the tolerance, and its
                // rounded ends may shift it further. For HalfPixel the bound is 0.5 + 0.7072 =
                // 1.2072.
                ASSERT_LE(distanceToRun(along(curve, i / 400.0), run),
                          pixelsOf(tolerance) + kRounding)
                    << "round " << round;
            }
            for (Point p : run) {
                // No tolerance is allowed here: a point of the run is a point of the curve rounded
                // to a pixel, however loose the segments between them are.
                ASSERT_LE(distanceToCurve(p, curve), kRounding) << "round " << round;
            }
        }
    }
}

// The other way round: every point of every segment lies near the curve, measured against a
// fine polyline of it (its own chords stray from it by far less than the bound's margin).
TEST(CurvePoints, EverySegmentLiesWithinTheToleranceOfTheCurve) {
    std::mt19937 random(36);
    std::uniform_int_distribution<int> coordinate(-300, 900);
    // With coordinates from -300 to 900 the second derivative stays below 20400, so a chord over
    // 1/3000 of the curve strays from it by less than 20400 / (8 · 3000²), about 0.0003 of a
    // pixel.
    constexpr int kFine = 3000;
    for (int round = 0; round < 60; ++round) {
        CubicCurve curve;
        for (Point& p : curve.points) {
            p = {coordinate(random), coordinate(random)};
        }
        std::vector<Real> fine;
        for (int i = 0; i <= kFine; ++i) {
            fine.push_back(along(curve, double(i) / kFine));
        }
        const auto distanceToFine = [&](Real p) {
            double nearest = std::numeric_limits<double>::infinity();
            for (std::size_t i = 1; i < fine.size(); ++i) {
                nearest = std::min(nearest, distanceToSegment(p, fine[i - 1], fine[i]));
            }
            return nearest;
        };
        for (CurveTolerance tolerance : {CurveTolerance::HalfPixel, CurveTolerance::FourPixels}) {
            const auto run = curvePoints(curve, tolerance);
            for (std::size_t i = 1; i < run.size(); ++i) {
                // The ends of segments are checked by the test above; the points between them show
                // a chord that cuts across a bend or a loop, far from the curve though both its
                // ends are on it.
                for (double t : {0.25, 0.5, 0.75}) {
                    const Real p{run[i - 1].x + t * (run[i].x - run[i - 1].x),
                                 run[i - 1].y + t * (run[i].y - run[i - 1].y)};
                    ASSERT_LE(distanceToFine(p), pixelsOf(tolerance) + kRounding)
                        << "round " << round << ", segment " << i;
                }
            }
        }
    }
}

TEST(CurvePoints, ALooserToleranceWritesFewerSegments) {
    const CubicCurve curve{{Point{0, 0}, {100, 0}, {0, 100}, {100, 100}}};
    // The largest value lets the first tolerance pass; from then on each run must be strictly
    // shorter than the one before.
    std::size_t before = std::numeric_limits<std::size_t>::max();
    for (CurveTolerance tolerance : {CurveTolerance::HalfPixel, CurveTolerance::OnePixel,
                                     CurveTolerance::TwoPixels, CurveTolerance::FourPixels}) {
        // Counts points, one more than the segments, which orders the runs alike. At FourPixels
        // this curve's run is stored below as 9 points, so 8 segments.
        const std::size_t now = curvePoints(curve, tolerance).size();
        EXPECT_LT(now, before);
        before = now;
    }
}

TEST(CurvePoints, AStraightCurveIsOneSegmentAndAPointIsOnePixel) {
    // The control points lie at the thirds of the chord, so the curve is the chord itself and
    // needs no point between its ends.
    EXPECT_EQ(curvePoints({{Point{0, 0}, {10, 5}, {20, 10}, {30, 15}}}, CurveTolerance::HalfPixel),
              (std::vector<Point>{{0, 0}, {30, 15}}));
    // All four points are equal, so the run is a single point, not a segment from the point to
    // itself.
    EXPECT_EQ(curvePoints({{Point{7, 7}, {7, 7}, {7, 7}, {7, 7}}}, CurveTolerance::HalfPixel),
              (std::vector<Point>{{7, 7}}));
}

// Written by this code once and kept: the same curve must give the same pixels on every
// machine and in every build, since a saved figure is checked against them when it is opened.
struct StoredCase {
    const char* name;
    CubicCurve curve;
    CurveTolerance tolerance;
    std::vector<Point> points;
};

// Built on the first call and shared by the three tests below, which only read it. A stored point
// is the true one rounded: a quarter of the way along, the arch is at (12.1875, 16.875), kept as
// (12, 17).
const std::vector<StoredCase>& storedCases() {
    static const std::vector<StoredCase> cases{
        {"arch", {{Point{0, 0}, {10, 30}, {50, 30}, {60, 0}}},
         CurveTolerance::HalfPixel,
         {{0, 0}, {2, 5}, {5, 10}, {8, 14}, {12, 17}, {16, 19}, {21, 21}, {30, 23}, {39, 21},
          {44, 19}, {48, 17}, {52, 14}, {55, 10}, {58, 5}, {60, 0}}},
        {"arch, loosely", {{Point{0, 0}, {10, 30}, {50, 30}, {60, 0}}},
         CurveTolerance::FourPixels,
         {{0, 0}, {12, 17}, {30, 23}, {48, 17}, {60, 0}}},
        {"S, loosely", {{Point{0, 0}, {100, 0}, {0, 100}, {100, 100}}},
         CurveTolerance::FourPixels,
         {{0, 0}, {29, 4}, {44, 16}, {49, 32}, {50, 50}, {51, 68}, {56, 84}, {71, 96}, {100, 100}}},
        // Back to its start: its far end, 152.5, rounds up.
        {"there and back", {{Point{10, 10}, {200, 10}, {200, 10}, {10, 10}}},
         CurveTolerance::HalfPixel,
         {{10, 10}, {153, 10}, {10, 10}}},
        {"straight", {{Point{0, 0}, {10, 5}, {20, 10}, {30, 15}}},
         CurveTolerance::HalfPixel,
         {{0, 0}, {30, 15}}},
        {"S", {{Point{20, 30}, {200, 20}, {40, 300}, {260, 280}}},
         CurveTolerance::HalfPixel,
         {{20, 30}, {36, 30}, {50, 31}, {62, 34}, {73, 39}, {82, 44}, {90, 51}, {97, 59},
          {103, 68}, {107, 77}, {111, 88}, {117, 110}, {121, 134}, {125, 159}, {129, 183},
          {135, 207}, {139, 218}, {143, 229}, {149, 239}, {155, 248}, {163, 256}, {172, 263},
          {182, 270}, {194, 275}, {208, 278}, {223, 280}, {240, 281}, {260, 280}}},
        {"loop", {{Point{100, 100}, {300, 300}, {0, 300}, {200, 100}}},
         CurveTolerance::HalfPixel,
         {{100, 100}, {117, 118}, {132, 135}, {144, 151}, {154, 166}, {161, 179}, {166, 191},
          {170, 203}, {172, 213}, {172, 221}, {172, 229}, {170, 235}, {167, 241}, {163, 245},
          {159, 248}, {155, 249}, {150, 250}, {145, 249}, {141, 248}, {137, 245}, {133, 241},
          {130, 235}, {128, 229}, {128, 221}, {128, 213}, {130, 203}, {134, 191}, {139, 179},
          {146, 166}, {156, 151}, {168, 135}, {183, 118}, {200, 100}}},
        // Its speed is zero halfway, at (100, 25).
        {"cusp", {{Point{0, 100}, {200, 0}, {0, 0}, {200, 100}}},
         CurveTolerance::HalfPixel,
         {{0, 100}, {33, 82}, {58, 67}, {76, 54}, {88, 44}, {95, 36}, {98, 30}, {100, 25},
          {102, 30}, {105, 36}, {113, 44}, {124, 54}, {142, 67}, {167, 82}, {200, 100}}},
        {"ends equal", {{Point{50, 50}, {150, 0}, {150, 100}, {50, 50}}},
         CurveTolerance::OnePixel,
         {{50, 50}, {68, 42}, {83, 38}, {96, 36}, {106, 36}, {114, 38}, {120, 41}, {124, 45},
          {125, 50}, {124, 55}, {120, 59}, {114, 62}, {106, 64}, {96, 64}, {83, 62}, {68, 58},
          {50, 50}}},
        {"control points far off the screen",
         {{Point{10, 10}, {3000, -2500}, {-2400, -2500}, {630, 10}}},
         CurveTolerance::FourPixels,
         {{10, 10}, {266, -218}, {476, -431}, {644, -630}, {771, -814}, {820, -900},
          {861, -983}, {894, -1062}, {918, -1137}, {934, -1209}, {944, -1277}, {946, -1341},
          {942, -1402}, {932, -1459}, {916, -1512}, {895, -1562}, {868, -1608}, {802, -1689},
          {721, -1755}, {628, -1806}, {525, -1843}, {417, -1865}, {305, -1872}, {194, -1865},
          {85, -1843}, {-17, -1806}, {-109, -1755}, {-190, -1689}, {-254, -1608}, {-280, -1562},
          {-300, -1512}, {-315, -1459}, {-325, -1402}, {-328, -1341}, {-324, -1277},
          {-314, -1209}, {-296, -1137}, {-271, -1062}, {-237, -983}, {-195, -900}, {-144, -814},
          {-14, -630}, {157, -431}, {370, -218}, {630, 10}}},
    };
    return cases;
}

TEST(CurvePoints, AreTheStoredOnes) {
    for (const StoredCase& c : storedCases()) {
        EXPECT_EQ(curvePoints(c.curve, c.tolerance), c.points) << c.name;
    }
}

// The arithmetic follows differences alone, and rounds alike everywhere: a curve moved by whole
// pixels has its run moved by them, out to the corners of the reach.
TEST(CurvePoints, AMovedCurveHasItsRunMoved) {
    for (const StoredCase& c : storedCases()) {
        // These are whole points, the ones with the least and the greatest x; only their x is
        // used, as only the y of the pair below is.
        const auto [lowX, highX] = std::ranges::minmax(c.curve.points, {}, &Point::x);
        const auto [lowY, highY] = std::ranges::minmax(c.curve.points, {}, &Point::y);
        // Each offset brings the curve's outermost points exactly onto the reach in both
        // directions. The arch spans 0 to 60 by 0 to 30, so the first moves it by (kCurveReach -
        // 60, kCurveReach - 30).
        for (const Point offset : {Point{kCurveReach - highX.x, kCurveReach - highY.y},
                                   Point{-kCurveReach - lowX.x, kCurveReach - highY.y},
                                   Point{kCurveReach - highX.x, -kCurveReach - lowY.y},
                                   Point{-kCurveReach - lowX.x, -kCurveReach - lowY.y}}) {
            const auto moved = [offset](Point p) { return Point{p.x + offset.x, p.y + offset.y}; };
            CubicCurve curve = c.curve;
            std::ranges::transform(curve.points, curve.points.begin(), moved);
            std::vector<Point> run = c.points;
            std::ranges::transform(run, run.begin(), moved);
            // The stored run is moved, not computed anew, so halves must round the same way on
            // both sides of zero. The 152.5 stored as 153 has to go up after a move below zero
            // too; rounding away from zero would take it down.
            EXPECT_EQ(curvePoints(curve, c.tolerance), run)
                << c.name << " moved by " << offset.x << ", " << offset.y;
        }
    }
}

// The stored runs are held to the same bound as random curves, so that none was stored wrong.
TEST(CurvePoints, TheStoredOnesStayWithinTheirTolerance) {
    for (const StoredCase& c : storedCases()) {
        for (int i = 0; i <= 2000; ++i) {
            // Measures the stored points, not a fresh run. If a faulty run were copied into the
            // table, the comparison with curvePoints would pass and this would fail.
            ASSERT_LE(distanceToRun(along(c.curve, i / 2000.0), c.points),
                      pixelsOf(c.tolerance) + kRounding)
                << c.name;
        }
        for (Point p : c.points) {
            ASSERT_LE(distanceToCurve(p, c.curve), kRounding) << c.name;
        }
    }
}

} // namespace
} // namespace drawing
