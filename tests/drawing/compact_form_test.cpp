/*
 * Checks the compact form of a drawing's program, in which joined line segments are written as a
 * PSet followed by Draw strings instead of one Line apiece. Tables of cases pin the exact text
 * written, the segments read back from Draw strings, and the problem and line number given for
 * refused programs. Seeded random drawings then go through writing, reading and writing again, and
 * through a CompactLayout that follows changes and must match one laid out from scratch. The last
 * tests drive an Editor with clicks, undo and opening, and check what its program lines and
 * listeners report about the form.
 */
#include "core_test_support.h"

#include "drawing/document/limits_meter.h"
#include "drawing/format/basic_limits.h"
#include "drawing/format/compact_layout.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace drawing {
namespace {

// Cases that name no colour get 12, which is why the expected texts below end their Line and PSet
// statements in ",12".
RecordedStatement segment(Point from, Point to, ColourNumber colour = 12) {
    return RecordedStatement::of(Shape::line(from, to, colour));
}

// The order of the list is the order in the record, so segments that are neighbours in a case are
// the candidates for one run.
StatementRecord recordOf(const std::vector<RecordedStatement>& statements) {
    StatementRecord record;
    for (const RecordedStatement& s : statements) {
        record.append(s);
    }
    return record;
}

// The body of the compact program, between "X=0:Y=0" and "End", lines joined by "|".
std::string compactBody(const StatementRecord& record) {
    // The first flag leaves out line numbers and the last one asks for the compact form, so the
    // expected bodies hold bare statements.
    const std::string text = programFileText(record, false, Target::QBasicScreen12, true);
    std::string body;
    std::istringstream lines(text);
    std::string line;
    int index = 0;
    while (std::getline(lines, line)) {
        // getline drops the LF but leaves the CR. This relies on lines ending in CR LF: with a
        // bare LF it would eat a real character, and on an empty line pop_back would be undefined.
        line.pop_back(); // CR
        // The increment stands on the left of the || so that it runs for every line; indexes 0 and
        // 1 are the two header lines.
        if (index++ < 2 || line == "End") {
            continue;
        }
        body += (body.empty() ? "" : "|") + line;
    }
    return body;
}

// One row of the writer's table: the statements recorded, and the lines expected for them in the
// form compactBody gives. The name becomes the last part of the test's name, so it may hold only
// letters, digits and underscores and must differ from the others in its table.
struct WrittenCase {
    const char* name;
    std::vector<RecordedStatement> statements;
    const char* body;
};

class CompactWriter : public testing::TestWithParam<WrittenCase> {};

TEST_P(CompactWriter, WritesRunsAsDrawStrings) {
    EXPECT_EQ(compactBody(recordOf(GetParam().statements)), GetParam().body);
}

// A run needs two joined segments or more; one alone stays a Line. Moves are relative: (100,49) to
// (100,50) to (200,80) gives M+0,+1 then M+100,+30. In a fan, N brings the cursor back to the
// anchor after a ray, and the last ray goes without it because nothing follows. In the overflow
// case 40000 is past 32767, so both segments touching that point are Lines, and the first segment,
// left without a partner, is one too.
INSTANTIATE_TEST_SUITE_P(
    CompactForm, CompactWriter,
    testing::Values(
        WrittenCase{"LoneSegmentStaysALine",
                    {segment({1, 2}, {3, 4})},
                    "Line (1+X,2+Y)-(3+X,4+Y),12"},
        WrittenCase{"ClickChain",
                    {segment({100, 49}, {100, 50}), segment({100, 50}, {200, 80}),
                     segment({200, 80}, {150, 90})},
                    "PSet (100+X,49+Y),12|Draw \"M+0,+1M+100,+30M-50,+10\""},
        WrittenCase{"FanReturnsToItsAnchor",
                    {segment({10, 10}, {20, 10}), segment({10, 10}, {10, 30}),
                     segment({10, 10}, {0, 0})},
                    "PSet (10+X,10+Y),12|Draw \"NM+10,+0NM+0,+20M-10,-10\""},
        WrittenCase{"ColourStatedWhereItChanges",
                    {segment({0, 0}, {5, 0}, 4), segment({5, 0}, {5, 5}, 4),
                     segment({5, 5}, {0, 5}, 0), segment({0, 5}, {0, 0}, 4)},
                    "PSet (0+X,0+Y),4|Draw \"M+5,+0M+0,+5C0M-5,+0C4M+0,-5\""},
        WrittenCase{"OtherKindsBreakRuns",
                    {segment({0, 0}, {5, 0}), segment({5, 0}, {5, 5}),
                     RecordedStatement::of(Shape::circle({5, 5}, 3, 2)),
                     segment({5, 5}, {9, 9}), segment({9, 9}, {1, 1})},
                    "PSet (0+X,0+Y),12|Draw \"M+5,+0M+0,+5\"|Circle (5+X,5+Y),3,2,,,1|"
                    "PSet (5+X,5+Y),12|Draw \"M+4,+4M-8,-8\""},
        WrittenCase{"UnjoinedSegmentsAreLines",
                    {segment({0, 0}, {5, 0}), segment({6, 0}, {9, 9})},
                    "Line (0+X,0+Y)-(5+X,0+Y),12|Line (6+X,0+Y)-(9+X,9+Y),12"},
        WrittenCase{"OverflowingSegmentStaysALine",
                    {segment({0, 0}, {5, 0}), segment({5, 0}, {40000, 0}),
                     segment({40000, 0}, {1, 1})},
                    "Line (0+X,0+Y)-(5+X,0+Y),12|Line (5+X,0+Y)-(40000+X,0+Y),12|"
                    "Line (40000+X,0+Y)-(1+X,1+Y),12"},
        // Its ends are BASIC integers, but its move of 39,990 is not one: DRAW refuses it.
        WrittenCase{"SegmentLongerThanAMoveStaysALine",
                    {segment({-20000, 0}, {-20000, 1}), segment({-20000, 1}, {-19990, 1}),
                     segment({-19990, 1}, {20000, 1}), segment({20000, 1}, {20000, 5}),
                     segment({20000, 5}, {20005, 5})},
                    "PSet (-20000+X,0+Y),12|Draw \"M+0,+1M+10,+0\"|"
                    "Line (-19990+X,1+Y)-(20000+X,1+Y),12|"
                    "PSet (20000+X,1+Y),12|Draw \"M+0,+4M+5,+0\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The path jumps between (320,240) and (100,100), so a move such as M-220,-140 takes 10 characters
// and 500 of them take about 5,000, far more than one line holds.
TEST(CompactForm, LongRunsSplitIntoLinesOf255CharactersAtMost) {
    StatementRecord record;
    Point at{320, 240};
    for (int i = 0; i < 500; ++i) {
        // Both coordinates flip together, which keeps each segment joined to the one before it and
        // the whole record a single run.
        const Point next{at.x == 320 ? 100 : 320, at.y == 240 ? 100 : 240};
        record.append(segment(at, next));
        at = next;
    }
    // Numbered on purpose: the line number counts towards the length of the line, so the split has
    // to leave room for it.
    const std::string text = programFileText(record, true, Target::GwBasicScreen9, true);
    std::istringstream lines(text);
    std::string line;
    std::size_t draws = 0;
    while (std::getline(lines, line)) {
        // The 1 taken off is the CR that getline leaves behind.
        EXPECT_LE(line.size() - 1, kLongestBasicLine) << line;
        draws += line.find("Draw") != std::string::npos;
    }
    // Without this the length check could pass on a program that had no Draw line to split.
    EXPECT_GT(draws, 1u);
}

// Save hands the file on in pieces of a buffer sized for its lines; a DRAW line is the longest
// a piece can end with. Fans and chains of tens of thousands of segments fill many pieces with
// them, numbered and not (under the sanitizers a line past the buffer's room stops the test).
TEST(CompactForm, LargeRunsSaveWholeAcrossManyPieces) {
    // The fixed seed makes a failure repeat on the next run with the same standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> reach(-999, 999);
    StatementRecord record;
    const Point centre{320, 240};
    Point at = centre;
    for (int i = 0; i < 60'000; ++i) {
        // Measured from the centre, not from the last point, so coordinates stay between -679 and
        // 1319 however long the chain grows, and a chain's move is at most 1998 either way.
        const Point next{centre.x + reach(random), centre.y + reach(random)};
        // A fan's rays first, then a chain, each move as long as four digits write it.
        record.append(i < 30'000 ? segment(centre, next, ColourNumber(1 + i % 15))
                                 : segment(at, next, ColourNumber(1 + i % 15)));
        // Updated during the fan as well, so the chain's first segment starts where the last ray
        // ended. The colour, 1 to 15 in turn, changes at each segment, which makes the strings
        // state it again and again.
        at = next;
    }
    // One layout serves both passes: its line texts hold neither line number nor line end, and
    // addLine puts those on.
    CompactLayout layout;
    layout.follow(record, 0);
    for (const bool numbered : {false, true}) {
        std::string expected;
        std::uint64_t lineIndex = 0;
        const auto addLine = [&](std::string_view text) {
            if (numbered) {
                expected += std::to_string(lineNumberOf(lineIndex)) + ' ';
            }
            // Counted in the plain pass too, though only the numbered one uses it. It starts again
            // at 0 for each pass, and the header lines take the first numbers.
            ++lineIndex;
            expected.append(text).append(kLineEnd);
        };
        for (std::size_t i = 0; i < kProgramHeader.size(); ++i) {
            addLine(programHeaderLine(i, Target::QBasicScreen12));
        }
        for (std::uint64_t i = 0; i < layout.lines(); ++i) {
            addLine(layout.lineText(record, i));
        }
        addLine(kProgramEnd);

        // The expected text is built line by line from the layout, while this one is joined from
        // whatever pieces the producer hands over, so a character lost or doubled where two pieces
        // meet shows up as a difference.
        std::string written;
        int pieces = 0;
        ASSERT_TRUE(produceProgramFile(
            record, numbered,
            [&](std::string_view piece) {
                ++pieces;
                written += piece;
                return true;
            },
            Target::QBasicScreen12, true));
        // Guards the point of the test: were the buffer to grow until the file fitted in a few
        // pieces, the seams between pieces would hardly be tried.
        EXPECT_GT(pieces, 3);
        EXPECT_EQ(written, expected);
    }
}

// One row of the reader's table: a program as a user might type it, with LF line ends, and the
// statements it must turn into.
struct ReadCase {
    const char* name;
    const char* program;
    std::vector<RecordedStatement> statements;
};

class CompactReader : public testing::TestWithParam<ReadCase> {};

// Reduces a record to the shapes its statements give, so that the comparison rests on what is
// drawn and a mismatch is reported shape by shape.
std::vector<Shape> shapesOf(const StatementRecord& record) {
    std::vector<Shape> shapes;
    for (const RecordedStatement& s : record) {
        shapes.push_back(s.shape());
    }
    return shapes;
}

// Reads a program and compares the shapes found, in order, with those expected. The assertion on
// the variant comes first because std::get on the wrong alternative throws; the failure's text
// after << is evaluated only when that assertion fails.
TEST_P(CompactReader, EveryMoveIsASegment) {
    const ReadResult read = readProgramText(GetParam().program);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read))
        << std::get<ReadFailure>(read).line << " " << std::get<ReadFailure>(read).text;
    const ReadDrawing& drawing = std::get<ReadDrawing>(read);
    // Holds for programs typed by hand too, even without the writer's X=0:Y=0 line: a DRAW in the
    // program is enough in these cases.
    EXPECT_TRUE(drawing.compact);
    EXPECT_EQ(shapesOf(drawing.record), shapesOf(recordOf(GetParam().statements)));
}

// The cursor and colour carry from statement to statement. In the first case M+5,+0 goes from
// (10,10) to (15,10), NM+0,+5 draws to (15,15) and returns, and M-1,-1 ends at (14,9). The PSet is
// taken as the run's start and leaves no point there, but when the string begins with a blank
// move, as in BR2R1, the point is kept. With nothing before it, a DRAW on SCREEN 9 starts at the
// centre, (320,175), in colour 15; after a circle it starts at the circle's centre in its colour.
INSTANTIATE_TEST_SUITE_P(
    CompactForm, CompactReader,
    testing::Values(
        ReadCase{"RunStartIsNoPoint",
                 "SCREEN 12\nX=0:Y=0\nPSet (10+X,10+Y),3\nDraw \"M+5,+0NM+0,+5M-1,-1\"\n",
                 {segment({10, 10}, {15, 10}, 3), segment({15, 10}, {15, 15}, 3),
                  segment({15, 10}, {14, 9}, 3)}},
        ReadCase{"LettersWithAndWithoutCounts",
                 "screen 9\npset (10,10),2\ndraw \"u d2 l3 r e f4 g h\"\n",
                 {segment({10, 10}, {10, 9}, 2), segment({10, 9}, {10, 11}, 2),
                  segment({10, 11}, {7, 11}, 2), segment({7, 11}, {8, 11}, 2),
                  segment({8, 11}, {9, 10}, 2), segment({9, 10}, {13, 14}, 2),
                  segment({13, 14}, {12, 15}, 2), segment({12, 15}, {11, 14}, 2)}},
        ReadCase{"AbsoluteMoveAndBlankMove",
                 "SCREEN 12\nPSET (1,1),5\nDRAW \"BM 20,20 M 30,25;C7 M+1,+1\"\n",
                 {RecordedStatement::of(Shape::point({1, 1}, 5)),
                  segment({20, 20}, {30, 25}, 5), segment({30, 25}, {31, 26}, 7)}},
        ReadCase{"ColourOfTheLastStatementAndScreenCentre",
                 "10 SCREEN 9\n20 DRAW \"R2\"\n30 CIRCLE (50,50),3,6,,,1\n40 DRAW \"NL1\"\n",
                 {segment({320, 175}, {322, 175}, 15),
                  RecordedStatement::of(Shape::circle({50, 50}, 3, 6)),
                  segment({50, 50}, {49, 50}, 6)}},
        ReadCase{"ColourCarriesIntoTheNextDraw",
                 "SCREEN 12\nLINE (0,0)-(4,0),1\nDRAW \"C9\"\nDRAW \"D3\"\n",
                 {segment({0, 0}, {4, 0}, 1), segment({4, 0}, {4, 3}, 9)}},
        ReadCase{"PointKeptWhenTheDrawBeginsBlank",
                 "SCREEN 12\nPSET (3,3),4\nDRAW \"BR2R1\"\n",
                 {RecordedStatement::of(Shape::point({3, 3}, 4)),
                  segment({5, 3}, {6, 3}, 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The program is a std::string, not a char pointer as in ReadCase, because one case holds a NUL in
// its middle. Lines are counted from 1.
struct RefusedCase {
    const char* name;
    std::string program;
    ReadProblem problem;
    std::uint64_t line;
};

class CompactRefusal : public testing::TestWithParam<RefusedCase> {};

// Both the kind of problem and the line matter: a refusal for the right reason at the wrong line
// would send the user to the wrong place.
TEST_P(CompactRefusal, NamesTheLine) {
    const ReadResult read = readProgramText(GetParam().program);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_EQ(std::get<ReadFailure>(read).problem, GetParam().problem);
    EXPECT_EQ(std::get<ReadFailure>(read).line, GetParam().line);
}

// The same letter can be refused for different reasons: A1 has a valid form but is a turn on
// SCREEN 12, while A4 on SCREEN 9 is past the quarters 0 to 3. PastIntegers has two counts that
// fit, 32767 and 2, but the position they lead to does not. The NUL case passes its length, 42,
// since a plain literal would stop at the NUL. In SignedCountAtTheTop, U32767 and U1 bring the
// cursor from 0 to -32768, the lowest integer, so even a step of 1 for the third U would overflow;
// the answer must still be DrawForm.
INSTANTIATE_TEST_SUITE_P(
    CompactForm, CompactRefusal,
    testing::Values(
        RefusedCase{"AngleOnScreen12", "SCREEN 12\nDRAW \"A1R5\"\n", ReadProblem::TurnOnScreen12,
                    2},
        RefusedCase{"TurnAngleOnScreen12", "SCREEN 12\nDRAW \"R5\"\nDRAW \"TA30R5\"\n",
                    ReadProblem::TurnOnScreen12, 3},
        RefusedCase{"AnglePastTheQuarters", "SCREEN 9\nDRAW \"A4R5\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"TurnAnglePastAWholeTurn", "SCREEN 9\nDRAW \"TA361R5\"\n",
                    ReadProblem::DrawForm, 2},
        RefusedCase{"TurnAngleWithAPoint", "SCREEN 9\nDRAW \"TA4.5R5\"\n", ReadProblem::DrawForm,
                    2},
        RefusedCase{"TWithoutA", "SCREEN 9\nDRAW \"T30R5\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"TApart", "SCREEN 9\nDRAW \"T A30R5\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"ScaleZero", "SCREEN 12\nDRAW \"S0R5\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"ScalePast255", "SCREEN 12\nDRAW \"S256R5\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"PaintWithoutItsBorder", "SCREEN 12\nDRAW \"P1\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"PaintPast255", "SCREEN 12\nDRAW \"P1,256\"\n", ReadProblem::ColourRange, 2},
        RefusedCase{"BlankPaint", "SCREEN 12\nDRAW \"BP1,2\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"Substring", "SCREEN 12\nDRAW \"XA$;\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"Variable", "SCREEN 12\nDRAW \"R=N;\"\n", ReadProblem::DrawForm, 2},
        RefusedCase{"NoString", "SCREEN 12\nDRAW A$\n", ReadProblem::DrawForm, 2},
        RefusedCase{"Colour16", "SCREEN 12\nDRAW \"C16R1\"\n", ReadProblem::ColourRange, 2},
        RefusedCase{"BeforeScreen", "DRAW \"R1\"\nSCREEN 12\n", ReadProblem::LineBeforeScreen, 1},
        RefusedCase{"PastIntegers", "SCREEN 12\nDRAW \"R32767R2\"\n", ReadProblem::CoordinateRange,
                    2},
        RefusedCase{"OtherScreen", "SCREEN 7\nDRAW \"R1\"\n", ReadProblem::ScreenMode, 1},
        // A NUL does not end the string early: the rest of it would be lost on saving.
        RefusedCase{"NulInside",
                    std::string("SCREEN 12\nPSET (10,10),4\nDRAW \"R5\0D5L5U5\"\n", 42),
                    ReadProblem::NotText, 3},
        // At the cursor's last row, a count of another form is refused for its form, before
        // the step a missing count would stand for goes past the integers.
        RefusedCase{"VariableCountAtTheTop", "SCREEN 12\nPSET (0,0),0\nDRAW \"U U 32767 U=K; \"\n",
                    ReadProblem::DrawForm, 3},
        RefusedCase{"SignedCountAtTheTop", "SCREEN 12\nPSET (0,0),0\nDRAW \"U32767U1U-5\"\n",
                    ReadProblem::DrawForm, 3},
        RefusedCase{"VariableCountWithin", "SCREEN 12\nDRAW \"U=K;\"\n", ReadProblem::DrawForm, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Drawings of every kind, with click chains, fans, colours, lone and overflowing segments.
StatementRecord randomDrawing(std::mt19937& random, std::size_t size) {
    // Reaches past the screen on both sides, so negative coordinates and ones over the right and
    // bottom edges are written and read too.
    std::uniform_int_distribution<int> coordinate(-50, 700);
    std::uniform_int_distribution<int> colour(0, 15);
    std::uniform_int_distribution<int> choice(0, 19);
    StatementRecord record;
    Point anchor{320, 240};
    for (std::size_t i = 0; i < size; ++i) {
        const Point to{coordinate(random), coordinate(random)};
        // Six of the sixteen values are multiples of 3, so about three segments in eight get a
        // colour drawn afresh and the rest keep 12. That leaves stretches of one colour long
        // enough to run on without a C.
        const auto c = static_cast<ColourNumber>(colour(random) % 3 == 0 ? colour(random) : 12);
        switch (choice(random)) {
        case 0:
            record.append(RecordedStatement::of(Shape::circle(to, 7, c)));
            break;
        case 1:
            record.append(RecordedStatement::of(Shape::paint(to, c, 4)));
            break;
        case 2:
            record.append(RecordedStatement::of(Shape::point(to, c)));
            break;
        case 3:
            record.append(RecordedStatement::of(Shape::box(anchor, to, c)));
            break;
        case 4:
            // Adds nothing, so the record may hold fewer statements than size, or none at all.
            // Callers that need one must check.
            anchor = to; // a new polyline
            break;
        case 5:
            // The far end has y of at least -50 + 40000 = 39950, past the BASIC integers, so this
            // segment has to stay a Line. The anchor does not move.
            record.append(segment(to, {to.x, to.y + 40000}, c));
            break;
        case 6:
            // A segment of no length: it must survive as a statement although it leads nowhere.
            record.append(segment(anchor, anchor, c));
            break;
        default:
            record.append(segment(anchor, to, c));
            // Twelve times in twenty the end becomes the next start and the chain goes on;
            // otherwise the anchor stays and the next segment is another ray from it.
            if (choice(random) < 12) {
                anchor = to; // a click; otherwise a fan's ray
            }
        }
    }
    return record;
}

// What a saved file is written with, and what reading it must recover.
struct Form {
    Target target;
    bool numbered;
    bool compact;
};

class CompactRoundTrip : public testing::TestWithParam<Form> {};

// Writes a drawing, reads it, and writes the result with the settings the reader found. Equal
// bytes mean that opening and saving a file leaves it as it was.
TEST_P(CompactRoundTrip, OpenThenSaveWritesTheSameBytes) {
    const Form form = GetParam();
    std::mt19937 random(7);
    for (int drawing = 0; drawing < 40; ++drawing) {
        // Sizes grow from 1 to 196 statements, so short drawings, where a run starts or ends the
        // program, are tried as well as long ones.
        const StatementRecord record = randomDrawing(random, 1 + drawing * 5);
        const std::string saved = programFileText(record, form.numbered, form.target, form.compact);
        const ReadResult read = readProgramText(saved);
        ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read))
            << std::get<ReadFailure>(read).line << " " << std::get<ReadFailure>(read).text;
        const ReadDrawing& opened = std::get<ReadDrawing>(read);
        EXPECT_EQ(opened.target, form.target);
        EXPECT_EQ(opened.numbered, form.numbered);
        // The form is checked through these bytes: opened.compact is used for writing but is not
        // compared with form.compact.
        EXPECT_EQ(programFileText(opened.record, opened.numbered, opened.target, opened.compact),
                  saved);
        // What the program draws is what the drawing drew.
        EXPECT_TRUE(rendered(opened.record, 700, 700) == rendered(record, 700, 700));
    }
}

// The plain form goes through the same test as the compact one. The GW-BASIC target appears with
// numbers only, since GW-BASIC programs need them.
INSTANTIATE_TEST_SUITE_P(CompactForm, CompactRoundTrip,
                         testing::Values(Form{Target::QBasicScreen12, true, false},
                                         Form{Target::QBasicScreen12, false, false},
                                         Form{Target::QBasicScreen12, true, true},
                                         Form{Target::QBasicScreen12, false, true},
                                         Form{Target::GwBasicScreen9, true, false},
                                         Form{Target::GwBasicScreen9, true, true}));

// Gives the text of each line and, on the way, checks the map back from statements to lines: a
// statement held by a Line or Draw entry must be found at that entry. For a RunStart the loop's
// condition is false at once.
std::vector<std::string> layoutLines(const StatementRecord& record, const CompactLayout& layout) {
    std::vector<std::string> lines;
    for (std::uint64_t i = 0; i < layout.lines(); ++i) {
        const CompactLayout::Line line = layout.line(i);
        lines.push_back(layout.lineText(record, i));
        // A run's start names the segment its first DRAW line draws.
        for (std::size_t s = line.first;
             line.kind != CompactLayout::LineKind::RunStart && s < line.first + line.count; ++s) {
            EXPECT_EQ(layout.lineOf(s), i);
        }
    }
    return lines;
}

// A layout that followed appends, cuts and changes is the one laid out afresh.
TEST(CompactForm, LayoutFollowingChangesIsLayoutAfresh) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> what(0, 9);
    StatementRecord record;
    CompactLayout followed;
    for (int step = 0; step < 400; ++step) {
        const int kind = what(random);
        // The number of leading statements left as they were, which is what follow is told. An
        // append changes none, so it starts as the old size.
        std::size_t unchanged = record.size();
        // The empty check also protects the last branch, where record.size() - 1 would wrap round
        // on an empty record.
        if (kind < 6 || record.empty()) {
            // A random drawing may hold nothing: a new polyline draws no statement.
            const StatementRecord first = randomDrawing(random, 1 + what(random));
            if (!first.empty()) {
                record.append(first[0]);
            }
            for (const RecordedStatement& s : randomDrawing(random, what(random))) {
                record.append(s);
            }
        } else if (kind < 8) {
            // The min keeps the subtraction from going below zero: with 3 statements and a cut of
            // 10, it takes 3 and leaves 0.
            unchanged = record.size() - std::min<std::size_t>(record.size(), 1 + what(random));
            record.truncate(unchanged);
        } else {
            unchanged = std::uniform_int_distribution<std::size_t>(0, record.size() - 1)(random);
            // Drawn before the cut, because after truncate the size would equal unchanged and the
            // tail would be asked for with size 0.
            const StatementRecord tail = randomDrawing(random, record.size() - unchanged);
            record.truncate(unchanged);
            for (const RecordedStatement& s : tail) {
                record.append(s);
            }
        }
        // Called after the record has changed. Lines of unchanged statements can still change: a
        // lone segment at the end is a Line until a joined one is appended, when it becomes a PSet
        // and the first move of a Draw.
        followed.follow(record, unchanged);
        CompactLayout afresh;
        afresh.follow(record, 0);
        ASSERT_EQ(layoutLines(record, followed), layoutLines(record, afresh)) << step;
        ASSERT_EQ(followed.pcBasicBytes(), afresh.pcBasicBytes()) << step;
    }
}

// PC-BASIC's memory: a DRAW line 10 bytes and its string; every other line as before.
TEST(CompactForm, BytesAreWhatPcBasicKeepsOfEachLine) {
    // Adds up the bytes line by line from the layout's own lines and compares them with the total
    // the layout keeps.
    std::mt19937 random(3);
    const StatementRecord record = randomDrawing(random, 300);
    CompactLayout layout;
    layout.follow(record, 0);
    std::uint64_t expected = 0;
    for (std::uint64_t i = 0; i < layout.lines(); ++i) {
        const CompactLayout::Line line = layout.line(i);
        const std::string text = layout.lineText(record, i);
        if (line.kind == CompactLayout::LineKind::Draw) {
            // Only the characters between the quotes count on top of the 10: for Draw
            // "M+5,+0M+0,+5" the string has 12, so the line takes 22 bytes.
            expected += 10 + text.size() - kDrawStart.size() - kDrawEnd.size();
        } else if (line.kind == CompactLayout::LineKind::RunStart) {
            // A run's start is no statement of the record; its bytes are those of a point at the
            // first segment's start, in that segment's colour.
            expected += tokenisedStatementLineBytes(
                Shape::point(record[line.first].from, record[line.first].colour));
        } else {
            expected += tokenisedStatementLineBytes(record[line.first].shape());
        }
    }
    EXPECT_EQ(layout.pcBasicBytes(), expected);
}

// A change anywhere in a drawing past the statements whose bytes are kept (10,000 and more)
// lays out its neighbourhood again and moves the lines after it: the layout is still the one
// laid out afresh, for changes in one place or many, in runs, at their edges and near the end.
TEST(CompactForm, LayoutFollowingChangesAnywhereIsLayoutAfresh) {
    std::mt19937 random(5);
    // About one choice in twenty adds no statement, so this gives roughly 11,400, still well past
    // the 10,000 whose bytes are kept.
    StatementRecord record = randomDrawing(random, 12'000);
    CompactLayout followed;
    followed.follow(record, 0);
    const auto anyPlace = [&](std::size_t size) {
        // Mostly past the kept bytes, where lines are moved rather than laid out again.
        const std::size_t low = random() % 4 == 0 ? 0 : std::min<std::size_t>(size, 10'500);
        return std::uniform_int_distribution<std::size_t>(low, size)(random);
    };
    for (int step = 0; step < 150; ++step) {
        // A set, so the places come out sorted and without repeats. Places past the end are
        // clamped to the last statement, so two may fall together and fewer than taken are
        // removed.
        std::set<std::size_t> out;
        const std::size_t taken = random() % 4;
        const std::size_t near = anyPlace(record.size() - 1);
        for (std::size_t i = 0; i < taken; ++i) {
            out.insert(std::min(record.size() - 1, near + (random() % 3 == 0 ? random() % 5000 : i)));
        }
        std::vector<PlacedStatement> removed;
        for (const std::size_t place : out) {
            // Only the place matters for a removal, so the statement is left at its default.
            removed.push_back({place, {}});
        }
        // Places to insert are counted in the record as it is once the removals are done, and each
        // takes account of those put in before it. With 100 left and a start of 100, two
        // statements land at 100 and 101, at the end.
        const std::size_t after = record.size() - removed.size();
        const StatementRecord put = randomDrawing(random, random() % 4);
        std::vector<PlacedStatement> inserted;
        std::size_t at = anyPlace(after);
        for (const RecordedStatement& statement : put) {
            inserted.push_back({at++, statement});
        }
        if (removed.empty() && inserted.empty()) {
            continue;
        }
        // Asked before the change, since the removed places refer to the record as it stands now.
        ASSERT_TRUE(record.accepts(removed, inserted));
        record.change(removed, inserted);
        std::vector<std::size_t> removedPlaces, insertedPlaces;
        for (const PlacedStatement& p : removed) {
            removedPlaces.push_back(p.index);
        }
        for (const PlacedStatement& p : inserted) {
            insertedPlaces.push_back(p.index);
        }
        // Takes the record already changed, with the removed places as they were before and the
        // inserted places as they are now.
        followed.followChange(record, removedPlaces, insertedPlaces);
        CompactLayout afresh;
        afresh.follow(record, 0);
        // A wrong number of lines stops the test here, before the texts of thousands of lines are
        // compared.
        ASSERT_EQ(followed.lines(), afresh.lines()) << step;
        ASSERT_EQ(layoutLines(record, followed), layoutLines(record, afresh)) << step;
        ASSERT_EQ(followed.pcBasicBytes(), afresh.pcBasicBytes()) << step;
    }
}

// The editor keeps the form with the drawing: New keeps it, Open sets it, and it is no step.
TEST(CompactForm, EditorKeepsTheForm) {
    Editor editor(64, 64);
    LimitsMeter meter(editor);
    // The bytes of an empty drawing's program, the base the later figures are compared with.
    const std::uint64_t plainBytes = meter.limits().pcBasicBytes();
    EXPECT_FALSE(editor.compact());
    // Four clicks make four segments, as the first one already draws a move of one pixel down.
    // With two header lines and End that is 7 lines; in the compact form one PSet and one Draw
    // replace the four Lines, which makes 5.
    for (const Point at : {Point{1, 1}, Point{20, 1}, Point{20, 20}, Point{1, 20}}) {
        editor.pointerMoved({0, 0, at});
        editor.pointerPressed({LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
    }
    EXPECT_EQ(editor.fileLineCount(), 7u);
    const std::uint64_t segmentsAsLines = meter.limits().pcBasicBytes();
    EXPECT_GT(segmentsAsLines, plainBytes);
    editor.toggleCompactForm();
    EXPECT_TRUE(editor.compact());
    EXPECT_EQ(editor.fileLineCount(), 5u);
    EXPECT_LT(meter.limits().pcBasicBytes(), segmentsAsLines);
    EXPECT_EQ(editor.programLines().text(3), "40 Draw \"M+0,+1M+19,+0M+0,+19M-19,+0\"");
    // The Draw line holds all four segments as a half-open range, 0 up to but not including 4.
    const auto held = editor.programLines().statementsOf(3);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->first, 0u);
    EXPECT_EQ(held->end, 4u);
    editor.undo();
    EXPECT_TRUE(editor.compact()); // the undo took the last click, not the switch
    EXPECT_EQ(editor.programLines().text(3), "40 Draw \"M+0,+1M+19,+0M+0,+19\"");
    editor.newDrawing();
    EXPECT_TRUE(editor.compact());
    // The last argument is the form of the opened file, and it replaces the editor's. The undo
    // after it brings back the earlier form together with the earlier drawing.
    editor.openDrawing({}, true, "plain.bas", Target::QBasicScreen12, false);
    EXPECT_FALSE(editor.compact());
    editor.undo();
    EXPECT_TRUE(editor.compact());
}

// After every change, the lines before the first one the program's lines name as changed read
// as they did before it: what a view that repaints from that line on must be able to trust.
class ChangedLinesCheck : public DrawingListener {
public:
    // Takes its first copy of the lines here. It does not listen for a change of form, so the
    // editor must be in the form to be tested before this is made.
    explicit ChangedLinesCheck(const Editor& editor) : editor_(editor) { keep(); }
    void statementsAppended(std::size_t first, const PixelRect&) override { check(first); }
    void statementsRemoved(std::size_t remaining, const PixelRect&) override {
        check(remaining);
    }
    void statementsChanged(const StatementsChange& change) override { check(change.first); }
    std::vector<std::string> missed;

private:
    // Turns the first changed statement into a line and compares the lines above it with the copy.
    // The loop also stops at the shorter of the two listings, as the program may have lost lines.
    void check(std::size_t from) {
        const ProgramLines& lines = editor_.programLines();
        const std::uint64_t named = lines.firstLineChangedFrom(from);
        for (std::uint64_t i = 0; i < named && i < lines.count() && i < before_.size(); ++i) {
            if (lines.text(i) != before_[i]) {
                missed.push_back(before_[i] + " became " + lines.text(i));
            }
        }
        // Copies the listing again after the comparison, so the next change is measured against
        // this one and not against the start.
        keep();
    }
    void keep() {
        before_.clear();
        for (std::uint64_t i = 0; i < editor_.programLines().count(); ++i) {
            before_.push_back(editor_.programLines().text(i));
        }
    }

    const Editor& editor_;
    std::vector<std::string> before_;
};

// Clicks, right clicks, fans, undo and redo in the compact form, where a polyline's second
// click turns the line of its first stroke into a run's PSet.
TEST(CompactForm, ChangedLinesAreNamedFromTheFirstThatChanged) {
    Editor editor(640, 480);
    editor.toggleCompactForm();
    ChangedLinesCheck check(editor);
    editor.addListener(check);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> what(0, 9);
    std::uniform_int_distribution<int> coordinate(0, 300);
    for (int step = 0; step < 300; ++step) {
        const int kind = what(random);
        const Point at{coordinate(random), coordinate(random)};
        // Half the steps are plain clicks and a tenth are clicks with Shift. The pointer moves by
        // (9,4) while the button is down, so press and release are at different points.
        if (kind < 5 || kind == 6) {
            const int keys = kind == 6 ? ShiftKey : 0;
            editor.pointerMoved({0, keys, at});
            editor.pointerPressed({LeftButton, keys, at});
            editor.pointerMoved({LeftButton, keys, {at.x + 9, at.y + 4}});
            editor.pointerReleased({0, keys, {at.x + 9, at.y + 4}});
        } else if (kind == 5) {
            editor.pointerPressed({RightButton, 0, at});
            editor.pointerReleased({0, 0, at});
        } else if (kind == 7) {
            // Undo and redo are called whatever the history holds, so steps where there is nothing
            // to take back or do again are tried too.
            editor.undo();
        } else {
            editor.redo();
        }
        // Compared with an empty list rather than tested for emptiness, so a failure prints what
        // each line was and what it became.
        ASSERT_EQ(check.missed, std::vector<std::string>{}) << step;
    }
    editor.removeListener(check);
}

// What a listener hears when the drawing changes, and the program's length as it reads then
// (and its line 3, the compact one's Draw).
class FormLog : public DrawingListener {
public:
    explicit FormLog(const Editor& editor) : editor_(editor) {}
    void drawingReplaced() override { heard.push_back("replaced"); }
    void formChanged(bool compact) override {
        const ProgramLines& lines = editor_.programLines();
        heard.push_back(std::to_string(lines.count()) + " lines" +
                        (compact ? ", " + lines.text(3) : std::string()));
    }
    std::vector<std::string> heard;

private:
    const Editor& editor_;
};

// Opening a drawing in the other form is told as the drawing first, then the form, so that the
// program's lines are laid out once, for the new drawing in its own form, and read so already.
TEST(CompactForm, OpeningInTheOtherFormTellsTheDrawingThenTheForm) {
    Editor editor(64, 64);
    FormLog log(editor);
    editor.addListener(log);
    editor.openDrawing(recordOf({segment({1, 1}, {1, 2}), segment({1, 2}, {9, 2})}), false,
                       "compact.bas", Target::QBasicScreen12, true);
    // Goes back to the empty plain drawing, so the form changes again and the same order must hold
    // on the way back: 3 lines are the two of the header and End.
    editor.undo();
    EXPECT_EQ(log.heard, (std::vector<std::string>{"replaced", "5 lines, Draw \"M+0,+1M+8,+0\"",
                                                   "replaced", "3 lines"}));
    // The log was made after the editor and is destroyed before it, so the editor must let go of
    // it first.
    editor.removeListener(log);
}

} // namespace
} // namespace drawing
