#include "summary.h"

#include "window/app/main_window.h"
#include "window/files/save_dialogs.h"

#include "drawing/document/editor.h"
#include "drawing/figures/curve_points.h"
#include "drawing/figures/point_run.h"
#include "drawing/raster/pixel_image.h"
#include "drawing/raster/shape_raster.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using drawing::CubicCurve;
using drawing::CurveTolerance;
using drawing::Point;
using drawing::Shape;

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;
constexpr std::int64_t kLarge = 1'000'000;
constexpr std::int64_t kSmall = 1'000;

// The curves bent: 203 segments at half a pixel, its ends on the screen (the halving halves
// alike along the whole of one cubic, so a curve of 200 segments reaches far past the screen,
// where its segments cost the painting nothing: the screen's own curves make 65 at most), and
// one of 51 segments wholly on the screen.
const CubicCurve kCurves[] = {{{Point{383, 364}, {-7021, -8907}, {-5849, 3671}, {521, 121}}},
                              {{Point{471, 8}, {628, 464}, {12, 461}, {131, 110}}}};
// The first control point dragged a pixel to and fro.
constexpr std::size_t kDragged = 1;

CubicCurve nudged(std::int64_t curve, int step) {
    CubicCurve nudged = kCurves[curve];
    nudged.points[kDragged].x += step % 2;
    return nudged;
}

// The pixels of a run's segments put into a view's worth of pixels, as the canvas paints the
// curve under way over the picture.
void paintRun(const std::vector<Point>& run, std::vector<drawing::ColourNumber>& view) {
    const drawing::PixelRect clip{0, 0, kWidth, kHeight};
    for (std::size_t i = 1; i < run.size(); ++i) {
        drawing::rasterizeShape(Shape::line(run[i - 1], run[i], 12), clip, [&](Point p) {
            view[std::size_t(p.y) * kWidth + std::size_t(p.x)] = 12;
        });
    }
}

// A curve made into its run of pixels, as bending it makes it at every pointer move, into the
// memory of the last run.
void BM_CurveIntoSegments(benchmark::State& state) {
    std::vector<Point> run;
    for (auto _ : state) {
        drawing::curvePoints(kCurves[state.range(0)], CurveTolerance::HalfPixel, run);
        benchmark::DoNotOptimize(run.data());
    }
    state.counters["segments"] = double(run.size() - 1);
}
BENCHMARK(BM_CurveIntoSegments)
    ->ArgName("curve")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The floor of both rows below: the new segments of the curve, as each move leaves it, painted.
