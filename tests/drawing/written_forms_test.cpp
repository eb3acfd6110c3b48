// The spellings people draw with besides the editor's own: STEP, LINE from the cursor, PRESET,
// COLOR, CLS, several statements on a line, DRAW turned, scaled and painting. Each opens to the
// statements it draws, at absolute places, and what Save writes of them opens to the same.
// Their pixels are checked against PC-BASIC in tests/fidelity/opening_fidelity_test.cpp.
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// Expected wherever a statement names no colour and no COLOR is in force, as after a SCREEN that
// sets the colour back. Numbers past 15 come out as this too: `PSET (6,6),255` is expected in 15.
constexpr ColourNumber kWhite = 15;
// What PRESET draws when it names no colour, even with COLOR 12 in force. A DRAW right after such
// a PRESET is expected in it as well.
constexpr ColourNumber kBlack = 0;

// Reduces a record to its shapes, in the order they were recorded, so that one vector comparison
// checks their number, order, places and colours at once, and leaves out of the comparison
// everything else a recorded statement holds.
std::vector<Shape> shapesOf(const StatementRecord& record) {
    std::vector<Shape> shapes;
    for (const RecordedStatement& s : record) {
        shapes.push_back(s.shape());
    }
    return shapes;
}

// One program and what it must open to. The places and colours expected are worked out by hand
// from BASIC's rules, so a case checks the reader against those and not against its own output.
struct FormCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits or underscores, which is all GoogleTest takes there.
    const char* name;
    std::string program;
    // In drawing order, with each STEP already added to the cursor and each omitted colour filled
    // in: after `PSET (10,10),4`, the text `PSET STEP(5,-3),2` is expected as the point (15,7) in
    // 2.
    std::vector<Shape> drawn;
};

// Needs no set-up of its own; it ties the parameter type to the suite's name, which TEST_P and the
// instantiation below must both use.
class WrittenForm : public ::testing::TestWithParam<FormCase> {};

// Checks each program three times against the same list: as opened, then as saved in the plain and
// in the compact form and opened again. The saved text itself isn't compared, so Save may spell a
// statement in another way as long as it opens to the same shapes.
TEST_P(WrittenForm, OpensToTheStatementsItDrawsAndSavesToThem) {
    const ReadResult read = readProgramText(GetParam().program);
    // An ASSERT, because the std::get below would throw on a failed read. The message takes the
    // failure out of the variant, which works because GoogleTest evaluates the streamed operands
    // when the assertion fails and not otherwise.
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read))
        << "refused at line " << std::get<ReadFailure>(read).line << ": "
        << std::get<ReadFailure>(read).text;
    // Refers into `read`, which therefore has to stay alive and unchanged for the whole loop
    // below; the second reading goes into a variable of its own.
    const ReadDrawing& drawing = std::get<ReadDrawing>(read);
    // An EXPECT, so that a wrong opening is reported and both saved forms are still tried after
    // it.
    EXPECT_EQ(shapesOf(drawing.record), GetParam().drawn);
    // The two forms are written differently, so a shape could survive one and be lost in the
    // other.
    for (const bool compact : {false, true}) {
        // Numbering and target are those found on opening, so the file is written for the same
        // screen as the program it came from.
        const std::string saved =
            programFileText(drawing.record, drawing.numbered, drawing.target, compact);
        const ReadResult again = readProgramText(saved);
        // Prints the saved text on failure, since neither the case's name nor its program shows
        // what was written.
        ASSERT_TRUE(std::holds_alternative<ReadDrawing>(again)) << saved;
        EXPECT_EQ(shapesOf(std::get<ReadDrawing>(again).record), GetParam().drawn) << saved;
        // Equal shapes wouldn't show a change of screen: a program of points alone could come back
        // for the other SCREEN with the same list.
        EXPECT_EQ(std::get<ReadDrawing>(again).target, drawing.target);
    }
}

