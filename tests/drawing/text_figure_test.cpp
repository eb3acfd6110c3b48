/*
 * Checks lettered text as a figure: the strokes it draws, the comment that stores it in a program,
 * and how the editor draws, reshapes, replaces and removes it. The text helper builds a figure,
 * figureStatements turns it into shapes with the lettering faces, and figureCommentLines and
 * readBack take it to its comment and back. In the editor tests the record is the truth: a figure
 * is read back from it and compared with the one expected, and the image must show the same
 * record. The TextHandles tests start from one drawn and selected text and work through pointer
 * events, as a user would.
 */
#include "core_test_support.h"

#include "drawing/document/editor.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"
#include "drawing/format/text_figure.h"
#include "drawing/lettering/lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

using lettering::Face;
using lettering::LetteringSettings;

// Of the settings, the first number is the height of a capital and the second the angle in
// hundredths of a degree, so 9000 is a quarter turn. The start is the figure's only point and lies
// on the baseline.
Figure text(std::u32string words, LetteringSettings settings = {Face::Serif, 21, 0, 0},
            Point start = {40, 60}, ColourNumber colour = 14) {
    Figure figure{FigureKind::Text, colour, {start}};
    figure.text = std::move(words);
    figure.lettering = settings;
    return figure;
}

std::optional<Figure> readBack(const std::vector<std::string>& lines) {
    // The views point into the strings in lines, which outlive the call. The result is empty when
    // the lines are not exactly a figure's comment.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return figureOfCommentLines(views);
}

// ---- What a text writes.

// Exactly the strokes the text tool shows while it is typed.
TEST(TextFigure, WritesItsStrokesAsTheLetteringLaysThemOut) {
    for (const Figure& figure : {text(U"Привет"), text(U"Hello", {Face::Script, 40, 3000, 2}),
                                 text(U"a\nb", {Face::Gothic, 8, 35999, -10}, {-5, 3}, 2)}) {
        const lettering::LetteredText strokes =
            testLettering().letter(figure.text, figure.lettering, figure.points.front());
        // A refused text would have no strokes to compare, so the test stops here with the reason
        // plain.
        ASSERT_FALSE(strokes.refusal);
        const std::vector<Shape> shapes = figureStatements(figure, &testLettering());
        EXPECT_FALSE(shapes.empty());
        EXPECT_EQ(shapes, lettering::strokeShapes(strokes, figure.colour));
    }
}

TEST(TextFigure, ItsCommentIsAsciiAndReadsBackExactly) {
    // Covers what could get lost on the way through ASCII: letters outside it, blanks at both ends
    // and in a row, a backslash, a line break, and starting points near the limits of 32 bits.
    const std::vector<Figure> texts{
        text(U"Привет"),
        text(U"Hello", {Face::Simplex, 200, 4500, 100}, {-2147483647, 2147483647}, 0),
        text(U" two  blanks, a \\ and\na line break, and one at the end ", {Face::Duplex, 9, 1, 0}),
        text(U"Ёж и Hello", {Face::Serif, 33, 18000, -3}),
        // Long enough for several lines, some cut just before a blank.
        text(std::u32string(90, U'Ж') + std::u32string(300, U' ') + U"x" +
             std::u32string(700, U'a')),
    };
    for (const Figure& figure : texts) {
        const std::vector<std::string> lines = figureCommentLines(figure);
        EXPECT_EQ(readBack(lines), figure) << lines.front();
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), kLongestFigureLine);
            // Blanks at the end of a line are easily lost when a file is edited. The run of 300
            // blanks tests this, because it is longer than a cut can step around unnoticed, and it
            // must still read back in full.
            EXPECT_FALSE(line.ends_with(' ')) << line;
            for (const char c : line) {
                EXPECT_TRUE(c >= ' ' && c <= '~') << line;
            }
        }
    }
    // After the tag come colour, start, face and the three numbers of the settings, then the
    // words. Each letter outside ASCII becomes a backslash, u and four capital hexadecimal digits,
    // so П is 041F; Latin letters stay as they are.
    EXPECT_EQ(figureCommentLines(text(U"Привет, Hi")),
              std::vector<std::string>{
                  "' @text 14 40,60 serif 21 0 0 \\u041F\\u0440\\u0438\\u0432\\u0435\\u0442, Hi"});
    // The 90 Russian letters take six characters each, 540 in all, before the blanks and the 700
    // Latin letters are counted.
    EXPECT_GT(figureCommentLines(texts.back()).size(), 4U);
}

