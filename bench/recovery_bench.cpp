#include "process_memory.h"
#include "selected_fan.h"
#include "summary.h"

#include "window/files/recovery_copy.h"

#include "drawing/document/editor.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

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

// The longest the window's thread is held in `during`, its events handled as they come: what
// a person would feel as the window freezing.
double longestStallMilliseconds(std::chrono::milliseconds during) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    for (const auto end = Clock::now() + during; Clock::now() < end;) {
        const auto start = Clock::now();
        QCoreApplication::processEvents();
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return longest;
}

// A nudge of 200,000 selected statements with the recovery copy on, then the pause that
// follows it: the copy's ticks write the nudge, sync it, and compact the copy if that is worth
// it, all on the window's thread. The longest the thread is held in that pause, over five
// nudges.
void BM_PauseAfterANudge(benchmark::State& state) {
    // Three ticks of the copy: one writes, the next syncs and weighs compaction.
    constexpr std::chrono::milliseconds kPause{1600};
    QTemporaryDir folder;
    drawing::Editor editor;
    double longest = 0;
    {
        RecoveryCopy copy(editor, folder.path());
        copy.start();
        drawSelectedFan(editor, 200'000);
        if (!copy.flush()) {
            state.SkipWithError("the recovery copy could not be written");
            return;
        }
        for (auto _ : state) {
            editor.moveSelection({1, 0});
            longest = std::max(longest, longestStallMilliseconds(kPause));
        }
    }
    state.counters["longest_stall_ms"] = longest;
    addFigure("longest hold of the window's thread in the pause after a nudge of 200,000 "
              "selected statements, recovery copy on",
              longest, "ms", 50);
}
BENCHMARK(BM_PauseAfterANudge)->Iterations(5)->Unit(benchmark::kMillisecond);

// The heap the journal's writer still holds once the block of an Open of a million segments
// and the block after it are written: the Open's block is as large as the drawing's encoding,
// and is not to be kept for the small blocks that follow.
void BM_JournalHeldAfterAnOpen(benchmark::State& state) {
    const auto held = inChild<double>([] {
        drawing::StatementRecord record;
        for (int i = 0; i < 1'000'000; ++i) {
            record.append({{i % 640, i % 480}, {(i * 7) % 640, (i * 13) % 480}, 14, 0});
        }
        drawing::Editor editor;
        auto writer = std::make_unique<drawing::JournalWriter>();
        editor.setEditLog(writer.get());
        editor.openDrawing(std::move(record), true, "million.bas");
        benchmark::DoNotOptimize(writer->takeBlock().size());
        editor.pointerMoved({0, 0, {10, 10}});
        editor.pointerPressed({drawing::LeftButton, 0, {10, 10}});
        editor.pointerReleased({0, 0, {10, 10}});
        benchmark::DoNotOptimize(writer->takeBlock().size());
        const double withWriter = heapInUse();
        editor.setEditLog(nullptr);
        writer.reset();
        return withWriter - heapInUse();
    });
    for (auto _ : state) {
    }
    if (!held) {
        state.SkipWithError("the child that measures could not run");
        return;
    }
    addFigure("heap the recovery journal's writer holds after the block of an Open of 1M "
              "segments and the next are written",
              *held / (1024 * 1024), "MB", 2);
}
BENCHMARK(BM_JournalHeldAfterAnOpen)->Iterations(1);

const bool registered = [] {
    addComparison({"restore after ten rounds of (100,000 steps drawn, all undone) / one round",
                   "BM_RestoreAfterRounds/rounds:10", "BM_RestoreAfterRounds/rounds:1", 1.5});
    addComparison({"commit, 10 px, recovery journal on / off", "BM_CommitWithJournal/journal:1",
                   "BM_CommitWithJournal/journal:0", 1.1});
    return true;
}();

} // namespace
