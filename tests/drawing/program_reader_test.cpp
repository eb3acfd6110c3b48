#include "core_test_support.h"

#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawing {

// Printed by GoogleTest when a case fails.
void PrintTo(const Segment& s, std::ostream* out) {
    *out << "(" << s.from.x << "," << s.from.y << ")-(" << s.to.x << "," << s.to.y << "),"
         << int(s.colour);
}

namespace {

std::vector<Segment> segmentsOf(const StatementRecord& record) {
    std::vector<Segment> segments;
    for (const RecordedStatement& s : record) {
        segments.push_back(s.segment());
    }
    return segments;
}

// ---- Round trip: what the editor writes opens back to the same drawing and the same bytes.

struct Gesture {
    Point at;
    bool fan = false;
};

struct RoundTripCase {
    const char* name;
    std::vector<Gesture> gestures;
    bool numbered;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, SaveOpenSaveGivesTheSameBytesAndCanvas) {
    Editor made(64, 48);
    if (!GetParam().numbered) {
        made.toggleNumbering();
    }
    std::string saved = programFileText(made.record(), made.numbered());
    for (const Gesture& g : GetParam().gestures) {
        const int keys = g.fan ? ShiftKey : 0;
        made.pointerMoved({LeftButton, keys, g.at});
        made.pointerPressed({LeftButton, keys, g.at});
        made.pointerReleased({0, 0, g.at});
        // Saved again after every gesture, as a person saves now and then.
        saved = programFileText(made.record(), made.numbered());
        made.markSaved("drawing.bas");
    }

    auto read = readProgramText(saved);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read)) << saved;
    ReadDrawing& drawing = std::get<ReadDrawing>(read);
    EXPECT_EQ(drawing.numbered, GetParam().numbered);
    Editor opened(64, 48);
    opened.openDrawing(std::move(drawing.record), drawing.numbered, "drawing.bas");

    EXPECT_EQ(programFileText(opened.record(), opened.numbered()), saved);
    EXPECT_TRUE(opened.image() == made.image());
    EXPECT_FALSE(opened.modified());
}

