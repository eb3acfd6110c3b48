/*
 * Checks the flood fill of a pixel image in three ways: small drawn pictures with a known result,
 * random pictures compared with a plain model of the same rule, and one picture whose outcome
 * figures are worked out by hand. A fill changes the image in place, reports changed pixels
 * through a callback, and returns the rectangles it painted and examined with a count of painted
 * pixels. The rectangles are half-open: right and bottom lie one past the last pixel.
 */
#include "raster_sketch.h"

#include "drawing/raster/pixel_image.h"

#include "tests/fuzz/plain_raster.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

using sketch::imageOf;
using sketch::rowsOf;

// One picture before and after a fill. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct FillCase {
    const char* name;
    std::vector<std::string> before;
    Point start;
    ColourNumber fill;
    ColourNumber border;
    std::vector<std::string> after;
};

class FillRule : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRule, PaintsTheRunsBasicPaints) {
    const FillCase& c = GetParam();
    PixelImage image = imageOf(c.before);
    // The reports are ignored here, since the random pictures below check them.
    image.paintFill(c.start, c.fill, c.border, [](std::size_t, ColourNumber) {});
    EXPECT_EQ(rowsOf(image), c.after);
}

// The cases pin down a rule of horizontal runs. A run reaches sideways to the border colour or the
// image's edge and is painted whole. A run above or below is entered where, within the painted
// run's columns, it has a pixel of neither the fill nor the border colour. In
// OneGapInThatLineLetsItThrough the start (3,1) paints columns 2 to 5 of row 1; below them only
// column 3 is unpainted, yet that is enough to paint row 2 and go on to row 3.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillRule,
    ::testing::Values(
        FillCase{"InsideABox",
                 {"........", ".444444.", ".4....4.", ".4....4.", ".444444.", "........"},
                 {3, 2},
                 2,
                 4,
                 {"........", ".444444.", ".422224.", ".422224.", ".444444.", "........"}},
        FillCase{"ABoxOfTheFillColourAsBorder",
                 {"........", ".222222.", ".2....2.", ".2....2.", ".222222.", "........"},
                 {3, 2},
                 2,
                 2,
                 {"........", ".222222.", ".222222.", ".222222.", ".222222.", "........"}},
        FillCase{"ALineOfTheFillColourAcrossStopsIt",
                 {".444444.", ".4....4.", ".422224.", ".4....4.", ".444444."},
                 {3, 1},
                 2,
                 4,
                 {".444444.", ".422224.", ".422224.", ".4....4.", ".444444."}},
        FillCase{"OneGapInThatLineLetsItThrough",
                 {".444444.", ".4....4.", ".42.224.", ".4....4.", ".444444."},
                 {3, 1},
                 2,
                 4,
                 {".444444.", ".422224.", ".422224.", ".422224.", ".444444."}},
        // The run below is all fill colour within the columns of the run above, so it is not
        // entered although it has unpainted pixels further right.
        FillCase{"OnlyThePaintedRunsColumnsAreLookedAt",
                 {"4444444444", "4...444444", "4222....44", "4444444444"},
                 {2, 1},
                 2,
                 4,
                 {"4444444444", "4222444444", "4222....44", "4444444444"}},
        // A run entered is painted whole, other colours and all.
        FillCase{"ARunEnteredIsPaintedWhole",
                 {"4444444", "4..4..4", "4.3...4", "4444444"},
                 {1, 1},
                 2,
                 4,
                 {"4444444", "4224224", "4222224", "4444444"}},
        FillCase{"ADiagonalBorderHolds",
                 {"...4....", "....4...", ".....4..", "......4."},
                 {0, 0},
                 2,
                 4,
                 {"2224....", "22224...", "222224..", "2222224."}},
        FillCase{"AGapInTheBoxLeaksToTheScreensEdges",
                 {"......", ".44.4.", ".4..4.", ".4444.", "......"},
                 {2, 2},
                 5,
                 4,
                 {"555555", "544545", "545545", "544445", "555555"}},
        FillCase{"NoBorderAnywherePaintsTheScreen",
                 {"..1..", ".7.3.", "....."},
                 {4, 2},
                 3,
                 4,
                 {"33333", "33333", "33333"}},
        FillCase{"AStartOnTheBorderPaintsNothing",
                 {"....", ".44.", "...."},
                 {1, 1},
                 2,
                 4,
                 {"....", ".44.", "...."}},
        FillCase{
            "AStartOffTheScreenPaintsNothing", {"....", "...."}, {4, 0}, 2, 4, {"....", "...."}},
        FillCase{"AStartAboveTheScreenPaintsNothing",
                 {"....", "...."},
                 {0, -1},
                 2,
                 4,
                 {"....", "...."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random pictures of a few colours, so that borders, fill colour and others mix.
TEST(FillRule, RandomPicturesAsTheModelWithEachChangeReportedOnceAndExaminedAroundIt) {
    // A fixed seed repeats the same pictures on each run with the same standard library, so the
    // number i printed by a failure leads back to its picture.
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
        const int width = std::uniform_int_distribution<int>(1, 14)(random);
        const int height = std::uniform_int_distribution<int>(1, 10)(random);
        std::uniform_int_distribution<int> colour(0, 3);
        PixelImage image(width, height);
        // A pixel takes a drawn colour one time in three, and that draw is itself 0 one time in
        // four, so about three quarters of the pixels are 0.
        for (std::size_t p = 0; p < image.pixels().size(); ++p) {
            // More of colour 0 than of the others, so that areas are larger than a pixel.
            image.setPixel(p, random() % 3 == 0 ? ColourNumber(colour(random)) : 0);
        }
        // The range runs from -1 to the width or height inclusive, so some starts lie just off the
        // image on each side.
        const Point start{std::uniform_int_distribution<int>(-1, width)(random),
                          std::uniform_int_distribution<int>(-1, height)(random)};
        // Fill and border are drawn separately and may be the same colour, which the rule allows.
        const auto fill = ColourNumber(colour(random));
        const auto border = ColourNumber(colour(random));
        const std::vector<ColourNumber> before = image.pixels();
        std::vector<bool> reported(before.size(), false);
        bool twice = false;
        bool wrongOld = false;
        const FillOutcome outcome =
            image.paintFill(start, fill, border, [&](std::size_t index, ColourNumber old) {
                // The flag must be read before it is set below, or the first report of a pixel
                // would count as its second. Failures are gathered in variables because an ASSERT
                // inside the callback would leave just the callback, not the test.
                twice = twice || reported[index];
                wrongOld = wrongOld || before[index] != old;
                reported[index] = true;
            });
        // The model works from the copy taken before the fill, as the image itself has been
        // changed by now.
        ASSERT_EQ(image.pixels(), plain::fill(before, width, height, start, fill, border)) << i;
        ASSERT_FALSE(twice) << i;
        ASSERT_FALSE(wrongOld) << i;
        std::uint64_t runPixels = 0;
        PixelRect changedArea;
        for (std::size_t p = 0; p < before.size(); ++p) {
            // This holds both ways: a changed pixel must be reported, and a pixel painted over in
            // the colour it already had must not be.
            ASSERT_EQ(reported[p], before[p] != image.pixels()[p]) << i;
            const Point at{int(p) % width, int(p) / width};
            if (reported[p]) {
                // Grows by a rectangle of one pixel. Joining the result to the painted rectangle
                // leaves that one as it was only if no changed pixel lies outside it.
                changedArea = changedArea.united({at.x, at.y, at.x + 1, at.y + 1});
            }
        }
        // Every changed pixel lies in the painted rectangle, and the examined one holds it and
        // the pixels around it.
        ASSERT_EQ(changedArea.united(outcome.painted), outcome.painted) << i;
        // One pixel more on each side, cut off at the image's edges, because a fill has to look at
        // the borders and neighbouring rows that stop it.
        const PixelRect grown{std::max(outcome.painted.left - 1, 0),
                              std::max(outcome.painted.top - 1, 0),
                              std::min(outcome.painted.right + 1, width),
                              std::min(outcome.painted.bottom + 1, height)};
        // With nothing painted there is no rectangle to grow; the next test fixes what is examined
        // then.
        if (!outcome.painted.isEmpty()) {
            ASSERT_EQ(outcome.examined, grown) << i;
        }
        runPixels += outcome.paintedPixels;
        // A run painted and counted twice could push the count past the number of pixels.
        ASSERT_LE(runPixels, before.size());
    }
}

// The fills share one image and build on each other, so their order matters: the later ones meet
// the box already filled with colour 2.
TEST(FillRule, WhatAFillReadsAndPaints) {
    PixelImage image = imageOf({"........", ".444444.", ".4....4.", ".444444.", "........"});
    const FillOutcome inside = image.paintFill({2, 2}, 2, 4, [](std::size_t, ColourNumber) {});
    // The inside of the box is columns 2 to 5 of row 2, which gives 2, 2, 6, 3 and four pixels.
    EXPECT_EQ(inside.painted, (PixelRect{2, 2, 6, 3}));
    EXPECT_EQ(inside.examined, (PixelRect{1, 1, 7, 4}));
    EXPECT_EQ(inside.paintedPixels, 4u);
    // The start is a border pixel, so the fill reads that single pixel and stops.
    const FillOutcome onBorder = image.paintFill({1, 1}, 2, 4, [](std::size_t, ColourNumber) {});
    EXPECT_TRUE(onBorder.painted.isEmpty());
    EXPECT_EQ(onBorder.examined, (PixelRect{1, 1, 2, 2}));
    // Colour 3 flows round the box. The painted rectangle spans the whole image although the box
    // within it is untouched, and the examined one cannot grow past the edges.
    const FillOutcome outside = image.paintFill({0, 0}, 3, 4, [](std::size_t, ColourNumber) {});
    EXPECT_EQ(outside.painted, (PixelRect{0, 0, 8, 5}));
    EXPECT_EQ(outside.examined, (PixelRect{0, 0, 8, 5}));
    // Of 8 × 5 = 40 pixels, the box's outline takes 14 and its inside 4, leaving 22.
    EXPECT_EQ(outside.paintedPixels, 40u - 14u - 4u);
    // Column 8 is one past the last, so not even the start pixel is read.
    const FillOutcome offScreen = image.paintFill({8, 0}, 3, 4, [](std::size_t, ColourNumber) {});
    EXPECT_TRUE(offScreen.examined.isEmpty());
}

} // namespace
} // namespace drawing
