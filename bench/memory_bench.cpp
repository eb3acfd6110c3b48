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

// Draws a fan of ten million rays in a fresh child process, so that nothing else in this
// run moves the peak, and returns the peak's growth per recorded segment.
double bytesPerSegment() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    if (fork() == 0) {
        drawing::Editor editor;
        editor.pointerMoved({0, 0, {10, 11}});
        editor.pointerPressed({drawing::LeftButton, 0, {10, 11}});
        const double before = peakResidentBytes();
        for (std::int64_t i = 0; i < kSegments; ++i) {
            editor.pointerMoved({drawing::LeftButton, drawing::ShiftKey, {20, 11 + int(i % 300)}});
        }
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

void BM_MemoryPerSegment(benchmark::State& state) {
    double perSegment = 0;
    for (auto _ : state) {
        perSegment = bytesPerSegment();
    }
    state.counters["bytes_per_segment"] = perSegment;
    addFigure("memory per recorded segment at 10M segments", perSegment, "bytes", 32);
}
BENCHMARK(BM_MemoryPerSegment)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
