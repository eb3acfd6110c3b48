#include "summary.h"

#include "drawing/lettering/lettering.h"
#include "drawing/lettering/typed_text.h"
#include "drawing/raster/pixel_image.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using drawing::PixelImage;
using drawing::Point;
using drawing::Shape;
using namespace drawing::lettering;

// A text of 200 letters of both alphabets in the serif, the one face with both, turned a
// little, as a label on a drawing would be.
const std::u32string& twoHundredLetters() {
    static const std::u32string text = [] {
        const std::u32string words = U"Штрихомат draws Ёлка и Йогурт, 1937; ";
        std::u32string all;
        while (all.size() < 200) {
            all += words;
        }
        return all.substr(0, 200);
    }();
    return text;
}
const LetteringSettings kSettings{Face::Serif, 20, 1500, 1};
const Point kAnchor{20, 240};

// The strokes of the whole text, from the text and its settings.
void BM_LayOutTwoHundredLetters(benchmark::State& state) {
    const Lettering lettering;
    for (auto _ : state) {
        const LetteredText lettered = lettering.letter(twoHundredLetters(), kSettings, kAnchor);
        benchmark::DoNotOptimize(lettered.points.data());
    }
}
BENCHMARK(BM_LayOutTwoHundredLetters)->Repetitions(9)->ReportAggregatesOnly(true);

// A letter typed at the end of the text's first 199 and taken back: what the text tool lays out
// for a letter, where laying out the whole text again is the row above.
void BM_TypeALetterAfter199(benchmark::State& state) {
    Lettering lettering;
    TypedText typed(lettering, kSettings, kAnchor);
    typed.insert(std::u32string_view(twoHundredLetters()).substr(0, 199));
    for (auto _ : state) {
        typed.insert(U"Ж");
        benchmark::DoNotOptimize(typed.takeChanged());
        typed.eraseBefore();
        benchmark::DoNotOptimize(typed.takeChanged());
    }
}
BENCHMARK(BM_TypeALetterAfter199)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor: painting one letter's strokes (Ж, one of the text's letters) into the image,
// with undo's record of each changed pixel, as the editor paints a statement.
void BM_PaintOneLettersStrokes(benchmark::State& state) {
    Lettering lettering;
    const std::vector<Shape> shapes = strokeShapes(lettering.letter(U"Ж", kSettings, kAnchor), 1);
    PixelImage image(640, 480);
    std::int64_t changed = 0;
    std::int64_t pass = 0;
    for (auto _ : state) {
        const auto colour = drawing::ColourNumber(1 + pass++ % 2);
        for (Shape shape : shapes) {
            shape.colour = colour;
            image.paint(shape, [&](std::size_t, drawing::ColourNumber) { ++changed; });
        }
    }
    benchmark::DoNotOptimize(changed);
}
BENCHMARK(BM_PaintOneLettersStrokes)->Repetitions(9)->ReportAggregatesOnly(true);

// No goals of their own: the text tool's row (text_tool_bench.cpp) holds typing a letter and its
// repaint to drawing the new letter's strokes alone, of which laying out is one part.
const bool registered = [] {
    addComparison({"lay out a 200-letter text / paint one letter's strokes",
                   "BM_LayOutTwoHundredLetters", "BM_PaintOneLettersStrokes", 0});
    addComparison(
        {"type a letter after 199 and take it back, laid out / paint one letter's strokes",
         "BM_TypeALetterAfter199", "BM_PaintOneLettersStrokes", 0});
    return true;
}();

} // namespace
