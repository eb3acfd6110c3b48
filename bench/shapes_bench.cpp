#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/raster/pixel_image.h"
#include "drawing/record/curve.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using drawing::ColourNumber;
using drawing::PixelImage;
using drawing::Point;
using drawing::Shape;

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;

// Two colours taken in turn, so that every pass changes every pixel it reaches.
ColourNumber colourOfPass(std::int64_t pass) {
    return ColourNumber(1 + pass % 2);
}

// A fill of the whole empty SCREEN 12: its border is its own colour, so it reaches every pixel.
void BM_FillWholeScreen(benchmark::State& state) {
    PixelImage image(kWidth, kHeight);
    std::int64_t pass = 0;
    for (auto _ : state) {
        const ColourNumber colour = colourOfPass(pass++);
        image.paint(Shape::paint({320, 240}, colour, colour));
    }
    benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_FillWholeScreen)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor: one pass over the same pixels that reads each and writes it once.
void BM_ReadWriteEachPixelOnce(benchmark::State& state) {
    std::vector<ColourNumber> pixels(std::size_t(kWidth) * kHeight, 0);
    std::int64_t pass = 0;
    for (auto _ : state) {
        const ColourNumber colour = colourOfPass(pass++);
        for (ColourNumber& p : pixels) {
            p = p == colour ? p : colour;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(BM_ReadWriteEachPixelOnce)->Repetitions(9)->ReportAggregatesOnly(true);

// The pixels a circle of radius 200 plots, each once.
std::int64_t circlePixels() {
    PixelImage image(kWidth, kHeight);
    std::int64_t count = 0;
    image.paint(Shape::circle({320, 240}, 200, 1), [&](std::size_t, ColourNumber) { ++count; });
    return count;
}

// A circle of radius 200 and a segment of as many pixels, painted with undo's record of each
// changed pixel, as the editor paints them.
void BM_CircleRadius200(benchmark::State& state) {
    PixelImage image(kWidth, kHeight);
    std::int64_t pass = 0;
    std::int64_t changed = 0;
    for (auto _ : state) {
        image.paint(Shape::circle({320, 240}, 200, colourOfPass(pass++)),
                    [&](std::size_t, ColourNumber) { ++changed; });
    }
    benchmark::DoNotOptimize(changed);
}
BENCHMARK(BM_CircleRadius200)->Repetitions(9)->ReportAggregatesOnly(true);

// Segments of `pixels` in all, as clicks draw them, painted as the editor paints them.
void paintSegmentsOf(benchmark::State& state, std::int64_t pixels) {
    PixelImage image(kWidth, kHeight);
    // Steeper than 1:3 and no longer than the screen is wide: a segment as clicks draw them.
    const std::int32_t run = std::int32_t(std::min<std::int64_t>(pixels, kWidth)) - 1;
    const std::int64_t segments = (pixels + run) / (run + 1);
    std::int64_t pass = 0;
    std::int64_t changed = 0;
    for (auto _ : state) {
        const ColourNumber colour = colourOfPass(pass++);
        for (std::int64_t i = 0; i < segments; ++i) {
            const std::int32_t y = std::int32_t(i * 200 + 10);
            image.paint(Shape::line({0, y}, {run, y + run / 3}, colour),
                        [&](std::size_t, ColourNumber) { ++changed; });
        }
    }
    benchmark::DoNotOptimize(changed);
    state.counters["pixels"] = double(segments * (run + 1));
}

void BM_SegmentOfTheCirclesPixels(benchmark::State& state) {
    static const std::int64_t pixels = circlePixels();
    paintSegmentsOf(state, pixels);
}
BENCHMARK(BM_SegmentOfTheCirclesPixels)->Repetitions(9)->ReportAggregatesOnly(true);

// An ellipse of radii 200 × 100, `Circle (320,240),200,c,,,.5`, its curve a detail as the
// record keeps it.
struct Ellipse200x100 {
    drawing::StatementDetails details;
    Shape shape;

    Ellipse200x100() {
        const std::string literals = ",,.5";
        shape = Shape::ellipse({320, 240}, 200, 1,
                               details.add(drawing::curveDetail({0.5, {}, {}}, literals)));
    }
    Shape coloured(ColourNumber colour) const {
        Shape s = shape;
        s.colour = colour;
        return s;
    }
};

std::int64_t ellipsePixels() {
    const Ellipse200x100 ellipse;
    PixelImage image(kWidth, kHeight);
    std::int64_t count = 0;
    image.paint(ellipse.shape, ellipse.details, [&](std::size_t, ColourNumber) { ++count; });
    return count;
}

void BM_EllipseRadii200x100(benchmark::State& state) {
    const Ellipse200x100 ellipse;
    PixelImage image(kWidth, kHeight);
    std::int64_t pass = 0;
    std::int64_t changed = 0;
    for (auto _ : state) {
        image.paint(ellipse.coloured(colourOfPass(pass++)), ellipse.details,
                    [&](std::size_t, ColourNumber) { ++changed; });
    }
    benchmark::DoNotOptimize(changed);
}
BENCHMARK(BM_EllipseRadii200x100)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SegmentOfTheEllipsesPixels(benchmark::State& state) {
    static const std::int64_t pixels = ellipsePixels();
    paintSegmentsOf(state, pixels);
}
BENCHMARK(BM_SegmentOfTheEllipsesPixels)->Repetitions(9)->ReportAggregatesOnly(true);

// The slowest undo in a history of full-screen fills alone, with the pixel memory as the
// editor keeps it: the newest steps undo from the ring of overwritten pixels, older ones from
// a checkpoint and a replay of the fills after it.
void BM_UndoInAHistoryOfFills(benchmark::State& state) {
    const std::int64_t fills = state.range(0);
    double slowest = 0;
    for (auto _ : state) {
        drawing::Editor editor(kWidth, kHeight);
        editor.selectTool(drawing::Tool::Paint);
        for (std::int64_t i = 0; i < fills; ++i) {
            editor.selectSwatch(int(i % 2));
            editor.pointerPressed({drawing::LeftButton, 0, {320, 240}});
            editor.pointerReleased({0, 0, {320, 240}});
        }
        while (editor.canUndo()) {
            const auto start = std::chrono::steady_clock::now();
            editor.undo();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
        }
    }
    addFigure("slowest undo in a history of " + std::to_string(fills) + " full-screen fills",
              slowest, "ms", 100);
}
BENCHMARK(BM_UndoInAHistoryOfFills)
    ->ArgNames({"fills"})
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

const bool registered = [] {
    addComparison({"fill of all SCREEN 12 / one pass reading and writing each pixel",
                   "BM_FillWholeScreen", "BM_ReadWriteEachPixelOnce", 3});
    addComparison({"circle of radius 200 / segments of as many pixels", "BM_CircleRadius200",
                   "BM_SegmentOfTheCirclesPixels", 1.5});
    addComparison({"ellipse of radii 200 × 100 / segments of as many pixels",
                   "BM_EllipseRadii200x100", "BM_SegmentOfTheEllipsesPixels", 1.5});
    return true;
}();

} // namespace
