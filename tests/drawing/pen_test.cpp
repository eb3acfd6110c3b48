/*
 * Drives an Editor with scripted pointer steps and checks what the pen records and shows. The
 * script cases play a list of steps and compare the program lines made from the record, while the
 * remaining tests look at the rubber band, pointer readout, colour and line count. All of them
 * share one fixture, whose teardown also compares the painted image with the record, so each
 * script tests the painting too.
 */
#include "core_test_support.h"
#include "user_steps.h"

#include "drawing/format/program_format.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

// A click as the window delivers it to the pen: the pointer arrives, then the button goes down
// there.
Steps click(Point at, int button = LeftButton, int modifiers = 0) {
    // The move carries no button or modifier, even for a Shift click, so a click by itself never
    // counts as a drag; modifiers reach the pen with the press alone.
    return {Move{at}, Press{at, button, modifiers}};
}

class PenTest : public ::testing::Test {
protected:
    void perform(const Steps& steps) { play(editor, steps); }

    std::vector<std::string> statements() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < editor.record().size(); ++i) {
            // Line indexes here run over the whole saved program, header first, so statement i is
            // found at the header's size plus i.
            texts.push_back(programFileLine(editor.record(), kProgramHeader.size() + i, false));
        }
        return texts;
    }
    const RubberBand& band() const { return editor.pen().rubberBand(); }

    std::string coordinates() const {
        return std::to_string(editor.pen().pointer().x) + "," +
               std::to_string(editor.pen().pointer().y);
    }

    // What is painted and what is recorded must never part.
    void TearDown() override { EXPECT_TRUE(imageShowsRecord(editor)); }

    // The image is only 64 by 48, so many scripted points, such as 100,50, fall outside it. They
    // are still recorded in full, and a test that needs visible pixels must choose points inside.
    Editor editor{64, 48, {}, {64, 48}};
};

// An empty statements list means that the steps must record nothing at all.
struct ScriptCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> statements;
};

// PenTest already brings in the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class PenScript : public PenTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(PenScript, RecordsTheseStatements) {
    perform(GetParam().steps);
    EXPECT_EQ(statements(), GetParam().statements);
}

// A move with the left button and Shift held, which by itself draws one ray of a fan; no press is
// needed first. The anchor stays put, so successive moves radiate from the same point.
const Move shiftDrag(Point at) {
    return Move{at, LeftButton, ShiftKey};
}

