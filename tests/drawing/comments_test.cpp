#include "drawing/document/editor.h"
#include "drawing/document/limits_meter.h"
#include "drawing/format/basic_limits.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
#include "drawing/format/program_reader.h"
#include "drawing/record/statement_details.h"
#include "drawing/record/statement_record.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// ---- The side store: what a statement keeps beyond its entry.

TEST(StatementDetails, KeepsEachTextAtItsIdIncludingEmptyOnes) {
    StatementDetails details;
    const auto title = details.add("' Title");
    const auto empty = details.add("");
    const auto rem = details.add("REM x");
    EXPECT_EQ(details[title], "' Title");
    EXPECT_EQ(details[empty], "");
    EXPECT_EQ(details[rem], "REM x");
    EXPECT_NE(title, empty);
    EXPECT_NE(empty, rem);
    EXPECT_TRUE(details.holds(rem));
    EXPECT_FALSE(details.holds(rem + 1));
}

// Taking a comment out of the record and putting it back (undo, redo) finds its text again:
// ids are never given twice, whatever the record lost meanwhile.
TEST(StatementDetails, AnEntryTakenOutAndPutBackStillNamesItsText) {
    StatementRecord record;
    record.append(RecordedStatement::of(Shape::line({0, 0}, {5, 5}, 12), MovesAnchor));
    const RecordedStatement comment = RecordedStatement::of(Shape::comment(record.addDetail("' a")));
    record.append(comment);
    record.truncate(1);
    const RecordedStatement other = RecordedStatement::of(Shape::comment(record.addDetail("' b")));
    EXPECT_NE(other.detail(), comment.detail());
    record.append(comment);
    record.append(other);
    EXPECT_EQ(record.textOf(record[1]), "' a");
    EXPECT_EQ(record.textOf(record[2]), "' b");
    EXPECT_EQ(record.comments(), 2u);
}

// A comment draws nothing and moves neither the pen nor BASIC's cursor: what asks where the
// statements before left them passes over it.
TEST(CommentStatement, PassesThePenAndTheCursorOn) {
    StatementRecord record;
    const Point start{7, 7};
    const PixelSize screen = targetScreen(Target::QBasicScreen12);
    EXPECT_EQ(record.cursorAfter(0, start, screen), start);
    record.append(RecordedStatement::of(Shape::comment(record.addDetail("' first"))));
    EXPECT_EQ(record.cursorAfter(1, start, screen), start);
    EXPECT_EQ(record.anchorAfter(1, start), start);
    record.append(RecordedStatement::of(Shape::line({1, 2}, {3, 4}, 12), MovesAnchor));
    record.append(RecordedStatement::of(Shape::comment(record.addDetail("REM after"))));
    record.append(RecordedStatement::of(Shape::comment(record.addDetail("REM again"))));
    EXPECT_EQ(record.cursorAfter(4, start, screen), (Point{3, 4}));
    EXPECT_EQ(record.anchorAfter(4, start), (Point{3, 4}));
    const RecordedStatement comment = record[3];
    EXPECT_FALSE(comment.mayMeet({-1'000'000, -1'000'000, 1'000'000, 1'000'000}));
    // Its id may be large; it is no coordinate, and no black statement either.
    EXPECT_EQ(record.wideOnes(), 0u);
    EXPECT_EQ(record.blackOnes(), 0u);
}

// ---- Reading and writing them.

constexpr std::string_view kEnd = "End\r\n";

std::string body(bool numbered, const std::vector<std::string>& lines) {
    std::string text;
    std::int64_t number = 10;
    const auto add = [&](std::string_view line) {
        if (numbered) {
            text += std::to_string(number) + " ";
            number += 10;
        }
        text += line;
        text += "\r\n";
    };
    add("Screen 12");
    add("X=0:Y=0");
    for (const std::string& line : lines) {
        add(line);
    }
    add("End");
    return text;
}

ReadDrawing opened(std::string_view text) {
    ReadResult result = readProgramText(text);
    if (const auto* failure = std::get_if<ReadFailure>(&result)) {
        ADD_FAILURE() << "refused at line " << failure->line << ": " << failure->text;
        return {};
    }
    return std::move(std::get<ReadDrawing>(result));
}