// Only the form written is a text, and only one its face draws: the rest stays a comment.
TEST(TextFigure, ACommentWrittenOtherwiseOrRefusedIsNoFigure) {
    for (const std::string refused :
         {"' @text 14 40,60 simplex 21 0 0 \\u0416", // the face has no Russian letters
          "' @text 14 40,60 duplex 21 0 0 {", "' @text 14 40,60 serif 21 0 0 \\u0001"}) {
        // The two header lines and End are no statements, so the record holds the comment at place
        // 0 and the line at place 1. The line must not be drawn into a figure that was turned
        // down.
        const ReadDrawing read =
            opened("Screen 12\r\nX=0:Y=0\r\n" + refused + "\r\nLine (40,60)-(50,60),14\r\nEnd\r\n");
        ASSERT_EQ(read.record.size(), 2U) << refused;
        EXPECT_TRUE(read.record[0].isComment());
        EXPECT_FALSE(read.record[0].isFigureLine()) << refused;
        EXPECT_FALSE(read.record[1].has(InFigure)) << refused;
    }
    // Each of these is one step away from a valid comment. Heights 7 and 201 lie just outside 8 to
    // 200, angles -1 and 36000 just outside 0 to 35999, and colour 16 is one past the last. A
    // blank written as a code is turned down too, since the writer leaves it plain.
    for (const std::string line :
         {"' @text 14 40,60 serif 21 0 0 \\u041f", // small hexadecimal digits
          "' @text 14 40,60 serif 21 0 0 a\\u0020b", "' @text 14 40,60 serif 21 0 0 ",
          "' @text 14 40,60 serif 21 0 0", "' @text 14 40,60 bold 21 0 0 a",
          "' @text 14 40,60 serif 7 0 0 a", "' @text 14 40,60 serif 201 0 0 a",
          "' @text 14 40,60 serif 21 36000 0 a", "' @text 14 40,60 serif 21 -1 0 a",
          "' @text 16 40,60 serif 21 0 0 a", "' @text 14 40;60 serif 21 0 0 a",
          "' @text 14 40,60 serif 21 0 a", "' @text 14 40,60 serif 21 0 0 a\\"}) {
        EXPECT_FALSE(readBack({line})) << line;
    }
    // These words fit on one line, so the writer would not have split them. Taking the split form
    // would mean that saving changes the bytes of the file.
    EXPECT_FALSE(readBack({"' @text 14 40,60 serif 21 0 0 a", "' @+ b"})) << "written on one line";
    // No strokes come out in three cases: a letter the face lacks, nothing but blanks, and no
    // lettering given. The serif face has the Russian letters, so the same word does draw there.
    EXPECT_TRUE(
        figureStatements(text(U"Жук", {Face::Simplex, 21, 0, 0}), &testLettering()).empty());
    EXPECT_TRUE(figureStatements(text(U"   "), &testLettering()).empty());
    EXPECT_FALSE(figureStatements(text(U"Жук"), &testLettering()).empty());
    EXPECT_TRUE(figureStatements(text(U"Жук")).empty()) << "nothing without the faces";
}

// ---- Open and Save.

TEST(TextFile, OpensAsTheTextAndSavesTheSameBytesInEveryForm) {
    for (const Figure& figure :
         {text(U"Привет"), text(U"Hello", {Face::Simplex, 30, 1500, 1}),
          text(U"Тест and test\nдва", {Face::Serif, 12, 27000, 0}, {300, 200}, 9),
          text(std::u32string(120, U'ы'))}) {
        const std::string written = programOf(figure);
        ReadDrawing read = opened(written);
        ASSERT_EQ(wholeFigures(read.record), 1) << written;
        // Asking with the last statement shows that the figure reaches to the end of the record,
        // as figureAt finds the figure around a given place.
        const auto span = read.record.figureAt(read.record.size() - 1);
        ASSERT_TRUE(span);
        EXPECT_EQ(figureOf(read.record, *span), figure);
        // Saves without line numbers and compares byte for byte, so escapes, line cuts and strokes
        // must all come out as first written.
        EXPECT_EQ(programFileText(read.record, false), written);
        expectEveryFormOpensToItself(read.record);
    }
}

