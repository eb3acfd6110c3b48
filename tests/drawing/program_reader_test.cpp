/*
 * Checks which BASIC program text opens as a drawing, what that drawing then holds, and at which
 * line and for which reason other text is refused. Text goes in whole through readProgramText, or
 * in pieces through ProgramReader::feed followed by finish, and comes back as a ReadResult holding
 * a ReadDrawing or a ReadFailure. The round-trip tests start from a drawing, save it with
 * programFileText, read it back and save again; the tables of accepted and refused cases start
 * from text as people might edit it. The last tests cut the same text at different places and
 * expect the same outcome. A test asserts which alternative the result holds before taking it out,
 * since std::get throws on the other one.
 */
#include "core_test_support.h"

#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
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
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape
// and outside the unnamed one. The kind is printed beside the BASIC line, as a number, to tell
// apart shapes whose points and colour agree.
void PrintTo(const Shape& s, std::ostream* out) {
    *out << programFileLine(s, 0, false) << " [kind " << int(s.kind) << "]";
}

namespace {

// Reduces a record to end points and colours, which drops the kind of statement: a line and a box
// on the same corners come out alike. It suits programs made of plain LINE statements; shapesOf is
// the one to use where the kind matters.
std::vector<Segment> segmentsOf(const StatementRecord& record) {
    std::vector<Segment> segments;
    for (const RecordedStatement& s : record) {
        segments.push_back(s.segment());
    }
    return segments;
}

// ---- Round trip: what the editor writes opens back to the same drawing and the same bytes.

struct Gesture {
    // Where the pointer is moved, pressed and released, in image coordinates; it may lie far
    // outside the image.
    Point at;
    // Whether Shift is held for the move and the press. Left out of a case, it is false, so {{3,
    // 4}} is a plain click at (3,4).
    bool fan = false;
};

// One drawing made by hand: the clicks in order, and whether its program carries line numbers.
struct RoundTripCase {
    const char* name;
    std::vector<Gesture> gestures;
    // Both the state the editor is put into before drawing and what the reader must find out from
    // the saved text alone.
    bool numbered;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Draws with the pointer in one editor, saves, reads the text and opens it in a second editor,
// then compares text, pixels and the modified flag of the two. Comparing both text and pixels
// catches a statement that is written consistently but drawn differently.
TEST_P(RoundTrip, SaveOpenSaveGivesTheSameBytesAndCanvas) {
    // The same size as the editor that opens the file below; images of different sizes could not
    // compare equal.
    Editor made(64, 48);
    // Relies on a new Editor having numbering on, so that a single toggle turns it off. If that
    // default changed, the check of drawing.numbered below would fail in both kinds of case.
    if (!GetParam().numbered) {
        made.toggleNumbering();
    }
    // Saved once before any gesture, so that the cases with an empty gesture list still have a
    // complete program to read back.
    std::string saved = programFileText(made.record(), made.numbered());
    for (const Gesture& g : GetParam().gestures) {
        const int keys = g.fan ? ShiftKey : 0;
        // A click is sent as move, press and release at one point. Shift goes with the move as
        // well as the press, so the editor sees the same keys in both, and the release carries
        // neither buttons nor keys.
        made.pointerMoved({LeftButton, keys, g.at});
        made.pointerPressed({LeftButton, keys, g.at});
        made.pointerReleased({0, 0, g.at});
        // Saved again after every gesture, as a person saves now and then.
        saved = programFileText(made.record(), made.numbered());
        // Marking the drawing saved between gestures makes the test cover text written after
        // earlier saves: the final text must come out whole, with nothing left over from the saves
        // before it.
        made.markSaved("drawing.bas");
    }

    // Holds the text of the last save, which is the complete drawing; the texts of the earlier
    // saves were overwritten in the loop.
    auto read = readProgramText(saved);
    // Stops the test here on a refusal and prints the program, because the std::get below would
    // otherwise throw and hide which text was refused.
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read)) << saved;
    ReadDrawing& drawing = std::get<ReadDrawing>(read);
    EXPECT_EQ(drawing.numbered, GetParam().numbered);
    Editor opened(64, 48);
    // The record is moved out of the reading, so nothing below may look at drawing.record again.
    // The numbering has to be handed over with it, or the second save would differ from the first
    // in its line numbers.
    opened.openDrawing(std::move(drawing.record), drawing.numbered, "drawing.bas");

    // Compares bytes, so line ends, spacing, letter case and line numbers have to survive the
    // trip, not just the drawing.
    EXPECT_EQ(programFileText(opened.record(), opened.numbered()), saved);
    EXPECT_TRUE(opened.image() == made.image());
    // Opening a file is not an edit: the drawing must count as unmodified until the user changes
    // it.
    EXPECT_FALSE(opened.modified());
}

// The empty cases save a program with no drawing statements, which must still open.
// FanReachingFarOff drags to (-100000,100000), beyond both the 64 by 48 image and 16-bit
// coordinates, so the text must keep the true end point and not the clipped one.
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

