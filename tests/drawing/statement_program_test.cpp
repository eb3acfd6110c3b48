/*
 * Checks the BASIC text that StatementProgram builds: two header lines from the start, then one
 * Line statement per appended segment, in the order of appending. Coordinates are written as
 * offsets to X and Y, and reset drops the segments but keeps the headers.
 */
#include "drawing/statement_program.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace drawing {
namespace {

TEST(StatementProgram, StartsAndResetsToTheTwoHeaderLines) {
    StatementProgram program;
    EXPECT_EQ(program.count(), 2u);
    program.appendSegment({{1, 2}, {3, 4}, 5});
    program.appendSegment({{1, 2}, {3, 4}, 5});
    program.reset();
    // An ASSERT, because the item calls below need both lines to exist.
    ASSERT_EQ(program.count(), 2u);
    EXPECT_EQ(program.item(0), "Screen 12");
    EXPECT_EQ(program.item(1), "X=0:Y=0");
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct StatementCase {
    const char* name;
    Segment segment;
    std::string text;
};

class SegmentStatement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(SegmentStatement, IsWrittenRelativeToXAndY) {
    StatementProgram program;
    program.appendSegment(GetParam().segment);
    ASSERT_EQ(program.count(), 3u);
    EXPECT_EQ(program.item(2), GetParam().text);
}

// The ends of the 32-bit range show that the coordinates are printed whole, sign included.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Texts, SegmentStatement,
    ::testing::Values(
        StatementCase{
            "Positive", {{100, 200}, {150, 250}, 12}, "Line (100+X,200+Y)-(150+X,250+Y),12"},
        StatementCase{"Negative", {{-5, 10}, {20, -3}, 9}, "Line (-5+X,10+Y)-(20+X,-3+Y),9"},
        StatementCase{"ZeroLength", {{7, 7}, {7, 7}, 1}, "Line (7+X,7+Y)-(7+X,7+Y),1"},
        StatementCase{
            "RowMinusOneColourFifteen", {{0, -1}, {0, 0}, 15}, "Line (0+X,-1+Y)-(0+X,0+Y),15"},
        StatementCase{"Extremes",
                      {{kMin, kMax}, {kMax, kMin}, 3},
                      "Line (-2147483648+X,2147483647+Y)-(2147483647+X,-2147483648+Y),3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatementProgram, KeepsSegmentsInTheOrderTheyWereRecorded) {
    StatementProgram program;
    for (int i = 0; i < 5; ++i) {
        program.appendSegment({{i, 0}, {0, i}, 2});
    }
    for (int i = 0; i < 5; ++i) {
        // Segment i sits at item 2 + i, after the headers: segment 3 is item 5, "Line
        // (3+X,0+Y)-(0+X,3+Y),2".
        EXPECT_EQ(program.item(2 + static_cast<std::size_t>(i)),
                  "Line (" + std::to_string(i) + "+X,0+Y)-(0+X," + std::to_string(i) + "+Y),2");
    }
}

} // namespace
} // namespace drawing
