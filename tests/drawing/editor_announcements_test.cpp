/*
 * Drives an Editor through pointer input, edits, undo and file operations, and compares the text
 * lines a listening AnnouncementLog has gathered. Each call to taken() hands over the lines since
 * the call before and empties the log, so a bare log.taken() discards the noise of the setup
 * steps. Most tests share a fixture with one small editor and one log; the command-table test
 * builds its own, with a log that also records where commands end. The expected lists are exact,
 * so an extra, missing or reordered announcement fails a test.
 */
#include "core_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace drawing {
namespace {

class EditorAnnouncements : public ::testing::Test {
protected:
    // Both members are already constructed when this body runs, so the log hears everything a test
    // does from its first call.
    EditorAnnouncements() { editor.addListener(log); }

    // The tests' numbers depend on this size: 40 is the right edge in a clipped box, and growing
    // to 40 by 30 must count as no change.
    Editor editor{40, 30, {}, {40, 30}};
    // Built without the flag, this log leaves out the "ended" lines, so the expected lists show
    // only the changes themselves.
    AnnouncementLog log;
};

using Lines = std::vector<std::string>;

TEST_F(EditorAnnouncements, ACommitNamesItsSegmentsPixelsAndTheNewCount) {
    editor.pointerMoved({0, 0, {5, 6}});
    EXPECT_EQ(log.taken(), (Lines{"pen 5,6"}));
    editor.pointerPressed({LeftButton, 0, {5, 6}});
    // The box excludes its right and bottom edges: 5,5:6,7 is column 5, rows 5 and 6. An empty
    // drawing counts 3 lines, so the first segment makes 4.
    EXPECT_EQ(log.taken(),
              (Lines{"appended 0 5,5:6,7", "lines 4", "file '' modified", "pen 5,6 line"}));
    // A ray far off the canvas touches only pixels on it.
    editor.pointerMoved({LeftButton, ShiftKey, {100000, 6}});
    // The box stops at 40, the canvas width, while the pen line keeps the raw 100000. No file line
    // comes this time, because the drawing was already modified.
    EXPECT_EQ(log.taken(), (Lines{"appended 1 5,6:40,7", "lines 5", "pen 100000,6 line"}));
}

TEST_F(EditorAnnouncements, OnlyRealChangesAreAnnounced) {
    editor.selectSwatch(3);
    // An index with no swatch behind it leaves the colour alone, so only the "colour 4" of index 3
    // is expected.
    editor.selectSwatch(99);
    // A press stands where it happens: the band's end moves there, though nothing is drawn.
    editor.pointerPressed({MiddleButton, 0, {0, 0}});
    editor.toggleNumbering();
    EXPECT_EQ(log.taken(), (Lines{"colour 4", "pen 0,0", "unnumbered", "file ''"}));
}

TEST_F(EditorAnnouncements, NewAndGrowthReplaceTheDrawing) {
    editor.pointerPressed({LeftButton, 0, {1, 1}});
    log.taken();
    editor.newDrawing();
    // The pen stays at 1,1, because a new drawing does not move the pointer.
    EXPECT_EQ(log.taken(), (Lines{"replaced", "lines 3", "file ''", "pen 1,1"}));
    editor.growImage(40, 30);
    EXPECT_TRUE(log.taken().empty());
    // One more column is enough to replace the image, but the statements and file state stay as
    // they were, so no count or file line follows.
    editor.growImage(41, 30);
    EXPECT_EQ(log.taken(), (Lines{"replaced"}));
}

// Modified means: Save would write something other than what the drawing's file holds.
TEST_F(EditorAnnouncements, TheFileStateFollowsSavesNumberingAndOpenedFiles) {
    editor.pointerPressed({LeftButton, 0, {1, 1}});
    log.taken();
    editor.markSaved("a.bas");
    EXPECT_EQ(log.taken(), (Lines{"file 'a.bas'"}));
    editor.toggleNumbering();
    EXPECT_EQ(log.taken(), (Lines{"unnumbered", "file 'a.bas' modified"}));
    // Switching back restores the form that was saved, so the modified mark goes away without
    // another save.
    editor.toggleNumbering();
    EXPECT_EQ(log.taken(), (Lines{"numbered", "file 'a.bas'"}));

    editor.openDrawing(recordOf({{{3, 4}, {7, 9}, 2}}), false, "b.bas");
    EXPECT_EQ(log.taken(), (Lines{"replaced", "lines 4", "unnumbered", "file 'b.bas'", "pen 1,1"}));
    // The next line would start at the end of the last opened statement, 7,9, while the pointer
    // itself is still reported at 1,1.
    EXPECT_EQ(editor.pen().rubberBand().anchor, (Point{7, 9}));
    EXPECT_FALSE(editor.pen().lineStarted());
    EXPECT_TRUE(imageShowsRecord(editor));
    editor.pointerPressed({LeftButton, 0, {1, 1}});
    EXPECT_TRUE(editor.modified());
    editor.newDrawing();
    EXPECT_EQ(editor.fileName(), "");
    EXPECT_FALSE(editor.modified());
    // Numbering was off in the opened drawing, and starting a new one keeps it off.
    EXPECT_FALSE(editor.numbered());
}

// The canvas marks the selected statements where they lie: a change that leaves the selection
// at the same places still tells it, after the change, so the marks follow the statements.
TEST_F(EditorAnnouncements, AChangeOfTheSelectedStatementsTellsTheSelectionAfterIt) {
    editor.insertStatements({Shape::line({5, 5}, {20, 5}, 12), Shape::line({5, 15}, {20, 15}, 12)});
    editor.select({0});
    log.taken();
    // The search for "selected 0" starts at the first change line, not at the top of the list, so
    // a selection told only before the change does not pass.
    const auto changedThenSelected = [&](const Lines& lines) {
        const auto changed = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("changed from 0");
        });
        return changed != lines.end() && std::find(changed, lines.end(), "selected 0") != lines.end();
    };
    editor.moveSelection({0, 1});
    EXPECT_TRUE(changedThenSelected(log.taken())) << "move";
    editor.selectSwatch(3);
    EXPECT_TRUE(changedThenSelected(log.taken())) << "recolour";
    editor.undo();
    EXPECT_TRUE(changedThenSelected(log.taken())) << "undo";
    editor.redo();
    EXPECT_TRUE(changedThenSelected(log.taken())) << "redo";
    editor.deleteSelection();
    // With nothing left selected, the line carries no indexes.
    EXPECT_EQ(log.taken().back(), "selected");
}