// What Save writes with comments opens back to the same drawing and the same bytes, numbered
// or not, in either form; a run of DRAW stops at a comment, which stays where it stands.
TEST(CommentsRoundTrip, SaveWritesTheSameBytesAndTheSameDrawing) {
    const std::vector<std::string> lines = {
        "' Title",
        "Line (0+X,0+Y)-(10+X,0+Y),12",
        "REM roof",
        "Line (10+X,0+Y)-(10+X,10+Y),12",
        "rem x",
        "Line (10+X,10+Y)-(0+X,10+Y),4",
        "Line (0+X,10+Y)-(0+X,0+Y),4",
        "REM",
        "'",
        "REM: the rest is a comment, \"quotes\" too",
        "Circle (50+X,50+Y),20,14,,,1",
        "' last",
    };
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered ? "numbered" : "plain");
        const std::string text = body(numbered, lines);
        const ReadDrawing drawing = opened(text);
        ASSERT_EQ(drawing.record.size(), lines.size());
        EXPECT_EQ(drawing.record.comments(), 7u);
        EXPECT_EQ(drawing.record.textOf(drawing.record[0]), "' Title");
        EXPECT_EQ(programFileText(drawing.record, numbered), text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(programFileLine(drawing.record, kProgramHeader.size() + i, numbered)
                          .substr(numbered ? std::to_string((i + 3) * 10).size() + 1 : 0),
                      lines[i]);
        }
        const std::string compact = programFileText(drawing.record, numbered,
                                                    Target::QBasicScreen12, true);
        const ReadDrawing back = opened(compact);
        EXPECT_EQ(back.record, drawing.record);
        EXPECT_EQ(programFileText(back.record, numbered, Target::QBasicScreen12, true), compact);
        EXPECT_NE(compact.find("' Title\r\n"), std::string::npos);
    }
}

// A run of DRAW broken by a comment: two runs, the comment between them.
TEST(CommentsRoundTrip, ACommentStopsARunOfDraw) {
    const std::string text = body(false, {
                                             "Line (0+X,0+Y)-(10+X,0+Y),12",
                                             "Line (10+X,0+Y)-(10+X,10+Y),12",
                                             "' between",
                                             "Line (10+X,10+Y)-(0+X,10+Y),12",
                                             "Line (0+X,10+Y)-(0+X,0+Y),12",
                                         });
    const ReadDrawing drawing = opened(text);
    const std::string compact =
        programFileText(drawing.record, false, Target::QBasicScreen12, true);
    EXPECT_EQ(compact, "Screen 12\r\nX=0:Y=0\r\n"
                       "PSet (0+X,0+Y),12\r\nDraw \"M+10,+0M+0,+10\"\r\n"
                       "' between\r\n"
                       "PSet (10+X,10+Y),12\r\nDraw \"M-10,+0M+0,-10\"\r\n"
                       "End\r\n");
    EXPECT_EQ(opened(compact).record, drawing.record);
}

// A hand-made compact program with a comment between a run's PSet and its DRAW: the PSet
// stays a point (it draws the same pixel the DRAW draws again), the comment stays.
TEST(CommentsRoundTrip, ACommentAfterARunsPSetKeepsIt) {
    const ReadDrawing drawing = opened("SCREEN 12\nPSET (0,0),12\n' x\nDRAW \"R5\"\n");
    ASSERT_EQ(drawing.record.size(), 3u);
    EXPECT_EQ(drawing.record[0].kind, ShapeKind::Point);
    EXPECT_TRUE(drawing.record[1].isComment());
    EXPECT_EQ(drawing.record[2].segment(), (Segment{{0, 0}, {5, 0}, 12}));
}

// Where each form of comment is kept, by the entries around it. A comment before SCREEN is
// kept above the header, one after the last END (no statement after it) after the End, each
// outside the statements; any other among them. "·" is a drawing statement.
struct CommentForm {
    std::string text;
    std::string entries; // "·" a statement, "'" a comment, "^" one above the header, "$" after End
    std::string firstComment;
};

class CommentForms : public testing::TestWithParam<CommentForm> {};

