/*
 * Checks how the target, the BASIC dialect and screen a drawing is written for, runs through the
 * editor, the saved text and the reader. The fixture's editor starts on Screen 12; tests click,
 * change the target, open, undo and save, then look at the text, the pixels or the modified flag.
 * A change of target is an undoable step of its own that redraws fills within the new screen. The
 * last tests read program text and write it back unchanged.
 */
#include "core_test_support.h"

#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
#include "drawing/format/program_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawing {
namespace {

constexpr ColourNumber kWall = 14;
constexpr ColourNumber kFill = 1;

// A wall across the whole screen on row 400, and a fill above it:
//
//     row 0    +------------------+   fill: up to the wall on SCREEN 12 (rows 0-399),
//              |  fill from (5,5) |   up to the screen's bottom on SCREEN 9 (rows 0-349),
//     row 349  |..................|   where the wall is off the screen
//     row 400  ==================== wall
StatementRecord wallAndFill() {
    StatementRecord record;
    record.append(RecordedStatement::of(Shape::line({0, 400}, {639, 400}, kWall)));
    // The fill stops at the wall's colour, not at its own, so where it ends depends on whether row
    // 400 is on the screen.
    record.append(RecordedStatement::of(Shape::paint({5, 5}, kFill, kWall)));
    return record;
}

class Targets : public ::testing::Test {
protected:
    // The pointer moves to the place before the press, as it would with a real mouse.
    void click(Point at) {
        editor.pointerMoved({0, 0, at});
        editor.pointerPressed({LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
    }
    std::string saved() const {
        return programFileText(editor.record(), editor.numbered(), editor.target());
    }

    Editor editor{kScreen12Width, kScreen12Height};
};

TEST_F(Targets, ScreenNineProgramIsAlwaysNumberedAndOpensWithItsScreen) {
    // The editor starts with numbering on, so this turns it off.
    editor.toggleNumbering();
    click({3, 4});
    // The first click is recorded as a short line from the pixel above to the clicked one, here
    // (3,3) to (3,4). Lines end in CR LF, End included.
    EXPECT_EQ(saved(), "Screen 12\r\nX=0:Y=0\r\nLine (3+X,3+Y)-(3+X,4+Y),12\r\nEnd\r\n");
    editor.changeTarget(Target::GwBasicScreen9);
    EXPECT_TRUE(editor.numbered());
    EXPECT_EQ(saved(), "10 SCREEN 9\r\n20 X=0:Y=0\r\n30 Line (3+X,3+Y)-(3+X,4+Y),12\r\n40 End\r\n");
    // The switch cannot take the numbers away while the target needs them.
    editor.toggleNumbering();
    EXPECT_TRUE(editor.numbered());
    editor.changeTarget(Target::QBasicScreen12);
    // The earlier choice was only overridden, not lost: numbering is off again once the target
    // allows it.
    EXPECT_FALSE(editor.numbered());
}

TEST_F(Targets, ChangingTheTargetDrawsTheFillsAgainOnItsScreenAndUndoTakesItBack) {
    editor.openDrawing(wallAndFill(), true, "стена.bas");
    const auto pixelAt = [&](Point at) { return editor.image().pixel(at); };
    EXPECT_EQ(editor.image().screen(), (PixelRect{0, 0, 640, 480}));
    EXPECT_EQ(pixelAt({5, 380}), kFill);
    EXPECT_FALSE(editor.modified());

    editor.changeTarget(Target::GwBasicScreen9);
    EXPECT_EQ(editor.image().screen(), (PixelRect{0, 0, 640, 350}));
    EXPECT_EQ(pixelAt({5, 349}), kFill);
    // Row 380 was filled on the taller screen. Now the fill ends at row 349, and the pixel is back
    // to background.
    EXPECT_EQ(pixelAt({5, 380}), 0);
    // The wall is still drawn though it lies below the 350 rows; only the fill is held to the
    // screen.
    EXPECT_EQ(pixelAt({5, 400}), kWall);
    EXPECT_TRUE(imageShowsRecord(editor));
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.fileName(), "стена.bas");

    editor.undo();
    EXPECT_EQ(editor.target(), Target::QBasicScreen12);
    EXPECT_EQ(pixelAt({5, 380}), kFill);
    // Undo returns to the state that was opened, so the drawing counts as unmodified again.
    EXPECT_FALSE(editor.modified());
    editor.redo();
    EXPECT_EQ(editor.target(), Target::GwBasicScreen9);
    EXPECT_EQ(pixelAt({5, 380}), 0);
}

// Steps drawn before the change are still taken back one at a time, after the change itself.
TEST_F(Targets, StepsBeforeTheChangeAreUndoneAfterIt) {
    click({10, 10});
    click({20, 10});
    editor.changeTarget(Target::GwBasicScreen9);
    click({30, 10});
    ASSERT_EQ(editor.record().size(), 3u);
    editor.undo();
    EXPECT_EQ(editor.record().size(), 2u);
    EXPECT_EQ(editor.target(), Target::GwBasicScreen9);
    // This undo takes back the target alone; both statements stay.
    editor.undo();
    EXPECT_EQ(editor.record().size(), 2u);
    EXPECT_EQ(editor.target(), Target::QBasicScreen12);
    editor.undo();
    EXPECT_EQ(editor.record().size(), 1u);
    // The same target again is no step.
    editor.changeTarget(Target::QBasicScreen12);
    editor.undo();
    EXPECT_TRUE(editor.record().empty());
}

TEST_F(Targets, NewKeepsTheTargetAndOpenTakesTheFilesOwn) {
    editor.changeTarget(Target::GwBasicScreen9);
    click({1, 1});
    editor.newDrawing();
    EXPECT_EQ(editor.target(), Target::GwBasicScreen9);
    EXPECT_EQ(editor.image().screen(), (PixelRect{0, 0, 640, 350}));
    editor.openDrawing(wallAndFill(), false, "a.bas", Target::QBasicScreen12);
    EXPECT_EQ(editor.target(), Target::QBasicScreen12);
    EXPECT_FALSE(editor.numbered());
    // Undoing the open brings back the target from before it, and with it the line numbers that
    // target requires.
    editor.undo();
    EXPECT_EQ(editor.target(), Target::GwBasicScreen9);
    EXPECT_TRUE(editor.numbered());
}

TEST_F(Targets, SavingMarksTheTargetSaved) {
    editor.changeTarget(Target::GwBasicScreen9);
    editor.markSaved("дом.bas");
    EXPECT_FALSE(editor.modified());
    // Modified is judged against the saved target, so even going back to the one the editor
    // started with counts as a change.
    editor.changeTarget(Target::QBasicScreen12);
    EXPECT_TRUE(editor.modified());
}

struct ListenedTarget : DrawingListener {
    void targetChanged(Target target) override { told.push_back(target); }
    std::vector<Target> told;
};

// Only real changes are told. The click, the new drawing and its undo all stay on Screen 9, so the
// three entries come from the first change, the open and the undo of that open.
TEST_F(Targets, ListenersAreToldOfEveryChangeOfTarget) {
    ListenedTarget listener;
    editor.addListener(listener);
    editor.changeTarget(Target::GwBasicScreen9);
    click({2, 2});
    editor.newDrawing();
    editor.undo();
    editor.openDrawing({}, true, "b.bas", Target::QBasicScreen12);
    editor.undo();
    // The listener is local and is destroyed before the fixture's editor, so it is taken off
    // first.
    editor.removeListener(listener);
    EXPECT_EQ(listener.told, (std::vector{Target::GwBasicScreen9, Target::QBasicScreen12,
                                          Target::GwBasicScreen9}));
}

struct ReadTargetCase {
    const char* name;
    std::string text;
    Target target;
    bool numbered;
};

class ReadTarget : public ::testing::TestWithParam<ReadTargetCase> {};

// Open takes the target from the file's SCREEN, and Save writes what it read back byte for byte.
TEST_P(ReadTarget, TakesTheTargetFromTheScreenAndSavesTheSameBytes) {
    const ReadResult read = readProgramText(GetParam().text);
    // std::get below throws if the result holds anything but a drawing, so the test stops here on
    // a failed read.
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
    const auto& drawing = std::get<ReadDrawing>(read);
    EXPECT_EQ(drawing.target, GetParam().target);
    EXPECT_EQ(drawing.numbered, GetParam().numbered);
    EXPECT_EQ(programFileText(drawing.record, drawing.numbered, drawing.target),
              GetParam().text);
}

// The two files differ in more than the screen number: one has no line numbers and writes
// "Screen", the other is numbered and writes "SCREEN". Each form must survive reading and saving.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadTarget,
    ::testing::Values(
        ReadTargetCase{"ScreenTwelve",
                       "Screen 12\r\nX=0:Y=0\r\nLine (1+X,2+Y)-(3+X,4+Y),5\r\nEnd\r\n",
                       Target::QBasicScreen12, false},
        ReadTargetCase{"ScreenNine",
                       "10 SCREEN 9\r\n20 X=0:Y=0\r\n30 Circle (9+X,9+Y),5,2,,,1\r\n40 End\r\n",
                       Target::GwBasicScreen9, true}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace drawing
