/*
 * Drives a drawing editor through scripted and random user actions and checks that undo and redo
 * bring back its statements, image, pen and file state. Actions are values in a variant; perform
 * turns one into pointer events or a command, and statements reads the result back as program
 * text. The scripted cases compare that text, the pen and the undo and redo flags with fixed
 * expectations, while the random test compares snapshots taken on the way back with the states
 * redo passes through. Other tests work with a tight pixel memory, the modified mark and file
 * name, and commands that arrive in the middle of a drag.
 */
#include "core_test_support.h"

#include "drawing/format/program_format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// What a user does; Undo and Redo are the history's commands.
struct Click {
    Point at;
};
// Must hold at least one ray: perform takes the front for the press and the back for the release,
// which is undefined on an empty vector.
struct Fan {
    std::vector<Point> rays;
};
struct RightClick {};
// With no move between press and release no ray is drawn, so this adds no step and leaves redo
// possible; a script below relies on that.
struct ShiftPressAlone {};
struct Swatch {
    int index;
};
struct New {};
struct Open {
    std::vector<Segment> segments;
};
struct Undo {};
struct Redo {};
using Action = std::variant<Click, Fan, RightClick, ShiftPressAlone, Swatch, New, Open, Undo, Redo>;

void perform(Editor& editor, const Action& action) {
    // One overload for each alternative of Action: std::visit does not compile while one is
    // missing, so a new kind of action needs its operator here.
    struct Performer {
        Editor& e;
        void operator()(const Click& c) {
            e.pointerMoved({0, 0, c.at});
            e.pointerPressed({LeftButton, 0, c.at});
            e.pointerReleased({0, 0, c.at});
        }
        void operator()(const Fan& f) {
            e.pointerPressed({LeftButton, ShiftKey, f.rays.front()});
            // The first ray is sent twice, as the press and then as a move. Only the moves draw: a
            // fan of three points gives three statements, yet one undo takes them all off.
            for (const Point& ray : f.rays) {
                e.pointerMoved({LeftButton, ShiftKey, ray});
            }
            e.pointerReleased({0, ShiftKey, f.rays.back()});
        }
        void operator()(const RightClick&) {
            e.pointerPressed({RightButton, 0, {0, 0}});
            e.pointerReleased({0, 0, {0, 0}});
        }
        void operator()(const ShiftPressAlone&) {
            e.pointerPressed({LeftButton, ShiftKey, {3, 3}});
            e.pointerReleased({0, ShiftKey, {3, 3}});
        }
        void operator()(const Swatch& s) { e.selectSwatch(s.index); }
        void operator()(const New&) { e.newDrawing(); }
        void operator()(const Open& o) {
            // The segments go into a record of their own, handed over whole, so they arrive as one
            // opening and not as steps. The false leaves the drawing unnumbered.
            StatementRecord record;
            for (const Segment& s : o.segments) {
                record.append({s.from, s.to, s.colour, 0});
            }
            e.openDrawing(std::move(record), false, "opened.bas");
        }
        void operator()(const Undo&) { e.undo(); }
        void operator()(const Redo&) { e.redo(); }
    };
    std::visit(Performer{editor}, action);
}

std::vector<std::string> statements(const Editor& editor) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < editor.record().size(); ++i) {
        // The file's lines begin with the header, so statement i is line kProgramHeader.size() +
        // i; without the offset the header lines would be compared as statements.
        texts.push_back(programFileLine(editor.record(), kProgramHeader.size() + i, false));
    }
    return texts;
}

struct HistoryCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> statements;
    // Where the next segment would start. A new editor has it at (128,240), outside the 64 by 48
    // image used here, so a script that expects that point expects the pen as it was at the start.
    Point anchor;
    bool lineStarted;
    bool canUndo;
    bool canRedo;
};

class HistoryScript : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryScript, LeavesThisDrawingAndPen) {
    Editor editor(64, 48, {}, {64, 48});
    for (const Action& action : GetParam().actions) {
        perform(editor, action);
        // Checked after each action and not just at the end, so that a wrong image is caught at
        // the action that caused it, before a later one can paint over it.
        ASSERT_TRUE(imageShowsRecord(editor));
    }
    EXPECT_EQ(statements(editor), GetParam().statements);
    EXPECT_EQ(editor.pen().rubberBand().anchor, GetParam().anchor);
    EXPECT_EQ(editor.pen().lineStarted(), GetParam().lineStarted);
    EXPECT_EQ(editor.canUndo(), GetParam().canUndo);
    EXPECT_EQ(editor.canRedo(), GetParam().canRedo);
}

