#include "raster_sketch.h"

#include "drawing/raster/fill_border.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawing {
namespace {

struct BorderCase {
    const char* name;
    std::vector<std::string> picture;
    Point clicked;
    ColourNumber fill;
    ColourNumber border;
};

class SmallestFillBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(SmallestFillBorder, PicksTheTouchingColourOfTheSmallestFill) {
    const BorderCase& c = GetParam();
    EXPECT_EQ(int(smallestFillBorder(sketch::imageOf(c.picture), c.clicked, c.fill)),
              int(c.border));
}

INSTANTIATE_TEST_SUITE_P(
    Borders, SmallestFillBorder,
    ::testing::Values(
        // A chord of another colour inside a closed circle: the first colour to the right of
        // the click is the chord's, which would leak over the screen.
        BorderCase{"TheClosedOutlineNotTheChordBesideTheClick",
                   {"..........", ".cccccccc.", ".c..9...c.", ".c..9...c.", ".c......c.",
                    ".cccccccc.", ".........."},
                   {2, 3},
                   14,
                   12},
        // Inside the box the fill colour itself closes the area.
        BorderCase{"TheFillColourWhenItClosesTheArea",
                   {"........", ".eeeeee.", ".e....e.", ".eeeeee.", "........"},
                   {3, 2},
                   14,
                   14},
        // Between an outer ring and an inner one: bordered by the inner ring's colour the
        // fill would leak through the outer ring.
        BorderCase{"TheRingAroundNotTheRingInside",
                   {"..........", ".55555555.", ".5......5.", ".5.3333.5.", ".5.3..3.5.",
                    ".5.3333.5.", ".5......5.", ".55555555.", ".........."},
                   {2, 2},
                   2,
                   5},
        BorderCase{
            "AnAreaTouchingNothingPaintsTheScreen", {".....", ".....", "....."}, {2, 1}, 7, 7},
        // A click on a line: its area is the line, and the colours around it bound the fill
        // to the line alone.
        BorderCase{"AClickOnALine", {"......", ".9999.", "......"}, {2, 1}, 4, 0},
        // Bordered by either colour the fill paints two pixels: the lower number wins.
        BorderCase{"ATieGoesToTheLowerColourNumber", {"5.3"}, {1, 0}, 1, 3},
        BorderCase{"OffTheScreenTheFillColour", {"...", "..."}, {3, 0}, 6, 6}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drawing
