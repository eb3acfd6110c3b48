#include "core_test_support.h"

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

// The editor's image is what its record draws, through commits and growth.
TEST(EditorImage, AlwaysShowsWhatTheRecordDraws) {
    Editor editor(64, 48);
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

} // namespace
} // namespace drawing
