#include "core_test_support.h"

#include "drawing/document/limits_meter.h"
#include "drawing/format/basic_limits.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
#include "drawing/format/program_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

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
    EXPECT_EQ(tokenisedStatementLineBytes(Shape::line(segment.from, segment.to, segment.colour)),
              33u);
    EXPECT_EQ(tokenisedProgramBytes({}), 26u);
    EXPECT_EQ(tokenisedProgramBytes(recordOf({segment, segment})), 26u + 2 * 33u);
}

// Whole lines of every kind, as Save writes them, read from PC-BASIC as above.
struct MeasuredLine {
    Shape shape;
    std::uint32_t bytes;
};

class TokenisedLine : public ::testing::TestWithParam<MeasuredLine> {};

TEST_P(TokenisedLine, TakesWhatPcBasicTakes) {
    EXPECT_EQ(tokenisedStatementLineBytes(GetParam().shape), GetParam().bytes)
        << programFileLine(GetParam().shape, 2, true);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, TokenisedLine,
    ::testing::Values(MeasuredLine{Shape::line({1, 2}, {3, 4}, 5), 28},
                      MeasuredLine{Shape::box({1, 2}, {3, 4}, 5), 30},
                      MeasuredLine{Shape::box({-40, 900}, {5000, -900}, 15), 40},
                      MeasuredLine{Shape::filledBox({1, 2}, {3, 4}, 5), 31},
                      MeasuredLine{Shape::filledBox({100, 49}, {7, 50}, 12), 35},
                      MeasuredLine{Shape::filledBox({-1, -2}, {300, 40000}, 5), 39},
                      MeasuredLine{Shape::circle({1, 2}, 3, 5), 25},
                      MeasuredLine{Shape::circle({0, 0}, 0, 0), 25},
                      MeasuredLine{Shape::circle({320, -240}, 200, 14), 31},
                      MeasuredLine{Shape::circle({1, 2}, 32767, 5), 27},
                      MeasuredLine{Shape::circle({1, 2}, 32768, 5), 29},
                      MeasuredLine{Shape::paint({1, 2}, 5, 3), 21},
                      MeasuredLine{Shape::paint({-300, 5000}, 15, 0), 27},
                      MeasuredLine{Shape::paint({639, 479}, 10, 12), 27},
                      MeasuredLine{Shape::point({1, 2}, 5), 18},
                      MeasuredLine{Shape::point({-32768, 639}, 9), 25},
                      MeasuredLine{Shape::point({100000, 5}, 15), 23}));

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
                      MeasuredText{"Line (1+X,2+Y)-(3+X,4+Y),5,B", 25},
                      MeasuredText{"Line (1+X,2+Y)-(3+X,4+Y),5,bf", 26},
                      MeasuredText{"Circle (1+X,2+Y),3,5,,,1", 20},
                      MeasuredText{"Paint (1+X,2+Y),5,3", 16},
                      MeasuredText{"PSet (1+X,2+Y),5", 13}, MeasuredText{"", 0}));

// The fixed text of each kind's statement, as its shape has it: LINE and PSET take a byte,
// CIRCLE and PAINT two; the blank, the signs, each letter of B and BF and the aspect's 1 one.
TEST(TokenisedSize, ShapesTakeTheirKeywordsBlankSignsAndLetters) {
    EXPECT_EQ(tokenisedShapeBytes(kSegmentShape), 18u);
    EXPECT_EQ(tokenisedShapeBytes(kBoxShape), 20u);
    EXPECT_EQ(tokenisedShapeBytes(kFilledBoxShape), 21u);
    EXPECT_EQ(tokenisedShapeBytes(kCircleShape), 16u);
    EXPECT_EQ(tokenisedShapeBytes(kPaintShape), 12u);
    EXPECT_EQ(tokenisedShapeBytes(kPointShape), 10u);
}

// The largest count of one kind of segment whose numbered program still loads and runs in
// PC-BASIC, found there by trying it and one segment more.
struct MeasuredFit {
    Shape shape;
    std::size_t lastThatRuns;
};

class PcBasicMemory : public ::testing::TestWithParam<MeasuredFit> {};

TEST_P(PcBasicMemory, WarnsOneSegmentPastWhatPcBasicRunsAndNotBefore) {
    ProgramLimits limits;
    for (std::size_t i = 0; i < GetParam().lastThatRuns; ++i) {
        limits.append(GetParam().shape);
    }
    EXPECT_FALSE(limits.passesPcBasicMemory()) << limits.pcBasicBytes();
    limits.append(GetParam().shape);
    EXPECT_TRUE(limits.passesPcBasicMemory()) << limits.pcBasicBytes();
    limits.setNumbered(false);
    EXPECT_FALSE(limits.passesPcBasicMemory());
}

