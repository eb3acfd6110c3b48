// Programs written as people write them (STEP, LINE -(), PRESET, COLOR, CLS, several statements
// on a line, DRAW turned, scaled and painting) open to exactly the pixels PC-BASIC draws for
// them, and what Save writes of them opens to the same drawing again. PC-BASIC draws every
// scene on SCREEN 9, each after a CLS, in one session; a scene that does not depend on where
// SCREEN leaves the cursor, and does not turn, is opened as a SCREEN 12 file too, whose
// first 350 rows must show the same.
#include "pcbasic_screens.h"

#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"
#include "drawing/raster/pixel_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

constexpr int kScreenWidth = kPcBasicScreenWidth;
constexpr int kScreenHeight = kPcBasicScreenHeight;

struct Scene {
    std::vector<std::string> statements;
    // It starts from a point of its own and turns nothing: it opens on SCREEN 12 alike.
    bool onEitherScreen = false;
};

// COLOR outlives CLS: a scene that sets it gives it back, so that the next starts as SCREEN 9.
const std::vector<Scene> kWrittenScenes{
    {{"PSET (10,10),4", "LINE -STEP(50,20),12", "LINE -(200,30)", "LINE -STEP(-20,40),2,B"}, true},
    {{"LINE -(100,100),14", "LINE -STEP(30,-60)"}},
    {{"PSET STEP(5,5),3", "PSET STEP(-40,7)", "CIRCLE STEP(20,0),15,2,,,1"}},
    {{"LINE (100,100)-(180,160),9,BF", "PRESET (120,120)", "PRESET STEP(4,4),13", "DRAW \"R20D5\""},
     true},
    {{"COLOR 14", "PSET (300,50)", "LINE -STEP(60,0)", "LINE (10,300)-(90,330),,B",
      "CIRCLE (200,200),30,,,,1", "PAINT (200,200)", "DRAW \"R30\"", "COLOR 15"},
     true},
    {{"COLOR 12", "CLS", "LINE (5,5)-(60,40)", "COLOR 15"}, true},
    {{"CLS", "PSET (50,50),5: LINE -STEP(10,10),6: CIRCLE STEP(0,20),8,7,,,1: PAINT STEP(0,0),1,7"},
     true},
    {{"LINE (0,0)-(639,349),3,B", "PAINT STEP(-1,-1),1,3", "PAINT (700,10),2,3", "DRAW \"R40D10\""},
     true},
    {{"PSET (100,100),10", "DRAW \"S8R10D10S2L10S4U10\""}, true},
    {{"DRAW \"A1U20A2R15A3D25A0L5\""}},
    {{"DRAW \"TA30R40TA-90U13TA90U13TA135M+10,-20\"", "DRAW \"E30\""}},
    {{"LINE (200,100)-(300,200),14,B", "PSET (250,150),2", "DRAW \"P4,14BM+60,0P5,5C9R5\"",
      "DRAW \"R10\""}},
    {{"LINE (200,100)-(300,200),14,B", "PSET (250,150),14", "DRAW \"P4,14R10\"",
      "PSET (20,20),14", "PAINT STEP(0,0),5,14", "DRAW \"R10\"", "DRAW \"BM250,120P6,14R10\""}},
    {{"DRAW \"BM100,100S12TA20NU10NR10NG10\"", "DRAW \"R5\""}},
    {{"DRAW \"BM100,100S12TA20\"", "CLS", "DRAW \"NU10R20\""}},
    {{"DRAW \"BM50,300A1R30\"", "PSET (400,300),11", "DRAW \"U30\""}},
    {{"PSET (5,5),4", "DRAW \"BM700,10P2,3BM5,5R10\""}, true},
    {{"LINE (300,200)-(360,240),16,B", "PRESET (310,210),200", "DRAW \"R20\"",
      "PAINT (330,230),4,255", "CIRCLE (100,250),20,17,,,1", "PSET (100,250),255",
      "DRAW \"P16,15BM+40,0P3,16\""},
     true},
    {{"PSET (30,30),4 ' the start", "LINE -STEP(40,10),2: REM down the hill",
      "DRAW \"R20D9\" ' it's a step", "CIRCLE STEP(0,0),9,5,,,1:' and a sun"},
     true},
};

std::string programOf(const Scene& scene, std::string_view screen) {
    std::string text = std::string(screen) + "\r\n";
    for (const std::string& statement : scene.statements) {
        text += statement + "\r\n";
    }
    return text;
}

bool staysOnScreen(const Scene& scene) {
    const ReadResult read = readProgramText(programOf(scene, "SCREEN 9"));
    const auto* drawing = std::get_if<ReadDrawing>(&read);
    if (drawing == nullptr) {
        return true; // refused: the test says so
    }
    const PixelRect screen{0, 0, kScreenWidth, kScreenHeight};
    return std::ranges::all_of(drawing->record, [&](const RecordedStatement& s) {
        return screen.contains(s.from) && screen.contains(s.to);
    });
}

