/*
 * Times how long it takes to save a program of a million statements, against a bare write of a
 * ready-made text to a file in the same temporary folder. Two records, one of segments alone and
 * one of six kinds in turn, are each built once and shared by the save benchmark and its floor.
 * Both helpers fetch their record before the timed loop starts, so building it is not counted. The
 * pairs to compare are registered by benchmark name before main() runs.
 */
#include "summary.h"

#include "window/files/file_closer.h"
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
            // Braced values are evaluated left to right, so the random draws keep their order:
            // both ends, then the colour.
            p.append({{x(random), y(random)},
                             {x(random), y(random)},
                             static_cast<drawing::ColourNumber>(colour(random)), 0});
        }
        return p;
    }();
    return program;
}

// A million statements of every kind in turn, as a drawing made with every tool: the writer's
// choice of a kind, and the longer statements of boxes and circles, weigh on it.
const drawing::StatementRecord& millionOfEveryKind() {
    static const drawing::StatementRecord program = [] {
        using drawing::Shape;
        drawing::StatementRecord p;
        std::mt19937 random(7);
        std::uniform_int_distribution<int> x(0, 639), y(0, 479), radius(0, 200), colour(0, 15);
        for (int i = 0; i < 1'000'000; ++i) {
            const drawing::Point a{x(random), y(random)};
            const drawing::Point b{x(random), y(random)};
            const auto c = static_cast<drawing::ColourNumber>(colour(random));
            // All six shapes are built on each turn, so a radius is drawn even when no circle is
            // kept. The remainder picks one: i = 8 gives 8 % 6 = 2, the filled box. The fill's
            // border, 15 - c, never equals its colour c, as 15 is odd: 4 goes with 11.
            const Shape shapes[] = {Shape::line(a, b, c), Shape::box(a, b, c),
                                    Shape::filledBox(a, b, c), Shape::circle(a, radius(random), c),
                                    Shape::paint(a, c, drawing::ColourNumber(15 - c)),
                                    Shape::point(a, c)};
            p.append(drawing::RecordedStatement::of(shapes[i % std::size(shapes)]));
        }
        return p;
    }();
    return program;
}

// Made on the first call and removed with its contents when the program exits.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Save as the window does it: the text made piece by piece into an atomic, synced write.
void saveMillion(benchmark::State& state, const drawing::StatementRecord& record) {
    const QString path = folder().filePath("save.bas");
    FileCloser closer;
    for (auto _ : state) {
        const auto failure =
            writeProgramFile(path, record, true, drawing::Target::QBasicScreen12, false, &closer);
        benchmark::DoNotOptimize(failure);
    }
}
void BM_SaveMillionSegments(benchmark::State& state) {
    saveMillion(state, millionSegments());
}
BENCHMARK(BM_SaveMillionSegments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
void BM_SaveMillionOfEveryKind(benchmark::State& state) {
    saveMillion(state, millionOfEveryKind());
}
BENCHMARK(BM_SaveMillionOfEveryKind)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floors: the same bytes, already made, in one write call; and, for any save that
// survives a power cut, that write followed by syncing the file to the disk.
void writeBytesOnce(benchmark::State& state, const drawing::StatementRecord& record) {
    const bool sync = state.range(0) != 0;
    // Made before the loop, so the floor leaves out the cost of turning statements into text.
    const std::string bytes = drawing::programFileText(record, true);
    const QByteArray path = QFile::encodeName(folder().filePath("floor.bas"));
    for (auto _ : state) {
        // Truncating makes each pass write the file from empty, and the time to drop the previous
        // contents counts too.
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
        if (sync) {
            fdatasync(fd);
        }
        close(fd);
    }
}
void BM_WriteSameBytesOnce(benchmark::State& state) {
    writeBytesOnce(state, millionSegments());
}
BENCHMARK(BM_WriteSameBytesOnce)
    ->ArgName("sync")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
void BM_WriteSameBytesOfEveryKindOnce(benchmark::State& state) {
    writeBytesOnce(state, millionOfEveryKind());
}
BENCHMARK(BM_WriteSameBytesOfEveryKindOnce)
    ->ArgName("sync")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Initialising this constant is what makes the calls. The names must match the registered ones,
// argument included: ArgName("sync") with Arg(1) runs as "/sync:1". A goal of 3.0 lets a save take
// 300 ms where its floor takes 100.
const bool registered = [] {
    addComparison({"save 1M segments / one write of its bytes", "BM_SaveMillionSegments",
                   "BM_WriteSameBytesOnce/sync:0", 3.0});
    addComparison({"save 1M segments / one write of its bytes + fdatasync",
                   "BM_SaveMillionSegments", "BM_WriteSameBytesOnce/sync:1", 1.5});
    addComparison({"save 1M statements of every kind / one write of its bytes",
                   "BM_SaveMillionOfEveryKind", "BM_WriteSameBytesOfEveryKindOnce/sync:0", 3.0});
    return true;
}();

} // namespace
