#include "core_test_support.h"

#include "drawing/format/basic_limits.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"

#include <gtest/gtest.h>

#include <string>

namespace drawing {
namespace {

// Sizes read from PC-BASIC 2.0.5: FRE(0) before and after entering the line.
struct MeasuredNumber {
    std::int64_t number;
    std::uint32_t bytes;
};

class TokenisedNumber : public ::testing::TestWithParam<MeasuredNumber> {};

TEST_P(TokenisedNumber, TakesWhatPcBasicTakes) {
    EXPECT_EQ(tokenisedNumberBytes(GetParam().number), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWidthAndItsEdges, TokenisedNumber,
    ::testing::Values(MeasuredNumber{0, 1}, MeasuredNumber{9, 1}, MeasuredNumber{10, 2},
                      MeasuredNumber{255, 2}, MeasuredNumber{256, 3}, MeasuredNumber{32767, 3},
                      MeasuredNumber{32768, 5}, MeasuredNumber{65536, 5},
                      MeasuredNumber{9999999, 5}, MeasuredNumber{10000000, 9},
                      MeasuredNumber{2147483647, 9}, MeasuredNumber{-1, 2},
                      MeasuredNumber{-10, 3}, MeasuredNumber{-2147483648LL, 10}));

TEST(TokenisedSize, LinesAndProgramsAsPcBasicHoldsThem) {
    // "30 Line (100+X,49+Y)-(100+X,50+Y),12" took 33 bytes; "10 SCREEN 9", "20 X=0:Y=0" and
    // "30 End" 8, 12 and 6.
    const Segment segment{{100, 49}, {100, 50}, 12};
    EXPECT_EQ(tokenisedSegmentLineBytes(segment), 33u);
    EXPECT_EQ(tokenisedProgramBytes({}), 26u);
    EXPECT_EQ(tokenisedProgramBytes(recordOf({segment, segment})), 26u + 2 * 33u);
}

// The sizes of statements' text come from the tokeniser's rule, applied to the text the
// writer writes; each figure here was read from PC-BASIC as above (a whole line, less its 5
// bytes of link, number and closing 0).
struct MeasuredText {
    const char* text;
    std::uint32_t bytes;
};

class TokenisedText : public ::testing::TestWithParam<MeasuredText> {};

TEST_P(TokenisedText, TakesWhatPcBasicTakes) {
    EXPECT_EQ(tokenisedTextBytes(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    KeywordsNamesNumbersAndSigns, TokenisedText,
    ::testing::Values(MeasuredText{"SCREEN 9", 3}, MeasuredText{"X=0:Y=0", 7},
                      MeasuredText{"End", 1}, MeasuredText{"Line (100+X,49+Y)-(100+X,50+Y),12", 28},
                      MeasuredText{"Line (-40+X,900+Y)-(5000+X,-900+Y),15", 33},
                      MeasuredText{"", 0}));

// The fixed text of a segment's statement, as its shape has it: "LINE", the blank and
// "(+X,+Y)-(+X,+Y),", a byte each.
TEST(TokenisedSize, SegmentShapeTakesItsKeywordBlankAndSigns) {
    EXPECT_EQ(tokenisedShapeBytes(kSegmentShape), 18u);
}

// The largest count of one kind of segment whose numbered program still loads and runs in
// PC-BASIC, found there by trying it and one segment more.
struct MeasuredFit {
    Segment segment;
    std::size_t lastThatRuns;
};

class PcBasicMemory : public ::testing::TestWithParam<MeasuredFit> {};

TEST_P(PcBasicMemory, WarnsOneSegmentPastWhatPcBasicRunsAndNotBefore) {
    ProgramLimits limits;
    for (std::size_t i = 0; i < GetParam().lastThatRuns; ++i) {
        limits.append(GetParam().segment);
    }
    EXPECT_FALSE(limits.passesPcBasicMemory()) << limits.pcBasicBytes();
    limits.append(GetParam().segment);
    EXPECT_TRUE(limits.passesPcBasicMemory()) << limits.pcBasicBytes();
    limits.setNumbered(false);
    EXPECT_FALSE(limits.passesPcBasicMemory());
}

INSTANTIATE_TEST_SUITE_P(
    ShortAndLongStatements, PcBasicMemory,
    ::testing::Values(MeasuredFit{{{100, 49}, {100, 50}, 12}, 1825},
                      MeasuredFit{{{1, 1}, {1, 1}, 1}, 2152},
                      MeasuredFit{{{-40, 900}, {5000, -900}, 15}, 1585}));

// The running size follows appends, cuts and replacements exactly as a count from scratch,
// and a drawing too long to fit stays past the limit however its segments are sized.
TEST(ProgramLimits, RunningSizeMatchesAFreshCountThroughGrowthAndCuts) {
    StatementRecord record;
    ProgramLimits limits;
    const auto append = [&](int i) {
        const Segment s{{i * 37 % 40000 - 20000, i % 300}, {i * 7, -i}, ColourNumber(1 + i % 15)};
        record.append({s.from, s.to, s.colour, 0});
        limits.append(s);
    };
    const auto cut = [&](std::size_t remaining) {
        record.truncate(remaining);
        limits.truncate(remaining);
    };
    for (int i = 0; i < 1000; ++i) {
        append(i);
    }
    EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));
    cut(400);
    EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));
    for (int i = 0; i < 5000; ++i) {
        append(i);
    }
    EXPECT_EQ(limits.segments(), 5400u);
    EXPECT_TRUE(limits.passesPcBasicMemory());
    cut(1200);
    EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));
    cut(0);
    EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));

    for (int i = 0; i < 3000; ++i) {
        record.append({{i, i}, {i, i}, 1, 0});
    }
    limits.reset(record);
    EXPECT_EQ(limits.segments(), 3000u);
    EXPECT_TRUE(limits.passesPcBasicMemory());
    cut(1500);
    EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));
    EXPECT_FALSE(limits.passesPcBasicMemory());
}

// Line numbers go up by 10 from 10: the last of 6,552 lines is 65,520, of 6,553 lines 65,530.
TEST(ProgramLimits, LineNumbersPassQBasicOneSegmentPastItsHighest) {
    ProgramLimits limits;
    StatementRecord record;
    while (lineNumberOf(programFileLineCount(limits.segments())) <= kQBasicLastLineNumber) {
        limits.append({{0, 0}, {0, 0}, 1});
        record.append({{0, 0}, {0, 0}, 1, 0});
    }
    EXPECT_FALSE(limits.passesLineNumbers());
    const std::string text = programFileText(record, true);
    EXPECT_NE(text.find("\r\n65520 End\r\n"), std::string::npos);

    limits.append({{0, 0}, {0, 0}, 1});
    EXPECT_TRUE(limits.passesLineNumbers());
    EXPECT_EQ(limits.segments(), 6550u);
    limits.setNumbered(false);
    EXPECT_FALSE(limits.passesLineNumbers());
}

} // namespace
} // namespace drawing