// ---- Every kind of statement: Save, Open and Save again give the same statements and bytes.

std::vector<Shape> shapesOf(const StatementRecord& record) {
    // Keeps the kind of statement along with its points and colours, so that a box and a filled
    // box on the same corners are told apart.
    std::vector<Shape> shapes;
    for (const RecordedStatement& s : record) {
        shapes.push_back(s.shape());
    }
    return shapes;
}

// One statement, and the exact line that Save must write for it.
struct KindCase {
    const char* name;
    Shape shape;
    std::string line; // as Save writes it, unnumbered
};

// Instantiated with a case for each form of box, circle, fill and point below; plain lines are the
// neighbours placed around them by the test.
class EveryKind : public ::testing::TestWithParam<KindCase> {};

// Saves a record of three statements with the tested shape in the middle, then checks its line in
// the text, the shapes read back and the bytes of a second save, first numbered and then
// unnumbered.
TEST_P(EveryKind, SaveOpenSaveGivesTheSameStatementAndBytes) {
    StatementRecord record;
    // Between segments, so that the quick path and the grammar both meet it.
    record.append(RecordedStatement::of(Shape::line({1, 2}, {3, 4}, 5)));
    // Second of the three statements, a position the search for its line number below depends on.
    record.append(RecordedStatement::of(GetParam().shape));
    // Negative coordinates and colour 0 follow the tested shape, so that a reader that lost its
    // place in that line would also get this one wrong.
    record.append(RecordedStatement::of(Shape::line({-1, -2}, {3, 4}, 0)));
    for (const bool numbered : {true, false}) {
        const std::string saved = programFileText(record, numbered);
        EXPECT_NE(saved.find((numbered ? "40 " : "\r\n") + GetParam().line + "\r\n"),
                  std::string::npos)
            << saved;
        const ReadResult read = readProgramText(saved);
        ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read)) << saved;
        // Comparing shapes as well as text shows which side went wrong: if the shapes differ, the
        // reading did; if just the text differs, the writing did.
        EXPECT_EQ(shapesOf(std::get<ReadDrawing>(read).record), shapesOf(record));
        EXPECT_EQ(programFileText(std::get<ReadDrawing>(read).record, numbered), saved);
    }
}

// Corners are written in the order they were drawn: BoxFromTheBottomRight keeps (150,250) before
// (10,20), so Save must not sort them. A fill names its border even when it equals its colour, as
// in "3,3". PointFarOff spells the lowest coordinate as -2147483647 - 1 because 2147483648 does
// not fit an int, so its negation would not be an int either.
INSTANTIATE_TEST_SUITE_P(
    AsSaveWritesThem, EveryKind,
    ::testing::Values(
        KindCase{"Box", Shape::box({10, 20}, {150, 250}, 12), "Line (10+X,20+Y)-(150+X,250+Y),12,B"},
        KindCase{"BoxFromTheBottomRight", Shape::box({150, 250}, {10, 20}, 0),
                 "Line (150+X,250+Y)-(10+X,20+Y),0,B"},
        KindCase{"BoxOffTheScreen", Shape::box({-40, -3}, {100000, 5}, 1),
                 "Line (-40+X,-3+Y)-(100000+X,5+Y),1,B"},
        KindCase{"DegenerateBox", Shape::box({7, 7}, {7, 7}, 15), "Line (7+X,7+Y)-(7+X,7+Y),15,B"},
        KindCase{"FilledBox", Shape::filledBox({10, 20}, {150, 250}, 4),
                 "Line (10+X,20+Y)-(150+X,250+Y),4,BF"},
        KindCase{"FilledBoxNegative", Shape::filledBox({-5, 479}, {639, -1}, 9),
                 "Line (-5+X,479+Y)-(639+X,-1+Y),9,BF"},
        KindCase{"Circle", Shape::circle({320, 240}, 50, 14), "Circle (320+X,240+Y),50,14,,,1"},
        KindCase{"CircleOfRadiusZero", Shape::circle({0, 0}, 0, 1), "Circle (0+X,0+Y),0,1,,,1"},
        KindCase{"CircleCutByTheEdge", Shape::circle({-10, 470}, 40000, 2),
                 "Circle (-10+X,470+Y),40000,2,,,1"},
        KindCase{"Paint", Shape::paint({320, 240}, 1, 14), "Paint (320+X,240+Y),1,14"},
        KindCase{"PaintStoppedByItsOwnColour", Shape::paint({-1, 5}, 3, 3),
                 "Paint (-1+X,5+Y),3,3"},
        KindCase{"Point", Shape::point({5, 5}, 15), "PSet (5+X,5+Y),15"},
        KindCase{"PointFarOff", Shape::point({-2147483647 - 1, 2147483647}, 0),
                 "PSet (-2147483648+X,2147483647+Y),0"}),
    [](const auto& info) { return std::string(info.param.name); });

