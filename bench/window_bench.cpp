#include "summary.h"

#include "window/app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <vector>

namespace {

void waitUntilExposed(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
}

void send(QWidget* canvas, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// One pointer movement with the band shown, through the real canvas widget, up to the paint of
// what changed. The band is short and moves a little, as under a hand.
void BM_RubberBandMove(benchmark::State& state) {
    MainWindow window;
    window.resize(int(state.range(0)), int(state.range(1)));
    window.show();
    waitUntilExposed(window);
    QWidget* canvas = window.findChild<QWidget*>("Picture1");
    send(canvas, QEvent::MouseMove, {200, 150}, Qt::NoButton);
    send(canvas, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, {200, 150}, Qt::LeftButton);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        send(canvas, QEvent::MouseMove, {230 + step % 5, 140 + step % 7}, Qt::NoButton);
        ++step;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_RubberBandMove)
    ->ArgNames({"width", "height"})
    ->Args({524, 380})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same movement of the band on screen, at a zoom: its far end stays within a 320 x 160
// rectangle of the view and moves in steps of 16 screen pixels, which at 16x are whole canvas
// pixels. The band's screen area and the pixels repainted are alike at both zooms.
void BM_RubberBandMoveAtZoom(benchmark::State& state) {
    const int zoom = int(state.range(0));
    MainWindow window;
    window.resize(800, 600);
    window.show();
    waitUntilExposed(window);
    // Zoomed before the pointer comes, the view stays at the canvas's origin.
    for (int z = 1; z < zoom; z *= 2) {
        window.findChild<QAction*>("ZoomIn")->trigger();
    }
    QWidget* canvas = window.findChild<QWidget*>("Picture1");
    const QPoint anchor(48, 48);
    send(canvas, QEvent::MouseMove, anchor, Qt::NoButton);
    send(canvas, QEvent::MouseButtonPress, anchor, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, anchor, Qt::LeftButton);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const QPoint end = anchor + QPoint(256 + 16 * (step % 5), 96 + 16 * (step % 3));
        send(canvas, QEvent::MouseMove, end, Qt::NoButton);
        ++step;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_RubberBandMoveAtZoom)
    ->ArgName("zoom")
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From exec to the window on screen, in a process of its own: the editor's window, and for
// the floor a bare window of the same size. Timed by the clock, since this process only waits
// (by its own processor time, the runs would grow until they took minutes).
void startProbe(benchmark::State& state, const char* mode) {
    std::vector<char*> args{const_cast<char*>(STARTUP_PROBE)};
    if (mode) {
        args.push_back(const_cast<char*>(mode));
    }
    args.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, STARTUP_PROBE, nullptr, nullptr, args.data(), environ) != 0) {
            state.SkipWithError("cannot start the probe");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
}
void BM_StartEditorWindow(benchmark::State& state) {
    startProbe(state, nullptr);
}
void BM_StartBareWindow(benchmark::State& state) {
    startProbe(state, "--bare");
}
void BM_StartBareWindowWithText(benchmark::State& state) {
    startProbe(state, "--bare-label");
}
BENCHMARK(BM_StartEditorWindow)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartBareWindowWithText)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartBareWindow)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"rubber band move, 3840x2160 / 524x380 window",
                   "BM_RubberBandMove/width:3840/height:2160",
                   "BM_RubberBandMove/width:524/height:380", 1.2});
    addComparison({"rubber band move at 16x zoom / the same screen area at 1x",
                   "BM_RubberBandMoveAtZoom/zoom:16", "BM_RubberBandMoveAtZoom/zoom:1", 1.2});
    addComparison(
        {"start-up, editor / bare window", "BM_StartEditorWindow", "BM_StartBareWindow", 1.3});
    addComparison({"start-up, editor / bare window showing one label", "BM_StartEditorWindow",
                   "BM_StartBareWindowWithText", 1.3});
    return true;
}();

} // namespace