// DRAW strings of turns, scales and moves from random starts, in several statements: BASIC's
// rounding shows at every scale and angle. BASIC moves a line's end that lies off the screen
// onto its edge before drawing, which changes its slope (README), so the scenes keep on it.
std::vector<Scene> randomTurnedScenes() {
    constexpr std::size_t kScenes = 80;
    std::mt19937 random(20270104);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    static constexpr const char* kMoves[] = {"U", "D", "L", "R", "E", "F", "G", "H"};
    std::vector<Scene> scenes;
    while (scenes.size() < kScenes) {
        Scene scene;
        const int x = between(100, 540);
        const int y = between(60, 290);
        scene.statements.push_back("PSET (" + std::to_string(x) + "," + std::to_string(y) + ")," +
                                   std::to_string(between(1, 15)));
        const int draws = between(1, 3);
        for (int d = 0; d < draws; ++d) {
            std::string commands;
            const int count = between(2, 7);
            for (int c = 0; c < count; ++c) {
                const int kind = between(0, 9);
                if (kind == 0) {
                    commands += "S" + std::to_string(between(1, 12));
                } else if (kind == 1) {
                    commands += "A" + std::to_string(between(0, 3));
                } else if (kind == 2) {
                    commands += "TA" + std::to_string(between(-360, 360));
                } else if (kind == 3) {
                    const int dx = between(-30, 30);
                    const int dy = between(-30, 30);
                    commands += "M" + std::string(dx < 0 ? "-" : "+") +
                                std::to_string(std::abs(dx)) + "," + (dy < 0 ? "-" : "+") +
                                std::to_string(std::abs(dy));
                } else {
                    commands += kMoves[between(0, 7)] + std::to_string(between(0, 25));
                }
            }
            scene.statements.push_back("DRAW \"" + commands + "\"");
        }
        if (staysOnScreen(scene)) {
            scenes.push_back(scene);
        }
    }
    return scenes;
}

// Draws the scenes in PC-BASIC and returns the screens they leave.
// Each scene's statements as PC-BASIC draws them (pcbasic_screens.h).
std::vector<std::string> screensInPcBasic(const std::vector<Scene>& scenes) {
    std::vector<SceneText> texts;
    for (const Scene& scene : scenes) {
        texts.push_back(scene.statements);
    }
    return drawing::screensInPcBasic(texts);
}

// BASIC's SCREEN 9 rows of what the drawing's statements paint on its own screen.
std::string screenOf(const ReadDrawing& drawing) {
    const PixelSize size = targetScreen(drawing.target);
    PixelImage image(size.width, size.height);
    for (const RecordedStatement& statement : drawing.record) {
        image.paint(statement.shape());
    }
    return {reinterpret_cast<const char*>(image.bits()), std::size_t(kScreenWidth) * kScreenHeight};
}

std::string describe(const Scene& scene) {
    std::string text;
    for (const std::string& statement : scene.statements) {
        text += "  " + statement + "\n";
    }
    return text;
}

std::string differences(const std::string& ours, const std::string& basic) {
    std::size_t differ = 0;
    std::size_t first = ours.size();
    for (std::size_t p = 0; p < ours.size(); ++p) {
        if (ours[p] != basic[p]) {
            differ += 1;
            first = std::min(first, p);
        }
    }
    return std::to_string(differ) + " pixels differ, the first at (" +
           std::to_string(first % kScreenWidth) + "," + std::to_string(first / kScreenWidth) +
           "): BASIC " + std::to_string(int(basic[first])) + ", opened " +
           std::to_string(int(ours[first]));
}

// Saved in either form, the drawing opens to the same statements.
void expectSavedTextOpensTheSame(const ReadDrawing& drawing, const std::string& name) {
    for (const bool compact : {false, true}) {
        const std::string saved =
            programFileText(drawing.record, drawing.numbered, drawing.target, compact);
        const ReadResult again = readProgramText(saved);
        const auto* reopened = std::get_if<ReadDrawing>(&again);
        ASSERT_NE(reopened, nullptr) << name << " saved does not open:\n" << saved;
        ASSERT_EQ(reopened->record.size(), drawing.record.size()) << name << "\n" << saved;
        for (std::size_t i = 0; i < drawing.record.size(); ++i) {
            EXPECT_EQ(reopened->record[i].shape(), drawing.record[i].shape())
                << name << ", statement " << i << "\n"
                << saved;
        }
    }
}

void expectOpensAsPcBasicDraws(const std::vector<Scene>& scenes) {
    const std::vector<std::string> basic = screensInPcBasic(scenes);
    ASSERT_EQ(basic.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        for (const std::string_view screen : {"SCREEN 9", "SCREEN 12"}) {
            if (screen == "SCREEN 12" && !scenes[i].onEitherScreen) {
                continue;
            }
            const std::string name = "scene " + std::to_string(i) + " on " + std::string(screen);
            const ReadResult read = readProgramText(programOf(scenes[i], screen));
            const auto* drawing = std::get_if<ReadDrawing>(&read);
            if (drawing == nullptr) {
                const auto& failure = std::get<ReadFailure>(read);
                ADD_FAILURE() << name << " is refused on line " << failure.line << ": "
                              << failure.text << "\n"
                              << describe(scenes[i]);
                continue;
            }
            const std::string ours = screenOf(*drawing);
            EXPECT_TRUE(ours == basic[i]) << name << ": " << differences(ours, basic[i]) << "\n"
                                          << describe(scenes[i]);
            expectSavedTextOpensTheSame(*drawing, name);
        }
    }
}

TEST(OpeningInPcBasic, WrittenFormsOpenToWhatBasicDraws) {
    std::vector<Scene> scenes = kWrittenScenes;
    const std::vector<Scene> turned = randomTurnedScenes();
    scenes.insert(scenes.end(), turned.begin(), turned.end());
    expectOpensAsPcBasicDraws(scenes);
}

} // namespace
} // namespace drawing