TEST_P(CommentForms, OpenAndAreKeptWhereTheyStand) {
    const CommentForm& form = GetParam();
    const ReadDrawing drawing = opened(form.text);
    std::string entries(drawing.record.aboveHeader().size(), '^');
    std::string first;
    if (!drawing.record.aboveHeader().empty()) {
        first = drawing.record.details()[drawing.record.aboveHeader().front()];
    }
    for (const RecordedStatement& s : drawing.record) {
        entries += s.isComment() ? "'" : "·";
        if (s.isComment() && first.empty()) {
            first = drawing.record.textOf(s);
        }
    }
    entries.append(drawing.record.afterEnd().size(), '$');
    if (first.empty() && !drawing.record.afterEnd().empty()) {
        first = drawing.record.details()[drawing.record.afterEnd().front()];
    }
    EXPECT_EQ(entries, form.entries);
    EXPECT_EQ(first, form.firstComment);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommentForms,
    testing::Values(
        CommentForm{"' x\nSCREEN 12\nPSET (1,1)\n", "^·", "' x"},
        CommentForm{"REM Title\nSCREEN 12\nPSET (1,1)\n", "^·", "REM Title"},
        CommentForm{"SCREEN 12\nrem x\nPSET (1,1)\n", "'·", "rem x"},
        CommentForm{"10 SCREEN 12\n20 REM\n30 PSET (1,1)\n", "'·", "REM"},
        CommentForm{"10 SCREEN 12\n20 ' x\n30 PSET (1,1)\n", "'·", "' x"},
        CommentForm{"10 SCREEN 12\n20   'x  \n", "'", "'x  "},
        CommentForm{"SCREEN 12\nX = 5: Y = 5\n' after X and Y\nPSET (1,1)\n", "'·",
                    "' after X and Y"},
        CommentForm{"SCREEN 12\nPSET (1,1)\nEND\n' after END\n", "·$", "' after END"},
        // An END that statements follow: the comments after it stand among them.
        CommentForm{"SCREEN 12\nEND\n' a\nPSET (1,1)\nEND\n' b\nEND\n' c\n", "'·$$", "' a"},
        CommentForm{"' a\n' b\nSCREEN 12\nX=5\n' c\nEND\nX=6\n' d\n", "^^'$", "' a"},
        CommentForm{"SCREEN 12\n\tREM$x\n", "'", "REM$x"},
        CommentForm{"SCREEN 12\nREM:PSET (1,1)\n", "'", "REM:PSET (1,1)"},
        // After the statement of a line: before it, with what parts them.
        CommentForm{"SCREEN 12\nPSET (1,1) ' x\n", "'·", " ' x"},
        CommentForm{"SCREEN 12\nPSET (1,1)' x:y\n", "'·", "' x:y"},
        CommentForm{"SCREEN 12\nPSET (1,1): REM x\n", "'·", ": REM x"},
        CommentForm{"SCREEN 12\nPSET (1,1):rem\n", "'·", ":rem"},
        CommentForm{"SCREEN 12\nPSET (1,1): ' x\n", "'·", ": ' x"},
        // Too long for the line Save would write with the statement in its form.
        CommentForm{"SCREEN 12\nPSET(1,1)'" + std::string(4080, 'x') + "\n", "'·",
                    "'" + std::string(4080, 'x')},
        CommentForm{"SCREEN 12\nPSET(1,1) '" + std::string(4050, 'x') + "\n", "'·",
                    " '" + std::string(4050, 'x')},
        CommentForm{"SCREEN 12\nPSET(1,1) '" + std::string(4080, 'x') + "\n", "'·",
                    "'" + std::string(4080, 'x')},
        // After several: a line of its own before them.
        CommentForm{"SCREEN 12\nPSET (1,1): PSET (2,2) ' both\n", "'··", "' both"},
        CommentForm{"SCREEN 12\nX = 0: Y = 0 ' x\nPSET (1,1)\n", "'·", "' x"},
        CommentForm{"10 SCREEN 9 ' a house\n20 PSET (1,1)\n", "^·", "' a house"},
        CommentForm{"SCREEN 12\nPSET (1,1)\nEND ' done\n", "·'", "' done"},
        CommentForm{"SCREEN 12\nDRAW \"BM5,5R2D2\" ' it's a corner\n", "'··", "' it's a corner"}));

// ---- Comments above the header and after End.

struct OutsideCase {
    const char* name;
    std::vector<std::string> above;
    std::vector<std::string> statements;
    std::vector<std::string> after;
};

std::string programText(const OutsideCase& c, bool numbered, Target target) {
    std::vector<std::string> lines = c.above;
    lines.emplace_back(programHeaderLine(0, target));
    lines.emplace_back(programHeaderLine(1, target));
    lines.insert(lines.end(), c.statements.begin(), c.statements.end());
    lines.emplace_back(kProgramEnd);
    lines.insert(lines.end(), c.after.begin(), c.after.end());
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (numbered ? std::to_string((i + 1) * 10) + " " : "") + lines[i] + "\r\n";
    }
    return text;
}

class OutsideComments : public testing::TestWithParam<OutsideCase> {};

