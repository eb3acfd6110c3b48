#include "core_test_support.h"

#include "drawing/document/arc_handles.h"
#include "drawing/format/basic_limits.h"
#include "drawing/format/basic_literal.h"
#include "drawing/format/circle_literals.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"
#include "drawing/raster/ellipse_raster.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

// What a one-statement program draws on SCREEN 9 once opened: its pixels, as offsets from
// (100,100).
std::vector<Point> openedOffsets(const std::string& statement) {
    const ReadResult read = readProgramText("SCREEN 9\n" + statement + "\n");
    const auto* drawing = std::get_if<ReadDrawing>(&read);
    EXPECT_NE(drawing, nullptr) << statement;
    if (drawing == nullptr) {
        return {};
    }
    const PixelImage image = rendered(drawing->record, 640, 350);
    std::vector<Point> offsets;
    for (std::int32_t y = 0; y < image.height(); ++y) {
        for (std::int32_t x = 0; x < image.width(); ++x) {
            if (image.pixel({x, y}) != 0) {
                offsets.push_back({x - 100, y - 100});
            }
        }
    }
    return offsets;
}

bool has(const std::vector<Point>& pixels, Point p) {
    return std::find(pixels.begin(), pixels.end(), p) != pixels.end();
}

// The worked cases of BASIC's CIRCLE, each opened from its program text: how many pixels it
// draws on SCREEN 9, some that must be there and some that must not.
struct WorkedCase {
    const char* name;
    const char* statement;
    std::size_t pixels;
    std::vector<Point> shown;
    std::vector<Point> missing;
};

