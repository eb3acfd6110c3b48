#include "summary.h"

#include "window/files/program_file_writer.h"

#include "drawing/format/program_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

const drawing::StatementRecord& millionSegments() {
    static const drawing::StatementRecord program = [] {
        drawing::StatementRecord p;
        std::mt19937 random(5);
        std::uniform_int_distribution<int> x(0, 523), y(0, 342), colour(1, 15);
        for (int i = 0; i < 1'000'000; ++i) {
            p.append({{x(random), y(random)},
                             {x(random), y(random)},
                             static_cast<drawing::ColourNumber>(colour(random)), 0});
        }
        return p;
    }();
    return program;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Save as the window does it: the text made piece by piece into an atomic, synced write.
void BM_SaveMillionSegments(benchmark::State& state) {
    const QString path = folder().filePath("save.bas");
    for (auto _ : state) {
        const auto failure = writeProgramFile(path, millionSegments(), true);
        benchmark::DoNotOptimize(failure);
    }
}
BENCHMARK(BM_SaveMillionSegments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floors: the same bytes, already made, in one write call; and, for any save that
// survives a power cut, that write followed by syncing the file to the disk.
void BM_WriteSameBytesOnce(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    const std::string bytes = drawing::programFileText(millionSegments(), true);
    const QByteArray path = QFile::encodeName(folder().filePath("floor.bas"));
    for (auto _ : state) {
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
        if (sync) {
            fdatasync(fd);
        }
        close(fd);
    }
}
BENCHMARK(BM_WriteSameBytesOnce)
    ->ArgName("sync")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"save 1M segments / one write of its bytes", "BM_SaveMillionSegments",
                   "BM_WriteSameBytesOnce/sync:0", 3.0});
    addComparison({"save 1M segments / one write of its bytes + fdatasync",
                   "BM_SaveMillionSegments", "BM_WriteSameBytesOnce/sync:1", 1.5});
    return true;
}();

} // namespace