// A title above SCREEN is written before the header and a comment after End after it: such a
// file, otherwise in the editor's form, saves to the same bytes, numbered or not, for either
// BASIC; the compact form keeps them there too. The pane's lines are the file's, and the
// statements' lines are counted after the comments above.
TEST_P(OutsideComments, SaveWritesThemWhereTheyStood) {
    const OutsideCase& c = GetParam();
    for (const Target target : {Target::QBasicScreen12, Target::GwBasicScreen9}) {
        for (const bool numbered : {false, true}) {
            SCOPED_TRACE(std::string(numbered ? "numbered " : "plain ") +
                         std::string(targetScreenOf(target).screenStatement));
            const std::string text = programText(c, numbered, target);
            const ReadDrawing drawing = opened(text);
            EXPECT_EQ(drawing.record.aboveHeader().size(), c.above.size());
            EXPECT_EQ(drawing.record.afterEnd().size(), c.after.size());
            EXPECT_EQ(programFileText(drawing.record, numbered, target), text);
            std::string lines;
            for (std::uint64_t i = 0; i < programFileLineCount(drawing.record); ++i) {
                lines += programFileLine(drawing.record, i, numbered, target) + "\r\n";
            }
            EXPECT_EQ(lines, text);
            for (std::size_t i = 0; i < drawing.record.size(); ++i) {
                EXPECT_EQ(statementOfLine(drawing.record, lineOfStatement(drawing.record, i)), i);
            }
            EXPECT_FALSE(statementOfLine(drawing.record, 0));

            const std::string compact = programFileText(drawing.record, numbered, target, true);
            const std::string above = programText({"", c.above, {}, {}}, numbered, target);
            EXPECT_EQ(compact.substr(0, above.find(programHeaderLine(0, target))),
                      above.substr(0, above.find(programHeaderLine(0, target))));
            const ReadDrawing back = opened(compact);
            EXPECT_EQ(back.record, drawing.record);
            EXPECT_EQ(programFileText(back.record, numbered, target, true), compact);
        }
    }
}

