#include "process_memory.h"
#include "selected_fan.h"
#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/raster/pixel_image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kSegments = 10'000'000;

constexpr std::int32_t kFullWidth = 1920;
constexpr std::int32_t kFullHeight = 1080;

// Draws ten million segments on a canvas of the design's size, or of the whole screen when
// `fullScreen`, and returns the peak's growth per recorded segment.
template <typename Draw> std::optional<double> bytesPerSegment(Draw draw, bool fullScreen = false) {
    return inChild<double>([draw, fullScreen] {
        drawing::Editor editor(fullScreen ? kFullWidth : drawing::kDesignCanvasWidth,
                               fullScreen ? kFullHeight : drawing::kDesignCanvasHeight);
        // The index of where statements lie is made once the Select tool has been in hand,
        // and kept up from then on: counted, as if it had been.
        editor.selectTool(drawing::Tool::Select);
        editor.selectTool(drawing::Tool::Segments);
        editor.pointerMoved({0, 0, {10, 11}});
        editor.pointerPressed({drawing::LeftButton, 0, {10, 11}});
        const double before = peakResidentBytes();
        draw(editor);
        return (peakResidentBytes() - before) / double(kSegments);
    });
}

// One fan of ten million rays: one step.
void drawFan(drawing::Editor& editor) {
    for (std::int64_t i = 0; i < kSegments; ++i) {
        editor.pointerMoved({drawing::LeftButton, drawing::ShiftKey, {20, 11 + int(i % 300)}});
    }
}

