#include "core_test_support.h"

#include "drawing/document/arc_handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace drawing {
namespace {

std::vector<Shape> shapesOf(const Editor& editor) {
    std::vector<Shape> shapes;
    for (const RecordedStatement& s : editor.record()) {
        shapes.push_back(s.shape());
    }
    return shapes;
}

void drag(Editor& editor, Point from, Point to, int modifiers = 0) {
    editor.pointerMoved({0, modifiers, from});
    editor.pointerPressed({LeftButton, modifiers, from});
    editor.pointerMoved({LeftButton, modifiers, to});
    editor.pointerReleased({0, modifiers, to});
}

void click(Editor& editor, Point at, int modifiers = 0) {
    drag(editor, at, at, modifiers);
}

// A drawing of every kind, put in as statements: a box that walls in a fill, a segment across
// the picture, a circle and a point.
const Shape kWall = Shape::box({10, 10}, {30, 30}, 4);
const Shape kFill = Shape::paint({20, 20}, 2, 4);
const Shape kLine = Shape::line({0, 40}, {60, 40}, 14);
const Shape kCircle = Shape::circle({48, 18}, 6, 9);
const Shape kPoint = Shape::point({5, 5}, 15);

struct Fixture {
    Editor editor{64, 48, {}, {64, 48}};
    Fixture() {
        editor.insertStatements({kWall, kFill, kLine, kCircle, kPoint});
        editor.clearSelection();
    }
};

bool isChosen(const std::vector<std::size_t>& chosen, std::size_t s) {
    return std::find(chosen.begin(), chosen.end(), s) != chosen.end();
}

// A recolour put plainly: each chosen statement takes the colour, and a chosen fill's border
// too when statements before it had its border colour (not the screen's black), all chosen.
void recolourPlainly(std::vector<Shape>& program, const std::vector<std::size_t>& chosen,
                     ColourNumber colour) {
    const std::vector<Shape> before = program;
    for (const std::size_t s : chosen) {
        program[s].colour = colour;
        const ColourNumber border = before[s].border;
        if (before[s].kind != ShapeKind::Paint || border == 0 || border == colour) {
            continue;
        }
        bool walled = false, allChosen = true;
        for (std::size_t j = 0; j < s; ++j) {
            if (before[j].colour == border) {
                walled = true;
                allChosen = allChosen && isChosen(chosen, j);
            }
        }
        if (walled && allChosen) {
            program[s].border = colour;
        }
    }
}

// A plain model of the program and its history: a whole copy of the program for every step.
struct PlainModel {
    std::vector<std::vector<Shape>> back{{}};
    std::vector<std::vector<Shape>> forward;