// After Open, the pen goes on from the end of a segment or a box, and from the centre or the
// point of a circle, a fill or a point: never from a radius taken for a point.
TEST(OpenedStatements, LeaveThePenWhereTheyEnd) {
    // The points differ from statement to statement, so a wrong anchor shows where it was taken
    // from. They lie on the screen on purpose: a PAINT that starts off it leaves the cursor where
    // it was, which would change the expected (12,13).
    const ReadResult read = readProgramText("Screen 12\nLine (1,2)-(3,4),5\nLine (1,2)-(6,7),5,B\n"
                                            "Line (1,2)-(8,9),5,BF\nCircle (10,11),40,1\n"
                                            "Paint (12,13),1\nPSet (14,15),1\n");
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
    std::vector<Point> anchors;
    for (const RecordedStatement& s : std::get<ReadDrawing>(read).record) {
        // Asked of each statement by itself, without the ones before it, so the record is not
        // replayed to find the anchor.
        anchors.push_back(s.anchorAfter());
    }
    EXPECT_EQ(anchors, (std::vector<Point>{{3, 4}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}}));
}

// ---- The edits people make in a BASIC editor, each opening to what the interpreter draws.

struct AcceptedCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must not repeat within the table.
    const char* name;
    std::string text;
    // The segments in program order, with X and Y already added to their coordinates and the
    // default colour filled in.
    std::vector<Segment> drawn;
    bool numbered;
};

// Covers programs whose drawing statements are LINE without B or BF; the other kinds are covered
// by AcceptedShapes, which compares whole shapes.
class Accepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(Accepted, OpensToWhatTheInterpreterDraws) {
    const ReadResult read = readProgramText(GetParam().text);
    // The message is evaluated on failure alone, so taking the ReadFailure out here does not throw
    // when the text was accepted.
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read))
        << "refused at line " << std::get<ReadFailure>(read).line << ": "
        << std::get<ReadFailure>(read).text;
    const ReadDrawing& drawing = std::get<ReadDrawing>(read);
    EXPECT_EQ(segmentsOf(drawing.record), GetParam().drawn);
    // The reader decides this from the file itself. Opening passes it on to the editor, and a
    // wrong answer would add line numbers to a program that had none, or strip them.
    EXPECT_EQ(drawing.numbered, GetParam().numbered);
}

// The colour a statement draws in when it names none, as expected throughout the tables below.
constexpr ColourNumber kWhite = 15;

// X and Y are added as the lines are read. In XAndYMovedTogether, X=100 and Y=-50 turn (1+X,2+Y)
// into (101,-48) and (3+X,4+Y) into (103,-46). The 32-bit limit applies to the sum: 147483647 plus
// an X of 2000000000 is 2147483647, the largest coordinate allowed. Line numbers need only rise,
// whatever their gaps, and may pass 32 bits, as 9000000000 does. Assignments may come before
// SCREEN, though drawing statements may not.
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
        // As older systems and BASICs save a file; PC-BASIC loads it.
        AcceptedCase{"CarriageReturnsAlone",
                     "10 SCREEN 12\r20 X=0:Y=0\r\r30 LINE (1+X,2+Y)-(3+X,4+Y),5\r40 END\r",
                     {{{1, 2}, {3, 4}, 5}},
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

// The forms of the other statements that people write, each opening to what the interpreter
// draws (on SCREEN 12 unless the case says otherwise).
struct AcceptedShapesCase {
    const char* name;
    // Just the statements under test; the SCREEN line and X=0:Y=0 are put in front by the test.
    std::string statements;
    std::vector<Shape> drawn;
    // Initialised here so that a case can leave it out; a case that depends on another screen mode
    // gives the whole statement.
    const char* screen = "Screen 12";
};

class AcceptedShapes : public ::testing::TestWithParam<AcceptedShapesCase> {};

TEST_P(AcceptedShapes, OpensToWhatTheInterpreterDraws) {
    const std::string text = std::string(GetParam().screen) + "\nX=0:Y=0\n" +
                             GetParam().statements + "\n";
    const ReadResult read = readProgramText(text);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read))
        << "refused at line " << std::get<ReadFailure>(read).line << ": "
        << std::get<ReadFailure>(read).text;
    EXPECT_EQ(shapesOf(std::get<ReadDrawing>(read).record), GetParam().drawn);
}

