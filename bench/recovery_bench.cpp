#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One Shift+drag movement of about ten pixels, with the recovery journal taking the edit or
// without it. The journal's blocks are taken every so often, as the window's ticks take them.
void BM_CommitWithJournal(benchmark::State& state) {
    const bool journal = state.range(0) != 0;
    drawing::Editor editor;
    drawing::JournalWriter writer;
    if (journal) {
        editor.setEditLog(&writer);
    }
    editor.pointerMoved({0, 0, {10, 11}});
    editor.pointerPressed({drawing::LeftButton, 0, {10, 11}});
    int step = 0;
    for (auto _ : state) {
        editor.pointerMoved({drawing::LeftButton, drawing::ShiftKey, {20, 10 + step % 8}});
        if (++step % 4096 == 0) {
            benchmark::DoNotOptimize(writer.takeBlock());
        }
    }
}
BENCHMARK(BM_CommitWithJournal)
    ->ArgNames({"journal"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200'000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Rounds of drawing 100,000 one-click steps and undoing them all, with the journal's blocks
// taken as the window's ticks take them and the journal compacted when it is worth it: the
// bytes of the recovery copy at the end.
std::string journalOfRounds(int rounds) {
    drawing::Editor editor;
    drawing::JournalWriter writer;
    editor.setEditLog(&writer);
    std::string file;
    const auto tick = [&] {
        file += writer.takeBlock();
        if (drawing::JournalWriter::worthCompacting(editor, file.size())) {
            file = writer.compactedJournal(editor);
        }
    };
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 100'000; ++i) {
            const drawing::Point at{100 + i % 7 * 10, 100 + i % 5};
            editor.pointerMoved({0, 0, at});
            editor.pointerPressed({drawing::LeftButton, 0, at});
            editor.pointerReleased({0, 0, at});
            if (i % 4096 == 0) {
                tick();
            }
        }
        for (int i = 0; i < 100'000; ++i) {
            editor.undo();
            if (i % 4096 == 0) {
                tick();
            }
        }
    }
    tick();
    return file;
}

void BM_RestoreAfterRounds(benchmark::State& state) {
    const std::string file = journalOfRounds(int(state.range(0)));
    for (auto _ : state) {
        drawing::Editor editor;
        drawing::JournalReader reader(editor);
        reader.feed(file);
        if (reader.finish() != drawing::JournalReader::Outcome::Whole) {
            state.SkipWithError("the copy did not read whole");
            return;
        }
    }
    state.counters["journal_MB"] = double(file.size()) / 1e6;
}
BENCHMARK(BM_RestoreAfterRounds)
    ->ArgNames({"rounds"})
    ->Arg(1)
    ->Arg(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

const bool registered = [] {
    addComparison({"restore after ten rounds of (100,000 steps drawn, all undone) / one round",
                   "BM_RestoreAfterRounds/rounds:10", "BM_RestoreAfterRounds/rounds:1", 1.5});
    addComparison({"commit, 10 px, recovery journal on / off", "BM_CommitWithJournal/journal:1",
                   "BM_CommitWithJournal/journal:0", 1.1});
    return true;
}();

} // namespace
