#include "summary.h"

#include "window/app/main_window.h"

#include "drawing/document/editor.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>
#include <memory>
#include <string>

namespace {

// Clicks of about ten pixels each, every one a step of its own.
void click(drawing::Editor& editor, std::int64_t i) {
    const drawing::Point at{100 + int(i % 2) * 10, 100 + int(i % 3)};
    editor.pointerMoved({0, 0, at});
    editor.pointerPressed({drawing::LeftButton, 0, at});
    editor.pointerReleased({0, 0, at});
}

drawing::Editor& drawingOfSteps(std::int64_t steps) {
    static std::unique_ptr<drawing::Editor> small;
    static std::unique_ptr<drawing::Editor> large;
    std::unique_ptr<drawing::Editor>& editor = steps < 10'000 ? small : large;
    if (!editor) {
        editor = std::make_unique<drawing::Editor>();
        for (std::int64_t i = 0; i < steps; ++i) {
            click(*editor, i);
        }
    }
    return *editor;
}

// Undo and redo of the newest step: its ten pixels, whatever the drawing's size.
void BM_UndoRedoNewestStep(benchmark::State& state) {
    drawing::Editor& editor = drawingOfSteps(state.range(0));
    for (auto _ : state) {
        editor.undo();
        editor.redo();
    }
    benchmark::DoNotOptimize(editor.record().size());
}
BENCHMARK(BM_UndoRedoNewestStep)
    ->ArgNames({"steps"})
    ->Arg(1'000)
    ->Arg(10'000'000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The worst undo: a step older than the ring of overwritten pixels reaches, right before a
// checkpoint, so that one whole checkpoint interval is replayed. The ring is shrunk to one
// segment to get there; the interval is the real one for the image's size. The figure is the
// slowest of the tries.
void BM_UndoPastTheRing(benchmark::State& state) {
    drawing::Editor editor(int(state.range(0)), int(state.range(1)),
                           {.ringPixels = 1, .ringSegments = 1});
    // The image holds BASIC's whole screen even when the window is smaller.
    const int width = editor.image().width();
    const int height = editor.image().height();
    const std::size_t interval = std::size_t(width) * std::size_t(height) / 2;
    for (std::size_t i = 0; i < 2 * interval; ++i) {
        click(editor, std::int64_t(i));
    }
    double slowest = 0;
    for (auto _ : state) {
        editor.undo();
        const auto start = std::chrono::steady_clock::now();
        editor.undo();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        editor.redo();
        editor.redo();
    }
    addFigure("slowest undo, " + std::to_string(interval) + " segments replayed (" +
                  std::to_string(width) + "x" + std::to_string(height) + " image)",
              slowest, "ms", 100);
}
BENCHMARK(BM_UndoPastTheRing)
    ->ArgNames({"width", "height"})
    ->Args({524, 343})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Undo of New reaching a drawing put away further back than undo's next step, which is kept
// packed (its record and its image) and unpacked whole when undo brings it back: a million
// clicks, New, one click, New; the undo timed is the one that brings the million back, the
// slowest of the tries.
void BM_UndoReachingAPackedDrawing(benchmark::State& state) {
    drawing::Editor editor(1920, 1080);
    constexpr std::int64_t kClicks = 1'000'000;
    for (std::int64_t i = 0; i < kClicks; ++i) {
        click(editor, i);
    }
    editor.newDrawing();
    click(editor, 0);
    editor.newDrawing();
    double slowest = 0;
    for (auto _ : state) {
        editor.undo(); // the second New
        editor.undo(); // its click
        const auto start = std::chrono::steady_clock::now();
        editor.undo(); // the first New: the million come back
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        benchmark::DoNotOptimize(editor.record().size());
        editor.redo();
        editor.redo();
        editor.redo(); // the million are packed again
    }
    addFigure("slowest undo of New bringing back 1M segments kept packed two drawings back "
              "(1920x1080)",
              slowest, "ms", 100);
}
BENCHMARK(BM_UndoReachingAPackedDrawing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void waitUntilExposed(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
}

void shiftDrag(QWidget* canvas, QPoint at, QEvent::Type type = QEvent::MouseMove) {
    QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(canvas, &event);
}

// A window with a fan of a million rays, then New.
struct WindowAfterNew {
    explicit WindowAfterNew(QSize size) {
        window.resize(size);
        window.show();
        waitUntilExposed(window);
        canvas = window.findChild<QWidget*>("Picture1");
        shiftDrag(canvas, {200, 150}, QEvent::MouseButtonPress);
        for (int i = 0; i < 1'000'000; ++i) {
            shiftDrag(canvas, {(i * 7) % canvas->width(), (i * 13) % canvas->height()});
        }
        window.findChild<QAction*>("New")->trigger();
        QApplication::processEvents();
    }
    MainWindow window;
    QWidget* canvas = nullptr;
};

// Made once for each size: a million mouse events take a while. The windows are left to the
// process's end, since they cannot outlive the application object that main() destroys.
WindowAfterNew& sceneOfSize(const benchmark::State& state) {
    static auto* scenes = new std::map<std::pair<int, int>, std::unique_ptr<WindowAfterNew>>;
    const std::pair<int, int> size{int(state.range(0)), int(state.range(1))};
    std::unique_ptr<WindowAfterNew>& scene = (*scenes)[size];
    if (!scene) {
        scene = std::make_unique<WindowAfterNew>(QSize(size.first, size.second));
    }
    return *scene;
}

// Undo of New and its redo on a drawing of a million segments, each up to its repaint...
void BM_UndoRedoNew(benchmark::State& state) {
    WindowAfterNew& scene = sceneOfSize(state);
    QAction* undo = scene.window.findChild<QAction*>("Undo");
    QAction* redo = scene.window.findChild<QAction*>("Redo");
    for (auto _ : state) {
        undo->trigger();
        scene.canvas->repaint();
        redo->trigger();
        scene.canvas->repaint();
    }
}
// ...against two repaints of the whole canvas as the window shows it.
void BM_RepaintCanvasTwice(benchmark::State& state) {
    WindowAfterNew& scene = sceneOfSize(state);
    for (auto _ : state) {
        scene.canvas->repaint();
        scene.canvas->repaint();
    }
}
BENCHMARK(BM_UndoRedoNew)
    ->ArgNames({"width", "height"})
    ->Args({524, 380})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RepaintCanvasTwice)
    ->ArgNames({"width", "height"})
    ->Args({524, 380})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"undo + redo of the newest step, 10M steps / 1,000",
                   "BM_UndoRedoNewestStep/steps:10000000", "BM_UndoRedoNewestStep/steps:1000",
                   1.2});
    addComparison({"undo + redo of New on 1M segments / 2 repaints, 524x380",
                   "BM_UndoRedoNew/width:524/height:380",
                   "BM_RepaintCanvasTwice/width:524/height:380", 2.0});
    addComparison({"undo + redo of New on 1M segments / 2 repaints, 1920x1080",
                   "BM_UndoRedoNew/width:1920/height:1080",
                   "BM_RepaintCanvasTwice/width:1920/height:1080", 2.0});
    return true;
}();

} // namespace
