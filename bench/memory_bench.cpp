#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/raster/pixel_image.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kSegments = 10'000'000;

// Peak resident memory of this process so far, in bytes.
double peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// Draws ten million segments in a fresh child process, so that nothing else in this run moves
// the peak, and returns the peak's growth per recorded segment.
template <typename Draw> double bytesPerSegment(Draw draw) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    if (fork() == 0) {
        drawing::Editor editor;
        editor.pointerMoved({0, 0, {10, 11}});
        editor.pointerPressed({drawing::LeftButton, 0, {10, 11}});
        const double before = peakResidentBytes();
        draw(editor);
        const double perSegment = (peakResidentBytes() - before) / double(kSegments);
        [[maybe_unused]] auto written = write(pipeEnds[1], &perSegment, sizeof perSegment);
        _exit(0);
    }
    double perSegment = -1;
    [[maybe_unused]] auto read = ::read(pipeEnds[0], &perSegment, sizeof perSegment);
    wait(nullptr);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return perSegment;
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

void BM_MemoryPerSegment(benchmark::State& state) {
    double fan = 0;
    double clicks = 0;
    for (auto _ : state) {
        fan = bytesPerSegment(drawFan);
        clicks = bytesPerSegment(drawClicks);
    }
    state.counters["fan_bytes_per_segment"] = fan;
    state.counters["click_bytes_per_segment"] = clicks;
    addFigure("memory per recorded segment at 10M segments (one fan)", fan, "bytes", 32);
    addFigure("memory per segment at 10M one-click steps, all undoable", clicks, "bytes", 32);
}
BENCHMARK(BM_MemoryPerSegment)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
