#include "summary.h"

#include "window/program_file_reader.h"

#include "drawing/document/editor.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <fcntl.h>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

constexpr std::int32_t kWidth = drawing::kScreen12Width;
constexpr std::int32_t kHeight = drawing::kScreen12Height;

// A million segments of about 100 pixels each, all on QBASIC's screen.
const drawing::SegmentRecord& millionSegments() {
    static const drawing::SegmentRecord record = [] {
        drawing::SegmentRecord r;
        std::mt19937 random(12);
        std::uniform_int_distribution<int> x(50, kWidth - 51), y(50, kHeight - 51), colour(1, 15);
        std::uniform_real_distribution<double> angle(0, 2 * M_PI);
        for (int i = 0; i < 1'000'000; ++i) {
            const drawing::Point from{x(random), y(random)};
            const double a = angle(random);
            const drawing::Point to{from.x + int(std::lround(50 * std::cos(a))),
                                    from.y + int(std::lround(50 * std::sin(a)))};
            r.append({from, to, static_cast<drawing::ColourNumber>(colour(random)), 0});
        }
        return r;
    }();
    return record;
}

// The program file of that drawing, saved numbered as the editor saves it.
const QString& programPath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath("million.bas");
        QFile file(p);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(drawing::programFileText(millionSegments(), true)));
        return p;
    }();
    return path;
}

// Open as the window does it: the file read in pieces into a record, which replaces the
// drawing and is painted into its image.
void BM_OpenMillionSegments(benchmark::State& state) {
    drawing::Editor editor(kWidth, kHeight);
    for (auto _ : state) {
        auto read = readProgramFile(programPath());
        auto& drawing = std::get<drawing::ReadDrawing>(read);
        editor.openDrawing(std::move(drawing.record), drawing.numbered, "million.bas");
        benchmark::DoNotOptimize(editor.image().bits());
    }
}
BENCHMARK(BM_OpenMillionSegments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: what opening cannot do without, reading the file's bytes in the same pieces
// and painting the same segments into a fresh image of the same size.
void BM_ReadBytesAndRenderSegments(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(programPath());
    constexpr std::size_t kPiece = 256 * 1024;
    const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
    for (auto _ : state) {
        const int fd = open(path.constData(), O_RDONLY);
        while (read(fd, piece.get(), kPiece) > 0) {
            benchmark::DoNotOptimize(piece.get());
        }
        close(fd);
        drawing::PixelImage image(kWidth, kHeight);
        for (const drawing::RecordedSegment& segment : millionSegments()) {
            image.paintSegment(segment.segment());
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ReadBytesAndRenderSegments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"open 1M segments of ~100 px / read its bytes + render its segments",
                   "BM_OpenMillionSegments", "BM_ReadBytesAndRenderSegments", 1.5});
    return true;
}();

} // namespace