class WorkedCases : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedCases, OpenAsPcBasicDrawsThem) {
    const WorkedCase& c = GetParam();
    const std::vector<Point> pixels = openedOffsets(c.statement);
    EXPECT_EQ(pixels.size(), c.pixels) << c.statement;
    for (const Point p : c.shown) {
        EXPECT_TRUE(has(pixels, p)) << c.statement << " lacks " << p.x << "," << p.y;
    }
    for (const Point p : c.missing) {
        EXPECT_FALSE(has(pixels, p)) << c.statement << " has " << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Circle, WorkedCases,
    testing::Values(
        WorkedCase{"HalfRoundsDownToEven",
                   "CIRCLE (100,100),5,15,,,.5",
                   20,
                   {{-3, -2}, {5, 0}},
                   {{0, -3}}},
        WorkedCase{"HalfRoundsUpToEven", "CIRCLE (100,100),7,15,,,.5", 32, {{0, -4}, {-7, 0}}},
        WorkedCase{"DefaultAspectOfScreen9",
                   "CIRCLE (100,100),72,15",
                   356,
                   {{0, -52}, {72, 0}},
                   {{0, -53}}},
        WorkedCase{"LiteralBelowTheNearestSingle",
                   "CIRCLE (100,100),125,15,,,.068",
                   451,
                   {{0, -8}, {0, 8}},
                   {{0, -9}}},
        WorkedCase{"AspectAboveOneNarrows",
                   "CIRCLE (100,100),68,15,,,1.088",
                   372,
                   {{63, 0}, {0, -68}},
                   {{62, 0}}},
        WorkedCase{"ThinUprightOnePixelShort",
                   "CIRCLE (100,100),10,15,,,10",
                   34,
                   {{0, -9}, {0, 9}, {1, 0}},
                   {{0, -10}, {0, 10}}},
        WorkedCase{"NoWidth", "CIRCLE (100,100),2,15,,,10", 3, {{0, -1}, {0, 0}, {0, 1}}},
        WorkedCase{"NoHeight", "CIRCLE (100,100),3,15,,,0", 7, {{-3, 0}, {3, 0}}},
        WorkedCase{"NotExactlyOneIsAnEllipse",
                   "CIRCLE (100,100),4,15,,,1.0000001",
                   24,
                   {{3, 3}, {-3, -3}}},
        WorkedCase{"ExactlyOneIsACircle", "CIRCLE (100,100),4,15,,,1", 20, {{4, 0}}, {{3, 3}}},
        WorkedCase{"Arc", "CIRCLE (100,100),3,15,0,1,.5", 3, {{2, -1}, {3, -1}, {3, 0}}},
        WorkedCase{"ArcFromMinusZeroDrawsNoLine",
                   "CIRCLE (100,100),3,15,-0,1,.5",
                   3,
                   {{2, -1}, {3, -1}, {3, 0}}},
        WorkedCase{"EndOnly", "CIRCLE (100,100),3,15,,1,.5", 15, {}, {{1, -2}}},
        WorkedCase{"StartOnly", "CIRCLE (100,100),3,15,1,,.5", 14, {}, {{2, -1}, {3, -1}}},
        WorkedCase{"TailIgnoresTheArc",
                   "CIRCLE (100,100),10,15,0,.5,10",
                   10,
                   {{1, -5}, {1, 0}, {0, 8}, {0, -9}}},
        WorkedCase{"PieLinesToTheRoundedEnds",
                   "CIRCLE (100,100),20,15,-1,-2,.5",
                   39,
                   {{11, -8}, {-8, -9}, {0, 0}}},
        WorkedCase{"EndBeforeStartWraps",
                   "CIRCLE (100,100),20,15,1.2,1,.5",
                   85,
                   {},
                   {{8, -9}, {9, -9}, {10, -9}}},
        WorkedCase{"StartIsEndOffTheWalk", "CIRCLE (100,100),3,15,1,1,.5", 0},
        WorkedCase{"StartIsEndOnTheWalk", "CIRCLE (100,100),20,15,1,1,.5", 1, {{11, -8}}},
        WorkedCase{"PieLineClampedAtTheEdge",
                   "CIRCLE (2,3),6,15,-4,-5,.5",
                   10,
                   {{-98, -97}, {-99, -96}, {-100, -96}},
                   {{-99, -97}}},
        WorkedCase{"LargestAngle", "CIRCLE (100,100),20,15,6.283185,1,.5", 12}),
    [](const auto& info) { return std::string(info.param.name); });

// Each CIRCLE people write opens and is saved as BASIC reads it: a circle round by its aspect
// as ",,,1", anything else with its literals as written.
struct WrittenCase {
    const char* name;
    const char* screen;
    const char* read;
    const char* saved;
};

class CircleForms : public testing::TestWithParam<WrittenCase> {};

TEST_P(CircleForms, OpenSaveAndOpenAgainAlike) {
    const WrittenCase& c = GetParam();
    const std::string program = std::string(c.screen) + "\n" + c.read + "\n";
    const ReadResult read = readProgramText(program);
    const auto* drawing = std::get_if<ReadDrawing>(&read);
    ASSERT_NE(drawing, nullptr) << c.read;
    ASSERT_EQ(drawing->record.size(), 1u);
    const std::string saved = programFileText(drawing->record, false, drawing->target);
    EXPECT_NE(saved.find(std::string(c.saved) + "\r\n"), std::string::npos) << saved;

    const ReadResult again = readProgramText(saved);
    const auto* reopened = std::get_if<ReadDrawing>(&again);
    ASSERT_NE(reopened, nullptr) << saved;
    EXPECT_EQ(reopened->record, drawing->record);
    EXPECT_EQ(programFileText(reopened->record, false, reopened->target), saved);
    const PixelSize screen = targetScreen(drawing->target);
    EXPECT_EQ(rendered(reopened->record, screen.width, screen.height),
              rendered(drawing->record, screen.width, screen.height));
}

INSTANTIATE_TEST_SUITE_P(
    Circle, CircleForms,
    testing::Values(WrittenCase{"OneIsRound", "SCREEN 9", "CIRCLE (1,2),3,4,,,1",
                                "Circle (1+X,2+Y),3,4,,,1"},
                    WrittenCase{"OnePointZeroIsOne", "SCREEN 9", "CIRCLE (1,2),3,4,,,1.0",
                                "Circle (1+X,2+Y),3,4,,,1"},
                    WrittenCase{"OneSingleIsOne", "SCREEN 9", "CIRCLE (1,2),3,4,,,1!",
                                "Circle (1+X,2+Y),3,4,,,1"},
                    WrittenCase{"OneDoubleIsOne", "SCREEN 9", "CIRCLE (1,2),3,4,,,1#",
                                "Circle (1+X,2+Y),3,4,,,1"},
                    WrittenCase{"OneWithAnExponentIsOne", "SCREEN 9", "circle (1,2),3,4,,,1E0",
                                "Circle (1+X,2+Y),3,4,,,1"},
                    WrittenCase{"TenTenthsIsOne", "Screen 12", "CIRCLE (1,2),3,4,,,10E-1",
                                "Circle (1+X,2+Y),3,4,,,1"},
                    WrittenCase{"NoAspectOnScreen12IsKeptAsWritten", "Screen 12", "CIRCLE (1,2),3",
                                "Circle (1+X,2+Y),3,15"},
                    WrittenCase{"NoAspectOnScreen9IsItsEllipse", "SCREEN 9", "CIRCLE (100,50),30",
                                "Circle (100+X,50+Y),30,15"},
                    WrittenCase{"NoAspectOnScreen9WithAColour", "SCREEN 9", "CIRCLE (100,50),30,2",
                                "Circle (100+X,50+Y),30,2"},
                    WrittenCase{"Ellipse", "SCREEN 9", "CIRCLE (100,50),30,2,,,.5",
                                "Circle (100+X,50+Y),30,2,,,.5"},
                    WrittenCase{"AwkwardLiteral", "SCREEN 9", "CIRCLE (100,50),125,2,,,.068",
                                "Circle (100+X,50+Y),125,2,,,.068"},
                    WrittenCase{"DoubleLiteral", "SCREEN 9", "CIRCLE (100,50),30,2,,,0.3333333333",
                                "Circle (100+X,50+Y),30,2,,,0.3333333333"},
                    WrittenCase{"Tall", "Screen 12", "CIRCLE (100,50),30,2,,,2.5",
                                "Circle (100+X,50+Y),30,2,,,2.5"},
                    WrittenCase{"ArcOnScreen12", "Screen 12", "CIRCLE (100,50),30,2,0,3.14",
                                "Circle (100+X,50+Y),30,2,0,3.14"},
                    WrittenCase{"EndOnly", "SCREEN 9", "CIRCLE (100,50),30,2,,1.5",
                                "Circle (100+X,50+Y),30,2,,1.5"},
                    WrittenCase{"PieWithItsAspect", "SCREEN 9", "CIRCLE (100,50),30,,-1,-2,.5",
                                "Circle (100+X,50+Y),30,15,-1,-2,.5"},
                    WrittenCase{"PieAtZero", "SCREEN 9", "CIRCLE (100,50),30,2,-.001,-1.5,2",
                                "Circle (100+X,50+Y),30,2,-.001,-1.5,2"},
                    WrittenCase{"SpacedExponent", "SCREEN 9", "CIRCLE (X+1,2) , 30 , 2 , , , 5E-1",
                                "Circle (1+X,2+Y),30,2,,,5E-1"},
                    WrittenCase{"NegativeAspect", "SCREEN 9", "CIRCLE (100,50),30,2,,,-.5",
                                "Circle (100+X,50+Y),30,2,,,-.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a CIRCLE's literals add to its line in PC-BASIC's memory, as FRE(0) tells after each
// of these lines ("10 CIRCLE (1+X,1+Y),5,15" and the literals after it) is entered. An aspect
// that is exactly 1 (1#, 1!, 1E0, 1D0: 9, 5, 5 and 9 bytes there) is saved as ",,,1".
TEST(EllipseLimits, LiteralsTakeTheBytesPcBasicGivesThem) {
    const auto lineBytes = [](const std::string& literals) {
        const auto read = std::get<ReadDrawing>(
            readProgramText("SCREEN 9\nCIRCLE (1+X,1+Y),5,15" + literals + "\n"));
        return tokenisedLineBytes(read.record, read.record[0]);
    };
    const std::uint32_t plain = lineBytes("");
    for (const auto& [literals, bytes] : std::vector<std::pair<std::string, std::uint32_t>>{
             {",,,1", 4},        {",,,.5", 8},    {",,,2", 4},     {",,,10", 5},
             {",,,300", 6},      {",,,32767", 6}, {",,,40000", 8}, {",,,1#", 4},
             {",,,1!", 4},       {",,,1E0", 4},   {",,,-.5", 9},   {",,,0.3333333333", 12},
             {",1", 2},          {",-1", 3},      {",,-1.5", 8},   {",-1,-2,.5", 12},
             {",-0", 3},         {",,,5%", 4},    {",,,.068", 8},  {",,,1D0", 4},
             {",,,12345678", 12}}) {
        EXPECT_EQ(lineBytes(literals) - plain, bytes) << literals;
    }
}

// The quick way of a whole ellipse visits each pixel BASIC plots once, whatever its radii,
// aspect or clip: the same set as the arcs' way, which collects and sorts them.
TEST(WholeEllipses, VisitEachPixelOfTheirWalkOnce) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> radius(0, 120), place(-150, 790), size(1, 700);
    const std::vector<const char*> aspects{".5",  "2",    ".068", "1.088",    "10",
                                           "0",   "-.5",  "-1",   ".9999999", "1.0000001",
                                           "300", ".001", "1.5"};
    const PixelSize screen{640, 350};
    for (int i = 0; i < 3000; ++i) {
        const double aspect = basicLiteralValue(aspects[std::size_t(i) % aspects.size()])->value;
        const CurvedCircle circle{{place(random), place(random)}, radius(random), aspect, {}, {}};
        const PixelRect clip =
            i % 3 == 0 ? PixelRect{0, 0, 640, 350} : PixelRect{place(random), place(random), 0, 0};
        const PixelRect within =
            i % 3 == 0
                ? clip
                : PixelRect{clip.left, clip.top, clip.left + size(random), clip.top + size(random)};
        std::vector<Point> expected;
        collectCurvedCirclePixels(circle, screen, within, expected);
        std::vector<Point> visited;
        rasterizeWholeEllipse(circle.centre, ellipseRadii(circle.radius, aspect), within,
                              [&](Point p) { visited.push_back(p); });
        std::sort(visited.begin(), visited.end(),
                  [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        ASSERT_EQ(visited, expected)
            << "r " << circle.radius << ", aspect " << aspects[std::size_t(i) % aspects.size()];
    }
}

// The tool's aspect gives back exactly the radii dragged, and is short.
TEST(EllipseAspect, GivesTheRadiiBack) {
    for (std::int64_t across = 0; across <= 70; ++across) {
        for (std::int64_t down = 0; down <= 70; ++down) {
            const auto aspect = aspectLiteralFor(across, down);
            if (across == down) {
                EXPECT_FALSE(aspect);
                continue;
            }
            ASSERT_TRUE(aspect) << across << " × " << down;
            const double value = basicLiteralValue(*aspect)->value;
            EXPECT_NE(value, 1.0);
            EXPECT_EQ(ellipseRadii(static_cast<std::int32_t>(std::max(across, down)), value),
                      (EllipseRadii{across, down}))
                << across << " × " << down << " with " << *aspect;
            EXPECT_LE(aspect->size(), 6u) << *aspect;
        }
    }
    EXPECT_EQ(aspectLiteralFor(60, 30), ".5");
    EXPECT_EQ(aspectLiteralFor(30, 60), "2");
    EXPECT_EQ(aspectLiteralFor(0, 9), "18");
    EXPECT_EQ(aspectLiteralFor(9, 0), "0");
    for (const auto [across, down] : {std::pair{400, 3}, std::pair{3, 400}, std::pair{32767, 1},
                                      std::pair{400, 399}, std::pair{1, 32767}}) {
        const auto aspect = aspectLiteralFor(across, down);
        ASSERT_TRUE(aspect);
        EXPECT_EQ(ellipseRadii(std::max(across, down), basicLiteralValue(*aspect)->value),
                  (EllipseRadii{across, down}));
    }
}

void dragWith(Editor& editor, Point from, Point to, std::uint8_t modifiers = 0) {
    editor.pointerMoved({0, modifiers, from});
    editor.pointerPressed({LeftButton, modifiers, from});
    editor.pointerMoved({LeftButton, modifiers, to});
    editor.pointerReleased({0, modifiers, to});
}

// A drag with the ellipse tool: the radii are the distances across and down; the band shows
// what release draws; Ctrl or equal distances draw a circle.
TEST(EllipseTool, DrawsWhatItShowsAndSavesItsAspect) {
    Editor editor;
    editor.selectTool(Tool::Ellipse);
    editor.pointerMoved({0, 0, {200, 100}});
    editor.pointerPressed({LeftButton, 0, {200, 100}});
    editor.pointerMoved({LeftButton, 0, {140, 130}});
    ASSERT_TRUE(editor.pen().shapeUnderWay());
    const Shape band = *editor.pen().shapeUnderWay();
    EXPECT_EQ(band.kind, ShapeKind::Ellipse);
    PixelImage shown(640, 480);
    shown.paint(band, editor.pen().curveDetails());
    editor.pointerReleased({0, 0, {140, 130}});
    ASSERT_EQ(editor.record().size(), 1u);
    EXPECT_EQ(editor.image(), shown);
    EXPECT_TRUE(imageShowsRecord(editor));
    const std::string ellipse =
        "Circle (200+X,100+Y),60," + std::to_string(editor.record()[0].colour) + ",,,.5\r\n";
    EXPECT_NE(programFileText(editor.record(), false).find(ellipse), std::string::npos);

    dragWith(editor, {300, 300}, {320, 280});
    EXPECT_EQ(editor.record().back().kind, ShapeKind::Circle);
    EXPECT_EQ(editor.record().back().shape().radius(), 20);
    dragWith(editor, {300, 300}, {320, 250}, CtrlKey);
    EXPECT_EQ(editor.record().back().kind, ShapeKind::Circle);
    EXPECT_EQ(editor.record().back().shape().radius(), 50);

    editor.undo();
    editor.undo();
    editor.undo();
    EXPECT_TRUE(editor.record().empty());
    editor.redo();
    EXPECT_EQ(editor.record().size(), 1u);
    EXPECT_TRUE(imageShowsRecord(editor));
    EXPECT_NE(programFileText(editor.record(), false).find(ellipse), std::string::npos);
}

// Quick repeated drags, each an ellipse of its own: every one saved with its own aspect.
TEST(EllipseTool, QuickDragsEachKeepTheirAspect) {
    Editor editor;
    editor.selectTool(Tool::Ellipse);
    for (int i = 1; i <= 30; ++i) {
        dragWith(editor, {300, 200}, {300 + i, 200 + 2 * i});
    }
    ASSERT_EQ(editor.record().size(), 30u);
    EXPECT_TRUE(imageShowsRecord(editor));
    const std::string saved = programFileText(editor.record(), false);
    const ReadResult read = readProgramText(saved);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
    EXPECT_EQ(programFileText(std::get<ReadDrawing>(read).record, false), saved);
    EXPECT_EQ(rendered(std::get<ReadDrawing>(read).record, 640, 480), editor.image());
}

// A selected ellipse moves and changes colour as any statement, its literals kept; a picked
// pixel of its own selects it.
TEST(EllipseSelection, MovesRecoloursAndIsPickedByItsPixels) {
    Editor editor;
    auto read = std::get<ReadDrawing>(readProgramText("SCREEN 9\nCIRCLE (100,100),40,14,,,.25\n"));
    editor.openDrawing(std::move(read.record), false, "e.bas", Target::GwBasicScreen9);
    editor.selectTool(Tool::Select);
    // (100, 90) is its top; the middle is none of its pixels.
    EXPECT_EQ(editor.drawnAt({100, 90}), std::optional<std::size_t>(0));
    EXPECT_EQ(editor.drawnAt({100, 100}), std::nullopt);
    editor.select({0});
    editor.moveSelection({5, -7});
    editor.selectSwatch(9);
    EXPECT_TRUE(imageShowsRecord(editor));
    const std::string saved = programFileText(editor.record(), false, Target::GwBasicScreen9);
    EXPECT_NE(saved.find("Circle (105+X,93+Y),40," + std::to_string(Palette::colourOfSwatch(9)) +
                         ",,,.25\r\n"),
              std::string::npos)
        << saved;
    editor.undo();
    editor.undo();
    EXPECT_NE(programFileText(editor.record(), false, Target::GwBasicScreen9)
                  .find("Circle (100+X,100+Y),40,14,,,.25\r\n"),
              std::string::npos);
}

JournalReader::Outcome restored(Editor& editor, const std::string& bytes) {
    JournalReader reader(editor);
    reader.feed(bytes);
    return reader.finish();
}

// A CIRCLE without its aspect draws as its screen's: opened from SCREEN 9 and written for
// SCREEN 12 (or back), the canvas shows what the saved program draws there.
TEST(EllipseTargets, ACircleWithoutItsAspectDrawsAsItsScreensDefault) {
    Editor editor;
    auto read = std::get<ReadDrawing>(
        readProgramText("SCREEN 9\nCIRCLE (100,100),72,15\nCIRCLE (300,100),40,14,-1,-2\nCIRCLE "
                        "(400,200),9,2,,,.5\n"));
    editor.openDrawing(std::move(read.record), true, "c.bas", Target::GwBasicScreen9);
    for (const Target target :
         {Target::QBasicScreen12, Target::GwBasicScreen9, Target::QBasicScreen12}) {
        editor.changeTarget(target);
        const std::string saved = programFileText(editor.record(), true, target);
        EXPECT_NE(saved.find(" Circle (100+X,100+Y),72,15\r\n"), std::string::npos) << saved;
        const auto reopened = std::get<ReadDrawing>(readProgramText(saved));
        const PixelImage& image = editor.image();
        EXPECT_EQ(rendered(reopened.record, image.width(), image.height(),
                           {image.screen().right, image.screen().bottom}),
                  image);
    }
    // SCREEN 12's circle is round: its top is 72 above the centre, not 52.
    EXPECT_EQ(editor.image().pixel({100, 28}), 15);
}

// Ellipses drawn and opened come back from the journal with their literals, also from its
// compacted form.
TEST(EllipseJournal, RestoresDrawnAndOpenedEllipses) {
    Editor live;
    JournalWriter writer;
    live.setEditLog(&writer);
    live.selectTool(Tool::Ellipse);
    dragWith(live, {200, 100}, {260, 110});
    std::string bytes = writer.takeBlock();
    auto read =
        std::get<ReadDrawing>(readProgramText("SCREEN 9\nREM pie\nCIRCLE (50,50),30,2,-1,-2,.5\n"));
    live.openDrawing(std::move(read.record), true, "pie.bas", Target::GwBasicScreen9);
    dragWith(live, {100, 100}, {110, 160});
    bytes += writer.takeBlock();
    const std::string compacted = writer.compactedJournal(live);
    dragWith(live, {300, 100}, {301, 150});
    const std::string rest = writer.takeBlock();

    for (const std::string& journal : {bytes + rest, compacted + rest}) {
        Editor editor;
        ASSERT_EQ(restored(editor, journal), JournalReader::Outcome::Whole);
        EXPECT_EQ(editor.record(), live.record());
        EXPECT_EQ(editor.image(), live.image());
        EXPECT_EQ(programFileText(editor.record(), true, Target::GwBasicScreen9),
                  programFileText(live.record(), true, Target::GwBasicScreen9));
        // The newest drags, then the opening: the first drawing's ellipse again.
        editor.undo();
        editor.undo();
        editor.undo();
        ASSERT_EQ(editor.record().size(), 1u);
        EXPECT_NE(programFileText(editor.record(), false).find("Circle (200+X,100+Y),60,"),
                  std::string::npos);
        EXPECT_TRUE(imageShowsRecord(editor));
    }
}

// Ellipses read into another record (a paste) come in with their literals, and the journal
// brings them back so.
TEST(EllipsePaste, BringsTheLiteralsOfAnotherRecord) {
    const auto read = std::get<ReadDrawing>(readProgramText(
        "SCREEN 9\nREM note\nCIRCLE (50,50),30,2,-1,-2,.5\nPSET (3,3),4\nCIRCLE (9,9),5,,,,2\n"));
    std::vector<Shape> shapes;
    for (const RecordedStatement& s : read.record) {
        if (!s.isComment()) {
            shapes.push_back(s.shape());
        }
    }
    Editor live;
    JournalWriter writer;
    live.setEditLog(&writer);
    dragWith(live, {100, 100}, {140, 120});
    live.insertStatements(shapes, read.record.details());
    live.insertStatements(shapes, read.record.details());
    ASSERT_EQ(live.record().size(), 7u);
    const std::string saved = programFileText(live.record(), false);
    EXPECT_NE(saved.find("Circle (50+X,50+Y),30,2,-1,-2,.5\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Circle (9+X,9+Y),5,15,,,2\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(imageShowsRecord(live));

    Editor editor;
    ASSERT_EQ(restored(editor, writer.takeBlock()), JournalReader::Outcome::Whole);
    EXPECT_EQ(programFileText(editor.record(), false), saved);
    EXPECT_EQ(editor.image(), live.image());
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.record().size(), 1u);
    editor.redo();
    EXPECT_EQ(editor.record().size(), 4u);
    EXPECT_TRUE(imageShowsRecord(editor));
}

std::string savedLine(const Editor& editor, std::size_t statement) {
    std::string line;
    appendRecordedStatement(line, editor.record(), editor.record()[statement]);
    return line;
}

void dragHandle(Editor& editor, Point from, Point to, std::uint8_t modifiers = 0) {
    editor.pointerMoved({0, 0, from});
    editor.pointerPressed({LeftButton, 0, from});
    editor.pointerMoved({LeftButton, modifiers, {from.x + 1, from.y}});
    editor.pointerMoved({LeftButton, modifiers, to});
    editor.pointerReleased({0, modifiers, to});
}

// A selected ellipse's start and end handles, both at its left while it is whole: dragging the
// start makes an arc to 2π, dragging the end with Shift a pie slice, each angle the shortest
// literal whose end is the pixel the handle was dropped on.
TEST(EllipseArcs, StartAndEndHandlesMakeAnArcThenAPie) {
    Editor editor;
    editor.selectTool(Tool::Ellipse);
    dragWith(editor, {200, 200}, {260, 230});
    editor.selectTool(Tool::Select);
    editor.select({0});
    EXPECT_EQ(editor.reshapeHandles(),
              (std::vector<Point>{{200, 200}, {260, 200}, {200, 230}, {140, 200}, {140, 200}}));

    dragHandle(editor, {140, 200}, {200, 168});
    const std::string colour = std::to_string(editor.record()[0].colour);
    EXPECT_EQ(savedLine(editor, 0), "Circle (200+X,200+Y),60," + colour + ",1.57,,.5");
    // The end stands at 0, where the radius across was: that handle goes to the left.
    EXPECT_EQ(editor.reshapeHandles(),
              (std::vector<Point>{{200, 200}, {140, 200}, {200, 230}, {200, 170}, {260, 200}}));
    EXPECT_TRUE(imageShowsRecord(editor));

    dragHandle(editor, {260, 200}, {130, 200}, ShiftKey);
    EXPECT_EQ(savedLine(editor, 0), "Circle (200+X,200+Y),60," + colour + ",1.57,-3.14,.5");
    EXPECT_TRUE(imageShowsRecord(editor));
    // The radius line to the left's end, and none to the top's.
    EXPECT_EQ(editor.image().pixel({170, 200}), editor.record()[0].colour);
    EXPECT_EQ(editor.image().pixel({200, 185}), 0);

    editor.undo();
    EXPECT_EQ(savedLine(editor, 0), "Circle (200+X,200+Y),60," + colour + ",1.57,,.5");
    editor.undo();
    EXPECT_EQ(savedLine(editor, 0), "Circle (200+X,200+Y),60," + colour + ",,,.5");
    EXPECT_TRUE(imageShowsRecord(editor));
}

// A circle's arc keeps it round: its aspect is written as 1. A pie edge at 0 is the smallest
// negative literal ending on the same pixel. A small circle's radius line that would stop
// PC-BASIC is not made: the handle stays where it was.
TEST(EllipseArcs, ACircleKeepsItsRoundnessAndNoPieStopsBasic) {
    Editor editor;
    editor.selectTool(Tool::Circle);
    dragWith(editor, {100, 100}, {140, 100});
    editor.selectTool(Tool::Select);
    editor.select({0});
    ASSERT_EQ(editor.reshapeHandles().size(), 5u);
    dragHandle(editor, {60, 100}, {150, 100}, ShiftKey);
    const std::string colour = std::to_string(editor.record()[0].colour);
    EXPECT_EQ(savedLine(editor, 0), "Circle (100+X,100+Y),40," + colour + ",-.01,,1");
    EXPECT_TRUE(imageShowsRecord(editor));

    EXPECT_FALSE(
        reshapedArc(Shape::circle({100, 100}, 1, 15), {}, {640, 480}, false, {101, 99}, true));
    const auto arc =
        reshapedArc(Shape::circle({100, 100}, 1, 15), {}, {640, 480}, false, {101, 99}, false);
    ASSERT_TRUE(arc);
    EXPECT_EQ(literalsOfDetail(arc->detail), "1,,1");
}

// A selected ellipse's radius handles, right of its centre and below it: each sets its own
// radius, and the statement is written again as the tool writes one (the larger radius, the
// shortest aspect that gives the other back); equal radii are a plain circle. Each drag is one
// step that undo takes back.
TEST(EllipseRadii, EachHandleSetsItsRadiusAsTheToolWritesIt) {
    Editor editor;
    editor.selectTool(Tool::Ellipse);
    dragWith(editor, {200, 200}, {260, 230});
    editor.selectTool(Tool::Select);
    editor.select({0});
    const std::string colour = std::to_string(editor.record()[0].colour);
    const auto line = [&](const std::string& rest) { return "Circle (200+X,200+Y)," + rest; };
    ASSERT_EQ(editor.reshapeHandles()[kAcrossHandle], (Point{260, 200}));
    ASSERT_EQ(editor.reshapeHandles()[kDownHandle], (Point{200, 230}));

    dragHandle(editor, {260, 200}, {290, 215});
    EXPECT_EQ(savedLine(editor, 0), line("90," + colour + ",,,.33"));
    EXPECT_EQ(editor.reshapeHandles()[kAcrossHandle], (Point{290, 200}));
    EXPECT_EQ(editor.reshapeHandles()[kDownHandle], (Point{200, 230}));
    EXPECT_TRUE(imageShowsRecord(editor));

    dragHandle(editor, {200, 230}, {170, 110});
    EXPECT_EQ(editor.record()[0].kind, ShapeKind::Circle);
    EXPECT_EQ(savedLine(editor, 0), line("90," + colour + ",,,1"));

    dragHandle(editor, {200, 290}, {230, 300});
    EXPECT_EQ(savedLine(editor, 0), line("100," + colour + ",,,1.11"));
    EXPECT_TRUE(imageShowsRecord(editor));

    editor.undo();
    EXPECT_EQ(savedLine(editor, 0), line("90," + colour + ",,,1"));
    editor.undo();
    EXPECT_EQ(savedLine(editor, 0), line("90," + colour + ",,,.33"));
    editor.undo();
    EXPECT_EQ(savedLine(editor, 0), line("60," + colour + ",,,.5"));
    EXPECT_TRUE(imageShowsRecord(editor));
    editor.redo();
    EXPECT_EQ(savedLine(editor, 0), line("90," + colour + ",,,.33"));
    EXPECT_TRUE(imageShowsRecord(editor));
}

// A circle's radius handle dragged makes it an ellipse; with Ctrl held it stays a circle, one
// through the pointer. A press and release on a handle without a move changes nothing.
TEST(EllipseRadii, ACircleBecomesAnEllipseOrStaysRoundWithCtrl) {
    Editor editor;
    editor.selectTool(Tool::Circle);
    dragWith(editor, {100, 100}, {140, 100});
    editor.selectTool(Tool::Select);
    editor.select({0});
    EXPECT_EQ(editor.reshapeHandles(),
              (std::vector<Point>{{100, 100}, {140, 100}, {100, 140}, {60, 100}, {60, 100}}));
    const std::string colour = std::to_string(editor.record()[0].colour);
    const Shape circle = editor.record()[0].shape();
    for (int i = 0; i < 3; ++i) {
        editor.pointerPressed({LeftButton, 0, {100, 140}});
        editor.pointerReleased({0, 0, {100, 140}});
    }
    EXPECT_EQ(editor.record()[0].shape(), circle);
    editor.undo();
    EXPECT_TRUE(editor.record().empty());
    editor.redo();
    editor.select({0});

    dragHandle(editor, {100, 140}, {120, 120});
    EXPECT_EQ(savedLine(editor, 0), "Circle (100+X,100+Y),40," + colour + ",,,.5");
    EXPECT_TRUE(imageShowsRecord(editor));
    editor.undo();
    EXPECT_EQ(editor.record()[0].shape(), circle);

    dragHandle(editor, {140, 100}, {130, 130}, CtrlKey);
    EXPECT_EQ(editor.record()[0].shape(), Shape::circle({100, 100}, 42, circle.colour));
    EXPECT_TRUE(imageShowsRecord(editor));
}

// An arc's angles keep their literals while its radii change: its ends follow the curve. A
// round arc keeps aspect 1; a radius that would leave a small circle's radius line where
// PC-BASIC stops is refused.
TEST(EllipseRadii, AnArcKeepsItsAnglesLiterals) {
    Editor editor;
    editor.selectTool(Tool::Ellipse);
    dragWith(editor, {200, 200}, {260, 230});
    editor.selectTool(Tool::Select);
    editor.select({0});
    dragHandle(editor, {140, 200}, {200, 168});
    const std::string colour = std::to_string(editor.record()[0].colour);
    ASSERT_EQ(savedLine(editor, 0), "Circle (200+X,200+Y),60," + colour + ",1.57,,.5");

    dragHandle(editor, editor.reshapeHandles()[kDownHandle], {200, 260});
    EXPECT_EQ(savedLine(editor, 0), "Circle (200+X,200+Y),60," + colour + ",1.57,,1");
    dragHandle(editor, editor.reshapeHandles()[kAcrossHandle], {230, 200});
    EXPECT_EQ(savedLine(editor, 0), "Circle (200+X,200+Y),60," + colour + ",1.57,,2");
    EXPECT_EQ(editor.reshapeHandles()[kStartHandle], (Point{200, 140}));
    EXPECT_TRUE(imageShowsRecord(editor));

    StatementDetails details;
    const std::string literals = "-.78,,1";
    const Shape pie = Shape::ellipse(
        {100, 100}, 20, 15, details.add(curveDetail(*curveOfLiterals(literals, 1), literals)));
    EXPECT_FALSE(reshapedRadius(pie, details, {640, 480}, false, {101, 100}, true));
    const auto wider = reshapedRadius(pie, details, {640, 480}, false, {130, 100}, false);
    ASSERT_TRUE(wider);
    EXPECT_EQ(literalsOfDetail(wider->detail), "-.78,,.67");
    EXPECT_EQ(wider->shape.radius(), 30);
}

// A handle dragged away and back again, a radius's or an arc's end, changes nothing: its
// release is no step for undo.
TEST(EllipseRadii, AHandleDraggedBackIsNoStep) {
    Editor editor;
    editor.selectTool(Tool::Ellipse);
    dragWith(editor, {100, 100}, {160, 130});
    editor.selectTool(Tool::Select);
    editor.select({0});
    dragHandle(editor, {40, 100}, {100, 70});
    const std::string arc = savedLine(editor, 0);
    ASSERT_NE(arc.find(",1.57,,.5"), std::string::npos) << arc;
    for (const Point handle :
         {editor.reshapeHandles()[kAcrossHandle], editor.reshapeHandles()[kDownHandle],
          editor.reshapeHandles()[kStartHandle]}) {
        editor.pointerPressed({LeftButton, 0, handle});
        editor.pointerMoved({LeftButton, 0, {handle.x + 9, handle.y + 7}});
        editor.pointerMoved({LeftButton, 0, handle});
        editor.pointerReleased({0, 0, handle});
        EXPECT_EQ(savedLine(editor, 0), arc);
    }
    editor.undo();
    EXPECT_NE(savedLine(editor, 0), arc) << "the arc itself is the step undone";
}

// A SCREEN 9 CIRCLE without its aspect is the screen's ellipse, 72 × 52: its handles stand on
// those radii, and a drag writes the aspect it then needs.
TEST(EllipseRadii, APlainCircleOfScreen9IsItsScreensEllipse) {
    Editor editor;
    auto read = std::get<ReadDrawing>(readProgramText("SCREEN 9\nCIRCLE (100,100),72,15\n"));
    editor.openDrawing(std::move(read.record), true, "c.bas", Target::GwBasicScreen9);
    editor.selectTool(Tool::Select);
    editor.select({0});
    ASSERT_EQ(editor.reshapeHandles()[kAcrossHandle], (Point{172, 100}));
    ASSERT_EQ(editor.reshapeHandles()[kDownHandle], (Point{100, 152}));
    dragHandle(editor, {172, 100}, {136, 100});
    EXPECT_EQ(savedLine(editor, 0), "Circle (100+X,100+Y),52,15,,,1.44");
    EXPECT_TRUE(imageShowsRecord(editor));
}

// Ellipses in random sessions of drawing, arcs, pies, moves, undo and redo: the image always
// shows the record, Save and Open give it back, and the journal restores it.
TEST(EllipseSessions, RandomDrawingReshapingUndoAndRestore) {
    std::mt19937 random(35);
    std::uniform_int_distribution<int> coordinate(0, 300), action(0, 9);
    Editor live;
    JournalWriter writer;
    live.setEditLog(&writer);
    std::string journal;
    for (int i = 0; i < 300; ++i) {
        const Point a{coordinate(random), coordinate(random)};
        const Point b{coordinate(random), coordinate(random)};
        switch (action(random)) {
        case 0:
        case 1:
        case 2:
            live.selectTool(Tool::Ellipse);
            dragWith(live, a, b, action(random) == 0 ? CtrlKey : 0);
            break;
        case 3:
        case 4:
            if (!live.record().empty()) {
                live.selectTool(Tool::Select);
                live.select({static_cast<std::size_t>(a.x) % live.record().size()});
                const std::vector<Point> handles = live.reshapeHandles();
                if (!handles.empty()) {
                    // Any handle: a radius, with Ctrl held or not, or an arc's end, with Shift
                    // held or not.
                    const int held = action(random);
                    dragHandle(live, handles[static_cast<std::size_t>(b.y) % handles.size()], b,
                               held < 3   ? ShiftKey
                               : held < 6 ? CtrlKey
                                          : 0);
                }
            }
            break;
        case 5:
            if (!live.record().empty()) {
                live.selectTool(Tool::Select);
                live.select({static_cast<std::size_t>(a.x) % live.record().size()});
                live.moveSelection({b.x - 150, b.y - 150});
            }
            break;
        case 6:
            live.undo();
            break;
        case 7:
            live.redo();
            break;
        default:
            journal += writer.takeBlock();
            break;
        }
        ASSERT_TRUE(imageShowsRecord(live)) << "step " << i;
    }
    journal += writer.takeBlock();
    const std::string saved = programFileText(live.record(), false);
    const ReadResult read = readProgramText(saved);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
    EXPECT_EQ(programFileText(std::get<ReadDrawing>(read).record, false), saved);
    EXPECT_EQ(rendered(std::get<ReadDrawing>(read).record, 640, 480), live.image());
    Editor restoredEditor;
    ASSERT_EQ(restored(restoredEditor, journal), JournalReader::Outcome::Whole);
    EXPECT_EQ(programFileText(restoredEditor.record(), false), saved);
    EXPECT_EQ(restoredEditor.image(), live.image());
}

} // namespace
} // namespace drawing
