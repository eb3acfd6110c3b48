#include "summary.h"

#include "window/widgets/canvas_widget.h"
#include "window/app/main_window.h"
#include "window/widgets/program_pane.h"

#include "drawing/document/editor.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <utility>


namespace {

// What an event loop does between two inputs: every posted event and due timer, the paints
// among them. (Scroll areas post their layout changes; left in the queue they would pile up.)
void deliverPosted() {
    QCoreApplication::processEvents();
}

void waitUntilExposed(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held, Qt::KeyboardModifiers keys) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, keys);
    QApplication::sendEvent(widget, &event);
}

// One Shift+drag movement through the real window, up to the paint of what changed: the
// segment on the canvas, and with the pane shown its newest rows.
// With the compact form on, each ray lays out the run's last DRAW line again.
void BM_CommitInWindow(benchmark::State& state) {
    MainWindow window;
    window.resize(1000, 600);
    window.show();
    if (state.range(0) != 0) {
        window.findChild<QAction*>("ShowProgram")->trigger();
    }
    if (state.range(1) != 0) {
        window.findChild<QAction*>("CompactForm")->trigger();
    }
    waitUntilExposed(window);
    QWidget* canvas = window.findChild<QWidget*>("Picture1");
    send(canvas, QEvent::MouseMove, {200, 150}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    send(canvas, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton,
         Qt::NoModifier);
    send(canvas, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton,
         Qt::ShiftModifier);
    int step = 0;
    for (auto _ : state) {
        const QPoint at(230 + step % 50, 140 + step % 70);
        ++step;
        send(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        deliverPosted();
    }
}
BENCHMARK(BM_CommitInWindow)
    ->ArgNames({"pane", "compact"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(20'000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

// A drawing of `segments` rays, a canvas and the program pane beside it, as in the window; in
// the compact form, the rays are one run of DRAW lines.
struct PaneView {
    PaneView(std::int64_t segments, bool compact) {
        editor.pointerMoved({0, 0, {10, 11}});
        editor.pointerPressed({drawing::LeftButton, 0, {10, 11}});
        for (std::int64_t i = 1; i < segments; ++i) {
            editor.pointerMoved({drawing::LeftButton, drawing::ShiftKey, {20, 11 + int(i % 300)}});
        }
        if (compact) {
            editor.toggleCompactForm();
        }
        auto* layout = new QHBoxLayout(&window);
        canvas = new CanvasWidget(editor);
        pane = new ProgramPane(editor);
        layout->addWidget(canvas);
        layout->addWidget(pane);
        window.resize(1000, 600);
        window.show();
        waitUntilExposed(window);
    }
    ~PaneView() {
        delete pane;
        delete canvas;
    }
    drawing::Editor editor;
    QWidget window;
    CanvasWidget* canvas;
    ProgramPane* pane;
};

// One view at a time, so that each size is measured with one window on the screen. The last
// is left to the end of the process: its widgets may not outlive the application object.
PaneView& paneViewOf(std::int64_t segments, bool compact = false) {
    static PaneView* view = nullptr;
    static std::pair<std::int64_t, bool> made{-1, false};
    if (made != std::pair{segments, compact}) {
        delete view;
        view = new PaneView(segments, compact);
        made = {segments, compact};
    }
    return *view;
}

// From the first row to the last and back, each painted.
void BM_PaneScrollToEnd(benchmark::State& state) {
    PaneView& view = paneViewOf(state.range(0));
    QScrollBar* bar = view.pane->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        deliverPosted();
        bar->setValue(0);
        deliverPosted();
    }
}

// A click on one of two rows near the end, in turn: the row and its segments' marks repainted
// (in the compact form, a DRAW line's few dozen rays).
void BM_PaneSelectLine(benchmark::State& state) {
    PaneView& view = paneViewOf(state.range(0), state.range(1) != 0);
    QScrollBar* bar = view.pane->verticalScrollBar();
    bar->setValue(bar->maximum());
    deliverPosted();
    const int rowHeight = view.pane->rowHeight();
    int step = 0;
    for (auto _ : state) {
        const QPoint at(20, rowHeight * (3 + step++ % 2) + rowHeight / 2);
        send(view.pane->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
             Qt::NoModifier);
        send(view.pane->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
             Qt::NoModifier);
        deliverPosted();
    }
}

constexpr std::int64_t kSmallProgram = 1'000 - 3;
constexpr std::int64_t kLargeProgram = 10'000'000 - 3;

BENCHMARK(BM_PaneScrollToEnd)
    ->ArgNames({"segments"})
    ->Arg(kSmallProgram)
    ->Arg(kLargeProgram)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaneSelectLine)
    ->ArgNames({"segments", "compact"})
    ->Args({kSmallProgram, 0})
    ->Args({kLargeProgram, 0})
    ->Args({kSmallProgram, 1})
    ->Args({kLargeProgram, 1})
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"commit in the window, pane shown / hidden",
                   "BM_CommitInWindow/pane:1/compact:0", "BM_CommitInWindow/pane:0/compact:0",
                   1.2});
    addComparison({"commit in the window with the pane, compact form / LINEs",
                   "BM_CommitInWindow/pane:1/compact:1", "BM_CommitInWindow/pane:1/compact:0",
                   1.2});
    addComparison({"pane scroll to the end and back, 10M lines / 1,000 lines",
                   "BM_PaneScrollToEnd/segments:9999997", "BM_PaneScrollToEnd/segments:997",
                   1.2});
    addComparison({"pane line selected, 10M lines / 1,000 lines",
                   "BM_PaneSelectLine/segments:9999997/compact:0",
                   "BM_PaneSelectLine/segments:997/compact:0", 1.2});
    addComparison({"pane DRAW line selected, compact form, 10M segments / 1,000",
                   "BM_PaneSelectLine/segments:9999997/compact:1",
                   "BM_PaneSelectLine/segments:997/compact:1", 1.2});
    return true;
}();

} // namespace
