/*
 * Paints shapes through PixelImage::paint onto small images and checks the picture, the reported
 * changes and the area named. One test compares a finished picture with a sketch, one sends random
 * shapes through two images side by side, and one tries shapeBounds at the edges of the clip and
 * of 32-bit numbers. The random test does not clear between shapes, so each lands on the picture
 * the earlier ones left.
 */
#include "raster_sketch.h"

#include "drawing/raster/pixel_image.h"
#include "drawing/record/shape.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

using sketch::rowsOf;

TEST(ShapePainting, OneEntryPointPaintsEveryKind) {
    PixelImage image(12, 8);
    image.paint(Shape::box({0, 0}, {5, 4}, 4));
    image.paint(Shape::filledBox({9, 6}, {11, 7}, 9));
    image.paint(Shape::circle({8, 2}, 2, 14));
    image.paint(Shape::line({0, 7}, {4, 5}, 1));
    image.paint(Shape::point({11, 0}, 15));
    // The fill comes last because it needs the closed border of colour 4 drawn by the first box:
    // from (2,2) it colours x 1 to 4, y 1 to 3 and stops there.
    image.paint(Shape::paint({2, 2}, 2, 4));
    EXPECT_EQ(rowsOf(image), (std::vector<std::string>{
                                 "444444.eee.f", "422224e...e.", "422224e...e.", "422224e...e.",
                                 "444444.eee..", "...11.......", ".11......999", "1........999"}));
}

// Coordinates run past the 30 x 20 image on all sides, so some shapes are cut or miss it. Six
// colours make painting over the same colour common, and a radius of -1 covers the empty circle.
Shape randomShape(std::mt19937& random) {
    std::uniform_int_distribution<int> coordinate(-10, 40);
    std::uniform_int_distribution<int> colour(0, 5);
    const Point a{coordinate(random), coordinate(random)};
    const Point b{coordinate(random), coordinate(random)};
    const auto c = ColourNumber(colour(random));
    switch (random() % 6) {
    case 0:
        return Shape::line(a, b, c);
    case 1:
        return Shape::box(a, b, c);
    case 2:
        return Shape::filledBox(a, b, c);
    case 3:
        return Shape::circle(a, std::uniform_int_distribution<int>(-1, 25)(random), c);
    case 4:
        return Shape::paint(a, c, ColourNumber(colour(random)));
    default:
        return Shape::point(a, c);
    }
}

// Undo takes a statement back from what it reports: every changed pixel once, with the colour
// it had, and nothing it did not change; all inside the rectangle it names.
TEST(ShapePainting, EveryKindReportsEachChangedPixelOnceWithItsOldColour) {
    std::mt19937 random(11);
    PixelImage image(30, 20);
    PixelImage unreported(30, 20);
    for (int i = 0; i < 4000; ++i) {
        const Shape shape = randomShape(random);
        const std::vector<ColourNumber> before = image.pixels();
        std::vector<ColourNumber> undone = before;
        std::vector<int> reports(before.size(), 0);
        const PaintedArea area = image.paint(shape, [&](std::size_t index, ColourNumber old) {
            ++reports[index];
            undone[index] = old;
        });
        // The same shape without a callback must leave the same picture, so reporting cannot alter
        // painting.
        unreported.paint(shape);
        ASSERT_EQ(unreported, image) << i;
        for (std::size_t p = 0; p < before.size(); ++p) {
            ASSERT_EQ(reports[p], before[p] != image.pixels()[p] ? 1 : 0) << i;
            // Indexes run row by row in an image 30 wide: 65 is x 5, y 2.
            const Point at{int(p % 30), int(p / 30)};
            ASSERT_TRUE(reports[p] == 0 || area.painted.contains(at)) << i;
        }
        for (std::size_t p = 0; p < before.size(); ++p) {
            if (reports[p] == 1) {
                undone[p] = before[p];
            }
        }
        ASSERT_EQ(undone, before) << i;
        // Only a fill reads the image, and it reads as soon as it starts on the screen.
        const bool reads = shape.kind == ShapeKind::Paint && image.bounds().contains(shape.first);
        ASSERT_EQ(area.examined.isEmpty(), !reads) << i;
    }
}

TEST(ShapePainting, BoundsHoldWhatAStatementMayTouchCutToTheClip) {
    const PixelRect clip{0, 0, 640, 480};
    EXPECT_EQ(shapeBounds(Shape::circle({10, 10}, 20, 1), clip), (PixelRect{0, 0, 31, 31}));
    EXPECT_EQ(shapeBounds(Shape::circle({10, 10}, -1, 1), clip), PixelRect{});
    // The leftmost point, -4000000000, does not fit in 32 bits; the rightmost is x 0, which leaves
    // one column of the clip.
    EXPECT_EQ(shapeBounds(Shape::circle({-2000000000, 0}, 2000000000, 1), clip),
              (PixelRect{0, 0, 1, 480}));
    EXPECT_EQ(shapeBounds(Shape::box({700, 5}, {3, 9}, 1), clip), (PixelRect{3, 5, 640, 10}));
    EXPECT_EQ(shapeBounds(Shape::point({639, 479}, 1), clip), (PixelRect{639, 479, 640, 480}));
    // A fill has only a start point to go by, so its bounds are the whole clip.
    EXPECT_EQ(shapeBounds(Shape::paint({5, 5}, 1, 2), clip), clip);
}

} // namespace
} // namespace drawing