// Ten million clicks of about ten pixels each: ten million steps, every one undoable.
void drawClicks(drawing::Editor& editor) {
    for (std::int64_t i = 0; i < kSegments; ++i) {
        const drawing::Point at{100 + int(i % 2) * 10, 100 + int(i % 3)};
        editor.pointerMoved({0, 0, at});
        editor.pointerPressed({drawing::LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
    }
}

// The record, the undo history and the index of where statements lie, together.
constexpr double kBytesPerSegmentAtMost = 32;

// Ten million clicks of up to seven pixels each way, walking over the whole screen, so that
// the index of where statements lie keeps them in every part of it.
void drawScatteredClicks(drawing::Editor& editor) {
    std::uint32_t state = 1;
    const auto step = [&state] {
        state = state * 1664525u + 1013904223u;
        return int(state >> 28) - 7;
    };
    drawing::Point at{kFullWidth / 2, kFullHeight / 2};
    for (std::int64_t i = 0; i < kSegments; ++i) {
        at = {(at.x + step() + kFullWidth) % kFullWidth, (at.y + step() + kFullHeight) % kFullHeight};
        editor.pointerMoved({0, 0, at});
        editor.pointerPressed({drawing::LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
    }
}

void BM_MemoryPerSegment(benchmark::State& state) {
    std::optional<double> fanMeasured;
    std::optional<double> clicksMeasured;
    std::optional<double> scatteredMeasured;
    for (auto _ : state) {
        fanMeasured = bytesPerSegment(drawFan);
        clicksMeasured = bytesPerSegment(drawClicks);
        scatteredMeasured = bytesPerSegment(drawScatteredClicks, true);
    }
    if (!fanMeasured || !clicksMeasured || !scatteredMeasured) {
        state.SkipWithError("the child process that draws did not report");
        return;
    }
    const double fan = *fanMeasured;
    const double clicks = *clicksMeasured;
    state.counters["fan_bytes_per_segment"] = fan;
    state.counters["click_bytes_per_segment"] = clicks;
    addFigure("memory per recorded segment at 10M segments (one fan)", fan, "bytes",
              kBytesPerSegmentAtMost);
    addFigure("memory per segment at 10M one-click steps, all undoable", clicks, "bytes",
              kBytesPerSegmentAtMost);
    addFigure("memory per segment at 10M one-click steps over 1920x1080, all undoable",
              *scatteredMeasured, "bytes", kBytesPerSegmentAtMost);
}
BENCHMARK(BM_MemoryPerSegment)->Iterations(1)->Unit(benchmark::kMillisecond);

// A fan of 60,000 rays of up to 400 pixels over a 1920 x 1080 canvas, then New: the fan's
// drawing is put away, where undo of New can bring it back.
void fanThenNew(drawing::Editor& editor) {
    constexpr int kRays = 60'000;
    const drawing::Point centre{960, 540};
    editor.pointerMoved({0, 0, centre});
    editor.pointerPressed({drawing::LeftButton, drawing::ShiftKey, centre});
    for (int i = 0; i < kRays; ++i) {
        const double angle = 6.283185307 * i / kRays;
        const drawing::Point end{centre.x + int(400 * std::cos(angle)),
                                 centre.y + int(400 * std::sin(angle) * (i % 2 ? 1 : 0.5))};
        editor.pointerMoved({drawing::LeftButton, drawing::ShiftKey, end});
    }
    editor.pointerReleased({0, 0, centre});
    editor.newDrawing();
}

// What the editor holds, resident and in the heap, after one round and after ten: growth over
// what the process held before the editor was made.
struct AfterRounds {
    double resident[2] = {};
    double heap[2] = {};
};

std::optional<AfterRounds> memoryAfterRounds() {
    return inChild<AfterRounds>([] {
        const double residentBefore = residentBytes();
        const double heapBefore = heapInUse();
        AfterRounds after;
        drawing::Editor editor(1920, 1080);
        for (int round = 0; round < 10; ++round) {
            fanThenNew(editor);
            if (round == 0 || round == 9) {
                after.resident[round / 9] = residentBytes() - residentBefore;
                after.heap[round / 9] = heapInUse() - heapBefore;
            }
        }
        return after;
    });
}

void BM_MemoryOfDrawingsPutAway(benchmark::State& state) {
    std::optional<AfterRounds> measured;
    for (auto _ : state) {
        measured = memoryAfterRounds();
    }
    if (!measured) {
        state.SkipWithError("the child process that draws did not report");
        return;
    }
    const AfterRounds& after = *measured;
    state.counters["resident_after_one_MB"] = after.resident[0] / 1e6;
    state.counters["resident_after_ten_MB"] = after.resident[1] / 1e6;
    state.counters["heap_after_one_MB"] = after.heap[0] / 1e6;
    state.counters["heap_after_ten_MB"] = after.heap[1] / 1e6;
    addFigureAgainst(
        "resident memory the editor holds after ten rounds of (60,000-ray fan, New) / after "
        "one, 1920x1080",
        after.resident[1] / 1e6, after.resident[0] / 1e6, "MB", 1.2);
    addFigureAgainst(
        "heap the editor holds after ten rounds of (60,000-ray fan, New) / after one, "
        "1920x1080",
        after.heap[1] / 1e6, after.heap[0] / 1e6, "MB", 1.2);
}
BENCHMARK(BM_MemoryOfDrawingsPutAway)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kMovedRays = 200'000;
constexpr int kNudges = 10;

// What the history keeps for each statement a nudge of the arrow keys moves: the heap's growth
// over ten nudges of the whole fan, after a first one (the pixels kept for the newest change
// step are a rectangle's, whatever the history's length).
std::optional<double> historyBytesPerMovedStatement() {
    return inChild<double>([] {
        drawing::Editor editor;
        drawSelectedFan(editor, kMovedRays);
        editor.moveSelection({1, 0});
        const double before = heapInUse();
        for (int nudge = 0; nudge < kNudges; ++nudge) {
            editor.moveSelection({1, 0});
        }
        return (heapInUse() - before) / (double(kNudges) * kMovedRays);
    });
}

void BM_HistoryOfAMove(benchmark::State& state) {
    std::optional<double> measured;
    for (auto _ : state) {
        measured = historyBytesPerMovedStatement();
    }
    if (!measured) {
        state.SkipWithError("the child process that draws did not report");
        return;
    }
    state.counters["history_bytes_per_statement"] = *measured;
    addFigure("history of a move of 200,000 statements (Select all, arrow key), a statement",
              *measured, "bytes", 8);
}
BENCHMARK(BM_HistoryOfAMove)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