// A stroke moved by hand is no longer the text's: the strokes open as plain segments and the
// comment stays, written back as it was.
TEST(TextFile, ATextEditedByHandOpensAsPlainSegmentsWithItsCommentKept) {
    const std::string intact = programOf(text(U"Hi"));
    std::string edited = intact;
    const std::size_t line = edited.find("Line (");
    ASSERT_NE(line, std::string::npos);
    // The added point comes between the comment and the first stroke. What follows the comment is
    // then no longer what the text would write, and that is enough to give up the whole figure,
    // though each stroke is still there.
    edited.insert(line, "PSet (1+X,1+Y),3\r\n");
    ReadDrawing read = opened(edited);
    EXPECT_EQ(wholeFigures(read.record), 0);
    EXPECT_TRUE(read.record[0].isComment());
    EXPECT_FALSE(read.record[0].isFigureLine());
    // No statement may keep its mark, or part of the drawing would still be treated as a text.
    for (const RecordedStatement& s : read.record) {
        EXPECT_FALSE(s.has(InFigure));
    }
    EXPECT_EQ(programFileText(read.record, false), edited);
}

// ---- In the editor.

TEST(TextEditing, ATextIsDrawnAsOneFigureAndUndoneAsOneStep) {
    Editor editor;
    editor.useLettering(testLettering());
    editor.selectTool(Tool::Text);
    editor.drawFigure(text(U"Hello"));
    ASSERT_EQ(wholeFigures(editor.record()), 1);
    EXPECT_EQ(figureOf(editor.record(), *editor.record().figureAt(0)), text(U"Hello"));
    EXPECT_EQ(editor.pen().tool(), Tool::Text);
    EXPECT_TRUE(imageShowsRecord(editor));
    // A copy, so that it keeps the state from before the two texts below, which draw nothing: one
    // is only blanks and the other has letters the gothic face lacks.
    const StatementRecord drawn = editor.record();
    const std::size_t details = editor.record().details().size();
    editor.drawFigure(text(U"  "));
    editor.drawFigure(text(U"Жук", {Face::Gothic, 21, 0, 0}));
    EXPECT_TRUE(std::ranges::equal(editor.record(), drawn));
    EXPECT_EQ(editor.record().details().size(), details) << "nothing kept for what draws nothing";
    // A single undo has to reach the first text. Had either of the empty ones become a step, this
    // would undo that one and leave Hello in place.
    editor.undo();
    EXPECT_EQ(editor.record().size(), 0U) << "a text that draws nothing is no step";
    EXPECT_TRUE(imageShowsRecord(editor));
}

// A selected text's handles: dragging one writes the text again as one step.
class TextHandles : public testing::Test {
protected:
    void SetUp() override {
        editor.useLettering(testLettering());
        editor.drawFigure(placed);
        editor.selectTool(Tool::Select);
        const auto span = editor.record().figureAt(0);
        ASSERT_TRUE(span);
        // The first point of the first stroke is sure to be a drawn pixel, so the click hits the
        // text. A guess inside its bounds could fall between the letters.
        const Point pixel = figureStatements(placed, &testLettering()).front().first;
        editor.pointerMoved({0, 0, pixel});
        editor.pointerPressed({LeftButton, 0, pixel});
        editor.pointerReleased({0, 0, pixel});
        // The tests below need the click to have selected the text, for only then are there
        // handles to drag.
        ASSERT_TRUE(editor.reshapableFigure());
    }
    // Both points are pixels of the picture, and from has to be on a handle, or the drag would do
    // something other than reshape the text. The button is down during the move and up at the
    // release.
    void drag(Point from, Point to) {
        editor.pointerMoved({0, 0, from});
        editor.pointerPressed({LeftButton, 0, from});
        editor.pointerMoved({LeftButton, 0, to});
        editor.pointerReleased({0, 0, to});
    }
    Figure figureNow() const {
        const auto span = editor.record().figureAt(0);
        // With no figure at the start of the record this gives an empty one, so a comparison fails
        // with a message and nothing absent is read.
        return span ? figureOf(editor.record(), *span).value_or(Figure{}) : Figure{};
    }

