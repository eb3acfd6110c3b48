#include "core_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>
#include <string>

namespace drawing {
namespace {

// The image as rows of hex colour numbers, '.' for black.
std::string sketch(const PixelImage& image) {
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int colour = image.pixel({x, y});
            rows += colour == 0 ? '.' : "0123456789abcdef"[colour];
        }
        rows += '\n';
    }
    return rows;
}

TEST(PixelImage, PaintsSegmentsInTheirColourNumberClippedToTheImage) {
    PixelImage image(6, 4);
    image.paintSegment({{-2, 1}, {8, 1}, 12});
    image.paintSegment({{4, -3}, {4, 9}, 15});
    image.paintSegment({{0, 0}, {2, 3}, 1});
    EXPECT_EQ(sketch(image), "1...f.\n"
                             "c1ccfc\n"
                             ".1..f.\n"
                             "..1.f.\n");
    image.clear();
    EXPECT_EQ(sketch(image), "......\n......\n......\n......\n");
}

TEST(PixelImage, ResizeGivesAClearedImageOfTheNewSize) {
    PixelImage image(3, 3);
    image.paintSegment({{0, 0}, {2, 2}, 4});
    image.resize(5, 2);
    EXPECT_EQ(sketch(image), ".....\n.....\n");
}

// The editor's image is what its record draws, through commits and growth.
TEST(EditorImage, AlwaysShowsWhatTheRecordDraws) {
    Editor editor(64, 48, {}, {64, 48});
    std::mt19937 random(3);
    std::uniform_int_distribution<int> coordinate(-20, 80);
    std::uniform_int_distribution<int> swatch(0, 14);
    for (int i = 0; i < 300; ++i) {
        const Point at{coordinate(random), coordinate(random)};
        editor.selectSwatch(swatch(random));
        editor.pointerMoved({i % 3 == 0 ? LeftButton : 0, ShiftKey, at});
        editor.pointerPressed({i % 7 == 0 ? RightButton : LeftButton, 0, at});
        if (i == 150) {
            editor.growImage(90, 70);
        }
    }
    EXPECT_EQ(editor.image().width(), 90);
    EXPECT_TRUE(imageShowsRecord(editor));
    EXPECT_NE(sketch(editor.image()), sketch(PixelImage(90, 70)));
    editor.growImage(10, 10); // never shrinks
    EXPECT_EQ(editor.image().height(), 70);
}

// A put-away image comes back exactly: runs longer than a run's byte can count, a run across
// rows, single pixels, and an image that ends in the middle of a run.
TEST(PixelImage, PackedRunsBringThePixelsBackExactly) {
    PixelImage image(300, 3);
    image.paintSegment({{0, 0}, {299, 0}, 7});
    image.paintSegment({{290, 1}, {299, 1}, 7});
    image.paintSegment({{0, 2}, {9, 2}, 7});
    image.paintSegment({{5, 1}, {5, 1}, 15});
    image.paintSegment({{298, 2}, {299, 2}, 3});
    const PixelImage original = image;
    const std::vector<std::uint8_t> runs = image.packedRuns();
    EXPECT_LT(runs.size(), 40u);
    image.release();
    image.unpackRuns(runs);
    EXPECT_EQ(image, original);
}

// Undo keeps a pixel's index in 32 bits: an image past that is refused, never wrapped.
TEST(PixelImage, AnImageOfMorePixelsThanUndoCanIndexIsRefused) {
    EXPECT_TRUE(PixelImage::fits(65'536, 65'536));
    EXPECT_FALSE(PixelImage::fits(65'536, 65'537));
    EXPECT_THROW(PixelImage(70'000, 70'000), std::length_error);
    Editor editor(20, 10, {}, {20, 10});
    editor.growImage(70'000, 70'000);
    EXPECT_EQ(editor.image().width(), 20);
    EXPECT_EQ(editor.image().height(), 10);
}

} // namespace
} // namespace drawing