// The first click of a polyline records a segment one pixel long that ends at the click: A gives
// (10,9)-(10,10). B then draws from there, (10,10)-(20,12), so each click is one statement and one
// step.
const Click A{{10, 10}}, B{{20, 12}}, C{{30, 30}}, D{{5, 40}};

// A row gives the actions, then the statements, anchor, lineStarted, canUndo and canRedo they must
// leave. In RedoOfNewThenOfItsSteps three undos take off D, C and New, and two redos bring back
// New and C: one statement remains, the anchor is (30,30), and D can still be redone. The names
// become test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HistoryScript,
    ::testing::Values(
        HistoryCase{"NothingToUndoAtStart", {Undo{}, Redo{}}, {}, {128, 240}, false, false, false},
        HistoryCase{"UndoOfTheSecondClickLeavesTheBandFromTheFirst",
                    {A, B, C, Undo{}},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12", "Line (10+X,10+Y)-(20+X,12+Y),12"},
                    {20, 12}, true, true, true},
        HistoryCase{"AClickAfterUndoDrawsFromTheEarlierPoint",
                    {A, B, C, Undo{}, D},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12", "Line (10+X,10+Y)-(20+X,12+Y),12",
                     "Line (20+X,12+Y)-(5+X,40+Y),12"},
                    {5, 40}, true, true, false},
        HistoryCase{"UndoAfterARightClickResumesThePolyline",
                    {A, B, RightClick{}, Undo{}},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12"}, {10, 10}, true, true, true},
        HistoryCase{"UndoOfTheFirstClickEndsThePolylineWhereTheAnchorWas",
                    {A, Undo{}}, {}, {128, 240}, false, false, true},
        HistoryCase{"AFanIsOneStep",
                    {A, Fan{{{40, 1}, {41, 2}, {42, 3}}}, Undo{}},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12"}, {10, 10}, true, true, true},
        HistoryCase{"RedoPutsTheFanBackAndThePenAfterIt",
                    {RightClick{}, Fan{{{40, 1}, {41, 2}}}, Undo{}, Redo{}},
                    {"Line (128+X,240+Y)-(40+X,1+Y),12", "Line (128+X,240+Y)-(41+X,2+Y),12"},
                    {128, 240}, false, true, false},
        HistoryCase{"ColourNumberingAndRightClicksKeepWhatCanBeRedone",
                    {A, B, Undo{}, Swatch{2}, RightClick{}, ShiftPressAlone{}, Redo{}},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12", "Line (10+X,10+Y)-(20+X,12+Y),12"},
                    {20, 12}, true, true, false},
        HistoryCase{"UndoOfNewBringsBackTheDrawingAndItsPen",
                    {A, B, New{}, Undo{}},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12", "Line (10+X,10+Y)-(20+X,12+Y),12"},
                    {20, 12}, true, true, true},
        HistoryCase{"RedoOfNewThenOfItsSteps",
                    {A, New{}, C, D, Undo{}, Undo{}, Undo{}, Redo{}, Redo{}},
                    {"Line (30+X,29+Y)-(30+X,30+Y),12"}, {30, 30}, true, true, true},
        HistoryCase{"NewOnAnEmptyDrawingIsNoStep", {New{}}, {}, {128, 240}, false, false, false},
        HistoryCase{"OpeningIsOneStepAndItsSegmentsAreNotSteps",
                    {A, Open{{{{1, 1}, {5, 5}, 3}, {{5, 5}, {9, 2}, 4}}}, C, Undo{}},
                    {"Line (1+X,1+Y)-(5+X,5+Y),3", "Line (5+X,5+Y)-(9+X,2+Y),4"},
                    {9, 2}, false, true, true},
        HistoryCase{"UndoOfAnOpeningBringsBackThePreviousDrawing",
                    {A, Open{{{{1, 1}, {5, 5}, 3}}}, Undo{}},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12"}, {10, 10}, true, true, true},
        HistoryCase{"ANewStepAfterUndoDiscardsRedoAcrossDrawings",
                    {A, New{}, Undo{}, B},
                    {"Line (10+X,9+Y)-(10+X,10+Y),12", "Line (10+X,10+Y)-(20+X,12+Y),12"},
                    {20, 12}, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Everything about a drawing that undo and redo must bring back. Whether a polyline is in
// progress is not: a right click after a step is no step, and redo restores the pen as it was
// just after the step (the table above pins that).
struct Snapshot {
    std::vector<std::string> statements;
    PixelImage image;
    Point anchor;
    std::string file;
    bool numbered;
    bool modified;

    // The function is qualified because inside the struct its plain name finds the member being
    // initialised.
    explicit Snapshot(const Editor& e)
        : statements(drawing::statements(e)), image(e.image()), anchor(e.pen().rubberBand().anchor),
          file(e.fileName()), numbered(e.numbered()), modified(e.modified()) {}
    // Being defaulted, it compares each member, so a field added to the struct is compared without
    // a change here; the constructor still has to fill it.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The sequence depends only on the generator's state, so a failing run can be repeated from the
// fixed seed. Braced initialisers draw their numbers from left to right, where function arguments
// would have no fixed order. Points from -10 to 70 fall on both sides of the 48 by 40 image's
// edges as well as inside.
std::vector<Action> randomActions(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> kind(0, 9), coordinate(-10, 70);
    const auto point = [&] { return Point{coordinate(random), coordinate(random)}; };
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        switch (kind(random)) {
        case 0: case 1: case 2: actions.push_back(Click{point()}); break;
        case 3: actions.push_back(Fan{{point(), point(), point()}}); break;
        case 4: actions.push_back(RightClick{}); break;
        case 5: actions.push_back(Swatch{coordinate(random) % 15}); break;
        // Of these actions, those at places 0, 3, 6 and so on start a new drawing and the others
        // open one of a single segment. Both arms are wrapped in Action because New and Open share
        // no common type.
        case 6: actions.push_back(i % 3 == 0 ? Action{New{}} : Action{Open{{{point(), point(), 9}}}}); break;
        case 7: case 8: actions.push_back(Undo{}); break;
        default: actions.push_back(Redo{}); break;
        }
    }
    return actions;
}

// From any point of any history: undoing everything and redoing it all comes back to the
// same drawing, pen and file state, and every state on the way back is one that was seen
// on the way forward. The small pixel memory makes the older undos go through checkpoints.
TEST(History, UndoingAndRedoingEverythingRetracesTheWay) {
    std::mt19937 random(11);
    for (const PixelMemory::Limits& limits :
         {PixelMemory::Limits{}, PixelMemory::Limits{.ringPixels = 40, .ringSegments = 3,
                                                      .checkpointBytesPerSegment = 1 << 20,
                                                      .minInterval = 4}}) {
        // The generator carries on between runs and limits, so each run gets its own sequence of
        // actions.
        for (int run = 0; run < 30; ++run) {
            Editor editor(48, 40, limits, {48, 40});
            for (const Action& action : randomActions(random, 25)) {
                perform(editor, action);
            }
            // Random actions may end with steps still undone. Going to the newest state first
            // makes the two walks below cover the whole history.
            while (editor.canRedo()) {
                editor.redo();
            }
            const Snapshot end(editor);
            std::vector<Snapshot> way;
            while (editor.canUndo()) {
                // Saved before the undo, so the oldest state itself is not kept. With three steps
                // the vector holds states 3, 2, 1; the redos then reach 1, 2, 3, which is the
                // order in which it is emptied from the back.
                way.push_back(Snapshot(editor));
                editor.undo();
                ASSERT_TRUE(imageShowsRecord(editor));
            }
            while (editor.canRedo()) {
                editor.redo();
                ASSERT_TRUE(imageShowsRecord(editor));
                // Stops a redo too many before back() is called on an empty vector, which is
                // undefined. The check after the loop catches a redo too few.
                ASSERT_FALSE(way.empty());
                EXPECT_EQ(Snapshot(editor), way.back());
                way.pop_back();
            }
            EXPECT_TRUE(way.empty());
            EXPECT_EQ(Snapshot(editor), end);
        }
    }
}

// An opened drawing is painted in runs between checkpoints; the steps drawn on it are undone
// through those checkpoints (the ring keeps almost nothing), so a checkpoint taken at the
// wrong segment of a run shows in the image.
TEST(History, StepsDrawnOnAnOpenedDrawingUndoThroughItsCheckpoints) {
    const PixelMemory::Limits tiny{.ringPixels = 8, .ringSegments = 1,
                                   .checkpointBytesPerSegment = 1 << 20, .minInterval = 4};
    // The counts lie around minInterval, which is 4: one below it, one equal to it, and 13, which
    // is three intervals and one segment more.
    for (const std::size_t opened : {std::size_t{3}, std::size_t{4}, std::size_t{13}}) {
        Editor editor(48, 40, tiny, {48, 40});
        Open open;
        for (std::size_t i = 0; i < opened; ++i) {
            const auto at = static_cast<std::int32_t>(i);
            // Segment 0 is (0,2)-(40,30) in colour 1, segment 12 is (12,14)-(28,18) in colour 13.
            // Within one drawing no two share a colour, so a segment missing or painted out of
            // order can show where they cross.
            open.segments.push_back(
                {{at % 40, 2 + at}, {40 - at % 40, 30 - at}, ColourNumber(1 + i % 15)});
        }
        perform(editor, open);
        for (std::int32_t i = 0; i < 6; ++i) {
            perform(editor, Click{{5 + 6 * i, 38 - 5 * i}});
        }
        // Stops when only the opened segments are left: the next undo would take off the opening
        // itself.
        while (editor.record().size() > opened) {
            editor.undo();
            ASSERT_TRUE(imageShowsRecord(editor)) << opened << " opened, "
                                                  << editor.record().size() << " left";
        }
    }
}

// A picture of noise, which does not pack, filled over and over: the checkpoints stay within
// their budget (one more may pass it), and taking statements off, far back or a few, still
// leaves what painting the rest afresh leaves.
TEST(History, CheckpointsOfAPictureThatDoesNotPackStayWithinTheirBudget) {
    constexpr std::int32_t kWidth = 48, kHeight = 40;
    // One byte a pixel, 1920 in all. The budget below is ten such images, 19200 bytes, and the
    // checks allow one more, 21120.
    constexpr std::size_t kImageBytes = kWidth * kHeight;
    const PixelMemory::Limits limits{.ringPixels = 64,
                                     .ringSegments = 2,
                                     .checkpointBytesPerSegment = 1 << 20,
                                     .minInterval = 4,
                                     .intervalCostPerPixel = 1,
                                     .checkpointBudget = 10 * kImageBytes};
    std::mt19937 random(3);
    StatementRecord record;
    // Noise fills the upper 20 rows, 960 points, and leaves the lower half blank for the fills to
    // start in.
    for (std::int32_t y = 0; y < kHeight / 2; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            record.append(RecordedStatement::of(
                Shape::point({x, y}, static_cast<ColourNumber>(random() % 16))));
        }
    }
    for (int i = 0; i < 600; ++i) {
        // The colours alternate between 1 and 2, and each fill is bordered by its own colour. So
        // no fill starts on a pixel that already has its border colour, where it would have
        // nothing to do.
        const auto colour = static_cast<ColourNumber>(1 + i % 2);
        record.append(RecordedStatement::of(Shape::paint({5, kHeight - 5}, colour, colour)));
    }
    PixelMemory memory(limits);
    PixelImage image(kWidth, kHeight);
    std::size_t mostKept = 0;
    for (const RecordedStatement& statement : record) {
        memory.paint(image, statement.shape(), record.details());
        // The peak is what counts: a total read after the last statement would miss an excess that
        // was dropped again on the way.
        mostKept = std::max(mostKept, memory.checkpointBytes());
    }
    EXPECT_LE(mostKept, limits.checkpointBudget + kImageBytes);
    // The reference: the first count statements painted on an empty image, with no pixel memory
    // involved.
    const auto paintedAfresh = [&](std::size_t count) {
        PixelImage fresh(kWidth, kHeight);
        for (std::size_t i = 0; i < count; ++i) {
            fresh.paint(record[i].shape());
        }
        return fresh.pixels();
    };
    for (std::size_t count = record.size(); count > 0;) {
        // Takes off 1 to 97 statements a round. The min keeps the unsigned count from wrapping
        // below zero and makes the last round restore the empty picture.
        count -= std::min<std::size_t>(count, 1 + random() % 97);
        // The record stays whole and count says how much of it to show. The image goes in as the
        // previous round left it, so each restore builds on the one before.
        memory.restore(image, record, count);
        ASSERT_EQ(image.pixels(), paintedAfresh(count)) << count << " statements left";
        ASSERT_LE(memory.checkpointBytes(), limits.checkpointBudget + kImageBytes);
    }
}

// The modified mark: Save would write something else than the file holds.
TEST(History, UndoAndRedoBackToTheSavedStateClearTheModifiedMark) {
    Editor editor(64, 48, {}, {64, 48});
    perform(editor, A);
    perform(editor, B);
    // Saving is no step: the first undo after it takes off C and the second B, which leaves the
    // saved state by going behind it.
    editor.markSaved("saved.bas");
    perform(editor, C);
    EXPECT_TRUE(editor.modified());
    editor.undo();
    EXPECT_FALSE(editor.modified());
    editor.undo();
    EXPECT_TRUE(editor.modified());
    editor.redo();
    EXPECT_FALSE(editor.modified());
    // A new step where the saved state was redoable makes it unreachable.
    editor.undo();
    // D takes the place of B, so the saved pair A, B is gone from the history. Undoing D leaves A
    // alone, which is not what was saved, and no redo leads back to it.
    perform(editor, D);
    perform(editor, Undo{});
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.record().size(), 1u);
}

TEST(History, UndoOfNewOrOpenBringsBackTheFileNameAndNumbering) {
    Editor editor(64, 48, {}, {64, 48});
    perform(editor, A);
    editor.markSaved("first.bas");
    editor.openDrawing(recordOf({{{1, 1}, {2, 2}, 3}}), false, "second.bas");
    EXPECT_EQ(editor.fileName(), "second.bas");
    EXPECT_FALSE(editor.numbered());
    editor.newDrawing(); // an opened file is no empty drawing, so New is a step
    EXPECT_EQ(editor.fileName(), "");
    // New keeps the numbering of the drawing it replaces: a fresh editor numbers its lines, as the
    // check on first.bas shows, but the opened file did not.
    EXPECT_FALSE(editor.numbered());
    editor.undo();
    EXPECT_EQ(editor.fileName(), "second.bas");
    // An opening counts as a saved state, so coming back to it clears the mark without markSaved
    // having been called for it.
    EXPECT_FALSE(editor.modified());
    editor.undo();
    EXPECT_EQ(editor.fileName(), "first.bas");
    EXPECT_TRUE(editor.numbered());
    EXPECT_FALSE(editor.modified());
    editor.redo();
    EXPECT_EQ(editor.fileName(), "second.bas");
}

// A command that arrives while the button is held ends the gesture first: what it drew so
// far is its step.
TEST(History, ACommandDuringAFanEndsItsStep) {
    Editor editor(64, 48, {}, {64, 48});
    editor.pointerPressed({LeftButton, ShiftKey, {0, 0}});
    editor.pointerMoved({LeftButton, ShiftKey, {10, 10}});
    editor.selectSwatch(3);
    // The button is still down, so these moves go on drawing, but as a second step of two rays.
    // The undo ends that step and takes it off whole, leaving the ray to (10,10) drawn before the
    // swatch was chosen.
    editor.pointerMoved({LeftButton, ShiftKey, {20, 10}});
    editor.pointerMoved({LeftButton, ShiftKey, {30, 10}});
    editor.undo();
    EXPECT_EQ(statements(editor), (std::vector<std::string>{"Line (128+X,240+Y)-(10+X,10+Y),12"}));
    editor.undo();
    EXPECT_TRUE(editor.record().empty());
    EXPECT_FALSE(editor.canUndo());
}

// Ctrl+Z before the mouse is let go: a box, a circle, a move or a frame still under way is
// dropped, and the step before it stays; the release afterwards draws nothing.
TEST(History, UndoDuringADragThatDrewNothingDropsOnlyTheDrag) {
    const auto drags = {Tool::Box, Tool::FilledBox, Tool::Circle, Tool::Select};
    for (const Tool tool : drags) {
        Editor editor(64, 48, {}, {64, 48});
        perform(editor, A);
        perform(editor, B);
        const std::vector<std::string> before = statements(editor);
        editor.selectTool(tool);
        if (tool == Tool::Select) {
            // The selection tool needs something selected to move. The press at (20,12) then falls
            // on the end of B's segment, so the drag starts on a drawn statement.
            editor.selectAll();
        }
        editor.pointerPressed({LeftButton, 0, {20, 12}});
        editor.pointerMoved({LeftButton, 0, {40, 30}});
        editor.undo();
        // The button is still held after the undo, so these events reach the editor with no drag
        // under way and must change nothing.
        editor.pointerMoved({LeftButton, 0, {45, 35}});
        editor.pointerReleased({0, 0, {45, 35}});
        EXPECT_EQ(statements(editor), before) << int(tool);
        EXPECT_TRUE(imageShowsRecord(editor)) << int(tool);
        // A dropped drag was never a step, so it must not turn up as something to redo.
        EXPECT_FALSE(editor.canRedo()) << int(tool);
        // The next undo is an undo as ever.
        editor.undo();
        // Takes off B's segment, one statement of the two, which shows that the undo during the
        // drag used up no step.
        EXPECT_EQ(editor.record().size(), before.size() - 1) << int(tool);
    }
}

} // namespace
} // namespace drawing