    Editor editor;
    const Figure placed = text(U"Да", {Face::Serif, 20, 0, 0}, {100, 200});
};

TEST_F(TextHandles, StandAtItsStartAboveItAndAlongItsBaseline) {
    const std::vector<Point> handles = editor.selectionHandles();
    ASSERT_EQ(handles.size(), 3U);
    EXPECT_EQ(handles[kTextStart], (Point{100, 200}));
    // A capital is 20 high and y grows downward, so the handle stands at 200 - 20 = 180.
    EXPECT_EQ(handles[kTextHeight], (Point{100, 180}));
    // On the baseline, past every letter by half a height, and two heights along at least.
    std::int32_t right = 0;
    for (const Shape& s : figureStatements(placed, &testLettering())) {
        right = std::max({right, s.first.x, s.second.x});
    }
    EXPECT_EQ(handles[kTextAngle].y, 200);
    EXPECT_GE(handles[kTextAngle].x, std::max(right + 10, 140));
    // Half a height is 10, and one pixel more is allowed for rounding. The least distance is two
    // heights, which puts the handle at 100 + 2 * 20 = 140 or beyond.
    EXPECT_LE(handles[kTextAngle].x, std::max(right + 11, 140));
    // The letter i is so narrow that the least distance decides, which gives 140 exactly.
    EXPECT_EQ(
        textHandles(text(U"i", {Face::Serif, 20, 0, 0}, {100, 200}), &testLettering())[kTextAngle],
        (Point{140, 200}));
    Figure turned = placed;
    turned.lettering.angle = 9000;
    const std::vector<Point> turnedHandles = textHandles(turned, &testLettering());
    // A quarter turn goes counterclockwise: what stood 20 above the start is now 20 to its left,
    // and what lay along the baseline to the right now stands above by the same distance.
    EXPECT_EQ(turnedHandles[kTextHeight], (Point{80, 200}));
    EXPECT_EQ(turnedHandles[kTextAngle], (Point{100, 200 - (handles[kTextAngle].x - 100)}));
}

TEST_F(TextHandles, EachDragWritesItAgainAsOneStepAndUndoTakesEachBack) {
    // The handle ends 40 above the start, which makes the capital height 40. Each drag below
    // starts where the one before left the handles, so their order matters.
    drag({100, 180}, {100, 160});
    Figure taller = placed;
    taller.lettering.capitalHeight = 40;
    EXPECT_EQ(figureNow(), taller);
    // The target is straight above the start, so the baseline turns to 9000. How far away it is
    // does not count: nothing but the angle changes.
    drag(editor.selectionHandles()[kTextAngle], {100, 120});
    Figure turned = taller;
    turned.lettering.angle = 9000;
    EXPECT_EQ(figureNow(), turned);
    drag({100, 200}, {110, 205});
    Figure moved = turned;
    moved.points = {{110, 205}};
    EXPECT_EQ(figureNow(), moved);
    EXPECT_TRUE(imageShowsRecord(editor));
    // The text is turned and 40 high, so its height handle is 40 to the left of the start. Pulling
    // it to 400 asks for more than is allowed, and the height stops at the limit.
    drag({110 - 40, 205}, {110 - 400, 205}); // turned: no higher than the highest offered
    EXPECT_EQ(figureNow().lettering.capitalHeight, lettering::kHighestCapital);
    // Four drags were made, so four undos must pass through each earlier state in turn and end at
    // the text as first drawn.
    for (const Figure& before : {moved, turned, taller, placed}) {
        editor.undo();
        EXPECT_EQ(figureNow(), before);
    }
    EXPECT_TRUE(imageShowsRecord(editor));
}