    const std::vector<Shape>& now() const { return back.back(); }
    void step(std::vector<Shape> program) {
        back.push_back(std::move(program));
        forward.clear();
    }
    void undo() {
        if (back.size() > 1) {
            forward.push_back(back.back());
            back.pop_back();
        }
    }
    void redo() {
        if (!forward.empty()) {
            back.push_back(forward.back());
            forward.pop_back();
        }
    }
};

Shape plainlyMoved(Shape s, Point by) {
    s.first = {s.first.x + by.x, s.first.y + by.y};
    if (s.kind == ShapeKind::Line || s.kind == ShapeKind::Box || s.kind == ShapeKind::FilledBox) {
        s.second = {s.second.x + by.x, s.second.y + by.y};
    }
    return s;
}

// After any mix of drawing, deleting, moving, recolouring, reordering, pasting, undo and
// redo, the program is the plain model's and the picture is what that program draws from
// scratch, fills leaking through moved walls included. A tiny pixel memory makes undo and
// the repainting after a change go through checkpoints. Drawings without fills are tried
// apart, since their changes are painted within their rectangles and taken back from the
// pixels kept, which a single fill anywhere turns off.
TEST(Editing, RandomEditsKeepTheProgramAndThePictureExact) {
    std::mt19937 random(20);
    std::uniform_int_distribution<int> action(0, 11), coordinate(-4, 50), colour(0, 14);
    for (const bool fills : {true, false}) {
        for (const PixelMemory::Limits& limits :
             {PixelMemory::Limits{}, PixelMemory::Limits{.ringPixels = 30, .ringSegments = 2,
                                                          .checkpointBytesPerSegment = 1 << 20,
                                                          .minInterval = 3}}) {
            for (int run = 0; run < 20; ++run) {
                Editor editor(48, 40, limits, {48, 40});
                PlainModel model;
                for (int i = 0; i < 60; ++i) {
                    const Point a{coordinate(random), coordinate(random)};
                    const Point b{coordinate(random), coordinate(random)};
                    std::vector<std::size_t> chosen;
                    for (std::size_t s = 0; s < model.now().size(); ++s) {
                        if (random() % 3 == 0) {
                            chosen.push_back(s);
                        }
                    }
                    std::vector<Shape> program = model.now();
                    const auto choose = [&] {
                        editor.selectTool(Tool::Select);
                        editor.select(chosen);
                    };
                    const int roll = action(random);
                    if (roll <= 2) {
                        // Drawing with any tool: what it draws is the drawing tests' concern.
                        const auto tool = Tool(random() % 6);
                        editor.selectTool(!fills && tool == Tool::Paint ? Tool::Point : tool);
                        drag(editor, a, b);
                        if (editor.record().size() > program.size()) {
                            program.push_back(editor.record().back().shape());
                            model.step(program);
                        }
                    } else if (roll == 3 && !chosen.empty()) {
                        choose();
                        editor.deleteSelection();
                        for (auto s = chosen.rbegin(); s != chosen.rend(); ++s) {
                            program.erase(program.begin() + std::ptrdiff_t(*s));
                        }
                        model.step(program);
                    } else if (roll == 4 && !chosen.empty()) {
                        choose();
                        const Point by{a.x % 9, a.y % 9};
                        editor.moveSelection(by);
                        for (const std::size_t s : chosen) {
                            program[s] = plainlyMoved(program[s], by);
                        }
                        if (program != model.now()) {
                            model.step(program);
                        }
                    } else if (roll == 5 && !chosen.empty()) {
                        choose();
                        const int swatch = colour(random);
                        editor.selectSwatch(swatch);
                        recolourPlainly(program, chosen, ColourNumber(swatch + 1));
                        if (program != model.now()) {
                            model.step(program);
                        }
                    } else if ((roll == 6 || roll == 7) && !chosen.empty()) {
                        choose();
                        std::vector<Shape> picked, rest;
                        for (std::size_t s = 0; s < program.size(); ++s) {
                            (std::binary_search(chosen.begin(), chosen.end(), s) ? picked : rest)
                                .push_back(program[s]);
                        }
                        if (roll == 6) {
                            editor.bringSelectionToFront();
                            rest.insert(rest.end(), picked.begin(), picked.end());
                            program = rest;
                        } else {
                            editor.sendSelectionToBack();
                            picked.insert(picked.end(), rest.begin(), rest.end());
                            program = picked;
                        }
                        if (program != model.now()) {
                            model.step(program);
                        }
                    } else if (roll == 8) {
                        const std::vector<Shape> pasted{
                            Shape::line(a, b, 6),
                            fills ? Shape::paint(b, 3, 6) : Shape::box(a, b, 3)};
                        editor.insertStatements(pasted);
                        program.insert(program.end(), pasted.begin(), pasted.end());
                        model.step(program);
                    } else if (roll == 9 && chosen.size() == 1) {
                        // A handle dragged: the one statement reshaped as the drag showed it.
                        choose();
                        const Shape before = program[chosen.front()];
                        // A circle's radius with Ctrl, which keeps it a circle.
                        const bool round = before.kind == ShapeKind::Circle;
                        const Point handle = round ? editor.reshapeHandles()[kAcrossHandle]
                                                   : handlesOf(before).back();
                        const std::uint8_t held = round ? CtrlKey : 0;
                        editor.pointerPressed({LeftButton, 0, handle});
                        editor.pointerMoved({LeftButton, held, b});
                        const std::vector<Shape> shown = editor.draggedShapes();
                        editor.pointerReleased({0, held, b});
                        ASSERT_EQ(shown.size(), 1u);
                        program[chosen.front()] = shown.front();
                        if (program != model.now()) {
                            model.step(program);
                        }
                    } else if (roll == 10) {
                        editor.undo();
                        model.undo();
                    } else if (roll == 11) {
                        editor.redo();
                        model.redo();
                    }
                    ASSERT_EQ(shapesOf(editor), model.now())
                        << "fills " << fills << " run " << run << " step " << i;
                    ASSERT_TRUE(imageShowsRecord(editor))
                        << "fills " << fills << " run " << run << " step " << i;
                    ASSERT_EQ(editor.canUndo(), model.back.size() > 1);
                    ASSERT_EQ(editor.canRedo(), !model.forward.empty());
                }
            }
        }
    }
}

// Each command on a selection of the fixture, against the program it must leave and the
// statements it must leave selected.
struct CommandCase {
    const char* name;
    std::vector<std::size_t> selected;
    void (*command)(Editor&);
    std::vector<Shape> program;
    std::vector<std::size_t> selectedAfter;
};

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, ChangesTheProgramAsOneStep) {
    Fixture f;
    const std::vector<Shape> before = shapesOf(f.editor);
    f.editor.selectTool(Tool::Select);
    f.editor.select(GetParam().selected);
    GetParam().command(f.editor);
    EXPECT_EQ(shapesOf(f.editor), GetParam().program);
    EXPECT_EQ(f.editor.selection(), GetParam().selectedAfter);
    EXPECT_TRUE(imageShowsRecord(f.editor));
    f.editor.undo();
    EXPECT_EQ(shapesOf(f.editor), before);
    EXPECT_EQ(f.editor.selection(), GetParam().selected) << "undo selects what it put back";
    EXPECT_TRUE(imageShowsRecord(f.editor));
    f.editor.redo();
    EXPECT_EQ(shapesOf(f.editor), GetParam().program);
}