// What the drawing's history and its journal do keeps them where they stand: a statement drawn
// goes before End, undo and redo of it, New and its undo, and a restore from the journal.
TEST_P(OutsideComments, StayWhereTheyStandThroughTheHistoryAndARestore) {
    const OutsideCase& c = GetParam();
    const std::string text = programText(c, false, Target::QBasicScreen12);
    Editor editor;
    JournalWriter journal;
    editor.setEditLog(&journal);
    editor.openDrawing(opened(text).record, false, "a.bas");
    EXPECT_EQ(programFileText(editor.record(), false), text);
    editor.pointerPressed({LeftButton, 0, {7, 7}});
    editor.pointerReleased({0, 0, {7, 7}});
    const std::string drawn = programFileText(editor.record(), false);
    const std::string end = std::string(kProgramEnd) + "\r\n";
    EXPECT_EQ(drawn.substr(drawn.rfind(end)), text.substr(text.rfind(end)));
    const std::string header = std::string(programHeaderLine(1, Target::QBasicScreen12)) + "\r\n";
    const std::size_t body = text.find(header) + header.size();
    EXPECT_EQ(drawn.substr(0, body), text.substr(0, body));
    editor.undo();
    EXPECT_EQ(programFileText(editor.record(), false), text);
    editor.redo();
    EXPECT_EQ(programFileText(editor.record(), false), drawn);
    editor.newDrawing();
    EXPECT_EQ(programFileLineCount(editor.record()), programFileLineCount(0));
    editor.undo();
    EXPECT_EQ(programFileText(editor.record(), false), drawn);

    Editor restored;
    JournalReader reader(restored);
    reader.feed(journal.takeBlock());
    ASSERT_EQ(reader.finish(), JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.record(), editor.record());
    EXPECT_EQ(programFileText(restored.record(), false), drawn);
    restored.redo();
    restored.undo();
    EXPECT_EQ(programFileText(restored.record(), false), drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OutsideComments,
    testing::Values(
        OutsideCase{"ATitle", {"' Title"}, {"Line (1+X,2+Y)-(30+X,20+Y),4"}, {}},
        OutsideCase{"AfterEnd", {}, {"Line (1+X,2+Y)-(30+X,20+Y),4"}, {"REM by hand"}},
        OutsideCase{"BothAndAmong",
                    {"' Title", "REM second"},
                    {"Line (1+X,2+Y)-(30+X,20+Y),4", "' roof", "Circle (20+X,20+Y),5,2,,,1",
                     "PSet (3+X,3+Y),9"},
                    {"' after", "'"}},
        OutsideCase{"NoStatements", {"' only a title"}, {}, {"' and a note"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Forms BASIC takes that this reader still refuses, with the problem it names.
struct RefusedForm {
    std::string text;
    ReadProblem problem;
};

class RefusedCommentForms : public testing::TestWithParam<RefusedForm> {};

TEST_P(RefusedCommentForms, AreRefusedWithTheirLine) {
    const ReadResult result = readProgramText(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(result));
    EXPECT_EQ(std::get<ReadFailure>(result).problem, GetParam().problem);
    EXPECT_EQ(std::get<ReadFailure>(result).line, 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommentForms,
    testing::Values(
        // REM without its ":" is no comment, but another statement.
        RefusedForm{"SCREEN 12\nPSET (1,1) REM x\n", ReadProblem::PointForm},
        // A "'" within a string starts no comment: the DRAW string is what is refused.
        RefusedForm{"SCREEN 12\nDRAW \"R2'\xd0\x9a\" ' x\n", ReadProblem::DrawForm},
        // A comment after a statement on its line, past ASCII.
        RefusedForm{"SCREEN 12\nPSET (1,1) ' \xd0\x9a\n", ReadProblem::CommentNotAscii},
        // No REM to BASIC either: "Syntax error".
        RefusedForm{"SCREEN 12\nREMARK\n", ReadProblem::UnknownStatement},
        RefusedForm{"SCREEN 12\nREM1 x\n", ReadProblem::UnknownStatement},
        // Bytes past ASCII, or control bytes, in a comment.
        RefusedForm{"SCREEN 12\n' \xd0\x9a\xd1\x80\xd1\x8b\xd1\x88\xd0\xb0\n",
                    ReadProblem::CommentNotAscii},
        RefusedForm{"SCREEN 12\n' \x01\n", ReadProblem::NotText}));

} // namespace
} // namespace drawing

namespace drawing {
namespace {

// ---- A comment belongs to the statement after it.

// A title, a statement with a note before it, and a comment that closes the program.
constexpr std::string_view kCommented = "SCREEN 12\n"
                                        "' Title\n"                // 0
                                        "LINE (10,10)-(60,10),12\n" // 1
                                        "REM the roof\n"            // 2
                                        "' its colour\n"            // 3
                                        "LINE (10,30)-(60,30),4\n"  // 4
                                        "PSET (5,5),2\n"            // 5
                                        "' the end\n";              // 6

void openCommented(Editor& editor) {
    editor.openDrawing(std::move(std::get<ReadDrawing>(readProgramText(kCommented)).record), false,
                       "titled.bas");
    editor.selectTool(Tool::Select);
}

std::vector<std::string> linesOf(const Editor& editor) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < editor.record().size(); ++i) {
        lines.push_back(programFileLine(editor.record(), kProgramHeader.size() + i, false));
    }
    return lines;
}

TEST(CommentsBelongToTheNextStatement, ASelectionTakesTheCommentsRightBeforeEachStatement) {
    Editor editor;
    openCommented(editor);
    editor.select({4});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{2, 3, 4}));
    editor.select({1, 5});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{0, 1, 5}));
    // A comment chosen alone (a row of the pane) is selected alone.
    editor.select({6});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{6}));
    // Picked on the canvas: the second line's pixels.
    editor.clearSelection();
    editor.pointerPressed({LeftButton, 0, {30, 30}});
    editor.pointerReleased({0, 0, {30, 30}});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{2, 3, 4}));
    // Toggled off with Shift, its comments go too; toggled on, they come back.
    editor.pointerPressed({LeftButton, ShiftKey, {30, 10}});
    editor.pointerReleased({0, 0, {30, 10}});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    editor.pointerPressed({LeftButton, ShiftKey, {30, 30}});
    editor.pointerReleased({0, 0, {30, 30}});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{0, 1}));
    // A frame around the point takes only the point: no comment stands right before it.
    editor.pointerPressed({LeftButton, 0, {0, 0}});
    editor.pointerMoved({LeftButton, 0, {8, 8}});
    editor.pointerReleased({0, 0, {8, 8}});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{5}));
    // One statement with its comments still has its handles.
    editor.select({4});
    EXPECT_EQ(editor.reshapable(), std::optional<std::size_t>(4));
}