INSTANTIATE_TEST_SUITE_P(
    DrawingsMadeThroughTheCore, RoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", {}, true}, RoundTripCase{"EmptyUnnumbered", {}, false},
        RoundTripCase{"Polyline", {{{3, 4}}, {{60, 9}}, {{20, 40}}}, true},
        RoundTripCase{"PolylineUnnumbered", {{{3, 4}}, {{60, 9}}, {{20, 40}}}, false},
        RoundTripCase{"FanReachingFarOff",
                      {{{10, 10}}, {{30, 5}, true}, {{-100000, 100000}, true}},
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The edits people make in a BASIC editor, each opening to what the interpreter draws.

struct AcceptedCase {
    const char* name;
    std::string text;
    std::vector<Segment> drawn;
    bool numbered;
};

class Accepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(Accepted, OpensToWhatTheInterpreterDraws) {
    const ReadResult read = readProgramText(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read))
        << "refused at line " << std::get<ReadFailure>(read).line << ": "
        << std::get<ReadFailure>(read).text;
    const ReadDrawing& drawing = std::get<ReadDrawing>(read);
    EXPECT_EQ(segmentsOf(drawing.record), GetParam().drawn);
    EXPECT_EQ(drawing.numbered, GetParam().numbered);
}

constexpr ColourNumber kWhite = 15;

INSTANTIATE_TEST_SUITE_P(
    EditsInABasicEditor, Accepted,
    ::testing::Values(
        AcceptedCase{"AsWritten",
                     "10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (100+X,49+Y)-(100+X,50+Y),12\r\n"
                     "40 End\r\n",
                     {{{100, 49}, {100, 50}, 12}},
                     true},
        AcceptedCase{"AnyCase",
                     "SCREEN 12\nx=0:y=0\nLINE (1+x,2+Y)-(3+X,4+y),1\nline (5,6)-(7,8),2\nend\n",
                     {{{1, 2}, {3, 4}, 1}, {{5, 6}, {7, 8}, 2}},
                     false},
        AcceptedCase{"SpacesTabsAndBlankLines",
                     "\n  \t\nScreen\t12  \r\n\r\n  X = 0 : Y = 0\nLine( 1 + X , 2+Y ) - ( 3+X,4 "
                     "+ Y ) , 5 \t\n\n",
                     {{{1, 2}, {3, 4}, 5}},
                     false},
        AcceptedCase{"OtherNumbersRisingWithGaps",
                     "5 Screen 12\n6 X=0:Y=0\n100 Line (1+X,1+Y)-(2+X,2+Y),3\n65529 End\n",
                     {{{1, 1}, {2, 2}, 3}},
                     true},
        AcceptedCase{"NumbersPast16Bits",
                     "0 Screen 12\n83980 Line (0,0)-(1,1),4\n9000000000 End\n",
                     {{{0, 0}, {1, 1}, 4}},
                     true},
        AcceptedCase{"NoLineEndAfterTheLast",
                     "Screen 12\r\nLine (1,1)-(2,2),3",
                     {{{1, 1}, {2, 2}, 3}},
                     false},
        AcceptedCase{"ByteOrderMark",
                     "\xEF\xBB\xBF"
                     "10 Screen 12\r\n20 Line (1,1)-(2,2),3\r\n",
                     {{{1, 1}, {2, 2}, 3}},
                     true},
        AcceptedCase{"XAndYMovedTogether",
                     "Screen 12\nX=100:Y=-50\nLine (1+X,2+Y)-(3+X,4+Y),6\n",
                     {{{101, -48}, {103, -46}, 6}},
                     false},
        // Each assignment moves only the statements after it, as BASIC runs them.
        AcceptedCase{"XAndYMovedApartAnywhere",
                     "Screen 12\nX=0:Y=0\nLine (1+X,1+Y)-(2+X,2+Y),1\nX=10\n"
                     "Line (1+X,1+Y)-(2+X,2+Y),2\nY = 20\nLine (1+X,1+Y)-(2+X,2+Y),3\n",
                     {{{1, 1}, {2, 2}, 1}, {{11, 1}, {12, 2}, 2}, {{11, 21}, {12, 22}, 3}},
                     false},
        AcceptedCase{"XAndYBeforeScreen",
                     "X=-7\nY=+3\nScreen 12\nLine (X,Y)-(10+X,Y+10),1\n",
                     {{{-7, 3}, {3, 13}, 1}},
                     false},
        AcceptedCase{"PlainCoordinatesIgnoreXAndY",
                     "Screen 12\nX=300:Y=300\nLine (-40,900)-(7,8),9\n",
                     {{{-40, 900}, {7, 8}, 9}},
                     false},
        AcceptedCase{"WithoutColourDrawsInWhite",
                     "Screen 12\nLine (1,2)-(3,4)\nLine (5,6)-(7,8) : End\n",
                     {{{1, 2}, {3, 4}, kWhite}, {{5, 6}, {7, 8}, kWhite}},
                     false},
        AcceptedCase{"ColourZero",
                     "Screen 12\nLine (1,2)-(3,4),0\n",
                     {{{1, 2}, {3, 4}, 0}},
                     false},
        AcceptedCase{"Screen9ForPcBasic",
                     "10 SCREEN 9\n20 X=0:Y=0\n30 Line (1+X,2+Y)-(3+X,4+Y),5\n",
                     {{{1, 2}, {3, 4}, 5}},
                     true},
        // An earlier Save's END in the middle: every LINE statement is drawn, a deliberate repair.
        AcceptedCase{"EndInTheMiddle",
                     "10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (1+X,1+Y)-(2+X,2+Y),3\r\n40 End\r\n"
                     "50 Line (5+X,5+Y)-(6+X,6+Y),4\r\n60 End\r\n",
                     {{{1, 1}, {2, 2}, 3}, {{5, 5}, {6, 6}, 4}},
                     true},
        AcceptedCase{"NoEndAtAll", "Screen 12\nX=0:Y=0\n", {}, false},
        AcceptedCase{"DragsTo100000",
                     "Screen 12\nX=0:Y=0\nLine (200+X,80+Y)-(-100000+X,100000+Y),12\n",
                     {{{200, 80}, {-100000, 100000}, 12}},
                     false},
        AcceptedCase{"LargestCoordinatesOnceXIsAdded",
                     "Screen 12\nX=2000000000:Y=-2000000000\n"
                     "Line (147483647+X,-147483648+Y)-(X,Y),1\n",
                     {{{2147483647, -2147483648}, {2000000000, -2000000000}, 1}},
                     false},
        AcceptedCase{"EmptyStatementsAndNumberedBlankLine",
                     "10 Screen 12::\n20\n30 X=1:: Y=2:\n",
                     {},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Files that do not open: the line and the reason, never part of a drawing.

struct RefusedCase {
    const char* name;
    std::string text;
    std::uint64_t line;
    ReadProblem problem;
    std::string shown;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, NamesTheLineAndWhatItCouldNotRead) {
    const ReadResult read = readProgramText(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    const ReadFailure& failure = std::get<ReadFailure>(read);
    EXPECT_EQ(failure.line, GetParam().line);
    EXPECT_EQ(failure.problem, GetParam().problem);
    EXPECT_EQ(failure.text, GetParam().shown);
}

const std::string kHead = "10 Screen 12\r\n20 X=0:Y=0\r\n";

INSTANTIATE_TEST_SUITE_P(
    EverythingElse, Refused,
    ::testing::Values(
        RefusedCase{"AnotherStatement", kHead + "30 PRINT \"Hi\"\r\n", 3,
                    ReadProblem::UnknownStatement, "PRINT \"Hi\""},
        RefusedCase{"AComment", kHead + "30 Line (1,1)-(2,2),3 ' roof\r\n", 3,
                    ReadProblem::LineForm, "Line (1,1)-(2,2),3 ' roof"},
        RefusedCase{"ARemark", "Screen 12\nREM house\n", 2, ReadProblem::UnknownStatement,
                    "REM house"},
        RefusedCase{"ALikeNamedVariable", "Screen 12\nX1=5\n", 2, ReadProblem::UnknownStatement,
                    "X1=5"},
        RefusedCase{"EndIf", "Screen 12\nEnd If\n", 2, ReadProblem::UnknownStatement, "End If"},
        RefusedCase{"LineBeforeScreen", "X=0:Y=0\nLine (1,1)-(2,2),3\nScreen 12\n", 2,
                    ReadProblem::LineBeforeScreen, "Line (1,1)-(2,2),3"},
        RefusedCase{"ScreenAfterLine", "Screen 12\nLine (1,1)-(2,2),3\nScreen 12\n", 3,
                    ReadProblem::ScreenAfterLine, "Screen 12"},
        RefusedCase{"OtherScreen", "Screen 13\n", 1, ReadProblem::ScreenMode, "Screen 13"},
        RefusedCase{"Box", kHead + "30 Line (1,1)-(2,2),3,B\r\n", 3, ReadProblem::LineForm,
                    "Line (1,1)-(2,2),3,B"},
        RefusedCase{"FilledBoxInTheCurrentColour", kHead + "30 Line (1,1)-(2,2),,BF\r\n", 3,
                    ReadProblem::LineForm, "Line (1,1)-(2,2),,BF"},
        RefusedCase{"Step", kHead + "30 Line STEP(1,1)-(2,2),3\r\n", 3, ReadProblem::LineForm,
                    "Line STEP(1,1)-(2,2),3"},
        RefusedCase{"FromTheLastPoint", kHead + "30 Line -(2,2),3\r\n", 3, ReadProblem::LineForm,
                    "Line -(2,2),3"},
        RefusedCase{"Style", kHead + "30 Line (1,1)-(2,2),3,,&HFF00\r\n", 3,
                    ReadProblem::LineForm, "Line (1,1)-(2,2),3,,&HFF00"},
        RefusedCase{"ColourAbove15", kHead + "30 Line (1,1)-(2,2),16\r\n", 3,
                    ReadProblem::ColourRange, "Line (1,1)-(2,2),16"},
        RefusedCase{"NegativeColour", kHead + "30 Line (1,1)-(2,2),-1\r\n", 3,
                    ReadProblem::ColourRange, "Line (1,1)-(2,2),-1"},
        RefusedCase{"PastThirtyTwoBitsOnceXIsAdded",
                    "Screen 12\nX=2000000000\nLine (147483648+X,0)-(0,0),1\n", 3,
                    ReadProblem::CoordinateRange, "Line (147483648+X,0)-(0,0),1"},
        RefusedCase{"AHugeNumber", "Screen 12\nLine (99999999999999999999,0)-(0,0),1\n", 2,
                    ReadProblem::CoordinateRange, "Line (99999999999999999999,0)-(0,0),1"},
        RefusedCase{"NumberMissing", kHead + "Line (1,1)-(2,2),3\r\n", 3,
                    ReadProblem::NumberMissing, "Line (1,1)-(2,2),3"},
        RefusedCase{"NumberUnexpected", "Screen 12\r\n20 X=0:Y=0\r\n", 2,
                    ReadProblem::NumberUnexpected, "20 X=0:Y=0"},
        RefusedCase{"NumberRepeated", kHead + "20 Line (1,1)-(2,2),3\r\n", 3,
                    ReadProblem::NumberNotRising, "20"},
        RefusedCase{"NumberFalling", kHead + "15 Line (1,1)-(2,2),3\r\n", 3,
                    ReadProblem::NumberNotRising, "15"},
        RefusedCase{"BinaryData", std::string("Screen 12\n\x89PNG\r\n\x1a\n\0\0", 21), 2,
                    ReadProblem::NotText, "\x89PNG"},
        RefusedCase{"NulInAStatement", std::string("Screen 12\nLine (1,1)\0-(2,2)\n", 28), 2,
                    ReadProblem::NotText, std::string("Line (1,1)\0-(2,2)", 17)},
        RefusedCase{"TooLongALine", "Screen 12\n" + std::string(5000, ' ') + "\n", 2,
                    ReadProblem::LineTooLong, std::string(60, ' ')},
        RefusedCase{"TooLongWithoutALineEnd", "Screen 12\n" + std::string(9000, 'A'), 2,
                    ReadProblem::LineTooLong, std::string(60, 'A')},
        RefusedCase{"ACommentInRussian", "Screen 12\n' \xD0\xB4\xD0\xBE\xD0\xBC\n", 2,
                    ReadProblem::UnknownStatement, "' \xD0\xB4\xD0\xBE\xD0\xBC"},
        RefusedCase{"Empty", "", 0, ReadProblem::NoScreen, ""},
        RefusedCase{"NoScreen", "X=0:Y=0\nEnd\n", 0, ReadProblem::NoScreen, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader takes pieces of any size: a piece may end anywhere, even inside a CR LF.
TEST(ProgramReaderPieces, EveryWayOfCuttingTheFileReadsTheSame) {
    const std::string text = "\xEF\xBB\xBF"
                             "10 Screen 12\r\n20 X=3:Y=4\r\n\r\n30 Line (1+X,2+Y)-(5+X,6+Y),7\r\n"
                             "40 Line (9,9)-(0,0)\r\n50 End";
    const std::vector<Segment> expected{{{4, 6}, {8, 10}, 7}, {{9, 9}, {0, 0}, kWhite}};
    for (std::size_t size = 1; size <= text.size(); ++size) {
        ProgramReader reader;
        for (std::size_t at = 0; at < text.size(); at += size) {
            ASSERT_TRUE(reader.feed(std::string_view(text).substr(at, size)));
        }
        const ReadResult read = reader.finish();
        ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read)) << "pieces of " << size;
        EXPECT_EQ(segmentsOf(std::get<ReadDrawing>(read).record), expected)
            << "pieces of " << size;
    }
}

// The longest line allowed opens and one more character is refused, however the pieces fall.
TEST(ProgramReaderPieces, TheLongestLineIsTheSameInEveryPiece) {
    for (const std::size_t length : {kLongestProgramLine, kLongestProgramLine + 1}) {
        const std::string line = "X=1" + std::string(length - 3, ' ');
        const std::string text = "Screen 12\r\n" + line + "\r\nLine (0,0)-(X,0)\r\n";
        for (const std::size_t size : {std::size_t{1}, std::size_t{7}, length, text.size()}) {
            ProgramReader reader;
            for (std::size_t at = 0; at < text.size(); at += size) {
                reader.feed(std::string_view(text).substr(at, size));
            }
            const ReadResult read = reader.finish();
            if (length == kLongestProgramLine) {
                ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read)) << "pieces of " << size;
                EXPECT_EQ(segmentsOf(std::get<ReadDrawing>(read).record),
                          (std::vector<Segment>{{{0, 0}, {1, 0}, kWhite}}));
            } else {
                ASSERT_TRUE(std::holds_alternative<ReadFailure>(read)) << "pieces of " << size;
                EXPECT_EQ(std::get<ReadFailure>(read).problem, ReadProblem::LineTooLong);
                EXPECT_EQ(std::get<ReadFailure>(read).line, 2u);
            }
        }
    }
}

// A refusal stops the reading: the rest of a large file is not read for nothing.
TEST(ProgramReaderPieces, StopsAtTheFirstRefusal) {
    ProgramReader reader;
    EXPECT_TRUE(reader.feed("Screen 12\n"));
    EXPECT_FALSE(reader.feed("Circle (1,1),5\nLine (1,1)-(2,2)\n"));
    EXPECT_FALSE(reader.feed("Line (1,1)-(2,2)\n"));
    const ReadResult read = reader.finish();
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_EQ(std::get<ReadFailure>(read),
              (ReadFailure{2, ReadProblem::UnknownStatement, "Circle (1,1),5"}));
}

} // namespace
} // namespace drawing