INSTANTIATE_TEST_SUITE_P(
    ShortAndLongStatements, PcBasicMemory,
    ::testing::Values(MeasuredFit{Shape::line({100, 49}, {100, 50}, 12), 1825},
                      MeasuredFit{Shape::line({1, 1}, {1, 1}, 1), 2152},
                      MeasuredFit{Shape::line({-40, 900}, {5000, -900}, 15), 1585},
                      MeasuredFit{Shape::box({-40, 90}, {50, -9}, 15), 1673},
                      MeasuredFit{Shape::filledBox({100, 49}, {7, 50}, 12), 1721},
                      MeasuredFit{Shape::circle({320, 240}, 2, 14), 2077},
                      MeasuredFit{Shape::paint({1, 1}, 1, 0), 2869},
                      MeasuredFit{Shape::point({1, 1}, 1), 3347}));

// The i-th of a stream of statements that goes through every kind, with numbers of every width,
// past BASIC's integers too once i * 7 passes 32,767.
Shape shapeOfEveryKind(int i) {
    const Point a{i * 37 % 40000 - 20000, i % 300};
    const Point b{i * 7, -i};
    const auto colour = ColourNumber(1 + i % 15);
    switch (i % 6) {
    case 0:
        return Shape::line(a, b, colour);
    case 1:
        return Shape::box(a, b, colour);
    case 2:
        return Shape::filledBox(b, a, colour);
    case 3:
        return Shape::circle(b, i % 500, colour);
    case 4:
        return Shape::paint(a, colour, ColourNumber(i % 16));
    default:
        return Shape::point(b, colour);
    }
}

std::optional<std::size_t> firstOverflowCountedAfresh(const StatementRecord& record) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (overflowsBasicIntegers(record[i].shape())) {
            return i;
        }
    }
    return std::nullopt;
}

// The running size follows appends, cuts and replacements exactly as a count from scratch,
// and a drawing too long to fit stays past the limit however its segments are sized.
TEST(ProgramLimits, RunningSizeMatchesAFreshCountThroughGrowthAndCuts) {
    StatementRecord record;
    ProgramLimits limits;
    const auto append = [&](int i) {
        const Shape s = shapeOfEveryKind(i);
        record.append(RecordedStatement::of(s));
        limits.append(s);
    };
    const auto cut = [&](std::size_t remaining) {
        record.truncate(remaining);
        limits.truncate(record);
    };
    const auto expectFreshOverflow = [&] {
        EXPECT_EQ(limits.firstOverflowingStatement(), firstOverflowCountedAfresh(record));
    };
    const auto expectFreshCount = [&] {
        EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));
        expectFreshOverflow();
    };
    for (int i = 0; i < 1000; ++i) {
        append(i);
    }
    expectFreshCount();
    cut(400);
    expectFreshCount();
    for (int i = 0; i < 5000; ++i) {
        append(i);
    }
    EXPECT_EQ(limits.segments(), 5400u);
    EXPECT_TRUE(limits.passesPcBasicMemory());
    expectFreshOverflow();
    ASSERT_TRUE(limits.firstOverflowingStatement());
    cut(*limits.firstOverflowingStatement() + 1);
    expectFreshOverflow();
    cut(limits.segments() - 1);
    expectFreshOverflow();
    cut(1200);
    expectFreshCount();
    for (int i = 4900; i < 4960; ++i) {
        append(i);
    }
    limits.reset(record);
    expectFreshCount();
    cut(0);
    expectFreshCount();

    for (int i = 0; i < 3000; ++i) {
        record.append({{i, i}, {i, i}, 1, 0});
    }
    limits.reset(record);
    EXPECT_EQ(limits.segments(), 3000u);
    EXPECT_TRUE(limits.passesPcBasicMemory());
    cut(1500);
    EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));
    EXPECT_FALSE(limits.passesPcBasicMemory());

    // A replacement by a drawing far too long to fit measures none of its lines; cut back,
    // the lines left are measured then.
    for (int i = 0; i < 20'000; ++i) {
        record.append({{i % 9, i % 7}, {i % 5, i % 3}, 1, 0});
    }
    limits.reset(record);
    EXPECT_TRUE(limits.passesPcBasicMemory());
    cut(12'000);
    EXPECT_TRUE(limits.passesPcBasicMemory());
    cut(1800);
    expectFreshCount();
}

// How many places a change takes: mostly a few, now and then a block of hundreds.
std::size_t someCount(std::mt19937& random, std::size_t most) {
    return std::min<std::size_t>(most, random() % 8 == 0 ? random() % 300 : random() % 6);
}

