#include "drawing/editor.h"
#include "drawing/pixel_image.h"

#include <gtest/gtest.h>

#include <random>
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

// Replaying the recorded program onto a fresh image gives what the pen painted.
TEST(PixelImage, ReplayOfTheProgramRepaintsTheSameImage) {
    PixelImage painted(64, 48);
    Editor editor(painted);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> coordinate(-20, 80);
    std::uniform_int_distribution<int> swatch(0, 14);
    for (int i = 0; i < 300; ++i) {
        const Point at{coordinate(random), coordinate(random)};
        editor.selectSwatch(swatch(random));
        editor.pointerMoved({i % 3 == 0 ? LeftButton : 0, ShiftKey, at});
        editor.pointerPressed({i % 7 == 0 ? RightButton : LeftButton, 0, at});
    }
    PixelImage replayed(64, 48);
    replayed.paintSegment({{0, 0}, {63, 47}, 9});
    replay(editor.program(), replayed);
    EXPECT_EQ(sketch(replayed), sketch(painted));
    EXPECT_NE(sketch(painted), sketch(PixelImage(64, 48)));
}

} // namespace
} // namespace drawing
