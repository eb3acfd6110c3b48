#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/raster/pixel_image.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using drawing::Point;

constexpr std::int64_t kFullDrawing = 10'000'000;

// A drawing on a canvas of the window's size, its fan anchored at (10, 10) by a first click.
struct Drawing {
    explicit Drawing(std::int64_t recorded) {
        editor.pointerMoved({0, 0, {10, 11}});
        editor.pointerPressed({drawing::LeftButton, 0, {10, 11}});
        for (std::int64_t i = 0; i < recorded; ++i) {
            editor.pointerMoved({drawing::LeftButton, drawing::ShiftKey, {20, 11 + int(i % 300)}});
        }
    }
    drawing::Editor editor;
};

Drawing& drawingWith(std::int64_t recorded) {
    static std::unique_ptr<Drawing> empty;
    static std::unique_ptr<Drawing> full;
    std::unique_ptr<Drawing>& drawing = recorded == 0 ? empty : full;
    if (!drawing) {
        drawing = std::make_unique<Drawing>(recorded);
    }
    return *drawing;
}

// One Shift+drag movement: pen, statement program and rasterising into the canvas image.
void BM_Commit(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    drawing::Editor& editor = drawingWith(state.range(1)).editor;
    // Both drawings grow into fresh memory as they record, as a real one does; a fixed count
    // of commits keeps the empty one small (under two million segments over all runs).
    int step = 0;
    for (auto _ : state) {
        const int sideways = step++ % 8;
        editor.pointerMoved({drawing::LeftButton, drawing::ShiftKey, {10 + length, 10 + sideways}});
    }
    benchmark::DoNotOptimize(editor.record().size());
}
BENCHMARK(BM_Commit)
    ->ArgNames({"length", "recorded"})
    ->Args({10, 0})
    ->Args({10, kFullDrawing})
    ->Args({500, 0})
    ->Args({500, kFullDrawing})
    ->Args({100'000, 0})
    ->Iterations(200'000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"commit, 10 px, 10M segments / empty", "BM_Commit/length:10/recorded:10000000",
                   "BM_Commit/length:10/recorded:0", 1.1});
    addComparison({"commit, 500 px, 10M segments / empty", "BM_Commit/length:500/recorded:10000000",
                   "BM_Commit/length:500/recorded:0", 1.1});
    // A captured pointer far off the canvas: only the ~514 visible pixels are walked.
    addComparison({"commit, end 100,000 px off the canvas / 500 px on it",
                   "BM_Commit/length:100000/recorded:0", "BM_Commit/length:500/recorded:0", 1.2});
    return true;
}();

} // namespace