TEST_F(TextHandles, ATextEditedAgainReplacesItOnlyWhileItIsThere) {
    Figure edited = placed;
    edited.text = U"Yes";
    edited.lettering.face = Face::Script;
    // With the selection gone, the text found selected at the end must have been selected by the
    // rewriting itself.
    editor.clearSelection();
    // Both the place and the old figure have to match. The refused calls must leave the record as
    // it is, for the third call still expects the first text at place 0.
    EXPECT_FALSE(editor.rewriteFigure(1, placed, edited)) << "not where it begins";
    EXPECT_FALSE(editor.rewriteFigure(0, edited, placed)) << "not the figure there";
    EXPECT_TRUE(editor.rewriteFigure(0, placed, edited));
    EXPECT_EQ(figureNow(), edited);
    EXPECT_EQ(wholeFigures(editor.record()), 1);
    EXPECT_TRUE(editor.reshapableFigure()) << "left selected";
    EXPECT_TRUE(imageShowsRecord(editor));
    editor.undo();
    EXPECT_EQ(figureNow(), placed);
}

// Emptied and entered, a text edited again is taken away, as one step that undo takes back.
TEST_F(TextHandles, ATextEditedAgainToNothingIsTakenAwayAsOneStep) {
    for (const std::u32string words : {U"", U"   "}) {
        Figure emptied = placed;
        emptied.text = words;
        // Succeeds although nothing new is drawn: the old text is removed with its comment, which
        // leaves the record empty. The undo below brings it back for the next round.
        ASSERT_TRUE(editor.rewriteFigure(0, placed, emptied));
        EXPECT_TRUE(editor.record().empty());
        EXPECT_TRUE(imageShowsRecord(editor));
        editor.undo();
        EXPECT_EQ(figureNow(), placed);
        EXPECT_EQ(wholeFigures(editor.record()), 1);
        EXPECT_TRUE(imageShowsRecord(editor));
    }
    // The last undo in the loop left one step to redo, the removal by the blanks.
    editor.redo();
    EXPECT_TRUE(editor.record().empty()) << "redo takes it away again";
}

// The handles a paint asks for follow every change of the text: a move, a recolour, other
// settings, undo and redo, and a drag under way.
TEST_F(TextHandles, FollowEveryChangeOfTheText) {
    // Works the handles out afresh from the text now in the record, so handles kept from before a
    // change would be found out. With no drag under way, both ways of asking give the same.
    const auto expectHandlesOfTheText = [&](const char* after) {
        EXPECT_EQ(editor.selectionHandles(), textHandles(figureNow(), &testLettering())) << after;
        EXPECT_EQ(editor.handlesAsDragged(), editor.selectionHandles()) << after;
    };
    expectHandlesOfTheText("selected");
    editor.moveSelection({7, -3});
    expectHandlesOfTheText("moved");
    editor.selectSwatch(3);
    expectHandlesOfTheText("recoloured");
    Figure longer = figureNow();
    longer.text = U"Да, и ещё";
    longer.lettering = {Face::Serif, 31, 4500, 2};
    // The text has been moved and recoloured, so the figure to replace is read from the record.
    // The one first placed would no longer match.
    ASSERT_TRUE(editor.rewriteFigure(0, figureNow(), longer));
    expectHandlesOfTheText("written again");
    editor.undo();
    expectHandlesOfTheText("undone");
    editor.redo();
    expectHandlesOfTheText("redone");
    const Point height = editor.selectionHandles()[kTextHeight];
    editor.pointerMoved({0, 0, height});
    editor.pointerPressed({LeftButton, 0, height});
    editor.pointerMoved({LeftButton, 0, {height.x, height.y - 20}});
    // The button is still down and the record still holds the old text, so figureNow gives the
    // figure from before the drag. The expected one is computed, as the text is turned by 45
    // degrees and a pull straight up is not along its height.
    const Figure dragged = figureReshapedBy(figureNow(), kTextHeight, {height.x, height.y - 20});
    EXPECT_EQ(editor.handlesAsDragged(), textHandles(dragged, &testLettering()));
    EXPECT_EQ(editor.draggedShapes(), figureStatements(dragged, &testLettering()));
    editor.pointerMoved({LeftButton, 0, {height.x, height.y - 30}});
    // The second move is reckoned from the recorded text and not from the shape shown after the
    // first. Otherwise the steps would add up.
    const Figure further = figureReshapedBy(figureNow(), kTextHeight, {height.x, height.y - 30});
    EXPECT_EQ(editor.draggedShapes(), figureStatements(further, &testLettering()));
    editor.pointerReleased({0, 0, {height.x, height.y - 30}});
    EXPECT_EQ(figureNow(), further);
    expectHandlesOfTheText("reshaped");
}