TEST(CommentsBelongToTheNextStatement, MoveDeleteAndOrderTakeThemAlong) {
    Editor editor;
    openCommented(editor);
    const std::vector<std::string> before = linesOf(editor);
    editor.select({4});
    editor.moveSelection({1, 2});
    EXPECT_EQ(linesOf(editor)[2], "REM the roof");
    EXPECT_EQ(linesOf(editor)[4], "Line (11+X,32+Y)-(61+X,32+Y),4");
    // Recoloured: the line takes the colour, its comments stay as written.
    editor.selectSwatch(9); // light green, 10
    EXPECT_EQ(linesOf(editor)[3], "' its colour");
    EXPECT_EQ(editor.record()[4].colour, 10);
    // To the back with its comments, the title staying with the first line after them.
    editor.sendSelectionToBack();
    EXPECT_EQ(linesOf(editor), (std::vector<std::string>{
                                   "REM the roof", "' its colour",
                                   "Line (11+X,32+Y)-(61+X,32+Y),10", "' Title",
                                   "Line (10+X,10+Y)-(60+X,10+Y),12", "PSet (5+X,5+Y),2",
                                   "' the end"}));
    // To the front: before the closing comment, which stays last.
    editor.select({4});
    editor.bringSelectionToFront();
    EXPECT_EQ(linesOf(editor), (std::vector<std::string>{
                                   "REM the roof", "' its colour",
                                   "Line (11+X,32+Y)-(61+X,32+Y),10", "PSet (5+X,5+Y),2",
                                   "' Title", "Line (10+X,10+Y)-(60+X,10+Y),12", "' the end"}));
    // Already at the front: nothing to do, no step.
    editor.bringSelectionToFront();
    editor.select({2});
    editor.deleteSelection();
    EXPECT_EQ(linesOf(editor), (std::vector<std::string>{
                                   "PSet (5+X,5+Y),2", "' Title",
                                   "Line (10+X,10+Y)-(60+X,10+Y),12", "' the end"}));
    // Five steps: the move, the colour, to the back, to the front, the delete.
    for (int i = 0; i < 5; ++i) {
        editor.undo();
    }
    EXPECT_EQ(linesOf(editor), before);
    EXPECT_EQ(programFileText(editor.record(), false).substr(0, 20),
              "Screen 12\r\nX=0:Y=0\r\n");
}

} // namespace
} // namespace drawing

namespace drawing {
namespace {

// ---- A comment after its statement, on the statement's line.

std::string fileOf(const std::vector<std::string>& body, bool numbered, Target target) {
    std::vector<std::string> lines{std::string(programHeaderLine(0, target)),
                                   std::string(programHeaderLine(1, target))};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.emplace_back(kProgramEnd);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (numbered ? std::to_string((i + 1) * 10) + " " : "") + lines[i] + "\r\n";
    }
    return text;
}

// Lines as Save writes their statements, with comments after them in each way BASIC takes,
// among comment lines and statements without one.
const std::vector<std::string> kTrailingBody = {
    "Line (0+X,0+Y)-(10+X,0+Y),12 ' the roof",
    "Line (10+X,0+Y)-(10+X,10+Y),12",
    "PSet (5+X,5+Y),2:REM a dot",
    "' a line of its own",
    "Line (10+X,10+Y)-(0+X,10+Y),4 : ' spaced",
    "Circle (50+X,50+Y),20,14,,,1'no blank",
    "Line (0+X,10+Y)-(0+X,0+Y),4  :  rem twice: 'still one",
    "Circle (60+X,60+Y),9,3,,,.5 ' an ellipse's literals",
};

struct TrailingForm {
    bool numbered;
    Target target;
    bool compact;
};

class TrailingComments : public testing::TestWithParam<TrailingForm> {};

// Open and Save give the same bytes, and the program's lines, its pane's, are the file's.
TEST_P(TrailingComments, SaveWritesThemBackOnTheirLines) {
    const auto [numbered, target, compact] = GetParam();
    const std::string text = fileOf(kTrailingBody, numbered, target);
    const ReadDrawing drawing = opened(text);
    EXPECT_EQ(drawing.record.trailingComments(), 6u);
    EXPECT_EQ(drawing.record.comments(), 7u);
    EXPECT_EQ(programFileText(drawing.record, numbered, target), text);
    // No two of its segments join in a run: the compact form writes the same.
    EXPECT_EQ(programFileText(drawing.record, numbered, target, true), text);

    Editor editor;
    editor.openDrawing(opened(text).record, numbered, "t.bas", target, compact);
    const ProgramLines& lines = editor.programLines();
    ASSERT_EQ(lines.count(), kTrailingBody.size() + 3);
    std::string shown;
    for (std::uint64_t i = 0; i < lines.count(); ++i) {
        shown += lines.text(i) + "\r\n";
    }
    EXPECT_EQ(shown, text);
    // Each line draws its statement and holds its comment; the comment's line is its own.
    const auto roof = lines.statementsOf(2);
    ASSERT_TRUE(roof);
    EXPECT_EQ(roof->first, 0u);
    EXPECT_EQ(roof->end, 2u);
    EXPECT_EQ(lines.lineOf(1), 2u);
    EXPECT_EQ(lines.lineOf(2), 3u);
    EXPECT_EQ(lines.lineOf(5), 5u);
    const auto own = lines.statementsOf(5);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->end - own->first, 1u);
    for (std::uint64_t i = 2; i + 1 < lines.count(); ++i) {
        const auto held = lines.statementsOf(i);
        ASSERT_TRUE(held);
        EXPECT_EQ(lines.lineOf(held->first), i);
        EXPECT_EQ(lines.lineOf(held->end - 1), i);
    }
    EXPECT_FALSE(lines.statementsOf(lines.count() - 1));
}

