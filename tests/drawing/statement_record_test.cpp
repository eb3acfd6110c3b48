#include "core_test_support.h"

#include "drawing/format/program_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace drawing {
namespace {

TEST(StatementRecord, TruncatesAppendsRunsAndSwapsWholeDrawings) {
    StatementRecord record = recordOf({{{1, 2}, {3, 4}, 5}, {{6, 7}, {8, 9}, 10}, {{0, 0}, {1, 1}, 2}});
    StatementRecord other = recordOf({{{9, 9}, {9, 9}, 9}});
    record.truncate(1);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].segment(), (Segment{{1, 2}, {3, 4}, 5}));
    record.append(other.begin(), other.end());
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record.back().segment(), (Segment{{9, 9}, {9, 9}, 9}));
    record.swap(other);
    EXPECT_EQ(record.size(), 1u);
    EXPECT_EQ(other.size(), 2u);
    other.truncate(2);
    EXPECT_EQ(other.size(), 2u);
}

TEST(StatementRecord, TheAnchorAfterAClickIsItsEndAndAfterARayItsStart) {
    const RecordedStatement click{{1, 2}, {3, 4}, 5, MovesAnchor};
    const RecordedStatement ray{{1, 2}, {3, 4}, 5, StepStart};
    EXPECT_EQ(click.anchorAfter(), (Point{3, 4}));
    EXPECT_EQ(ray.anchorAfter(), (Point{1, 2}));
}

TEST(ProgramFormat, AnEmptyDrawingIsTheTwoHeaderLinesAndEnd) {
    const StatementRecord empty;
    ASSERT_EQ(programFileLineCount(empty.size()), 3u);
    EXPECT_EQ(programFileLine(empty, 0, false), "Screen 12");
    EXPECT_EQ(programFileLine(empty, 1, false), "X=0:Y=0");
    EXPECT_EQ(programFileLine(empty, 2, true), "30 End");
}

struct StatementCase {
    const char* name;
    Segment segment;
    std::string text;
};

class SegmentStatement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(SegmentStatement, IsWrittenRelativeToXAndY) {
    const StatementRecord program = recordOf({GetParam().segment});
    EXPECT_EQ(programFileLine(program, 2, false), GetParam().text);
}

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

TEST(StatementRecord, KeepsSegmentsInTheOrderTheyWereRecorded) {
    StatementRecord program;
    for (int i = 0; i < 5; ++i) {
        program.append({{i, 0}, {0, i}, 2, 0});
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(programFileLine(program, 2 + static_cast<std::size_t>(i), false),
                  "Line (" + std::to_string(i) + "+X,0+Y)-(0+X," + std::to_string(i) + "+Y),2");
    }
}

} // namespace
} // namespace drawing
