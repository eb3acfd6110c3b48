#include "summary.h"

#include "window/app/main_window.h"
#include "window/widgets/canvas_widget.h"

#include "drawing/document/editor.h"
#include "drawing/raster/shape_raster.h"

#include <QAction>
#include <QApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using drawing::PixelRect;
using drawing::Point;
using drawing::Shape;

constexpr std::int64_t kLarge = 1'000'000;
constexpr std::int64_t kSmall = 1'000;
constexpr std::int64_t kHuge = 10'000'000;
constexpr std::int32_t kFullWidth = 1920;
constexpr std::int32_t kFullHeight = 1080;
// About ten pixels a segment.
constexpr int kSegmentReach = 7;
// Room in the window for its menus, tool bar and status strip around the canvas.
constexpr int kWindowFrame = 200;

enum class Change { Delete, Move, Recolour };

// `count` segments of about ten pixels, starting anywhere in the leftmost `drawnWidth` columns
// of 1920 x 1080, appended to `record`.
void appendScattered(drawing::StatementRecord& record, std::int64_t count,
                     std::int32_t drawnWidth) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> x(0, drawnWidth - 1), y(0, kFullHeight - 1),
        step(-kSegmentReach, kSegmentReach);
    for (std::int64_t i = 0; i < count; ++i) {
        const Point from{x(random), y(random)};
        record.append(drawing::RecordedStatement::of(
            Shape::line(from, {from.x + step(random), from.y + step(random)},
                        drawing::ColourNumber(1 + i % 15))));
    }
}

// The window over `editor`, shown with its program pane, as a person draws in it: every listener
// it attaches hears each change, and the updates a change asks for are queued as on screen. It
// is large enough to show the whole 1920 x 1080 canvas, so that what a change repaints is in
// view.
std::unique_ptr<MainWindow> windowOver(std::unique_ptr<drawing::Editor> editor) {
    auto window =
        std::make_unique<MainWindow>(std::move(editor), std::make_unique<QtSaveDialogs>());
    window->resize(kFullWidth + kWindowFrame, kFullHeight + kWindowFrame);
    window->show();
    while (!window->windowHandle() || !window->windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
    // Shown as the last window left it, when another came before this one.
    if (QAction* showProgram = window->findChild<QAction*>("ShowProgram");
        !showProgram->isChecked()) {
        showProgram->trigger();
    }
    QApplication::processEvents();
    return window;
}

// `count` segments of about ten pixels scattered over an image whose area is in proportion,
// so that every drawing has the density of a million over 1920 x 1080; with a fill at the end
// when `fillLast`, whose examined area is then the whole screen. Ten million lie on the left
// half only, so that a click on the right finds nothing after looking at every one.
//
// The small drawing is the large one's neighbourhood of its middle statement: every segment
// that starts in the small image's area around it, moved into that image, in the same order.
// Its changed statement is that one, so that both rows change the same statement among the
// same neighbours.
struct Scattered {
    Scattered(std::int64_t count, bool fillLast)
        : width(count >= kLarge ? kFullWidth : std::int32_t(kFullWidth * 32 * count / kLarge)),
          height(count >= kLarge ? kFullHeight : kFullHeight / 32),
          editor(*new drawing::Editor(width, height, {}, {width, height})),
          window(windowOver(std::unique_ptr<drawing::Editor>(&editor))) {
        drawing::StatementRecord record;
        // The oldest statement alone on the empty half: a click on it looks at every other.
        if (count >= kHuge) {
            record.append(drawing::RecordedStatement::of(
                Shape::line({width * 3 / 4, height / 4}, {width * 3 / 4 + 5, height / 4}, 9)));
        }
        if (count >= kLarge) {
            appendScattered(record, count, count >= kHuge ? kFullWidth / 2 : kFullWidth);
            middle = std::size_t(count / 2);
        } else {
            drawing::StatementRecord large;
            appendScattered(large, kLarge, kFullWidth);
            const std::size_t largeMiddle = std::size_t(kLarge / 2);
            const Point centre = large[largeMiddle].shape().first;
            const Point corner{centre.x - width / 2, centre.y - height / 2};
            std::size_t i = 0;
            for (const drawing::RecordedStatement& statement : large) {
                const Shape shape = statement.shape();
                if (shape.first.x >= corner.x && shape.first.x < corner.x + width &&
                    shape.first.y >= corner.y && shape.first.y < corner.y + height) {
                    if (i == largeMiddle) {
                        middle = record.size();
                    }
                    record.append(drawing::RecordedStatement::of(Shape::line(
                        {shape.first.x - corner.x, shape.first.y - corner.y},
                        {shape.second.x - corner.x, shape.second.y - corner.y}, shape.colour)));
                }
                ++i;
            }
        }
        if (fillLast) {
            record.append(drawing::RecordedStatement::of(Shape::paint({0, 0}, 1, 1)));
        }
        editor.openDrawing(std::move(record), true, "");
        editor.selectTool(drawing::Tool::Select);
    }
    std::int32_t width;
    std::int32_t height;
    // Owned by the window, which is made for it; changed here as the window's commands would.
    drawing::Editor& editor;
    std::unique_ptr<MainWindow> window;
    std::size_t middle = 0;
};

// One drawing at a time: the last one made, or a new one in its place. The last is left to the
// process's end, since its widgets cannot outlive the application object that main() destroys.
Scattered& scattered(std::int64_t count, bool fillLast) {
    static auto* made = new std::unique_ptr<Scattered>;
    static std::pair<std::int64_t, bool> madeFor;
    if (!*made || madeFor != std::pair(count, fillLast)) {
        made->reset();
        *made = std::make_unique<Scattered>(count, fillLast);
        madeFor = {count, fillLast};
    }
    return **made;
}

// One change of the statement in the middle and its undo, as a user would make and take back
// (the drawing stays as it was for the next round).
void BM_ChangeOneStatement(benchmark::State& state) {
    const auto change = Change(state.range(0));
    Scattered& s = scattered(state.range(1), state.range(2) != 0);
    for (auto _ : state) {
        s.editor.select({s.middle});
        switch (change) {
        case Change::Delete:
            s.editor.deleteSelection();
            break;
        case Change::Move:
            s.editor.moveSelection({1, 1});
            break;
        case Change::Recolour:
            // Swatch k is colour k + 1: the next colour, never the statement's own.
            s.editor.selectSwatch(s.editor.record()[s.middle].colour % 15);
            break;
        }
        s.editor.undo();
    }
    benchmark::DoNotOptimize(s.editor.image().bits());
    state.counters["drawing"] = double(s.editor.record().size());
}
// Changes that cost microseconds are timed over many rounds, so that the timer's own jitter
// does not decide their ratios; the one before a fill costs a repaint, and a few rounds do.
BENCHMARK(BM_ChangeOneStatement)
    ->ArgNames({"change", "statements", "fill"})
    ->Args({int(Change::Delete), kLarge, 0})
    ->Args({int(Change::Move), kLarge, 0})
    ->Args({int(Change::Recolour), kLarge, 0})
    ->Args({int(Change::Move), kSmall, 0})
    ->Iterations(5000)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeOneStatement)
    ->ArgNames({"change", "statements", "fill"})
    ->Args({int(Change::Move), kLarge, 1})
    ->Iterations(20)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// The same change and its undo, each followed by what the window does before it takes the
