#include "summary.h"

#include "window/files/program_file_reader.h"

#include "drawing/document/editor.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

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
// Each time into a fresh editor, so that the drawings opened before (kept for undo) do not
// pile up; making and dropping the editor is not timed.
void BM_OpenMillionSegments(benchmark::State& state) {
    auto editor = std::make_unique<drawing::Editor>(kWidth, kHeight);
    for (auto _ : state) {
        auto read = readProgramFile(programPath());
        auto& drawing = std::get<drawing::ReadDrawing>(read);
        editor->openDrawing(std::move(drawing.record), drawing.numbered, "million.bas");
        benchmark::DoNotOptimize(editor->image().bits());
        state.PauseTiming();
        editor = std::make_unique<drawing::Editor>(kWidth, kHeight);
        state.ResumeTiming();
    }
}

// The recovery copy of the same drawing, drawn a segment a step, as the journal keeps it.
const QString& journalPath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath("million.journal");
        QFile file(p);
        file.open(QIODevice::WriteOnly);
        drawing::JournalWriter writer;
        std::size_t entries = 0;
        for (const drawing::RecordedSegment& s : millionSegments()) {
            writer.record(drawing::AppendStatement{{s.from, s.to, s.colour, drawing::StepStart}});
            if (++entries % 4096 == 0) {
                file.write(QByteArray::fromStdString(writer.takeBlock()));
            }
        }
        file.write(QByteArray::fromStdString(writer.takeBlock()));
        return p;
    }();
    return path;
}

// A restore as the window does it at start: the copy read in pieces into a fresh editor,
// every step done again.
void BM_RestoreMillionSegments(benchmark::State& state) {
    constexpr qint64 kPiece = 256 * 1024;
    auto editor = std::make_unique<drawing::Editor>(kWidth, kHeight);
    for (auto _ : state) {
        QFile file(journalPath());
        file.open(QIODevice::ReadOnly);
        drawing::JournalReader reader(*editor);
        while (!file.atEnd()) {
            const QByteArray piece = file.read(kPiece);
            reader.feed(std::string_view(piece.constData(), std::size_t(piece.size())));
        }
        if (reader.finish() != drawing::JournalReader::Outcome::Whole) {
            state.SkipWithError("the copy did not read whole");
            return;
        }
        benchmark::DoNotOptimize(editor->image().bits());
        state.PauseTiming();
        editor = std::make_unique<drawing::Editor>(kWidth, kHeight);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreMillionSegments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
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
    addComparison({"restore 1M segments from the recovery copy / open them from the .bas",
                   "BM_RestoreMillionSegments", "BM_OpenMillionSegments", 1.5});
    return true;
}();

} // namespace