void BM_CurveNewSegmentsPainted(benchmark::State& state) {
    const std::int64_t curve = state.range(0);
    const std::vector<Point> runs[2] = {curvePoints(nudged(curve, 0), CurveTolerance::HalfPixel),
                                        curvePoints(nudged(curve, 1), CurveTolerance::HalfPixel)};
    std::vector<drawing::ColourNumber> view(std::size_t(kWidth) * kHeight);
    int step = 0;
    for (auto _ : state) {
        paintRun(runs[step++ % 2], view);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CurveNewSegmentsPainted)
    ->ArgName("curve")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// `count` segments of about ten pixels scattered over the screen.
drawing::StatementRecord scattered(std::int64_t count) {
    std::mt19937 random(36);
    std::uniform_int_distribution<std::int32_t> x(0, kWidth - 1), y(0, kHeight - 1), step(-7, 7);
    drawing::StatementRecord record;
    for (std::int64_t i = 0; i < count; ++i) {
        const Point from{x(random), y(random)};
        record.append(drawing::RecordedStatement::of(
            Shape::line(from, {from.x + step(random), from.y + step(random)},
                        drawing::ColourNumber(1 + i % 15))));
    }
    return record;
}

// Draws the curve out with the curve tool and bends it to shape, then holds its dragged control
// point: each move then bends it again.
void bendAndHold(drawing::Editor& editor, const CubicCurve& curve) {
    const auto drag = [&](Point from, Point to) {
        editor.pointerMoved({0, 0, from});
        editor.pointerPressed({drawing::LeftButton, 0, from});
        editor.pointerMoved({drawing::LeftButton, 0, to});
        editor.pointerReleased({0, 0, to});
    };
    editor.selectTool(drawing::Tool::Curve);
    drag(curve.points[0], curve.points[3]);
    const CubicCurve straight = editor.pen().curveUnderWay()->curve();
    drag(straight.points[2], curve.points[2]);
    drag(straight.points[1], curve.points[1]);
    editor.pointerPressed({drawing::LeftButton, 0, curve.points[kDragged]});
}

// In a drawing of 1M statements, a move of the held control point: the curve written again
// (its run made anew, the pen's change told to the listeners) and its repaint (its new
// segments painted as the canvas paints them).
void BM_CurveDragInTheDrawing(benchmark::State& state) {
    const std::int64_t curve = state.range(1);
    drawing::Editor editor(kWidth, kHeight);
    editor.openDrawing(scattered(state.range(0)), true, "");
    bendAndHold(editor, kCurves[curve]);
    std::vector<drawing::ColourNumber> view(std::size_t(kWidth) * kHeight);
    int step = 0;
    for (auto _ : state) {
        editor.pointerMoved({drawing::LeftButton, 0, nudged(curve, ++step).points[kDragged]});
        paintRun(editor.pen().curveUnderWay()->run(), view);
        benchmark::ClobberMemory();
    }
    state.counters["segments"] = double(editor.pen().curveUnderWay()->segmentCount());
}
BENCHMARK(BM_CurveDragInTheDrawing)
    ->ArgNames({"statements", "curve"})
    ->Args({kLarge, 0})
    ->Args({kLarge, 1})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void send(QWidget* canvas, QEvent::Type type, Point at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    const QPointF position(at.x + 0.5, at.y + 0.5);
    QMouseEvent event(type, position, canvas->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

struct WindowWithADrawing {
    explicit WindowWithADrawing(std::int64_t statements)
        : editor(*new drawing::Editor(kWidth, kHeight)),
          window(std::make_unique<MainWindow>(std::unique_ptr<drawing::Editor>(&editor),
                                              std::make_unique<QtSaveDialogs>())) {
        window->resize(kWidth + 40, kHeight + 160);
        window->show();
        while (!window->windowHandle() || !window->windowHandle()->isExposed()) {
            QApplication::processEvents();
        }
        editor.openDrawing(scattered(statements), true, "");
        bendAndHold(editor, kCurves[0]);
        editor.pointerReleased({0, 0, kCurves[0].points[kDragged]});
        QApplication::processEvents();
        canvas = window->findChild<QWidget*>("Picture1");
        send(canvas, QEvent::MouseButtonPress, kCurves[0].points[kDragged], Qt::LeftButton,
             Qt::LeftButton);
        QApplication::processEvents();
    }
    // Owned by the window.
    drawing::Editor& editor;
    std::unique_ptr<MainWindow> window;
    QWidget* canvas = nullptr;
};

// The same move through the real canvas, up to the paints it asks for, in the window over a
// drawing of 1M statements and of 1,000.
void BM_CurveDragInTheWindow(benchmark::State& state) {
    WindowWithADrawing shown(state.range(0));
    int step = 0;
    for (auto _ : state) {
        send(shown.canvas, QEvent::MouseMove, nudged(0, ++step).points[kDragged], Qt::NoButton,
             Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    state.counters["segments"] = double(shown.editor.pen().curveUnderWay()->segmentCount());
}
BENCHMARK(BM_CurveDragInTheWindow)
    ->ArgName("statements")
    ->Arg(kLarge)
    ->Arg(kSmall)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"curve of 51 segments on the screen into its run / painting the run",
                   "BM_CurveIntoSegments/curve:1", "BM_CurveNewSegmentsPainted/curve:1", 1});
    addComparison({"drag of a curve's control point, 203 segments, 1M statements / painting its "
                   "new segments alone",
                   "BM_CurveDragInTheDrawing/statements:1000000/curve:0",
                   "BM_CurveNewSegmentsPainted/curve:0", 2});
    addComparison({"drag of a curve's control point, 51 segments on the screen, 1M statements / "
                   "painting its new segments alone",
                   "BM_CurveDragInTheDrawing/statements:1000000/curve:1",
                   "BM_CurveNewSegmentsPainted/curve:1", 2});
    addComparison({"drag of a curve's control point in the window, 1M statements / 1,000",
                   "BM_CurveDragInTheWindow/statements:1000000",
                   "BM_CurveDragInTheWindow/statements:1000", 1.2});
    return true;
}();

} // namespace
