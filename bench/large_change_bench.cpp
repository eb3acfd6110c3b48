// A change of most of a large drawing, and its undo: what they cost must follow the statements
// changed, as a pass over them would, never their number times the drawing's size.
#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/raster/pixel_image.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using drawing::Point;
using drawing::Shape;

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
constexpr std::size_t kStatements = 1'000'000;
// Nine in ten are deleted: more than are left, so the record packs its empty slots away and
// undo puts every one back in between the others.
constexpr std::size_t kKeptOneIn = 10;

drawing::StatementRecord scattered() {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> x(0, kWidth - 1), y(0, kHeight - 1), step(-7, 7);
    drawing::StatementRecord record;
    for (std::size_t i = 0; i < kStatements; ++i) {
        const Point from{x(random), y(random)};
        record.append(drawing::RecordedStatement::of(Shape::line(
            from, {from.x + step(random), from.y + step(random)}, drawing::ColourNumber(1 + i % 15))));
    }
    return record;
}

// Select the nine tenths, delete them, undo: with the selection tool, whose picking keeps an
// index of where statements lie, as a person's Ctrl+A and Delete would.
void BM_DeleteMostAndUndo(benchmark::State& state) {
    const drawing::StatementRecord record = scattered();
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < kStatements; ++i) {
        if (i % kKeptOneIn != 0) {
            chosen.push_back(i);
        }
    }
    // Made and dropped while the clock stands: one round's editor lives into the next.
    std::unique_ptr<drawing::Editor> editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.reset();
        editor = std::make_unique<drawing::Editor>(kWidth, kHeight, drawing::PixelMemory::Limits{},
                                                   drawing::PixelSize{kWidth, kHeight});
        editor->openDrawing(drawing::StatementRecord(record), true, "");
        editor->selectTool(drawing::Tool::Select);
        benchmark::DoNotOptimize(editor->statementAt({kWidth / 2, kHeight / 2}));
        editor->select(chosen);
        state.ResumeTiming();
        editor->deleteSelection();
        editor->undo();
        benchmark::DoNotOptimize(editor->record().size());
    }
    // The clock has stopped with the loop.
    editor.reset();
}
BENCHMARK(BM_DeleteMostAndUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: painting every statement once for the change and once for its undo, which both
// must do since they change most of the picture.
void BM_PaintAllTwice(benchmark::State& state) {
    const drawing::StatementRecord record = scattered();
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            drawing::PixelImage image(kWidth, kHeight);
            for (const drawing::RecordedStatement& statement : record) {
                image.paint(statement.shape());
            }
            benchmark::DoNotOptimize(image.bits());
        }
    }
}
BENCHMARK(BM_PaintAllTwice)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool registered = [] {
    addComparison({"delete nine in ten of 1M segments and undo it / paint them all twice",
                   "BM_DeleteMostAndUndo", "BM_PaintAllTwice", 2.0});
    return true;
}();

} // namespace
