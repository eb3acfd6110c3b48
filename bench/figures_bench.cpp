// A figure reshaped in a large drawing: writing it again (its comment line, its statements,
// the step, the repaint of what it covered) must cost about what drawing its new segments
// does, whatever the drawing's size.
#include "summary.h"

#include "drawing/document/editor.h"
#include "drawing/format/figures.h"
#include "drawing/raster/shape_raster.h"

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
// About ten pixels a segment, as the other editing rows draw them.
constexpr int kSegmentReach = 7;
// A hexagon about 60 pixels across in the middle, and where its first corner is dragged to.
const std::vector<Point> kCorners{{960, 500}, {1000, 520}, {1000, 560},
                                  {960, 580}, {920, 560},  {920, 520}};
constexpr Point kDraggedTo{975, 490};

struct FigureInLargeDrawing {
    FigureInLargeDrawing()
        : editor(std::make_unique<drawing::Editor>(kWidth, kHeight, drawing::PixelMemory::Limits{},
                                                   drawing::PixelSize{kWidth, kHeight})) {
        std::mt19937 random(7);
        std::uniform_int_distribution<std::int32_t> x(0, kWidth - 1), y(0, kHeight - 1),
            step(-kSegmentReach, kSegmentReach);
        drawing::StatementRecord record;
        for (std::size_t i = 0; i < kStatements; ++i) {
            const Point from{x(random), y(random)};
            record.append(drawing::RecordedStatement::of(
                Shape::line(from, {from.x + step(random), from.y + step(random)},
                            drawing::ColourNumber(1 + i % 15))));
        }
        editor->openDrawing(std::move(record), true, "");
        editor->drawFigure({drawing::FigureKind::Polygon, 12, kCorners});
        editor->selectTool(drawing::Tool::Select);
        editor->select({editor->record().size() - 1});
    }
    std::unique_ptr<drawing::Editor> editor;
};

FigureInLargeDrawing& figureInLargeDrawing() {
    static auto* made = new FigureInLargeDrawing;
    return *made;
}

void drag(drawing::Editor& editor, Point from, Point to) {
    editor.pointerPressed({drawing::LeftButton, 0, from});
    editor.pointerMoved({drawing::LeftButton, 0, to});
    editor.pointerReleased({0, 0, to});
}

// A corner dragged out and back: two reshapes, each written again as one step.
void BM_ReshapeAFigure(benchmark::State& state) {
    drawing::Editor& editor = *figureInLargeDrawing().editor;
    for (auto _ : state) {
        drag(editor, kCorners[0], kDraggedTo);
        drag(editor, kDraggedTo, kCorners[0]);
    }
    benchmark::DoNotOptimize(editor.image().bits());
    state.counters["drawing"] = double(editor.record().size());
}
BENCHMARK(BM_ReshapeAFigure)
    ->Iterations(2000)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// The floor: the figure's new segments drawn, once for each of the two reshapes.
void BM_DrawTheFiguresSegments(benchmark::State& state) {
    std::vector<Point> out = kCorners;
    out[0] = kDraggedTo;
    const std::vector<Shape> shapes[] = {
        drawing::figureStatements({drawing::FigureKind::Polygon, 12, out}),
        drawing::figureStatements({drawing::FigureKind::Polygon, 12, kCorners})};
    std::vector<drawing::ColourNumber> pixels(std::size_t(kWidth) * std::size_t(kHeight));
    for (auto _ : state) {
        for (const std::vector<Shape>& figure : shapes) {
            for (const Shape& shape : figure) {
                drawing::rasterizeShape(shape, {0, 0, kWidth, kHeight}, [&](Point p) {
                    pixels[std::size_t(p.y) * std::size_t(kWidth) + std::size_t(p.x)] =
                        shape.colour;
                });
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTheFiguresSegments)
    ->Iterations(2000)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// The floor of the other changes' rows: the statements that meet the rectangle the reshape
// changes (the figure's, before and after) redrawn within it, once for each reshape.
void BM_RedrawTheFiguresRectangle(benchmark::State& state) {
    const drawing::Editor& editor = *figureInLargeDrawing().editor;
    std::vector<Point> out = kCorners;
    out[0] = kDraggedTo;
    drawing::PixelRect rect;
    for (const auto& corners : {kCorners, out}) {
        for (const Shape& shape :
             drawing::figureStatements({drawing::FigureKind::Polygon, 12, corners})) {
            rect = rect.united(editor.image().reach(shape));
        }
    }
    std::vector<Shape> meeting;
    for (const drawing::RecordedStatement& r : editor.record()) {
        if (!r.isComment() && !editor.image().reach(r.shape()).intersected(rect).isEmpty()) {
            meeting.push_back(r.shape());
        }
    }
    std::vector<drawing::ColourNumber> pixels(std::size_t(kWidth) * std::size_t(kHeight));
    for (auto _ : state) {
        for (int twice = 0; twice < 2; ++twice) {
            for (const Shape& shape : meeting) {
                drawing::rasterizeShape(shape, rect, [&](Point p) {
                    pixels[std::size_t(p.y) * std::size_t(kWidth) + std::size_t(p.x)] =
                        shape.colour;
                });
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["statements"] = double(meeting.size());
}
BENCHMARK(BM_RedrawTheFiguresRectangle)
    ->Iterations(2000)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"reshape a polygon figure by a corner in 1M statements / draw its new "
                   "segments",
                   "BM_ReshapeAFigure", "BM_DrawTheFiguresSegments", 2});
    addComparison({"reshape a polygon figure by a corner in 1M statements / redraw of the "
                   "rectangle it changes",
                   "BM_ReshapeAFigure", "BM_RedrawTheFiguresRectangle", 2});
    return true;
}();

} // namespace
