#include "process_memory.h"
#include "selected_fan.h"
#include "summary.h"

#include "window/files/program_file_reader.h"

#include "drawing/document/editor.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"
#include "drawing/record/colours.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <unistd.h>

namespace {

constexpr std::int32_t kWidth = drawing::kScreen12Width;
constexpr std::int32_t kHeight = drawing::kScreen12Height;

// The segments' lengths, in pixels: the everyday ones, and short ones, where reading the text
// weighs most against painting.
enum Lengths { kEveryday, kShort };
constexpr std::array<std::pair<int, int>, 2> kLengths{{{50, 50}, {8, 12}}};

// A million segments of the given lengths, all on QBASIC's screen.
const drawing::StatementRecord& millionSegments(Lengths lengths) {
    static const auto records = [] {
        std::array<drawing::StatementRecord, kLengths.size()> made;
        for (std::size_t kind = 0; kind < kLengths.size(); ++kind) {
            std::mt19937 random(12);
            std::uniform_int_distribution<int> x(50, kWidth - 51), y(50, kHeight - 51),
                colour(1, 15), length(kLengths[kind].first, kLengths[kind].second);
            std::uniform_real_distribution<double> angle(0, 2 * M_PI);
            for (int i = 0; i < 1'000'000; ++i) {
                const drawing::Point from{x(random), y(random)};
                const double a = angle(random);
                const int l = length(random);
                const drawing::Point to{from.x + int(std::lround(l * std::cos(a))),
                                        from.y + int(std::lround(l * std::sin(a)))};
                made[kind].append(
                    {from, to, static_cast<drawing::ColourNumber>(colour(random)), 0});
            }
        }
        return made;
    }();
    return records[lengths];
}

// The program file of that drawing, saved numbered as the editor saves it.
const QString& programPath(Lengths lengths) {
    static QTemporaryDir folder;
    static const auto paths = [] {
        std::array<QString, kLengths.size()> made;
        for (std::size_t kind = 0; kind < kLengths.size(); ++kind) {
            made[kind] = folder.filePath(QString("million-%1.bas").arg(kind));
            QFile file(made[kind]);
            file.open(QIODevice::WriteOnly);
            drawing::produceProgramFile(millionSegments(Lengths(kind)), true,
                                        [&file](std::string_view piece) {
                                            return file.write(piece.data(),
                                                              qint64(piece.size())) ==
                                                   qint64(piece.size());
                                        });
        }
        return made;
    }();
    return paths[lengths];
}

// Open as the window does it: the file read in pieces and painted as it is read, on a thread
// of its own (here the benchmark's thread reads, where the window's opening thread does), then
// taken by the editor in one step.
void openProgram(drawing::Editor& editor, const QString& path) {
    drawing::ProgramOpening opening(editor.canvas());
    OpenedFile opened = openProgramFile(path, opening);
    editor.openDrawing(std::get<drawing::OpenedDrawing>(std::move(opened)), path.toStdString());
}

// Each time into a fresh editor, so that the drawings opened before (kept for undo) do not
// pile up; making and dropping the editor is not timed.
void timeOpening(benchmark::State& state, const QString& path) {
    auto editor = std::make_unique<drawing::Editor>(kWidth, kHeight);
    for (auto _ : state) {
        openProgram(*editor, path);
        benchmark::DoNotOptimize(editor->image().bits());
        state.PauseTiming();
        editor = std::make_unique<drawing::Editor>(kWidth, kHeight);
        state.ResumeTiming();
    }
}

// The floor's reading: the file's bytes in the pieces Open reads them in, kept nowhere.
void readInPieces(const QString& path) {
    constexpr std::size_t kPiece = 256 * 1024;
    static const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    while (read(fd, piece.get(), kPiece) > 0) {
        benchmark::DoNotOptimize(piece.get());
    }
    close(fd);
}

void BM_OpenMillionSegments(benchmark::State& state) {
    timeOpening(state, programPath(Lengths(state.range(0))));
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
        for (const drawing::RecordedStatement& s : millionSegments(kEveryday)) {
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
constexpr int kNudgedRays = 200'000;
constexpr int kNudges = 100;

// A fan of 200,000 rays, all selected and nudged 100 times by the arrow keys, each nudge a
// step: its recovery copy, as the journal keeps it, and the fan's own program file.
struct NudgedFan {
    std::string journal;
    QString program;
};
const NudgedFan& nudgedFan() {
    static QTemporaryDir folder;
    static const NudgedFan made = [] {
        NudgedFan fan;
        drawing::Editor editor;
        drawing::JournalWriter writer;
        editor.setEditLog(&writer);
        drawSelectedFan(editor, kNudgedRays);
        fan.program = folder.filePath("fan.bas");
        QFile file(fan.program);
        file.open(QIODevice::WriteOnly);
        drawing::produceProgramFile(editor.record(), true, [&file](std::string_view piece) {
            return file.write(piece.data(), qint64(piece.size())) == qint64(piece.size());
        });
        fan.journal += writer.takeBlock();
        for (int nudge = 0; nudge < kNudges; ++nudge) {
            editor.moveSelection({1, 0});
            fan.journal += writer.takeBlock();
        }
        editor.setEditLog(nullptr);
        return fan;
    }();
    return made;
}

// The restore of that copy at start, into a fresh editor...
void BM_RestoreNudges(benchmark::State& state) {
    const std::string& journal = nudgedFan().journal;
    auto editor = std::make_unique<drawing::Editor>();
    for (auto _ : state) {
        drawing::JournalReader reader(*editor);
        reader.feed(journal);
        if (reader.finish() != drawing::JournalReader::Outcome::Whole) {
            state.SkipWithError("the copy did not read whole");
            return;
        }
        benchmark::DoNotOptimize(editor->image().bits());
        state.PauseTiming();
        editor = std::make_unique<drawing::Editor>();
        state.ResumeTiming();
    }
    state.counters["journal_MB"] = double(journal.size()) / 1e6;
}
BENCHMARK(BM_RestoreNudges)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// ...against an Open of the fan's statements.
void BM_OpenNudgedFan(benchmark::State& state) {
    const QString& program = nudgedFan().program;
    auto editor = std::make_unique<drawing::Editor>();
    for (auto _ : state) {
        openProgram(*editor, program);
        benchmark::DoNotOptimize(editor->image().bits());
        state.PauseTiming();
        editor = std::make_unique<drawing::Editor>();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNudgedFan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_RestoreMillionSegments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenMillionSegments)
    ->ArgName("short")
    ->Arg(kEveryday)
    ->Arg(kShort)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: what opening cannot do without, reading the file's bytes in the same pieces
// and painting the same segments into a fresh image of the same size.
void BM_ReadBytesAndRenderSegments(benchmark::State& state) {
    const auto lengths = Lengths(state.range(0));
    for (auto _ : state) {
        readInPieces(programPath(lengths));
        drawing::PixelImage image(kWidth, kHeight);
        for (const drawing::RecordedStatement& segment : millionSegments(lengths)) {
            image.paintSegment(segment.segment());
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ReadBytesAndRenderSegments)
    ->ArgName("short")
    ->Arg(kEveryday)
    ->Arg(kShort)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A small file of a picture that does not pack: a half screen of noise (a PSet a pixel in
// random colours) and then fills in two colours by turns, each spreading over most of the
// screen. Every fill paints as much as the whole image; the checkpoints of such a picture are
// whole images.
constexpr int kNoisyFills = 4'000;

const drawing::StatementRecord& noiseAndFills() {
    static const drawing::StatementRecord record = [] {
        drawing::StatementRecord made;
        std::mt19937 random(5);
        std::uniform_int_distribution<int> colour(0, drawing::kQBasicColourCount - 1);
        for (std::int32_t y = 0; y < kHeight / 2; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                made.append(drawing::RecordedStatement::of(drawing::Shape::point(
                    {x, y}, static_cast<drawing::ColourNumber>(colour(random)))));
            }
        }
        for (int i = 0; i < kNoisyFills; ++i) {
            const auto c = static_cast<drawing::ColourNumber>(1 + i % 2);
            made.append(
                drawing::RecordedStatement::of(drawing::Shape::paint({10, kHeight - 10}, c, c)));
        }
        return made;
    }();
    return record;
}

const QString& noiseAndFillsPath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString made = folder.filePath("noise-and-fills.bas");
        QFile file(made);
        file.open(QIODevice::WriteOnly);
        drawing::produceProgramFile(noiseAndFills(), true, [&file](std::string_view piece) {
            return file.write(piece.data(), qint64(piece.size())) == qint64(piece.size());
        });
        return made;
    }();
    return path;
}

void BM_OpenNoiseAndFills(benchmark::State& state) {
    timeOpening(state, noiseAndFillsPath());
}
BENCHMARK(BM_OpenNoiseAndFills)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ReadBytesAndRenderNoiseAndFills(benchmark::State& state) {
    for (auto _ : state) {
        readInPieces(noiseAndFillsPath());
        drawing::PixelImage image(kWidth, kHeight);
        for (const drawing::RecordedStatement& statement : noiseAndFills()) {
            image.paint(statement.shape());
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ReadBytesAndRenderNoiseAndFills)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->ReportAggregatesOnly(true);

// Whatever the file, Open holds its record and the screen's images half again, and the
// checkpoints' budget besides.
void BM_OpenNoiseAndFillsMemory(benchmark::State& state) {
    std::optional<double> growth;
    for (auto _ : state) {
        noiseAndFillsPath(); // written before the child is measured
        growth = inChild<double>([] {
            const double before = peakResidentBytes();
            drawing::Editor editor(kWidth, kHeight);
            openProgram(editor, noiseAndFillsPath());
            return peakResidentBytes() - before;
        });
    }
    if (!growth) {
        state.SkipWithError("the child process that opens did not report");
        return;
    }
    const double record = double(noiseAndFills().size()) * sizeof(drawing::RecordedStatement);
    const double images = double(kWidth) * kHeight;
    const double allowed =
        1.5 * (record + images) + double(drawing::PixelMemory::Limits{}.checkpointBudget);
    state.counters["peak_growth_MB"] = *growth / 1e6;
    addFigureAgainst("open of a noisy half screen and 4,000 fills: peak growth / (1.5 x (record + "
                     "image) + checkpoint budget)",
                     *growth / 1e6, allowed / 1e6, "MB", 1.0);
}
BENCHMARK(BM_OpenNoiseAndFillsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A million statements as people write them by hand, keywords in capitals and coordinates
// plain, so that the grammar reads every one: points, chains of lines from the cursor, lines
// from a point, small circles. Written twice: with STEP from the cursor wherever BASIC takes
// it, and with every point written out.
enum Spelling { kAbsolute, kStep };

void appendPoint(std::string& text, drawing::Point p) {
    text += '(' + std::to_string(p.x) + ',' + std::to_string(p.y) + ')';
}

void appendPlace(std::string& text, drawing::Point p, drawing::Point cursor, Spelling spelling) {
    if (spelling == kStep) {
        text += "STEP";
        p = {p.x - cursor.x, p.y - cursor.y};
    }
    appendPoint(text, p);
}

const QString& mixedStatementsPath(Spelling spelling) {
    static QTemporaryDir folder;
    static const auto paths = [] {
        std::array<QString, 2> made;
        for (const Spelling spelling : {kAbsolute, kStep}) {
            std::mt19937 random(21);
            std::uniform_int_distribution<int> step(-12, 12), colour(1, 15), kind(0, 9),
                radius(1, 8);
            std::string text = "SCREEN 12\r\n";
            drawing::Point cursor{kWidth / 2, kHeight / 2};
            const auto near = [&](drawing::Point p) {
                return drawing::Point{std::clamp(p.x + step(random), 20, kWidth - 20),
                                      std::clamp(p.y + step(random), 20, kHeight - 20)};
            };
            for (int i = 0; i < 1'000'000; ++i) {
                const int k = kind(random);
                const drawing::Point at = near(cursor);
                const std::string c = ',' + std::to_string(colour(random));
                if (k == 0) {
                    text += "PSET ";
                    appendPlace(text, at, cursor, spelling);
                    cursor = at;
                } else if (k < 7) {
                    text += "LINE ";
                    if (spelling == kAbsolute) {
                        appendPoint(text, cursor);
                    }
                    text += '-';
                    appendPlace(text, at, cursor, spelling);
                    cursor = at;
                } else if (k < 9) {
                    const drawing::Point to = near(at);
                    text += "LINE ";
                    appendPlace(text, at, cursor, spelling);
                    text += '-';
                    appendPoint(text, to);
                    cursor = to;
                } else {
                    text += "CIRCLE ";
                    appendPlace(text, at, cursor, spelling);
                    text += ',' + std::to_string(radius(random));
                    cursor = at;
                }
                text += c + "\r\n";
            }
            made[spelling] = folder.filePath(QString("mixed-%1.bas").arg(int(spelling)));
            QFile file(made[spelling]);
            file.open(QIODevice::WriteOnly);
            file.write(text.data(), qint64(text.size()));
        }
        return made;
    }();
    return paths[spelling];
}

void BM_OpenMixedStatements(benchmark::State& state) {
    timeOpening(state, mixedStatementsPath(Spelling(state.range(0))));
}
BENCHMARK(BM_OpenMixedStatements)
    ->ArgName("step")
    ->Arg(kAbsolute)
    ->Arg(kStep)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Ten thousand curves drawn with the curve tool's finest tolerance, kept as figures (each its
// comment line before its segments) or as their segments alone.
enum CurveForm { kCurveFigures, kCurveSegments };
const QString& curvesPath(CurveForm form) {
    static QTemporaryDir folder;
    static const auto paths = [] {
        std::mt19937 random(36);
        std::uniform_int_distribution<int> x(20, kWidth - 21), y(20, kHeight - 21);
        drawing::Editor drawn(kWidth, kHeight);
        for (int i = 0; i < 10'000; ++i) {
            const drawing::CubicCurve curve{
                {drawing::Point{x(random), y(random)}, {x(random), y(random)},
                 {x(random), y(random)}, {x(random), y(random)}}};
            drawn.drawFigure(drawing::curveFigure(curve, drawing::CurveTolerance::HalfPixel,
                                                  drawing::ColourNumber(1 + i % 15)));
        }
        drawing::StatementRecord segments;
        for (const drawing::RecordedStatement& s : drawn.record()) {
            if (!s.isComment()) {
                segments.append(drawing::RecordedStatement::of(s.shape()));
            }
        }
        std::array<QString, 2> made;
        for (const CurveForm form : {kCurveFigures, kCurveSegments}) {
            made[form] = folder.filePath(QString("curves-%1.bas").arg(int(form)));
            QFile file(made[form]);
            file.open(QIODevice::WriteOnly);
            const std::string text =
                drawing::programFileText(form == kCurveFigures ? drawn.record() : segments, true);
            file.write(text.data(), qint64(text.size()));
        }
        return made;
    }();
    return paths[form];
}

void BM_OpenCurves(benchmark::State& state) {
    timeOpening(state, curvesPath(CurveForm(state.range(0))));
}
BENCHMARK(BM_OpenCurves)
    ->ArgName("segments")
    ->Arg(kCurveFigures)
    ->Arg(kCurveSegments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"open 10,000 curves / their segments without the comments",
                   "BM_OpenCurves/segments:0", "BM_OpenCurves/segments:1", 1.5});
    addComparison({"open 1M segments of 50 px / read its bytes + render its segments",
                   "BM_OpenMillionSegments/short:0", "BM_ReadBytesAndRenderSegments/short:0",
                   1.5});
    addComparison({"open 1M segments of 8-12 px / read its bytes + render its segments",
                   "BM_OpenMillionSegments/short:1", "BM_ReadBytesAndRenderSegments/short:1",
                   2.0});
    addComparison({"open a noisy half screen and 4,000 fills / read its bytes + render them",
                   "BM_OpenNoiseAndFills", "BM_ReadBytesAndRenderNoiseAndFills", 2.0});
    addComparison({"restore 1M segments from the recovery copy / open them from the .bas",
                   "BM_RestoreMillionSegments", "BM_OpenMillionSegments/short:0", 1.5});
    addComparison({"open 1M mixed statements written with STEP / written with every point",
                   "BM_OpenMixedStatements/step:1", "BM_OpenMixedStatements/step:0", 1.2});
    addComparison({"restore 100 nudges of 200,000 selected statements from the recovery copy / "
                   "open those statements from the .bas",
                   "BM_RestoreNudges", "BM_OpenNudgedFan", 1.5});
    return true;
}();

} // namespace