// `count` distinct places below `size`, rising: now scattered, now a block, as a selection may be.
std::vector<std::size_t> somePlaces(std::mt19937& random, std::size_t count, std::size_t size) {
    std::set<std::size_t> places;
    if (count > 0 && random() % 2 == 0) {
        const std::size_t start = random() % (size - count + 1);
        for (std::size_t i = 0; i < count; ++i) {
            places.insert(start + i);
        }
    }
    while (places.size() < count) {
        places.insert(random() % size);
    }
    return {places.begin(), places.end()};
}

// Changes anywhere (statements taken out and put in at scattered places and in blocks, runs of
// overflowing statements split, moved and joined) are followed as a count from scratch, every
// overflowing statement included, not only the first; in a drawing whose lines all are
// measured, and in one longer than any that fits PC-BASIC's memory, whose lines are measured
// as far as one could fit, so that changes move lines across that edge.
class ProgramLimitsChanges : public ::testing::TestWithParam<int> {};

TEST_P(ProgramLimitsChanges, MatchAFreshCount) {
    std::mt19937 random(11);
    const auto anyShape = [&] {
        return random() % 3 == 0 ? Shape::line({40000, 0}, {0, 0}, 1)
                                 : shapeOfEveryKind(static_cast<int>(random() % 4000));
    };
    StatementRecord record;
    for (int i = 0; i < GetParam(); ++i) {
        record.append(RecordedStatement::of(anyShape()));
    }
    ProgramLimits limits;
    limits.reset(record);
    const auto change = [&](const std::vector<std::size_t>& out, const std::vector<std::size_t>& in) {
        std::vector<PlacedStatement> removed, inserted;
        for (const std::size_t place : out) {
            removed.push_back({place, {}});
        }
        for (const std::size_t place : in) {
            inserted.push_back({place, RecordedStatement::of(anyShape())});
        }
        record.change(removed, inserted);
        limits.change(record, out, in);
    };
    for (int round = 0; round < 400; ++round) {
        const std::vector<std::size_t> out =
            somePlaces(random, someCount(random, record.size()), record.size());
        const std::size_t putIn = someCount(random, 1000);
        const std::vector<std::size_t> in =
            somePlaces(random, putIn, record.size() - out.size() + putIn);
        if (out.empty() && in.empty()) {
            continue;
        }
        change(out, in);
        ProgramLimits fresh;
        fresh.reset(record);
        ASSERT_EQ(limits.segments(), record.size());
        ASSERT_EQ(limits.pcBasicBytes(), fresh.pcBasicBytes()) << "round " << round;
        ASSERT_EQ(limits.firstOverflowingStatement(), firstOverflowCountedAfresh(record))
            << "round " << round;
    }
    while (const auto first = limits.firstOverflowingStatement()) {
        ASSERT_EQ(first, firstOverflowCountedAfresh(record));
        change({*first}, {});
    }
    EXPECT_EQ(firstOverflowCountedAfresh(record), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Drawings, ProgramLimitsChanges, ::testing::Values(3000, 12000));

// "Overflow" in PC-BASIC at a number past -32,768..32,767, measured for every kind at both
// edges: a coordinate of either point, or a radius.
struct OverflowCase {
    const char* name;
    Shape shape;
    bool overflows;
};

class BasicIntegers : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(BasicIntegers, OverflowAsPcBasicAnswers) {
    EXPECT_EQ(overflowsBasicIntegers(GetParam().shape), GetParam().overflows);
    ProgramLimits limits;
    limits.append(Shape::point({1, 1}, 1));
    limits.append(GetParam().shape);
    EXPECT_EQ(limits.firstOverflowingStatement(),
              GetParam().overflows ? std::optional<std::size_t>(1) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindAtItsEdges, BasicIntegers,
    ::testing::Values(
        OverflowCase{"LineFromSmallest", Shape::line({-32768, 1}, {3, 4}, 5), false},
        OverflowCase{"LinePastSmallest", Shape::line({-32769, 1}, {3, 4}, 5), true},
        OverflowCase{"BoxFromSmallest", Shape::box({-32767, 1}, {3, 4}, 5), false},
        OverflowCase{"FilledBoxToPastLargest", Shape::filledBox({1, 1}, {3, 32768}, 5), true},
        OverflowCase{"BoxToLargest", Shape::box({1, 1}, {32767, 3}, 5), false},
        OverflowCase{"PointAtSmallest", Shape::point({-32768, 1}, 5), false},
        OverflowCase{"PointPastLargest", Shape::point({32768, 1}, 5), true},
        OverflowCase{"CircleRadiusPastLargest", Shape::circle({1, 2}, 32768, 5), true},
        OverflowCase{"CircleRadiusLargest", Shape::circle({1, 2}, 32767, 5), false},
        OverflowCase{"CircleCentrePastLargest", Shape::circle({32768, 2}, 3, 5), true},
        OverflowCase{"PaintFromSmallest", Shape::paint({-32768, 2}, 5, 3), false},
        OverflowCase{"PaintPastSmallest", Shape::paint({2, -32769}, 5, 3), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The meter follows the editor's changes to the first statement that overflows: drawn, undone,
// opened, and the drawing put away by New.
TEST(LimitsMeter, FollowsTheEditorToTheFirstOverflowingStatement) {
    Editor editor(64, 48);
    LimitsMeter meter(editor);
    const auto click = [&](Point at) {
        editor.pointerMoved({LeftButton, 0, at});
        editor.pointerPressed({LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
    };
    // Whether the meter names the statement a count from scratch names, and whether there is one.
    const auto overflowNamed = [&](bool expected) {
        const auto first = meter.limits().firstOverflowingStatement();
        return first == firstOverflowCountedAfresh(editor.record()) &&
               first.has_value() == expected;
    };
    click({3, 4});
    click({10, 10});
    click({60, 40});
    EXPECT_TRUE(overflowNamed(false));
    click({40000, 5});
    click({7, 7});
    EXPECT_TRUE(overflowNamed(true));
    editor.undo();
    EXPECT_TRUE(overflowNamed(true));
    editor.undo();
    EXPECT_TRUE(overflowNamed(false));
    editor.redo();
    EXPECT_TRUE(overflowNamed(true));

    StatementRecord opened;
    opened.append(RecordedStatement::of(Shape::point({1, 1}, 1)));
    opened.append(RecordedStatement::of(Shape::circle({5, 5}, 32768, 2)));
    editor.openDrawing(std::move(opened), true, "circle.bas");
    EXPECT_EQ(meter.limits().firstOverflowingStatement(), std::optional<std::size_t>(1));
    editor.newDrawing();
    EXPECT_TRUE(overflowNamed(false));
    editor.undo();
    EXPECT_EQ(meter.limits().firstOverflowingStatement(), std::optional<std::size_t>(1));
}

// Line numbers go up by 10 from 10: the last of 6,552 lines is 65,520, of 6,553 lines 65,530.
TEST(ProgramLimits, LineNumbersPassQBasicOneSegmentPastItsHighest) {
    ProgramLimits limits;
    StatementRecord record;
    while (lineNumberOf(programFileLineCount(limits.segments())) <= kQBasicLastLineNumber) {
        limits.append(Shape::line({0, 0}, {0, 0}, 1));
        record.append({{0, 0}, {0, 0}, 1, 0});
    }
    EXPECT_FALSE(limits.passesLineNumbers());
    const std::string text = programFileText(record, true);
    EXPECT_NE(text.find("\r\n65520 End\r\n"), std::string::npos);

    limits.append(Shape::line({0, 0}, {0, 0}, 1));
    EXPECT_TRUE(limits.passesLineNumbers());
    EXPECT_EQ(limits.segments(), 6550u);
    limits.setNumbered(false);
    EXPECT_FALSE(limits.passesLineNumbers());
}

} // namespace
} // namespace drawing

namespace drawing {
namespace {

// Each comment line's bytes as PC-BASIC's FRE(0) gives them for the program of that one line.
TEST(CommentLimits, ACommentLineTakesWhatPcBasicMeasures) {
    for (const auto& [text, bytes] : {std::pair{"REM", 6u}, std::pair{"REM abc", 10u},
                                      std::pair{"rem abc", 10u}, std::pair{"'", 8u},
                                      std::pair{"' abc", 12u}}) {
        EXPECT_EQ(tokenisedCommentLineBytes(text), bytes) << text;
    }
}

// A long comment counts whole, and the running count follows comments in and out.
TEST(CommentLimits, TheRunningCountFollowsComments) {
    ReadDrawing read = std::get<ReadDrawing>(readProgramText(
        "SCREEN 12\n' " + std::string(4000, 'x') + "\nPSET (1,1),2\nREM\n"));
    const StatementRecord& record = read.record;
    ProgramLimits limits;
    limits.reset(record);
    EXPECT_EQ(limits.pcBasicBytes(), tokenisedProgramBytes(record));
    EXPECT_GT(limits.pcBasicBytes(), 4000u);
    ProgramLimits grown;
    for (const RecordedStatement& s : record) {
        grown.append(record, s);
    }
    EXPECT_EQ(grown.pcBasicBytes(), limits.pcBasicBytes());
}

} // namespace
} // namespace drawing