INSTANTIATE_TEST_SUITE_P(Forms, TrailingComments,
                         testing::Values(TrailingForm{false, Target::QBasicScreen12, false},
                                         TrailingForm{true, Target::QBasicScreen12, false},
                                         TrailingForm{true, Target::GwBasicScreen9, false},
                                         TrailingForm{false, Target::QBasicScreen12, true},
                                         TrailingForm{true, Target::GwBasicScreen9, true}));

// In the compact form a statement with its comment stays a LINE on its line: the run before
// it ends there and the next one starts after it, and the program opens back to the same.
TEST(TrailingComments, EndARunOfDrawInTheCompactForm) {
    const std::string plain =
        fileOf({"Line (0+X,0+Y)-(10+X,0+Y),12", "Line (10+X,0+Y)-(10+X,10+Y),12",
                "Line (10+X,10+Y)-(0+X,10+Y),12 ' mid", "Line (0+X,10+Y)-(0+X,0+Y),12",
                "Line (0+X,0+Y)-(5+X,5+Y),12"},
               false, Target::QBasicScreen12);
    const std::string compact = fileOf({"PSet (0+X,0+Y),12", "Draw \"M+10,+0M+0,+10\"",
                                        "Line (10+X,10+Y)-(0+X,10+Y),12 ' mid",
                                        "PSet (0+X,10+Y),12", "Draw \"M+0,-10M+5,+5\""},
                                       false, Target::QBasicScreen12);
    const ReadDrawing drawing = opened(plain);
    EXPECT_EQ(programFileText(drawing.record, false, Target::QBasicScreen12, true), compact);
    const ReadDrawing back = opened(compact);
    EXPECT_EQ(back.record, drawing.record);
    EXPECT_EQ(programFileText(back.record, false), plain);

    // Drawn on from its end, edited and undone, the pane's lines stay the file's.
    Editor editor;
    editor.openDrawing(opened(compact).record, false, "c.bas", Target::QBasicScreen12, true);
    const auto shownMatchesSave = [&editor] {
        std::string shown;
        for (std::uint64_t i = 0; i < editor.programLines().count(); ++i) {
            shown += editor.programLines().text(i) + "\r\n";
        }
        return shown == programFileText(editor.record(), false, Target::QBasicScreen12, true);
    };
    EXPECT_TRUE(shownMatchesSave());
    EXPECT_EQ(editor.programLines().lineOf(3), editor.programLines().lineOf(2));
    editor.selectTool(Tool::Select);
    editor.select({3});
    editor.moveSelection({1, 0});
    EXPECT_EQ(editor.programLines().text(4), "Line (11+X,10+Y)-(1+X,10+Y),12 ' mid");
    EXPECT_TRUE(shownMatchesSave());
    editor.deleteSelection();
    EXPECT_TRUE(shownMatchesSave());
    EXPECT_EQ(programFileText(editor.record(), false, Target::QBasicScreen12, true),
              fileOf({"PSet (0+X,0+Y),12", "Draw \"M+10,+0M+0,+10\"", "PSet (0+X,10+Y),12",
                      "Draw \"M+0,-10M+5,+5\""},
                     false, Target::QBasicScreen12));
    editor.undo();
    editor.undo();
    EXPECT_TRUE(shownMatchesSave());
    EXPECT_EQ(programFileText(editor.record(), false, Target::QBasicScreen12, true), compact);
}

// What a comment adds to its statement's line in PC-BASIC's memory (FRE(0) with and without
// it): what parts them a byte a character, then "'" three bytes or REM one, and its text.
TEST(TrailingCommentBytes, AreWhatPcBasicTakes) {
    EXPECT_EQ(tokenisedTrailingCommentBytes(" ' roof"), 9u);
    EXPECT_EQ(tokenisedTrailingCommentBytes(":REM roof"), 7u);
    EXPECT_EQ(tokenisedTrailingCommentBytes(" : rem x"), 6u);
}

// The limits meter counts a comment's bytes on its statement's line and the line once; it
// follows the edits as a fresh count of the record does.
TEST(TrailingCommentBytes, TheMeterCountsTheLineOnce) {
    Editor editor;
    LimitsMeter meter(editor);
    editor.openDrawing(opened(fileOf(kTrailingBody, true, Target::QBasicScreen12)).record, true,
                       "t.bas");
    const auto fresh = [&editor] {
        ProgramLimits limits;
        limits.reset(editor.record());
        return limits.pcBasicBytes();
    };
    EXPECT_EQ(meter.limits().pcBasicBytes(), fresh());
    ProgramLimits without;
    without.reset(
        opened(fileOf({"Line (0+X,0+Y)-(10+X,0+Y),12"}, true, Target::QBasicScreen12)).record);
    ProgramLimits with;
    with.reset(opened(fileOf({kTrailingBody[0]}, true, Target::QBasicScreen12)).record);
    EXPECT_EQ(with.pcBasicBytes() - without.pcBasicBytes(), 1u + 3u + 9u);
    editor.select({1});
    editor.deleteSelection();
    EXPECT_EQ(meter.limits().pcBasicBytes(), fresh());
    editor.undo();
    EXPECT_EQ(meter.limits().pcBasicBytes(), fresh());
}

