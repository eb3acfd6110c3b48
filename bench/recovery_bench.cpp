#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/recovery/journal_writer.h"

#include <benchmark/benchmark.h>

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

const bool registered = [] {
    addComparison({"commit, 10 px, recovery journal on / off", "BM_CommitWithJournal/journal:1",
                   "BM_CommitWithJournal/journal:0", 1.1});
    return true;
}();

} // namespace