// A first click at 100,50 draws from the row above, 49, to row 50, and the next click continues
// from 100,50. On the lowest 32-bit row there is no row above, so both ends stay there. With Ctrl,
// the ray from 60,70 towards 80,80 goes 20 across and 10 down, about 26.6°; turned to 30° it ends
// at 79,81, 19 across and 11 down. Swatch indexes are one below their colours: 0 gives 1 and 14
// gives 15, while 15 and -1 leave the starting colour 12. Case names become test names, so they
// must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PenScript,
    ::testing::Values(
        ScriptCase{"FirstClickDrawsAOnePixelStroke",
                   click({100, 50}),
                   {"Line (100+X,49+Y)-(100+X,50+Y),12"}},
        ScriptCase{"ClicksChainAPolyline",
                   concat({click({100, 50}), click({200, 80})}),
                   {"Line (100+X,49+Y)-(100+X,50+Y),12", "Line (100+X,50+Y)-(200+X,80+Y),12"}},
        ScriptCase{"RightClickEndsThePolyline",
                   concat({click({100, 50}), click({200, 80}), click({250, 250}, RightButton),
                           click({300, 10})}),
                   {"Line (100+X,49+Y)-(100+X,50+Y),12", "Line (100+X,50+Y)-(200+X,80+Y),12",
                    "Line (300+X,9+Y)-(300+X,10+Y),12"}},
        ScriptCase{"ShiftDragFansFromTheKeptAnchor",
                   concat({click({100, 50}),
                           click({200, 80}),
                           {Press{{200, 80}, LeftButton, ShiftKey}, shiftDrag({210, 90}),
                            shiftDrag({220, 95}), shiftDrag({230, 99})}}),
                   {"Line (100+X,49+Y)-(100+X,50+Y),12", "Line (100+X,50+Y)-(200+X,80+Y),12",
                    "Line (200+X,80+Y)-(210+X,90+Y),12", "Line (200+X,80+Y)-(220+X,95+Y),12",
                    "Line (200+X,80+Y)-(230+X,99+Y),12"}},
        ScriptCase{"FanBeforeAnyClickRadiatesFromTheDesignStartPoint",
                   {Press{{5, 5}, LeftButton, ShiftKey}, shiftDrag({10, 20})},
                   {"Line (128+X,240+Y)-(10+X,20+Y),12"}},
        ScriptCase{"ShiftPressAloneDoesNothing",
                   {Move{{40, 40}}, Press{{40, 40}, LeftButton, ShiftKey}},
                   {}},
        ScriptCase{
            "ShiftCtrlPressAloneDoesNothing", click({60, 70}, LeftButton, ShiftKey | CtrlKey), {}},
        // Ctrl turns a fan's ray to the nearest 15°: here 30°, from 26.6°.
        ScriptCase{"ShiftDragWithCtrlSpraysTurnedRays",
                   concat({click({60, 70}), {Move{{80, 80}, LeftButton, ShiftKey | CtrlKey}}}),
                   {"Line (60+X,69+Y)-(60+X,70+Y),12", "Line (60+X,70+Y)-(79+X,81+Y),12"}},
        ScriptCase{"ShiftDragWithAltDrawsNothing",
                   concat({click({60, 70}), {Move{{80, 80}, LeftButton, ShiftKey | AltKey}}}),
                   {"Line (60+X,69+Y)-(60+X,70+Y),12"}},
        ScriptCase{"RightOrTwoButtonDragsDrawNothing",
                   {Move{{80, 80}, RightButton, ShiftKey},
                    Move{{90, 90}, LeftButton | RightButton, ShiftKey}},
                   {}},
        ScriptCase{"MiddleClickDoesNothing", click({10, 10}, MiddleButton), {}},
        ScriptCase{"ClickOnTheLowest32BitRowStartsOnThatRow",
                   click({4, -2147483647 - 1}),
                   {"Line (4+X,-2147483648+Y)-(4+X,-2147483648+Y),12"}},
        ScriptCase{
            "ClickOnRowZeroStartsAtMinusOne", click({15, 0}), {"Line (15+X,-1+Y)-(15+X,0+Y),12"}},
        // A tap, or a click after the view scrolled under a still pointer: no move before it.
        ScriptCase{"PressDrawsWhereItHappensWithNoMoveBeforeIt",
                   {Move{{30, 30}}, Press{{30, 30}}, Move{{50, 60}}, Press{{99, 99}}},
                   {"Line (30+X,29+Y)-(30+X,30+Y),12", "Line (30+X,30+Y)-(99+X,99+Y),12"}},
        ScriptCase{"APolylinesFirstPressStartsAndEndsWhereItHappens",
                   {Move{{30, 30}}, Press{{70, 80}}},
                   {"Line (70+X,79+Y)-(70+X,80+Y),12"}},
        ScriptCase{"CoordinatesOffTheCanvasAreRecordedUnclamped",
                   concat({click({5, 5}), {shiftDrag({-20, 5000}), shiftDrag({100000, -100000})}}),
                   {"Line (5+X,4+Y)-(5+X,5+Y),12", "Line (5+X,5+Y)-(-20+X,5000+Y),12",
                    "Line (5+X,5+Y)-(100000+X,-100000+Y),12"}},
        ScriptCase{"SwatchesGiveColoursOneToFifteen",
                   concat({{PickSwatch{0}}, click({1, 1}), {PickSwatch{14}}, click({2, 2})}),
                   {"Line (1+X,0+Y)-(1+X,1+Y),1", "Line (1+X,1+Y)-(2+X,2+Y),15"}},
        ScriptCase{"ColourChangeMidPolylineKeepsTheAnchor",
                   concat({click({10, 10}), {PickSwatch{3}}, click({20, 20})}),
                   {"Line (10+X,9+Y)-(10+X,10+Y),12", "Line (10+X,10+Y)-(20+X,20+Y),4"}},
        ScriptCase{"ASwatchIndexThatNamesNoSwatchChangesNothing",
                   concat({{PickSwatch{15}, PickSwatch{-1}}, click({3, 3})}),
                   {"Line (3+X,2+Y)-(3+X,3+Y),12"}},
        ScriptCase{"NewStartsAFreshPolylineInTheSameColour",
                   concat({{PickSwatch{8}}, click({10, 10}), {NewDrawing{}}, click({40, 40})}),
                   {"Line (40+X,39+Y)-(40+X,40+Y),9"}},
        ScriptCase{"FanAfterNewRadiatesFromThePreviousDrawingsAnchor",
                   concat({click({10, 10}),
                           click({50, 60}),
                           {NewDrawing{}, Press{{0, 0}, LeftButton, ShiftKey}, shiftDrag({7, 8})}}),
                   {"Line (50+X,60+Y)-(7+X,8+Y),12"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hidden band already has an anchor, and it matters: a Shift drag made before any click starts
// its ray at 128,240.
TEST_F(PenTest, StartsWithAHiddenBandAtTheDesignPointsAndTheEmptyProgramsCount) {
    EXPECT_FALSE(editor.pen().lineStarted());
    EXPECT_FALSE(band().visible);
    EXPECT_EQ(band().anchor, (Point{128, 240}));
    EXPECT_EQ(band().end, (Point{296, 216}));
    EXPECT_EQ(editor.palette().currentColour(), 12);
    EXPECT_EQ(coordinates(), "0,0");
    // Save would write the header and "End".
    EXPECT_EQ(editor.fileLineCount(), 3u);
}

TEST_F(PenTest, ClickShowsTheBandAndMovesTheAnchorToThePointer) {
    perform(concat({click({100, 50}), click({200, 80})}));
    EXPECT_TRUE(editor.pen().lineStarted());
    EXPECT_TRUE(band().visible);
    EXPECT_EQ(band().anchor, (Point{200, 80}));
    // Three lines for the empty program plus one for each of the two clicks.
    EXPECT_EQ(editor.fileLineCount(), 5u);
}

TEST_F(PenTest, MovesUpdateTheReadoutAndBandEndEvenWhenHidden) {
    perform({Move{{120, 45}}});
    EXPECT_EQ(coordinates(), "120,45");
    EXPECT_EQ(band().end, (Point{120, 45}));
    // A move with the right button held draws nothing, yet it still updates the readout, and
    // points off the canvas are not clamped.
    perform({Move{{-3, 700}, RightButton}});
    EXPECT_EQ(coordinates(), "-3,700");
    EXPECT_FALSE(band().visible);
}

TEST_F(PenTest, RightClickHidesTheBandAndKeepsTheAnchor) {
    perform(concat({click({100, 50}), click({200, 80}), click({10, 10}, RightButton)}));
    EXPECT_FALSE(editor.pen().lineStarted());
    // The right click at 10,10 does not become the anchor. The kept point serves a later Shift
    // drag; a plain click starts a fresh one-pixel stroke instead.
    EXPECT_EQ(band().anchor, (Point{200, 80}));
}

TEST_F(PenTest, ShiftDragLeavesTheBandAsItWas) {
    // This drag does record a ray, from the design anchor to 1,1, but only a plain click brings
    // the band into view.
    perform({Press{{0, 0}, LeftButton, ShiftKey}, shiftDrag({1, 1})});
    EXPECT_FALSE(band().visible);
    perform(concat({click({9, 9}), {shiftDrag({30, 30})}}));
    EXPECT_TRUE(band().visible);
    // Had the drag to 30,30 moved the anchor, the next ray would start there and the fan would
    // turn into a chain.
    EXPECT_EQ(band().anchor, (Point{9, 9}));
}

TEST_F(PenTest, NewClearsCanvasAndProgramButLeavesColourAndPointer) {
    // The click lies inside the 64 by 48 image, so it paints pixels that New then has to clear;
    // swatch 4 selects colour 5.
    perform(concat({{PickSwatch{4}}, click({10, 5})}));
    editor.newDrawing();
    EXPECT_TRUE(editor.record().empty());
    EXPECT_EQ(editor.image(), PixelImage(64, 48));
    EXPECT_FALSE(band().visible);
    // New ends the polyline but keeps its last point, from which a Shift drag in the new drawing
    // radiates.
    EXPECT_EQ(band().anchor, (Point{10, 5}));
    EXPECT_EQ(editor.palette().currentColour(), 5);
    // The count is what Save would now write, not what the last commit left.
    EXPECT_EQ(editor.fileLineCount(), 3u);
    EXPECT_EQ(coordinates(), "10,5");
}

} // namespace
} // namespace drawing