std::vector<std::string> bodyLines(const Editor& editor) {
    const ProgramLines& lines = editor.programLines();
    std::vector<std::string> body;
    for (std::uint64_t i = 2; i + 1 < lines.count(); ++i) {
        body.push_back(lines.text(i));
    }
    return body;
}

// A moved, recoloured, reordered or deleted statement takes its comment along; undo, redo and a
// restore from the journal give the same lines back.
TEST(TrailingComments, GoWithTheirStatementThroughEditsTheHistoryAndARestore) {
    const std::string text = fileOf(kTrailingBody, false, Target::QBasicScreen12);
    Editor editor;
    JournalWriter journal;
    editor.setEditLog(&journal);
    editor.openDrawing(opened(text).record, false, "t.bas");
    editor.selectTool(Tool::Select);
    editor.select({1});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{0, 1}));
    editor.moveSelection({1, 2});
    EXPECT_EQ(bodyLines(editor)[0], "Line (1+X,2+Y)-(11+X,2+Y),12 ' the roof");
    editor.selectSwatch(9); // light green, 10
    EXPECT_EQ(bodyLines(editor)[0], "Line (1+X,2+Y)-(11+X,2+Y),10 ' the roof");
    editor.bringSelectionToFront();
    EXPECT_EQ(bodyLines(editor).back(), "Line (1+X,2+Y)-(11+X,2+Y),10 ' the roof");
    EXPECT_EQ(bodyLines(editor).front(), "Line (10+X,0+Y)-(10+X,10+Y),12");
    editor.select({2});
    editor.sendSelectionToBack();
    EXPECT_EQ(bodyLines(editor).front(), "PSet (5+X,5+Y),2:REM a dot");
    editor.select({1});
    editor.deleteSelection();
    const std::vector<std::string> edited = bodyLines(editor);
    EXPECT_EQ(edited.front(), "Line (10+X,0+Y)-(10+X,10+Y),12");
    EXPECT_EQ(edited.size(), kTrailingBody.size() - 1);
    EXPECT_EQ(programFileText(editor.record(), false), [&] {
        std::string all;
        for (std::uint64_t i = 0; i < editor.programLines().count(); ++i) {
            all += editor.programLines().text(i) + "\r\n";
        }
        return all;
    }());
    const std::string saved = programFileText(editor.record(), false);
    EXPECT_EQ(programFileText(opened(saved).record, false), saved);

    Editor restored;
    JournalReader reader(restored);
    reader.feed(journal.takeBlock());
    ASSERT_EQ(reader.finish(), JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.record(), editor.record());
    EXPECT_EQ(bodyLines(restored), edited);
    for (int i = 0; i < 5; ++i) {
        editor.undo();
        restored.undo();
    }
    EXPECT_EQ(programFileText(editor.record(), false), text);
    EXPECT_EQ(programFileText(restored.record(), false), text);
    EXPECT_EQ(bodyLines(editor), kTrailingBody);
}

// A comment taken out alone (its row of the pane) leaves its statement on a line without it,
// and undo joins them again.
TEST(TrailingComments, ACommentTakenOutAloneLeavesItsStatement) {
    Editor editor;
    editor.openDrawing(opened(fileOf({"PSet (1+X,1+Y),2 ' one", "PSet (2+X,2+Y),3 ' two"}, false,
                                     Target::QBasicScreen12))
                           .record,
                       false, "t.bas");
    editor.selectTool(Tool::Select);
    editor.select({2});
    EXPECT_EQ(editor.selection(), (std::vector<std::size_t>{2}));
    editor.deleteSelection();
    EXPECT_EQ(bodyLines(editor),
              (std::vector<std::string>{"PSet (1+X,1+Y),2 ' one", "PSet (2+X,2+Y),3"}));
    EXPECT_EQ(editor.programLines().count(), 5u);
    editor.undo();
    EXPECT_EQ(bodyLines(editor),
              (std::vector<std::string>{"PSet (1+X,1+Y),2 ' one", "PSet (2+X,2+Y),3 ' two"}));
}

} // namespace
} // namespace drawing