// next input: the paints the change asked for, of the canvas, the pane's rows and the strip,
// and any catch-up that is due. A person's change is always followed by them, but they cost
// what is repainted, not the drawing: they are timed apart, against the same in a drawing of
// a thousand statements.
void BM_ChangeAndShowIt(benchmark::State& state) {
    Scattered& s = scattered(state.range(0), false);
    const drawing::Shape changed = s.editor.record()[s.middle].shape();
    if (!s.window->findChild<CanvasWidget*>()->shows(s.editor.image().reach(changed))) {
        state.SkipWithError("the changed statement is out of the canvas's view");
        return;
    }
    for (auto _ : state) {
        s.editor.select({s.middle});
        s.editor.moveSelection({1, 1});
        QApplication::processEvents();
        s.editor.undo();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ChangeAndShowIt)
    ->ArgNames({"statements"})
    ->Arg(kLarge)
    ->Arg(kSmall)
    ->Iterations(2000)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// The floor: the statements that meet the changed rectangle (the moved segment's, before and
// after) redrawn within it, twice (the change and its undo).
void BM_RedrawTheChangedRectangle(benchmark::State& state) {
    Scattered& s = scattered(state.range(0), false);
    const Shape changed = s.editor.record()[s.middle].shape();
    const Shape moved = Shape::line({changed.first.x + 1, changed.first.y + 1},
                                    {changed.second.x + 1, changed.second.y + 1}, changed.colour);
    const PixelRect rect = s.editor.image().reach(changed).united(s.editor.image().reach(moved));
    std::vector<Shape> meeting;
    for (const drawing::RecordedStatement& r : s.editor.record()) {
        if (!s.editor.image().reach(r.shape()).intersected(rect).isEmpty()) {
            meeting.push_back(r.shape());
        }
    }
    std::vector<drawing::ColourNumber> pixels(std::size_t(s.width) * std::size_t(s.height));
    for (auto _ : state) {
        for (int twice = 0; twice < 2; ++twice) {
            for (const Shape& shape : meeting) {
                drawing::rasterizeShape(shape, rect, [&](Point p) {
                    pixels[std::size_t(p.y) * std::size_t(s.width) + std::size_t(p.x)] =
                        shape.colour;
                });
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["statements"] = double(meeting.size());
}
BENCHMARK(BM_RedrawTheChangedRectangle)
    ->ArgNames({"statements"})
    ->Arg(kLarge)
    ->Iterations(2000)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// The floor of the case with a fill after the change: the whole drawing painted once for the
// change and once for its undo.
void BM_RepaintTheWholeDrawing(benchmark::State& state) {
    Scattered& s = scattered(state.range(0), true);
    for (auto _ : state) {
        for (int twice = 0; twice < 2; ++twice) {
            drawing::PixelImage image(s.width, s.height);
            for (const drawing::RecordedStatement& r : s.editor.record()) {
                image.paint(r.shape());
            }
            benchmark::DoNotOptimize(image.bits());
        }
    }
}
BENCHMARK(BM_RepaintTheWholeDrawing)
    ->ArgNames({"statements"})
    ->Arg(kLarge)
    ->Iterations(5)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// The statement under a click in ten million segments: on the newest; on the oldest, alone on
// the empty half, which looks at every other first; and on empty canvas.
enum class Click { Newest, Oldest, Nothing };

void BM_PickUnderAClick(benchmark::State& state) {
    Scattered& s = scattered(kHuge, false);
    const auto click = Click(state.range(0));
    const drawing::StatementRecord& record = s.editor.record();
    const Point at = click == Click::Newest   ? record.back().shape().first
                     : click == Click::Oldest ? record[0].shape().first
                                              : Point{s.width * 3 / 4, s.height * 3 / 4};
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s.editor.statementAt(at));
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    const char* const what[] = {"the newest statement", "the oldest statement, alone",
                                "empty canvas"};
    addFigure(std::string("picking under a click on ") + what[state.range(0)] +
                  ", 10M segments",
              slowest, "ms", 1);
    if (click == Click::Nothing) {
        // Deleting one statement from the middle: the record's erase and the repaint after it.
        s.editor.select({s.middle});
        const auto start = std::chrono::steady_clock::now();
        s.editor.deleteSelection();
        addMeasure("deleting one statement from the middle of 10M segments",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                       .count(),
                   "ms");
        s.editor.undo();
    }
}
BENCHMARK(BM_PickUnderAClick)
    ->ArgNames({"click"})
    ->Arg(int(Click::Newest))
    ->Arg(int(Click::Oldest))
    ->Arg(int(Click::Nothing))
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

const bool registered = [] {
    const std::string large = "statements:1000000/fill:0";
    const std::string floor = "BM_RedrawTheChangedRectangle/statements:1000000";
    addComparison({"delete one statement of 10 px in 1M / redraw of the rectangle it changes",
                   "BM_ChangeOneStatement/change:0/" + large, floor, 2});
    addComparison({"move one statement of 10 px in 1M / redraw of the rectangle it changes",
                   "BM_ChangeOneStatement/change:1/" + large, floor, 2});
    addComparison({"recolour one statement of 10 px in 1M / redraw of the rectangle it changes",
                   "BM_ChangeOneStatement/change:2/" + large, floor, 2});
    addComparison({"move one statement in 1M segments / in 1,000 of the same density",
                   "BM_ChangeOneStatement/change:1/" + large,
                   "BM_ChangeOneStatement/change:1/statements:1000/fill:0", 1.2});
    addComparison({"move one statement in 1M, then the window's paints / the same in 1,000",
                   "BM_ChangeAndShowIt/statements:1000000", "BM_ChangeAndShowIt/statements:1000",
                   1.2});
    addComparison({"move one statement in 1M before a fill / repaint of the whole drawing, "
                   "each of a change and its undo",
                   "BM_ChangeOneStatement/change:1/statements:1000000/fill:1",
                   "BM_RepaintTheWholeDrawing/statements:1000000", 1});
    return true;
}();

} // namespace