// An omitted colour becomes 15, and a fill without a border stops at its own colour: "paint
// (5,6),4" gives colour 4 and border 4, "PAINT (7,8)" gives 15 and 15, and "Paint (5,6),,2" gives
// 15 with border 2. A CIRCLE with an aspect of 1 becomes a circle, while one without an aspect
// becomes an ellipse, so a later save can keep the form it was written in.
INSTANTIATE_TEST_SUITE_P(
    EditsInABasicEditor, AcceptedShapes,
    ::testing::Values(
        AcceptedShapesCase{"BoxAnyCaseAndSpaces",
                           "line ( 1 + x , 2 ) - ( 3 , 4+Y ) , 5 , b\nLINE (1,2)-(3,4),6,bF",
                           {Shape::box({1, 2}, {3, 4}, 5), Shape::filledBox({1, 2}, {3, 4}, 6)}},
        AcceptedShapesCase{"BoxInTheCurrentColour",
                           "Line (1,2)-(3,4),,B\nLine (1,2)-(3,4),,BF",
                           {Shape::box({1, 2}, {3, 4}, kWhite),
                            Shape::filledBox({1, 2}, {3, 4}, kWhite)}},
        AcceptedShapesCase{"BoxMovedByXAndY", "X=10:Y=-10\nLine (1+X,2+Y)-(3+X,4+Y),1,BF",
                           {Shape::filledBox({11, -8}, {13, -6}, 1)}},
        // Kept without its aspect, as written: it draws round on SCREEN 12, as SCREEN 9's
        // ellipse there. Each names its detail in turn.
        AcceptedShapesCase{"CircleWithoutItsAspectOnScreen12",
                           "CIRCLE (100,50),20,3\ncircle (1+X,2+Y),0",
                           {Shape::ellipse({100, 50}, 20, 3, 0), Shape::ellipse({1, 2}, 0, kWhite, 1)}},
        AcceptedShapesCase{"CircleAspectOneWithoutAColour", "Circle (5,6),7,,,,1",
                           {Shape::circle({5, 6}, 7, kWhite)}},
        AcceptedShapesCase{"CircleAspectOneSpaced", "Circle(5,6) , 7 , 2 , , , 1",
                           {Shape::circle({5, 6}, 7, 2)}},
        AcceptedShapesCase{"CircleOnScreen9WithItsAspect", "Circle (5,6),7,2,,,1",
                           {Shape::circle({5, 6}, 7, 2)},
                           "SCREEN 9"},
        AcceptedShapesCase{"PaintWithoutABorderStopsAtItsColour",
                           "paint (5,6),4\nPAINT (7,8)",
                           {Shape::paint({5, 6}, 4, 4), Shape::paint({7, 8}, kWhite, kWhite)}},
        AcceptedShapesCase{"PaintBorderWithoutAColour", "Paint (5,6),,2",
                           {Shape::paint({5, 6}, kWhite, 2)}},
        AcceptedShapesCase{"PointWithoutAColourAndAnyCase", "pset (5,6)\nPSET (X+1,Y-1),0",
                           {Shape::point({5, 6}, kWhite), Shape::point({1, -1}, 0)}},
        AcceptedShapesCase{"KindsTogetherOnOneLine",
                           "PSet (1,1),2:Circle (9,9),3,4,,,1 : Paint (9,9),5,4:End",
                           {Shape::point({1, 1}, 2), Shape::circle({9, 9}, 3, 4),
                            Shape::paint({9, 9}, 5, 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Files that do not open: the line and the reason, never part of a drawing.

struct RefusedCase {
    const char* name;
    std::string text;
    // Counted from 1 over the lines of the file, blank ones included. It is 0 when the refusal
    // belongs to no line, as for a file without a SCREEN statement.
    std::uint64_t line;
    ReadProblem problem;
    // The part the user is shown. Usually that is the refused statement alone, without the others
    // on its line or a comment after it; for a number that does not rise it is the number, and for
    // a line that is too long its first 60 characters.
    std::string shown;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// Checks the line, the reason and the text shown. The program's own line number, which a failure
// may also carry, is left to NumberedRefusal.
TEST_P(Refused, NamesTheLineAndWhatItCouldNotRead) {
    const ReadResult read = readProgramText(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    const ReadFailure& failure = std::get<ReadFailure>(read);
    EXPECT_EQ(failure.line, GetParam().line);
    EXPECT_EQ(failure.problem, GetParam().problem);
    EXPECT_EQ(failure.text, GetParam().shown);
}

const std::string kHead = "10 Screen 12\r\n20 X=0:Y=0\r\n";

// Problems named for lines serve the other drawing statements too: a CIRCLE before SCREEN gives
// LineBeforeScreen, and a SCREEN after PSET gives ScreenAfterLine. The range is checked after X is
// added: 147483648 plus 2000000000 is 2147483648, one too many. AHugeNumber exceeds even 64 bits
// and must be refused, not wrapped. Texts with a NUL inside are built with an explicit length,
// since a string made from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    EverythingElse, Refused,
    ::testing::Values(
        RefusedCase{"AnotherStatement", kHead + "30 PRINT \"Hi\"\r\n", 3,
                    ReadProblem::UnknownStatement, "PRINT \"Hi\""},
        RefusedCase{"AStyleBeforeAComment", kHead + "30 Line (1,1)-(2,2),3,,&HFF ' dashes\r\n", 3,
                    ReadProblem::LineForm, "Line (1,1)-(2,2),3,,&HFF"},
        RefusedCase{"ALikeNamedVariable", "Screen 12\nX1=5\n", 2, ReadProblem::OtherVariable,
                    "X1=5"},
        RefusedCase{"AnotherVariable", "Screen 12\nR = 40\n", 2, ReadProblem::OtherVariable,
                    "R = 40"},
        RefusedCase{"Let", "Screen 12\nLET X = 4\n", 2, ReadProblem::OtherVariable, "LET X = 4"},
        RefusedCase{"ALoop", "Screen 12\nFOR I = 1 TO 9: PSET (I,I): NEXT\n", 2,
                    ReadProblem::ProgramFlow, "FOR I = 1 TO 9"},
        RefusedCase{"AJump", "10 Screen 12\n20 GOTO 10\n", 2, ReadProblem::ProgramFlow, "GOTO 10"},
        RefusedCase{"ACondition", "Screen 12\nIF X > 0 THEN PSET (1,1)\n", 2,
                    ReadProblem::ProgramFlow, "IF X > 0 THEN PSET (1,1)"},
        RefusedCase{"Input", "Screen 12\nINPUT A\n", 2, ReadProblem::ProgramFlow, "INPUT A"},
        RefusedCase{"AView", "Screen 12\nVIEW (10,10)-(100,100)\n", 2, ReadProblem::ScreenSetting,
                    "VIEW (10,10)-(100,100)"},
        RefusedCase{"AWindow", "Screen 12\nWINDOW (0,0)-(1,1)\n", 2, ReadProblem::ScreenSetting,
                    "WINDOW (0,0)-(1,1)"},
        RefusedCase{"APalette", "Screen 12\nPALETTE 1, 63\n", 2, ReadProblem::ScreenSetting,
                    "PALETTE 1, 63"},
        RefusedCase{"EndIf", "Screen 12\nEnd If\n", 2, ReadProblem::UnknownStatement, "End If"},
        RefusedCase{"LineBeforeScreen", "X=0:Y=0\nLine (1,1)-(2,2),3\nScreen 12\n", 2,
                    ReadProblem::LineBeforeScreen, "Line (1,1)-(2,2),3"},
        RefusedCase{"ScreenAfterLine", "Screen 12\nLine (1,1)-(2,2),3\nScreen 12\n", 3,
                    ReadProblem::ScreenAfterLine, "Screen 12"},
        RefusedCase{"OtherScreen", "Screen 13\n", 1, ReadProblem::ScreenMode, "Screen 13"},
        RefusedCase{"BoxWithAStyle", kHead + "30 Line (1,1)-(2,2),3,B,&HFF00\r\n", 3,
                    ReadProblem::LineForm, "Line (1,1)-(2,2),3,B,&HFF00"},
        RefusedCase{"NeitherBNorBF", kHead + "30 Line (1,1)-(2,2),3,BX\r\n", 3,
                    ReadProblem::LineForm, "Line (1,1)-(2,2),3,BX"},
        RefusedCase{"ATrailingComma", kHead + "30 Line (1,1)-(2,2),3,\r\n", 3,
                    ReadProblem::LineForm, "Line (1,1)-(2,2),3,"},
        // BASIC stops at an angle past 2π, at a small circle's radius line that misses its
        // walk, and at a literal past the singles' range.
        RefusedCase{"AnArcPastTwoPi", kHead + "30 Circle (9,9),5,2,0,6.2831853\r\n", 3,
                    ReadProblem::CircleAngle, "Circle (9,9),5,2,0,6.2831853"},
        RefusedCase{"AStartPastTwoPi", kHead + "30 Circle (9,9),5,2,-7\r\n", 3,
                    ReadProblem::CircleAngle, "Circle (9,9),5,2,-7"},
        RefusedCase{"APieBasicStopsAt", kHead + "30 Circle (100,100),1,15,-.78,-.1,1\r\n", 3,
                    ReadProblem::CircleStops, "Circle (100,100),1,15,-.78,-.1,1"},
        RefusedCase{"AnAspectOverflowing", kHead + "30 Circle (9,9),5,2,,,1E39\r\n", 3,
                    ReadProblem::CircleNumber, "Circle (9,9),5,2,,,1E39"},
        // Taller than its radius: the canvas takes the radius for how far a circle reaches.
        RefusedCase{"AnAspectBelowMinusOne", kHead + "30 Circle (9,9),5,2,,,-2\r\n", 3,
                    ReadProblem::CircleAspect, "Circle (9,9),5,2,,,-2"},
        RefusedCase{"AnAspectThatIsNoNumber", kHead + "30 Circle (9,9),5,2,,,A\r\n", 3,
                    ReadProblem::OtherVariable, "Circle (9,9),5,2,,,A"},
        RefusedCase{"AnEmptyAspect", kHead + "30 Circle (9,9),5,2,1,2,\r\n", 3,
                    ReadProblem::CircleForm, "Circle (9,9),5,2,1,2,"},
        RefusedCase{"ARadiusBasicOverflows", kHead + "30 Circle (9,9),32768,2,,,.5\r\n", 3,
                    ReadProblem::CircleRadius, "Circle (9,9),32768,2,,,.5"},
        RefusedCase{"ANegativeRadius", kHead + "30 Circle (9,9),-5,2,,,1\r\n", 3,
                    ReadProblem::CircleRadius, "Circle (9,9),-5,2,,,1"},
        RefusedCase{"AnAspectAsAString", kHead + "30 Circle (9,9),5,2,,,\"2\"\r\n", 3,
                    ReadProblem::CircleNumber, "Circle (9,9),5,2,,,\"2\""},
        RefusedCase{"OnlyCommasAfterTheRadius", kHead + "30 Circle (1,2),5,,,,\r\n", 3,
                    ReadProblem::CircleForm, "Circle (1,2),5,,,,"},
        RefusedCase{"ALiteralAfterTheAspect", kHead + "30 Circle (9,9),5,2,1,2,.5,7\r\n", 3,
                    ReadProblem::CircleForm, "Circle (9,9),5,2,1,2,.5,7"},
        RefusedCase{"CircleWithoutARadius", kHead + "30 Circle (9,9)\r\n", 3,
                    ReadProblem::CircleForm, "Circle (9,9)"},
        RefusedCase{"CircleStepWithoutBrackets", kHead + "30 Circle STEP 9,9,5,2,,,1\r\n", 3,
                    ReadProblem::CircleForm, "Circle STEP 9,9,5,2,,,1"},
        RefusedCase{"CircleColourAbove255", kHead + "30 Circle (9,9),5,256,,,1\r\n", 3,
                    ReadProblem::ColourRange, "Circle (9,9),5,256,,,1"},
        RefusedCase{"ATile", kHead + "30 Paint (9,9),CHR$(85),4\r\n", 3, ReadProblem::PaintForm,
                    "Paint (9,9),CHR$(85),4"},
        RefusedCase{"ATileAsAString", kHead + "30 Paint (9,9),\"U\",4\r\n", 3,
                    ReadProblem::PaintForm, "Paint (9,9),\"U\",4"},
        RefusedCase{"ABackground", kHead + "30 Paint (9,9),1,4,0\r\n", 3, ReadProblem::PaintForm,
                    "Paint (9,9),1,4,0"},
        RefusedCase{"PaintStepOfAVariable", kHead + "30 Paint STEP(0,A),1,4\r\n", 3,
                    ReadProblem::OtherVariable, "Paint STEP(0,A),1,4"},
        RefusedCase{"PaintBorderAbove255", kHead + "30 Paint (9,9),1,256\r\n", 3,
                    ReadProblem::ColourRange, "Paint (9,9),1,256"},
        RefusedCase{"PointStepTwice", kHead + "30 PSet STEP STEP(1,1),2\r\n", 3,
                    ReadProblem::PointForm, "PSet STEP STEP(1,1),2"},
        RefusedCase{"PointWithARemWithoutItsColon", kHead + "30 PSet (1,1),2 REM star\r\n", 3,
                    ReadProblem::PointForm, "PSet (1,1),2 REM star"},
        RefusedCase{"PointOfAVariable", kHead + "30 PSet (A,1),2\r\n", 3,
                    ReadProblem::OtherVariable, "PSet (A,1),2"},
        RefusedCase{"CircleBeforeScreen", "Circle (9,9),5\nScreen 12\n", 1,
                    ReadProblem::LineBeforeScreen, "Circle (9,9),5"},
        RefusedCase{"ScreenAfterAPoint", "Screen 12\nPSet (1,1)\nScreen 12\n", 3,
                    ReadProblem::ScreenAfterLine, "Screen 12"},
        RefusedCase{"PaintPastThirtyTwoBits", kHead + "30 Paint (1,2147483648),1\r\n", 3,
                    ReadProblem::CoordinateRange, "Paint (1,2147483648),1"},
        RefusedCase{"RadiusPastThirtyTwoBits", kHead + "30 Circle (1,1),2147483648,1,,,1\r\n", 3,
                    ReadProblem::CoordinateRange, "Circle (1,1),2147483648,1,,,1"},
        RefusedCase{"StepInTheSecondPointAfterTheFirst", kHead + "30 Line (1,1)-STEP(2,2),3\r\n", 3,
                    ReadProblem::StepAfterPoint, "Line (1,1)-STEP(2,2),3"},
        RefusedCase{"StepInTheSecondPointAfterAFirstStep",
                    kHead + "30 Line STEP(1,1)-STEP(2,2),3\r\n", 3, ReadProblem::StepAfterPoint,
                    "Line STEP(1,1)-STEP(2,2),3"},
        RefusedCase{"FromTheLastPointWithoutTheSecond", kHead + "30 Line -,3\r\n", 3,
                    ReadProblem::LineForm, "Line -,3"},
        RefusedCase{"Style", kHead + "30 Line (1,1)-(2,2),3,,&HFF00\r\n", 3, ReadProblem::LineForm,
                    "Line (1,1)-(2,2),3,,&HFF00"},
        RefusedCase{"ColourAbove255", kHead + "30 Line (1,1)-(2,2),256\r\n", 3,
                    ReadProblem::ColourRange, "Line (1,1)-(2,2),256"},
        RefusedCase{"PresetColourAbove255", kHead + "30 PRESET (1,1),256\r\n", 3,
                    ReadProblem::ColourRange, "PRESET (1,1),256"},
        RefusedCase{"DrawPaintBorderAbove255", kHead + "30 DRAW \"P2,256\"\r\n", 3,
                    ReadProblem::ColourRange, "DRAW \"P2,256\""},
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
        // BASIC keeps ASCII alone: a comment in Russian, in UTF-8 or in an older code page, is
        // refused as such; one with a control byte is binary data, as any line.
        RefusedCase{"ACommentInRussian", "Screen 12\n' \xD0\xB4\xD0\xBE\xD0\xBC\n", 2,
                    ReadProblem::CommentNotAscii, "' \xD0\xB4\xD0\xBE\xD0\xBC"},
        RefusedCase{"ACommentInAnOlderCodePage", "Screen 12\nREM \xc4\xee\xec\xe8\xea\n", 2,
                    ReadProblem::CommentNotAscii, "REM \xc4\xee\xec\xe8\xea"},
        RefusedCase{"ACommentWithAControlByte", "Screen 12\nREM a\x01b\n", 2, ReadProblem::NotText,
                    "REM a\x01b"},
        RefusedCase{"Empty", "", 0, ReadProblem::NoScreen, ""},
        RefusedCase{"NoScreen", "X=0:Y=0\nEnd\n", 0, ReadProblem::NoScreen, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Fed in pieces of every size, `text` reads to `expected`.
void expectEveryCutReads(const std::string& text, const std::vector<Segment>& expected) {
    // Tries piece sizes from a single byte up to the whole text, so a cut falls between each pair
    // of neighbouring bytes at least once. The work grows with the square of the length, so the
    // texts given here should stay short.
    for (std::size_t size = 1; size <= text.size(); ++size) {
        // A new reader for each size, because a reader carries its unfinished line and its X and Y
        // from piece to piece.
        ProgramReader reader;
        for (std::size_t at = 0; at < text.size(); at += size) {
            // substr shortens the last piece to what is left. A failed assertion leaves this
            // helper but not the test that called it, which then goes on with its remaining
            // checks.
            ASSERT_TRUE(reader.feed(std::string_view(text).substr(at, size)));
        }
        const ReadResult read = reader.finish();
        ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read)) << "pieces of " << size;
        EXPECT_EQ(segmentsOf(std::get<ReadDrawing>(read).record), expected)
            << "pieces of " << size;
    }
}

// The reader takes pieces of any size: a piece may end anywhere, even inside a CR LF.
TEST(ProgramReaderPieces, EveryWayOfCuttingTheFileReadsTheSame) {
    // The byte order mark is a literal of its own because a hex escape takes in all the hex digits
    // after it, and would swallow the "10". With X=3 and Y=4, (1+X,2+Y)-(5+X,6+Y) becomes
    // (4,6)-(8,10). The text ends without a line end, so finish must still read the last line from
    // what feed left over.
    expectEveryCutReads("\xEF\xBB\xBF"
                        "10 Screen 12\r\n20 X=3:Y=4\r\n\r\n30 Line (1+X,2+Y)-(5+X,6+Y),7\r\n"
                        "40 Line (9,9)-(0,0)\r\n50 End",
                        {{{4, 6}, {8, 10}, 7}, {{9, 9}, {0, 0}, kWhite}});
}

// Lines ended by a CR alone read the same however the pieces fall, a piece that ends with the
// first CR included; in a file whose lines end so, a LF is no line end.
TEST(ProgramReaderPieces, LinesEndedByACarriageReturnAloneReadTheSameInEveryPiece) {
    // The doubled CR is a blank line. When a piece ends at a CR, the reader cannot yet tell a lone
    // CR from the first half of a CR LF, and both must come out right once the next piece arrives.
    expectEveryCutReads("10 Screen 12\r20 X=3:Y=4\r\r30 Line (1+X,2+Y)-(5+X,6+Y),7\r"
                        "40 Line (9,9)-(0,0)\r50 End",
                        {{{4, 6}, {8, 10}, 7}, {{9, 9}, {0, 0}, kWhite}});
    const ReadResult mixed = readProgramText("Screen 12\rLine (1,1)-(2,2),3\nLine (3,3)-(4,4),5\r");
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(mixed));
    // Would be 3, or no refusal at all, if the LF had been taken for a line end.
    EXPECT_EQ(std::get<ReadFailure>(mixed).line, 2u);
}

// The longest line allowed opens and one more character is refused, however the pieces fall.
TEST(ProgramReaderPieces, TheLongestLineIsTheSameInEveryPiece) {
    // Takes the last length allowed and the first one refused, so that an error of one in either
    // direction fails the test.
    for (const std::size_t length : {kLongestProgramLine, kLongestProgramLine + 1}) {
        // The three characters of "X=1" and the padding make exactly the wanted length, not
        // counting the line end.
        const std::string line = "X=1" + std::string(length - 3, ' ');
        // The last line draws to X, so the end point (1,0) shows that the long line was really
        // carried out and not skipped.
        const std::string text = "Screen 12\r\n" + line + "\r\nLine (0,0)-(X,0)\r\n";
        // Pieces of the line's own length do not line up with it: the first one spends 11 bytes on
        // the SCREEN line and its CR LF, so the cut falls inside the long line.
        for (const std::size_t size : {std::size_t{1}, std::size_t{7}, length, text.size()}) {
            ProgramReader reader;
            for (std::size_t at = 0; at < text.size(); at += size) {
                // The result is ignored because the longer line is meant to be refused part way.
                // Feeding may go on after a refusal; finish still reports it.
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

// A refusal names the file's line and, where the program numbers it, its number there: the
// number of the line refused, never of the line before it, and none that was itself refused.
struct NumberedRefusalCase {
    const char* name;
    // The file as it is fed, cut between these strings, so a case can decide what the reader has
    // already seen when the refusal comes.
    std::vector<std::string> pieces;
    std::uint64_t line;
    // Empty when the program has no line numbers, or when the refused line's own number is missing
    // or does not rise.
    std::optional<std::uint64_t> number;
};

class NumberedRefusal : public ::testing::TestWithParam<NumberedRefusalCase> {};

TEST_P(NumberedRefusal, NamesTheLinesNumberInTheProgram) {
    ProgramReader reader;
    for (const std::string& piece : GetParam().pieces) {
        // Whether feed reports the refusal at once is not checked here; a line without its line
        // end may be left for finish.
        reader.feed(piece);
    }
    const ReadResult read = reader.finish();
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_EQ(std::get<ReadFailure>(read).line, GetParam().line);
    // Comparing optionals also fails when a number is given where none is expected, such as that
    // of the line before.
    EXPECT_EQ(std::get<ReadFailure>(read).numberInProgram, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramReader, NumberedRefusal,
    ::testing::Values(
        NumberedRefusalCase{"AStatement", {kHead + "30 PRINT \"Hi\"\r\n"}, 3, 30},
        NumberedRefusalCase{"AfterABlankLine", {"10 Screen 12\r\n\r\n25 PRINT\r\n"}, 3, 25},
        NumberedRefusalCase{
            "AWrittenLineOfAnotherColour", {kHead + "30 Line (1,1)-(2,2),256\r\n"}, 3, 30},
        NumberedRefusalCase{"BinaryData", {kHead + "30 Line (1,1)-(2,2),3\x01\r\n"}, 3, 30},
        NumberedRefusalCase{"AnUnnumberedProgram", {"Screen 12\nPRINT\n"}, 2, std::nullopt},
        NumberedRefusalCase{"ANumberNotRising", {kHead + "20 PRINT\r\n"}, 3, std::nullopt},
        NumberedRefusalCase{"ANumberMissing", {kHead + "PRINT\r\n"}, 3, std::nullopt},
        NumberedRefusalCase{"ALineTooLongAfterANumberedOne",
                            {kHead, std::string(kLongestProgramLine + 2, '7')},
                            3,
                            std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal stops the reading: the rest of a large file is not read for nothing.
TEST(ProgramReaderPieces, StopsAtTheFirstRefusal) {
    ProgramReader reader;
    EXPECT_TRUE(reader.feed("Screen 12\n"));
    // The refused statement comes first in this piece and a valid one follows it, so the false
    // result has to outlast the rest of the piece.
    EXPECT_FALSE(reader.feed("Print \"R5\"\nLine (1,1)-(2,2)\n"));
    // Valid text by itself, yet still answered with false: a refusal is final, and a caller can
    // stop reading the file at the first false.
    EXPECT_FALSE(reader.feed("Line (1,1)-(2,2)\n"));
    const ReadResult read = reader.finish();
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    // Compares the whole failure, so it also proves that the later feed left the first refusal as
    // it was, with its line, reason and text.
    EXPECT_EQ(std::get<ReadFailure>(read),
              (ReadFailure{2, ReadProblem::UnknownStatement, "Print \"R5\"", std::nullopt}));
}

} // namespace
} // namespace drawing