Shape recoloured(Shape s, ColourNumber c) {
    s.colour = c;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Editing, Command,
    ::testing::Values(
        CommandCase{"DeleteFromTheMiddle", {1, 3}, [](Editor& e) { e.deleteSelection(); },
                    {kWall, kLine, kPoint}, {}},
        CommandCase{"MoveEveryPoint", {0, 2, 3},
                    [](Editor& e) { e.moveSelection({-3, 2}); },
                    {plainlyMoved(kWall, {-3, 2}), kFill, plainlyMoved(kLine, {-3, 2}),
                     plainlyMoved(kCircle, {-3, 2}), kPoint},
                    {0, 2, 3}},
        CommandCase{"RecolourKeepsAFillsBorder", {1, 4}, [](Editor& e) { e.selectSwatch(0); },
                    {kWall, recoloured(kFill, 1), kLine, kCircle, recoloured(kPoint, 1)},
                    {1, 4}},
        CommandCase{"ABorderChosenForAFill", {1},
                    [](Editor& e) { e.setSelectedFillsBorder(9); },
                    {kWall, Shape::paint({20, 20}, 2, 9), kLine, kCircle, kPoint}, {1}},
        CommandCase{"BringToFrontKeepsTheirOrder", {0, 2},
                    [](Editor& e) { e.bringSelectionToFront(); },
                    {kFill, kCircle, kPoint, kWall, kLine}, {3, 4}},
        CommandCase{"SendToBackKeepsTheirOrder", {2, 4},
                    [](Editor& e) { e.sendSelectionToBack(); },
                    {kLine, kPoint, kWall, kFill, kCircle}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A recolour that takes a colour away from every statement before a selected fill takes that
// fill's border along, in the same step; otherwise the border stays. Each case's drawing is a
// box of colour 4 that walls in a fill of colour 2 at (20, 20), and what the case adds.
struct FollowCase {
    const char* name;
    std::vector<Shape> added;
    std::vector<std::size_t> selected;
    int swatch;
    std::vector<ColourNumber> bordersAfter;
};

class BorderFollowing : public ::testing::TestWithParam<FollowCase> {};

TEST_P(BorderFollowing, FollowsWhenNoStatementBeforeIsLeftInTheColour) {
    const FollowCase& c = GetParam();
    Editor editor{64, 48, {}, {64, 48}};
    std::vector<Shape> drawing{kWall, kFill};
    drawing.insert(drawing.end(), c.added.begin(), c.added.end());
    editor.insertStatements(drawing);
    const std::vector<Shape> before = shapesOf(editor);
    const PixelImage imageBefore = editor.image();
    editor.select(c.selected);
    editor.selectSwatch(c.swatch);
    std::vector<ColourNumber> borders;
    for (const Shape& s : shapesOf(editor)) {
        if (s.kind == ShapeKind::Paint) {
            borders.push_back(s.border);
        }
    }
    EXPECT_EQ(borders, c.bordersAfter);
    EXPECT_TRUE(imageShowsRecord(editor));
    editor.undo();
    EXPECT_EQ(shapesOf(editor), before) << "one step";
    EXPECT_EQ(editor.image(), imageBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Editing, BorderFollowing,
    ::testing::Values(
        FollowCase{"TheWallAndItsFill", {}, {0, 1}, 11, {12}},
        FollowCase{"TheWallAndAFillOfTheNewColourAlready", {}, {0, 1}, 1, {2}},
        FollowCase{"TheWallAndAFillOfItsOwnColour",
                   {Shape::paint({12, 12}, 4, 4)}, {0, 2}, 8, {4, 9}},
        FollowCase{"TheFillAlone", {}, {1}, 11, {4}},
        FollowCase{"TheWallAlone", {}, {0}, 11, {4}},
        FollowCase{"AnotherWallBeforeTheLaterFillIsLeft",
                   {Shape::line({40, 0}, {40, 47}, 4), Shape::paint({50, 20}, 9, 4)},
                   {0, 1, 3}, 11, {12, 4}},
        FollowCase{"EveryWallBeforeTheLaterFill",
                   {Shape::line({40, 0}, {40, 47}, 4), Shape::paint({50, 20}, 9, 4)},
                   {0, 1, 2, 3}, 11, {12, 12}},
        FollowCase{"AStatementOfTheColourAfterTheFill",
                   {Shape::line({40, 0}, {40, 47}, 4)}, {0, 1}, 11, {12}},
        FollowCase{"AFillUpToTheScreensBlack",
                   {Shape::paint({40, 40}, 3, 0)}, {0, 1, 2}, 11, {12, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A border chosen for the selection changes its fills alone, as one step, and none when no
// fill is selected or each has that border already.
TEST(Editing, ABorderChosenForTheSelectionChangesItsFillsAlone) {
    Fixture f;
    const std::vector<Shape> before = shapesOf(f.editor);
    f.editor.selectTool(Tool::Select);
    for (const auto& [selected, border, hasFill] :
         {std::tuple{std::vector<std::size_t>{0, 2, 3}, 9, false},
          std::tuple{std::vector<std::size_t>{0, 1}, 4, true}}) {
        f.editor.select(selected);
        EXPECT_EQ(f.editor.selectionHasFill(), hasFill);
        f.editor.setSelectedFillsBorder(ColourNumber(border));
        EXPECT_EQ(shapesOf(f.editor), before);
    }
    f.editor.select({0, 1, 3});
    f.editor.setSelectedFillsBorder(9);
    EXPECT_EQ(shapesOf(f.editor),
              (std::vector<Shape>{kWall, Shape::paint({20, 20}, 2, 9), kLine, kCircle, kPoint}));
    EXPECT_TRUE(imageShowsRecord(f.editor));
    f.editor.undo();
    EXPECT_EQ(shapesOf(f.editor), before);
    // The next step back is the fixture's own: those that changed nothing were none.
    f.editor.undo();
    EXPECT_TRUE(f.editor.record().empty());
}

// Without fills, undo and redo of a change put back the pixels of its rectangle from the other
// side of it. Changes that share one rectangle (the same statement recoloured twice, moved
// there and back) must each get their own pixels back, also when drawing was done and taken
// back between a change and its undo, or between its undo and its redo.
TEST(Editing, ChangesOfOneRectangleAreUndoneAndRedoneEachToItsOwnPixels) {
    Editor editor(48, 40, {}, {48, 40});
    editor.insertStatements({Shape::line({2, 2}, {30, 20}, 4), Shape::line({10, 2}, {10, 30}, 9),
                             Shape::box({5, 5}, {20, 25}, 12)});
    const auto drawABox = [&] {
        editor.selectTool(Tool::Box);
        drag(editor, {0, 0}, {40, 30});
    };
    // A step of drawing before the changes, to be undone and redone between them.
    drawABox();
    const std::vector<void (*)(Editor&)> changes{
        [](Editor& e) { e.selectSwatch(1); },
        [](Editor& e) { e.selectSwatch(5); },
        [](Editor& e) { e.moveSelection({1, 1}); },
        [](Editor& e) { e.moveSelection({-1, -1}); },
        [](Editor& e) { e.deleteSelection(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        editor.selectTool(Tool::Select);
        editor.select({2});
        changes[i](editor);
        ASSERT_TRUE(imageShowsRecord(editor)) << "change " << i + 1;
    }
    drawABox();
    editor.undo();
    ASSERT_TRUE(imageShowsRecord(editor)) << "drawing undone after the changes";
    // Undo every change and the drawing before them, redo the drawing, then the changes.
    for (const auto& [what, count] : {std::pair{"undo", 6}, {"redo", 6}, {"undo", 3},
                                      {"redo", 1}, {"undo", 4}, {"redo", 2}}) {
        for (int i = 0; i < count; ++i) {
            std::string(what) == "undo" ? editor.undo() : editor.redo();
            ASSERT_TRUE(imageShowsRecord(editor)) << what << " " << i + 1 << " of " << count;
        }
    }
}

TEST(Editing, AMovedWallLetsALaterFillLeakAndUndoSealsItAgain) {
    Fixture f;
    const PixelImage sealed = f.editor.image();
    EXPECT_EQ(sealed.pixel({40, 20}), 0);
    f.editor.selectTool(Tool::Select);
    f.editor.select({0});
    f.editor.moveSelection({0, 12});
    // The fill's point is now outside the box: it covers the picture up to the box's wall.
    EXPECT_EQ(f.editor.image().pixel({40, 20}), 2);
    EXPECT_TRUE(imageShowsRecord(f.editor));
    f.editor.undo();
    EXPECT_EQ(f.editor.image(), sealed);
}

struct PickCase {
    const char* name;
    Point at;
    std::optional<std::size_t> picked;
};

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, TakesTheNewestStatementUnderThePointer) {
    Fixture f;
    EXPECT_EQ(f.editor.statementAt(GetParam().at), GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(
    Editing, Pick,
    ::testing::Values(PickCase{"OnALine", {30, 40}, 2}, PickCase{"ThreePixelsOff", {30, 43}, 2},
                      PickCase{"FourPixelsOffIsNothing", {30, 44}, std::nullopt},
                      PickCase{"InsideTheFilledArea", {20, 22}, 1},
                      PickCase{"TheBoxFromOutside", {10, 7}, 0},
                      // The box's own pixels before the newer fill that merely reaches them.
                      PickCase{"TheBoxBeforeTheNewerFillThatReachesIt", {10, 20}, 0},
                      PickCase{"ThePoint", {6, 6}, 4},
                      PickCase{"InsideTheCircleIsNothing", {48, 18}, std::nullopt},
                      PickCase{"OnTheCircle", {54, 18}, 3},
                      PickCase{"FarOffTheImage", {-1000, 5}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Editing, TheSelectionToolPicksTogglesFramesAndMoves) {
    Fixture f;
    f.editor.selectTool(Tool::Select);
    click(f.editor, {30, 40});
    EXPECT_EQ(f.editor.selection(), (std::vector<std::size_t>{2}));
    click(f.editor, {6, 6}, ShiftKey);
    EXPECT_EQ(f.editor.selection(), (std::vector<std::size_t>{2, 4}));
    click(f.editor, {30, 40}, CtrlKey);
    EXPECT_EQ(f.editor.selection(), (std::vector<std::size_t>{4}));
    // A frame takes what lies wholly inside: the box, its fill and the point, not the line.
    drag(f.editor, {1, 1}, {35, 35});
    EXPECT_EQ(f.editor.selection(), (std::vector<std::size_t>{0, 1, 4}));
    const std::size_t before = f.editor.record().size();
    drag(f.editor, {10, 20}, {13, 24});
    EXPECT_EQ(shapesOf(f.editor)[0], plainlyMoved(kWall, {3, 4}));
    EXPECT_EQ(shapesOf(f.editor)[1], plainlyMoved(kFill, {3, 4}));
    EXPECT_EQ(f.editor.record().size(), before);
    f.editor.undo();
    EXPECT_EQ(shapesOf(f.editor)[0], kWall) << "the whole drag is one step";
    // A click on nothing clears the selection; Esc clears it too.
    click(f.editor, {40, 2});
    EXPECT_TRUE(f.editor.selection().empty());
    f.editor.selectAll();
    f.editor.cancel();
    EXPECT_TRUE(f.editor.selection().empty());
    f.editor.selectAll();
    f.editor.selectTool(Tool::Segments);
    EXPECT_TRUE(f.editor.selection().empty()) << "another tool never recolours by surprise";
}

// What a finished text draws: on top, as one step, with the tool kept and nothing selected,
// in the middle of a polyline too, which it ends; undo takes the whole of it back.
TEST(Editing, StatementsDrawnOnTopAreOneStepWithTheToolKept) {
    Fixture f;
    f.editor.selectTool(Tool::Segments);
    click(f.editor, {2, 44});
    const std::vector<Shape> before = shapesOf(f.editor);
    f.editor.selectTool(Tool::Text);
    const std::vector<Shape> strokes{Shape::line({40, 30}, {50, 20}, 12),
                                     Shape::line({50, 20}, {60, 30}, 12),
                                     Shape::point({50, 25}, 12)};
    f.editor.drawStatements(strokes);
    std::vector<Shape> after = before;
    after.insert(after.end(), strokes.begin(), strokes.end());
    EXPECT_EQ(shapesOf(f.editor), after);
    EXPECT_EQ(f.editor.pen().tool(), Tool::Text);
    EXPECT_TRUE(f.editor.selection().empty());
    EXPECT_FALSE(f.editor.pen().lineStarted());
    EXPECT_TRUE(imageShowsRecord(f.editor));
    f.editor.undo();
    EXPECT_EQ(shapesOf(f.editor), before);
    EXPECT_TRUE(imageShowsRecord(f.editor));
    f.editor.redo();
    EXPECT_EQ(shapesOf(f.editor), after);
    f.editor.drawStatements({});
    EXPECT_EQ(shapesOf(f.editor), after) << "nothing to draw is no step";
    f.editor.undo();
    EXPECT_EQ(shapesOf(f.editor), before);
}

// The index of where statements lie is made when first asked for, and made again after the
// image grows (its cells cover the image) or the drawing comes back from being put away by
// New: a pick or a change in the middle then finds every statement.
TEST(Editing, PickingAndChangingFollowTheImageGrowingAndTheDrawingComingBack) {
    Editor editor(48, 40, {}, {48, 40});
    editor.insertStatements({Shape::line({2, 2}, {30, 2}, 4)});
    ASSERT_EQ(editor.statementAt({10, 2}), std::optional<std::size_t>(0));
    editor.growImage(200, 150);
    EXPECT_EQ(editor.statementAt({10, 2}), std::optional<std::size_t>(0)) << "made on a pick";
    editor.insertStatements({Shape::line({150, 120}, {190, 120}, 9)});
    EXPECT_EQ(editor.statementAt({170, 120}), std::optional<std::size_t>(1));
    editor.newDrawing();
    editor.undo();
    editor.select({1});
    // Made by the change itself, which paints its rectangle from the statements near it.
    editor.moveSelection({0, 5});
    EXPECT_TRUE(imageShowsRecord(editor));
    EXPECT_EQ(editor.statementAt({170, 125}), std::optional<std::size_t>(1));
    EXPECT_EQ(editor.statementAt({10, 2}), std::optional<std::size_t>(0));
}

TEST(Editing, HandlesReshapeTheOneStatementSelected) {
    Fixture f;
    f.editor.selectTool(Tool::Select);
    f.editor.select({0});
    drag(f.editor, {30, 10}, {40, 2}); // the box's top-right corner
    EXPECT_EQ(shapesOf(f.editor)[0], Shape::box({10, 2}, {40, 30}, 4));
    f.editor.select({3});
    // The circle's radius, kept round by Ctrl held once the handle is pressed.
    f.editor.pointerPressed({LeftButton, 0, {54, 18}});
    f.editor.pointerMoved({LeftButton, CtrlKey, {58, 18}});
    f.editor.pointerReleased({0, CtrlKey, {58, 18}});
    EXPECT_EQ(shapesOf(f.editor)[3], Shape::circle({48, 18}, 10, 9));
    f.editor.select({2});
    f.editor.pointerPressed({LeftButton, 0, {60, 40}});
    f.editor.pointerMoved({LeftButton, 0, {60, 30}});
    EXPECT_EQ(f.editor.draggedShapes(), std::vector<Shape>{Shape::line({0, 40}, {60, 30}, 14)});
    f.editor.cancel();
    f.editor.pointerReleased({0, 0, {60, 30}});
    EXPECT_EQ(shapesOf(f.editor)[2], kLine) << "Esc drops the drag";
    EXPECT_TRUE(imageShowsRecord(f.editor));
}

// A move is kept as its offset, undone by the opposite one; a statement held at the edge of the
// coordinates would not come back by it, so such a move is kept whole, and undo and redo
// bring back exactly what was there, the statements moved freely included.
TEST(Editing, AMoveHeldAtTheEdgeOfTheCoordinatesIsUndoneExactly) {
    constexpr std::int32_t far = std::numeric_limits<std::int32_t>::max() - 2;
    for (const Point offset : {Point{5, 1}, Point{1, 0}}) {
        Editor editor(48, 40, {}, {48, 40});
        editor.insertStatements({Shape::point({far, 3}, 4), Shape::line({2, 2}, {30, 20}, 9)});
        const std::vector<Shape> before = shapesOf(editor);
        editor.selectAll();
        editor.moveSelection(offset);
        const std::vector<Shape> moved{
            Shape::point(
                {std::int32_t(std::min<std::int64_t>(std::int64_t{far} + offset.x,
                                                     std::numeric_limits<std::int32_t>::max())),
                 3 + offset.y},
                4),
            Shape::line({2 + offset.x, 2 + offset.y}, {30 + offset.x, 20 + offset.y}, 9)};
        EXPECT_EQ(shapesOf(editor), moved);
        editor.undo();
        EXPECT_EQ(shapesOf(editor), before);
        EXPECT_TRUE(imageShowsRecord(editor));
        editor.redo();
        EXPECT_EQ(shapesOf(editor), moved);
        EXPECT_TRUE(imageShowsRecord(editor));
    }
}

// A held arrow key: the nudges its auto-repeat sends join the step of the run's first, which
// its release ends, as does anything else done meanwhile. Each case's undos must take the
// drawing back through `after`, newest first, to where it was.
struct HeldNudgesCase {
    const char* name;
    std::function<void(Fixture&)> act;
    // The line's offset after each step the case made, oldest first.
    std::vector<Point> after;
};

class HeldNudges : public ::testing::TestWithParam<HeldNudgesCase> {};

TEST_P(HeldNudges, AreOneStepForTheKeysRun) {
    Fixture f;
    f.editor.selectTool(Tool::Select);
    f.editor.select({2});
    const std::vector<Shape> before = shapesOf(f.editor);
    GetParam().act(f);
    std::vector<Shape> expected = before;
    for (auto offset = GetParam().after.rbegin(); offset != GetParam().after.rend(); ++offset) {
        expected[2] = movedBy(kLine, *offset);
        EXPECT_EQ(shapesOf(f.editor)[2], expected[2]);
        EXPECT_TRUE(imageShowsRecord(f.editor));
        f.editor.undo();
    }
    EXPECT_EQ(shapesOf(f.editor), before);
    EXPECT_TRUE(imageShowsRecord(f.editor));
    for (const Point offset : GetParam().after) {
        f.editor.redo();
        EXPECT_EQ(shapesOf(f.editor)[2], movedBy(kLine, offset));
        EXPECT_TRUE(imageShowsRecord(f.editor));
    }
    EXPECT_FALSE(f.editor.canRedo());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HeldNudges,
    ::testing::Values(
        HeldNudgesCase{"OneRun",
                       [](Fixture& f) {
                           f.editor.nudgeSelection({1, 0}, false);
                           f.editor.nudgeSelection({1, 0}, true);
                           f.editor.nudgeSelection({10, 0}, true);
                           f.editor.nudgeSelection({0, -3}, true);
                       },
                       {{12, -3}}},
        HeldNudgesCase{"ReleasedAndPressedAgain",
                       [](Fixture& f) {
                           f.editor.nudgeSelection({1, 0}, false);
                           f.editor.nudgeSelection({1, 0}, true);
                           f.editor.nudgeSelection({0, 1}, false);
                           f.editor.nudgeSelection({0, 2}, true);
                       },
                       {{2, 0}, {2, 3}}},
        HeldNudgesCase{"APressThatMovesNothingBetween",
                       [](Fixture& f) {
                           f.editor.nudgeSelection({1, 0}, false);
                           f.editor.nudgeSelection({0, 0}, false);
                           f.editor.nudgeSelection({1, 0}, true);
                       },
                       {{1, 0}, {2, 0}}},
        HeldNudgesCase{"AnotherEditBetween",
                       [](Fixture& f) {
                           f.editor.nudgeSelection({1, 0}, false);
                           f.editor.toggleNumbering();
                           f.editor.nudgeSelection({1, 0}, true);
                       },
                       {{1, 0}, {2, 0}}},
        HeldNudgesCase{"AnotherSelectionBetween",
                       [](Fixture& f) {
                           f.editor.nudgeSelection({1, 0}, false);
                           f.editor.select({2, 4});
                           f.editor.nudgeSelection({0, 0}, true);
                           f.editor.select({2});
                           f.editor.nudgeSelection({1, 0}, true);
                       },
                       {{1, 0}, {2, 0}}},
        HeldNudgesCase{"SavedBetween",
                       [](Fixture& f) {
                           f.editor.nudgeSelection({1, 0}, false);
                           f.editor.markSaved("дом.bas");
                           f.editor.nudgeSelection({1, 0}, true);
                           f.editor.nudgeSelection({1, 0}, true);
                       },
                       {{1, 0}, {3, 0}}}),
    [](const ::testing::TestParamInfo<HeldNudgesCase>& info) { return info.param.name; });

// A held key's run stops joining where the sum would no longer bring a statement back
// exactly: the nudge that presses against the edge is a step of its own, undone exactly.
TEST(Editing, HeldNudgesAgainstTheEdgeOfTheCoordinatesStopJoining) {
    constexpr std::int32_t far = std::numeric_limits<std::int32_t>::max() - 3;
    Editor editor(48, 40, {}, {48, 40});
    editor.insertStatements({Shape::point({far, 3}, 4)});
    editor.selectAll();
    editor.nudgeSelection({1, 0}, false);
    editor.nudgeSelection({1, 0}, true);
    editor.nudgeSelection({10, 0}, true);
    EXPECT_EQ(shapesOf(editor)[0].first.x, std::numeric_limits<std::int32_t>::max());
    editor.undo();
    EXPECT_EQ(shapesOf(editor)[0].first.x, far + 2);
    editor.undo();
    EXPECT_EQ(shapesOf(editor)[0].first.x, far);
}

// The file keeps what the run left when it was saved: the nudges after it are a step of their
// own, whose undo goes back to the saved state.
TEST(Editing, AHeldNudgeAfterSaveIsAStepOfItsOwn) {
    Fixture f;
    f.editor.selectTool(Tool::Select);
    f.editor.select({2});
    f.editor.nudgeSelection({1, 0}, false);
    f.editor.markSaved("дом.bas");
    f.editor.nudgeSelection({1, 0}, true);
    EXPECT_TRUE(f.editor.modified());
    f.editor.undo();
    EXPECT_FALSE(f.editor.modified());
}

TEST(Editing, SavedStateFollowsChanges) {
    Fixture f;
    f.editor.markSaved("дом.bas");
    f.editor.selectTool(Tool::Select);
    f.editor.select({2});
    f.editor.moveSelection({1, 0});
    EXPECT_TRUE(f.editor.modified());
    f.editor.undo();
    EXPECT_FALSE(f.editor.modified());
    f.editor.redo();
    f.editor.markSaved("дом.bas");
    f.editor.undo();
    EXPECT_TRUE(f.editor.modified()) << "as many statements, but not the ones saved";
    f.editor.select({0});
    f.editor.deleteSelection();
    EXPECT_TRUE(f.editor.modified());
    EXPECT_FALSE(f.editor.canRedo());
}

// A change is told as one: the statements from its first place on, the places it took
// statements out of and put them into, and the pixels it touched, which the canvas repaints.
TEST(Editing, AChangeIsAnnouncedFromItsFirstPlace) {
    struct Listener : DrawingListener {
        std::vector<std::size_t> firsts;
        PixelRect touched;
        std::vector<std::size_t> removed, inserted;
        void statementsChanged(const StatementsChange& change) override {
            firsts.push_back(change.first);
            touched = change.touched;
            removed.assign(change.removed.begin(), change.removed.end());
            inserted.assign(change.inserted.begin(), change.inserted.end());
        }
    } listener;
    Fixture f;
    f.editor.addListener(listener);
    f.editor.selectTool(Tool::Select);
    f.editor.select({4});
    f.editor.moveSelection({2, 2});
    EXPECT_EQ(listener.firsts, std::vector<std::size_t>{4});
    EXPECT_EQ(listener.touched, (PixelRect{5, 5, 8, 8}));
    f.editor.select({2});
    f.editor.moveSelection({0, -1});
    EXPECT_EQ(listener.firsts.back(), 2u);
    EXPECT_EQ(listener.removed, std::vector<std::size_t>{2});
    EXPECT_EQ(listener.inserted, std::vector<std::size_t>{2});
    f.editor.select({0, 3});
    f.editor.deleteSelection();
    EXPECT_EQ(listener.touched, (PixelRect{0, 0, 64, 48})) << "a fill after it may spread anew";
    EXPECT_EQ(listener.removed, (std::vector<std::size_t>{0, 3}));
    EXPECT_TRUE(listener.inserted.empty());
    f.editor.undo();
    EXPECT_TRUE(listener.removed.empty());
    EXPECT_EQ(listener.inserted, (std::vector<std::size_t>{0, 3}));
    f.editor.removeListener(listener);
}

} // namespace
} // namespace drawing