// Each command tells what it changed, then that it ended, once, last: a view that gathers
// what the calls touched shows it then. A command inside another (a move's edit, a swatch's
// recolour, a press ending the gesture before) ends with the outer one.
TEST(EditorChangeEnds, EveryCommandThatAnnouncesEndsOnceAfterAllItTold) {
    Editor editor{40, 30, {}, {40, 30}};
    // The flag makes the log write an "ended" line when a command finishes.
    AnnouncementLog log(true);
    editor.addListener(log);
    // The order matters, since the commands run one after another on the same editor: undo needs
    // the edits before it, and move and recolour act on what "select all" selected.
    const std::vector<std::pair<std::string, std::function<void()>>> commands = {
        {"pointer moved",
         [&] {
             editor.pointerMoved({0, 0, {5, 6}});
         }},
        {"pressed",
         [&] {
             editor.pointerPressed({LeftButton, 0, {5, 6}});
         }},
        {"dragged",
         [&] {
             editor.pointerMoved({LeftButton, ShiftKey, {15, 6}});
         }},
        {"released",
         [&] {
             editor.pointerReleased({0, 0, {15, 6}});
         }},
        {"swatch", [&] { editor.selectSwatch(3); }},
        {"the same swatch", [&] { editor.selectSwatch(3); }},
        {"fill border", [&] { editor.setFillBorder(ColourNumber(2)); }},
        {"line ended", [&] { editor.endLine(); }},
        {"undo", [&] { editor.undo(); }},
        {"redo", [&] { editor.redo(); }},
        {"select tool", [&] { editor.selectTool(Tool::Select); }},
        {"select all", [&] { editor.selectAll(); }},
        {"move",
         [&] {
             editor.moveSelection({1, 1});
         }},
        {"recolour", [&] { editor.selectSwatch(5); }},
        {"to the back", [&] { editor.sendSelectionToBack(); }},
        {"to the front", [&] { editor.bringSelectionToFront(); }},
        {"paste",
         [&] {
             editor.insertStatements({Shape::line({1, 1}, {9, 9}, 4)});
         }},
        {"delete", [&] { editor.deleteSelection(); }},
        {"cancel", [&] { editor.cancel(); }},
        {"numbering", [&] { editor.toggleNumbering(); }},
        {"compact form", [&] { editor.toggleCompactForm(); }},
        {"saved", [&] { editor.markSaved("a.bas"); }},
        {"grown", [&] { editor.growImage(50, 40); }},
        {"not grown", [&] { editor.growImage(50, 40); }},
        {"target", [&] { editor.changeTarget(Target::GwBasicScreen9); }},
        {"open",
         [&] {
             editor.openDrawing(recordOf({{{3, 4}, {7, 9}, 2}}), false, "b.bas");
         }},
        {"new", [&] { editor.newDrawing(); }},
        {"undo of new", [&] { editor.undo(); }},
    };
    for (const auto& [what, command] : commands) {
        command();
        const Lines lines = log.taken();
        // A command that changes nothing, such as growing to the size already reached, may stay
        // silent, and then no end is required.
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), "ended") << what;
            // Being last is not enough: a second "ended" earlier in the list would mean an inner
            // command had closed before the outer one.
            EXPECT_EQ(std::ranges::count(lines, "ended"), 1) << what;
        }
    }
    // A restore replays a journal's edits inside one command each.
    Editor restored{40, 30, {}, {40, 30}};
    AnnouncementLog restoredLog(true);
    restored.addListener(restoredLog);
    restored.beginReplay();
    const std::vector<RecordedStatement> appended = {
        RecordedStatement::of(Shape::line({1, 1}, {5, 5}, 3), StepStart)};
    restored.replayAppends(appended);
    EXPECT_EQ(restoredLog.taken().back(), "ended");
    restored.finishReplay();
    restored.adopt(editor);
    // These lines cover both finishReplay and adopt, so only the last one is checked and the ends
    // are not counted.
    EXPECT_EQ(restoredLog.taken().back(), "ended");
}

TEST_F(EditorAnnouncements, ARemovedListenerHearsNothingMore) {
    editor.removeListener(log);
    // The first test shows this same move announcing "pen 5,6" to a registered log, so silence
    // here comes from the removal.
    editor.pointerMoved({0, 0, {5, 6}});
    EXPECT_TRUE(log.taken().empty());
}

} // namespace
} // namespace drawing
