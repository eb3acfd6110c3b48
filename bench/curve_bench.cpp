#include "summary.h"

#include "drawing/figures/curve_points.h"
#include "drawing/figures/point_run.h"
#include "drawing/raster/pixel_image.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using drawing::CubicCurve;
using drawing::CurveTolerance;
using drawing::Point;

// 217 segments at half a pixel: the halving halves everywhere alike along one cubic, so a
// curve as bent as this one is reaches past the screen.
const CubicCurve kCurve{{Point{-940, 453}, {487, -8838}, {6947, 3763}, {-756, -32}}};

// A curve made into its run of pixels, as reshaping it makes it at every pointer move.
void BM_CurveIntoSegments(benchmark::State& state) {
    std::size_t points = 0;
    for (auto _ : state) {
        points = drawing::curvePoints(kCurve, CurveTolerance::HalfPixel).size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["segments"] = double(points - 1);
}
BENCHMARK(BM_CurveIntoSegments)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor: painting those segments into SCREEN 12's image, each changed pixel told, as the
// editor paints them.
void BM_CurveSegmentsPainted(benchmark::State& state) {
    const auto segments = drawing::segmentsOfRun(
        drawing::curvePoints(kCurve, CurveTolerance::HalfPixel), 1);
    drawing::PixelImage image(640, 480);
    std::int64_t changed = 0;
    std::int64_t pass = 0;
    for (auto _ : state) {
        const auto colour = drawing::ColourNumber(1 + pass++ % 2);
        for (const drawing::Segment& s : segments) {
            image.paint(drawing::Shape::line(s.from, s.to, colour),
                        [&](std::size_t, drawing::ColourNumber) { ++changed; });
        }
    }
    benchmark::DoNotOptimize(changed);
}
BENCHMARK(BM_CurveSegmentsPainted)->Repetitions(9)->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"curve of 217 segments into its run / painting the run",
                   "BM_CurveIntoSegments", "BM_CurveSegmentsPainted", 1});
    return true;
}();

} // namespace