// The cursor starts at the screen's centre, (320,175) on SCREEN 9 and (320,240) on SCREEN 12, and
// each case follows it from there. In the first case X was never set and counts as 0, so `step (
// -1 , X+1 )` from (15,7) gives (14,8). DRAW's scale outlives its string: S3 at the end of one
// makes `M+4,-4` in the next go 4 * 3 / 4 = 3 each way, from (108,98) to (111,95). PAINT without a
// border takes its own colour as one, so `PAINT (6,6),3` is expected as 3 bounded by 3.
INSTANTIATE_TEST_SUITE_P(
    AsPeopleWriteThem, WrittenForm,
    ::testing::Values(
        FormCase{
            "StepFromTheLastPoint",
            "SCREEN 12\nPSET (10,10),4\nPSET STEP(5,-3),2\nPSET step ( -1 , X+1 )\n",
            {Shape::point({10, 10}, 4), Shape::point({15, 7}, 2), Shape::point({14, 8}, kWhite)}},
        FormCase{"StepFromWhereScreenLeavesTheCursor",
                 "SCREEN 9\nPSET STEP(0,0),1\n",
                 {Shape::point({320, 175}, 1)}},
        FormCase{"StepFromTheCentreOfScreen12",
                 "SCREEN 12\nPSET STEP(1,0),1\n",
                 {Shape::point({321, 240}, 1)}},
        FormCase{"LineFromTheCursor",
                 "SCREEN 12\nPSET (1,1),2\nLINE -(5,5),3\nLINE -STEP(2,0)\nline - step(0,-1),,b\n",
                 {Shape::point({1, 1}, 2), Shape::line({1, 1}, {5, 5}, 3),
                  Shape::line({5, 5}, {7, 5}, kWhite), Shape::box({7, 5}, {7, 4}, kWhite)}},
        FormCase{"LinesFirstPointStep",
                 "SCREEN 12\nPSET (10,10)\nLINE STEP(1,1)-(20,20),1,BF\nLINE STEP(0,5)-(0,0),2\n",
                 {Shape::point({10, 10}, kWhite), Shape::filledBox({11, 11}, {20, 20}, 1),
                  Shape::line({20, 25}, {0, 0}, 2)}},
        FormCase{"CircleAndPaintFromTheCursor",
                 "SCREEN 9\nLINE (0,0)-(10,10),1\nCIRCLE STEP(5,0),3,2,,,1\nPAINT STEP(0,0),4,2\n"
                 "PSET STEP(1,1),6\n",
                 {Shape::line({0, 0}, {10, 10}, 1), Shape::circle({15, 10}, 3, 2),
                  Shape::paint({15, 10}, 4, 2), Shape::point({16, 11}, 6)}},
        FormCase{"PresetDrawsTheBackgroundUnlessItNamesAColour",
                 "SCREEN 12\nCOLOR 12\nPRESET (3,3)\nPRESET STEP(1,1),5\n",
                 {Shape::point({3, 3}, kBlack), Shape::point({4, 4}, 5)}},
        FormCase{"ColourOfTheStatementsThatNameNone",
                 "SCREEN 12\nCOLOR 14\nPSET (1,1)\nLINE (1,1)-(2,2)\nLINE (1,1)-(3,3),,B\n"
                 "CIRCLE (5,5),2,,,,1\nPAINT (5,5)\nPAINT (6,6),3\nPSET (1,1),3\n",
                 {Shape::point({1, 1}, 14), Shape::line({1, 1}, {2, 2}, 14),
                  Shape::box({1, 1}, {3, 3}, 14), Shape::circle({5, 5}, 2, 14),
                  Shape::paint({5, 5}, 14, 14), Shape::paint({6, 6}, 3, 3),
                  Shape::point({1, 1}, 3)}},
        FormCase{"DrawKeepsItsOwnColourWhateverColourSays",
                 "SCREEN 12\nCOLOR 14\nDRAW \"R2\"\nPSET (9,9)\nDRAW \"D1\"\n",
                 {Shape::line({320, 240}, {322, 240}, kWhite), Shape::line({9, 9}, {9, 10}, 14)}},
        FormCase{"DrawAfterPresetDrawsInTheBackground",
                 "SCREEN 12\nLINE (0,0)-(9,0),4\nPRESET (5,0)\nDRAW \"BR1R2\"\n",
                 {Shape::line({0, 0}, {9, 0}, 4), Shape::point({5, 0}, kBlack),
                  Shape::line({6, 0}, {8, 0}, kBlack)}},
        FormCase{"ScreenSetsTheColourBack",
                 "COLOR 14\nSCREEN 12\nPSET (1,1)\n",
                 {Shape::point({1, 1}, kWhite)}},
        FormCase{"ClsBeforeDrawingKeepsColourAndPutsTheCursorBack",
                 "REM title\nSCREEN 9\nCOLOR 14\nDRAW \"BM10,10S8TA45\"\nCLS\nPSET STEP(0,0)\n"
                 "DRAW \"R1\"\n",
                 {Shape::line({320, 175}, {321, 175}, 14)}},
        FormCase{"SeveralStatementsOnALine",
                 "10 SCREEN 9: COLOR 5\n20 PSET (1,1),2: LINE -STEP(3,0): CIRCLE STEP(0,0),1,,,,1:"
                 "PAINT (50,50),,5\n",
                 {Shape::point({1, 1}, 2), Shape::line({1, 1}, {4, 1}, 5),
                  Shape::circle({4, 1}, 1, 5), Shape::paint({50, 50}, 5, 5)}},
        // Each scaled component is cut toward zero: 5 * 2 / 4 is 2, and 3 * 3 / 4 is 2.
        FormCase{"DrawScalesEachMoveTowardZero",
                 "SCREEN 12\nDRAW \"BM100,100S8R5S2U5S3L3\"\nDRAW \"M+4,-4\"\n",
                 {Shape::line({100, 100}, {110, 100}, kWhite),
                  Shape::line({110, 100}, {110, 98}, kWhite),
                  Shape::line({110, 98}, {108, 98}, kWhite),
                  Shape::line({108, 98}, {111, 95}, kWhite)}},
        // SCREEN 9's pixels are taller than wide: a quarter turn of 13 up is 17 or 18 across.
        FormCase{
            "DrawTurnsByQuartersAndAngles",
            "SCREEN 9\nDRAW \"BM100,100A1U13TA-90U13TA90U13A2R3\"\nDRAW \"TA0L1\"\n",
            {Shape::line({100, 100}, {83, 100}, kWhite), Shape::line({83, 100}, {101, 100}, kWhite),
             Shape::line({101, 100}, {84, 100}, kWhite), Shape::line({84, 100}, {81, 100}, kWhite),
             Shape::line({81, 100}, {80, 100}, kWhite)}},
        FormCase{"DrawTurnsAndScaleLastUntilCls",
                 "SCREEN 9\nDRAW \"BM10,10S8A2\"\nCLS\nDRAW \"BM10,10R1\"\n",
                 {Shape::line({10, 10}, {11, 10}, kWhite)}},
        FormCase{"AbsoluteMovesAreNeitherTurnedNorScaled",
                 "SCREEN 9\nDRAW \"S12A1BM10,10M20,20\"\n",
                 {Shape::line({10, 10}, {20, 20}, kWhite)}},
        // Unlike a PAINT statement, P leaves DRAW's colour as it was.
        FormCase{"DrawPaintsFromItsCursorAndGoesOnInItsOwnColour",
                 "SCREEN 12\nLINE (0,0)-(20,20),4,B\nPSET (10,10),4\nDRAW \"P2,4R3\"\n",
                 {Shape::box({0, 0}, {20, 20}, 4), Shape::point({10, 10}, 4),
                  Shape::paint({10, 10}, 2, 4), Shape::line({10, 10}, {13, 10}, 4)}},
        FormCase{"PaintStatementGivesDrawItsColour",
                 "SCREEN 12\nLINE (0,0)-(20,20),4,B\nPAINT (10,10),2,4\nDRAW \"R3\"\n",
                 {Shape::box({0, 0}, {20, 20}, 4), Shape::paint({10, 10}, 2, 4),
                  Shape::line({10, 10}, {13, 10}, 2)}},
        // A fill from a pixel of its border's colour fills nothing in BASIC, and DRAW goes on in
        // the colour it had: P, or PAINT at the cursor, on the point just set.
        FormCase{"PaintOnItsBorderLeavesTheColour",
                 "SCREEN 12\nPSET (10,10),15\nDRAW \"C2P4,15R3\"\nPSET (20,20),6\n"
                 "PAINT STEP(0,0),5,6\nDRAW \"R3\"\n",
                 {Shape::point({10, 10}, 15), Shape::paint({10, 10}, 4, 15),
                  Shape::line({10, 10}, {13, 10}, 2), Shape::point({20, 20}, 6),
                  Shape::paint({20, 20}, 5, 6), Shape::line({20, 20}, {23, 20}, 6)}},
        // A PAINT off the screen does nothing in BASIC: DRAW goes on from the PSET, in its
        // colour.
        // PC-BASIC draws colours 16 to 255 as 15, in every statement that names one, and DRAW
        // goes on in that 15.
        FormCase{"ColoursPastTheSixteenDrawAs15",
                 "SCREEN 9\nPRESET (5,5),16\nPSET (6,6),255\nLINE -(9,9),100\n"
                 "CIRCLE (20,20),3,17,,,1\nPAINT (20,20),200,16\nDRAW \"BM40,40P16,255R2\"\n",
                 {Shape::point({5, 5}, kWhite), Shape::point({6, 6}, kWhite),
                  Shape::line({6, 6}, {9, 9}, kWhite), Shape::circle({20, 20}, 3, kWhite),
                  Shape::paint({20, 20}, kWhite, kWhite), Shape::paint({40, 40}, kWhite, kWhite),
                  Shape::line({40, 40}, {42, 40}, kWhite)}},
        FormCase{"PaintOffTheScreenLeavesTheCursorAndTheColour",
                 "SCREEN 12\nPSET (5,5),4\nPAINT (700,10),2,3\nDRAW \"R10\"\n",
                 {Shape::point({5, 5}, 4), Shape::paint({700, 10}, 2, 3),
                  Shape::line({5, 5}, {15, 5}, 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A program the reader must turn down, with the place and the reason it must give.
struct StillRefusedCase {
    const char* name;
    std::string program;
    std::uint64_t line;
    // Compared in place of the message, so that rewording a message breaks no case.
    ReadProblem problem;
};

class StillRefused : public ::testing::TestWithParam<StillRefusedCase> {};

// A refusal must come back as a ReadFailure for the whole program, even where the statements
// before the offending line could be read.
TEST_P(StillRefused, NamesTheLineAndWhy) {
    const ReadResult read = readProgramText(GetParam().program);
    // Stops the test when the program opened after all, since the std::get calls below would then
    // throw.
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_EQ(std::get<ReadFailure>(read).line, GetParam().line);
    EXPECT_EQ(std::get<ReadFailure>(read).problem, GetParam().problem);
}

// Most cases sit beside a spelling that opens: `LINE -STEP(2,0)` is read, but a STEP after a
// written first point is refused; CLS before drawing is read, but after a PSET or even a DRAW "R1"
// it is refused. COLOR 0 and COLOR 16 lie on either side of 1 to 15. The overflow case adds 1000
// to 2147483000, and 2147484000 is more than the 2147483647 that 32 signed bits hold.
INSTANTIATE_TEST_SUITE_P(
    WhatTheCanvasCannotBeSureOf, StillRefused,
    ::testing::Values(
        StillRefusedCase{"StepInTheSecondPointAfterAFirst",
                         "SCREEN 9\nPSET (10,10)\nLINE (25,25)-STEP(50,50)\n", 3,
                         ReadProblem::StepAfterPoint},
        StillRefusedCase{"StepPastThirtyTwoBits",
                         "SCREEN 9\nPSET (2147483000,0)\nPSET STEP(1000,0)\n", 3,
                         ReadProblem::CoordinateRange},
        StillRefusedCase{"ColourWithABackground", "SCREEN 9\nCOLOR 14,1\n", 2,
                         ReadProblem::ColourForm},
        StillRefusedCase{"ColourWithAnEmptyBackground", "SCREEN 9\nCOLOR 14,\n", 2,
                         ReadProblem::ColourForm},
        StillRefusedCase{"ColourZero", "SCREEN 9\nCOLOR 0\n", 2, ReadProblem::ColourForm},
        StillRefusedCase{"ColourPast15", "SCREEN 9\nCOLOR 16\n", 2, ReadProblem::ColourForm},
        StillRefusedCase{"ColourOfAVariable", "SCREEN 9\nCOLOR C\n", 2, ReadProblem::ColourForm},
        StillRefusedCase{"ClsAfterDrawing", "SCREEN 9\nPSET (1,1)\nCLS\n", 3,
                         ReadProblem::ClearAfterDrawing},
        StillRefusedCase{"ClsAfterADrawMove", "SCREEN 9\nDRAW \"R1\"\nCLS\n", 3,
                         ReadProblem::ClearAfterDrawing},
        StillRefusedCase{"ClsOfPartOfTheScreen", "SCREEN 9\nCLS 2\n", 2,
                         ReadProblem::ClearAfterDrawing},
        StillRefusedCase{"TurnOnScreen12", "SCREEN 12\nDRAW \"S8R1A1R1\"\n", 2,
                         ReadProblem::TurnOnScreen12}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drawing