// What the picture shows where a text is, were it not there: the lines it crosses, and where
// a fill lies behind it, the fill's colour.
// A text of one straight stroke writes a single statement; selected, it keeps a text's
// handles, and its height's handle makes it taller.
TEST(TextOfOneStatement, IsReshapedByItsTextsHandles) {
    Editor editor;
    editor.useLettering(testLettering());
    const Figure dash = text(U"-", {Face::Simplex, 20, 0, 0}, {100, 200});
    // The rest of the test is about a text with just one stroke, so a face that drew the dash
    // otherwise would make it pointless.
    ASSERT_EQ(figureStatements(dash, &testLettering()).size(), 1U);
    editor.drawFigure(dash);
    editor.selectTool(Tool::Select);
    // The stroke is at place 1, behind the text's comment at place 0. Choosing this one statement
    // must still bring up the handles of the whole text.
    editor.select({1});
    EXPECT_EQ(editor.selectionHandles(), textHandles(dash, &testLettering()));
    // The height handle is 20 above the start at {100, 200}. Pulled to 160 it stands 40 above,
    // hence the height of 40 below.
    editor.pointerPressed({LeftButton, 0, {100, 180}});
    editor.pointerMoved({LeftButton, 0, {100, 160}});
    editor.pointerReleased({0, 0, {100, 160}});
    Figure taller = dash;
    taller.lettering.capitalHeight = 40;
    const auto span = editor.record().figureAt(0);
    ASSERT_TRUE(span);
    EXPECT_EQ(figureOf(editor.record(), *span), taller);
    EXPECT_TRUE(imageShowsRecord(editor));
}

TEST(TextBeneath, ThePixelsItCoversShowWhatLiesUnderIt) {
    Editor editor(200, 120, {}, {200, 120});
    editor.useLettering(testLettering());
    const Figure word = text(U"Жук", {Face::Serif, 30, 0, 0}, {20, 60}, 14);
    // One line is drawn before the word and one after it, so the word covers the first and is
    // covered by the second.
    editor.drawStatements({Shape::line({0, 50}, {199, 50}, 9)});
    editor.drawFigure(word);
    editor.drawStatements({Shape::line({0, 55}, {199, 55}, 2)});
    const auto span = *editor.record().figureAt(1);
    // The same two lines in the same order but without the word, drawn from nothing, give the
    // picture to compare with.
    StatementRecord others;
    for (const Shape& s :
         {Shape::line({0, 50}, {199, 50}, 9), Shape::line({0, 55}, {199, 55}, 2)}) {
        others.append(RecordedStatement::of(s));
    }
    const PixelImage without = rendered(others, 200, 120);
    PixelImage veiled = editor.image();
    const std::vector<Editor::CoveredPixel> covered = editor.pixelsBeneath(span);
    ASSERT_FALSE(covered.empty());
    for (const Editor::CoveredPixel& pixel : covered) {
        // Where the later line lies over the word, taking the word away changes nothing, so such
        // pixels must not be listed.
        EXPECT_NE(veiled.pixel(pixel.at), pixel.beneath) << "only pixels it changes";
        veiled.paint(Shape::point(pixel.at, pixel.beneath));
    }
    // Painting the listed pixels into a copy of the picture must remove the word entirely. A pixel
    // left out or given the wrong colour makes the two differ.
    EXPECT_TRUE(veiled == without);

    Editor filled(200, 120, {}, {200, 120});
    filled.useLettering(testLettering());
    // The fill starts inside the box and stops at its border, colour 4. The word is drawn
    // afterwards and inside the box, so colour 1 lies behind each pixel of it.
    filled.drawStatements({Shape::box({5, 20}, {190, 100}, 4), Shape::paint({100, 30}, 1, 4)});
    filled.drawFigure(word);
    const auto onFill = *filled.record().figureAt(2);
    for (const Editor::CoveredPixel& pixel : filled.pixelsBeneath(onFill)) {
        EXPECT_EQ(pixel.beneath, 1) << pixel.at.x << "," << pixel.at.y;
    }
    // The loop above would also pass with no pixels at all, so this makes sure there were some.
    EXPECT_FALSE(filled.pixelsBeneath(onFill).empty());
}

} // namespace
} // namespace drawing
