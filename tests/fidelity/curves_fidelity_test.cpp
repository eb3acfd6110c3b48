// Curves, regular polygons and stars are runs of segments: PC-BASIC, an interpreter nobody here
// wrote, must draw each program they are saved as exactly as the canvas shows it, whether
// written as LINE statements or as DRAW strings, for either BASIC.
#include "drawing/document/editor.h"
#include "drawing/figures/regular_polygon.h"
#include "drawing/format/program_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

// PC-BASIC's SCREEN 9, where the programs run.
constexpr std::int32_t kScreenWidth = 640;
constexpr std::int32_t kScreenHeight = 350;
constexpr int kDrawingsEach = 5;
constexpr int kFiguresEach = 9;

struct Saved {
    std::filesystem::path program;
    std::string canvas;
};

class RandomFigures {
public:
    RandomFigures(Editor& editor, std::uint32_t seed) : editor_(editor), random_(seed) {}

    void draw(int figures) {
        for (int i = 0; i < figures; ++i) {
            editor_.selectSwatch(int(random_() % 15));
            switch (random_() % 3) {
            case 0:
                curve();
                break;
            case 1:
                polygon(0);
                break;
            default:
                polygon(1 + int(random_() % 99));
                break;
            }
        }
    }

private:
    // Control points on the screen keep the curve on it: it lies within their hull.
    Point anywhere() {
        return {std::int32_t(random_() % kScreenWidth), std::int32_t(random_() % kScreenHeight)};
    }
    void drag(Point from, Point to) {
        editor_.pointerMoved({0, 0, from});
        editor_.pointerPressed({LeftButton, 0, from});
        editor_.pointerMoved({LeftButton, 0, to});
        editor_.pointerReleased({0, 0, to});
    }
    // Through the tool, as a person draws one: drawn out, both control points pulled, finished;
    // now and then continued from its end.
    void curve() {
        static constexpr std::array kTolerances{CurveTolerance::HalfPixel, CurveTolerance::OnePixel,
                                                CurveTolerance::TwoPixels,
                                                CurveTolerance::FourPixels};
        editor_.selectTool(Tool::Curve);
        editor_.setCurveTolerance(kTolerances[random_() % kTolerances.size()]);
        const bool continues = random_() % 3 == 0;
        drag(continues ? editor_.pen().rubberBand().anchor : anywhere(), anywhere());
        const auto& underWay = editor_.pen().curveUnderWay();
        if (!underWay) {
            return;
        }
        for (std::size_t control : {1u, 2u}) {
            drag(editor_.pen().curveUnderWay()->curve().points[control], anywhere());
        }
        editor_.finishCurve();
    }
    // Through the polygon tool's Shift drag, from the centre to a corner.
    void polygon(int innerPercent) {
        const Point centre{std::int32_t(100 + random_() % 440),
                           std::int32_t(100 + random_() % 150)};
        // Its radius within 95 pixels, so that every corner stays on the screen: BASIC moves an
        // end off the screen onto its edge before it draws a LINE.
        const std::int32_t reach = 67;
        const Point corner{centre.x + std::int32_t(random_() % (2 * reach + 1)) - reach,
                           centre.y + std::int32_t(random_() % (2 * reach + 1)) - reach};
        const int corners = kFewestPolygonCorners +
                            int(random_() % (kMostPolygonCorners - kFewestPolygonCorners + 1));
        editor_.selectTool(Tool::Polygon);
        editor_.setRegularShape(corners, innerPercent);
        editor_.pointerMoved({0, ShiftKey, centre});
        editor_.pointerPressed({LeftButton, ShiftKey, centre});
        editor_.pointerMoved({LeftButton, ShiftKey, corner});
        editor_.pointerReleased({0, ShiftKey, corner});
        // A drag of no length placed a corner instead.
        editor_.cancel();
    }

    Editor& editor_;
    std::mt19937 random_;
};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CurvesFidelity : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("curves-fidelity-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void drawAndSave(Target target, bool compact, std::uint32_t seed) {
        Editor editor(kScreenWidth, kScreenHeight, {}, {kScreenWidth, kScreenHeight});
        editor.changeTarget(target);
        if (compact) {
            editor.toggleCompactForm();
        }
        RandomFigures(editor, seed).draw(kFiguresEach);
        const auto path = folder_ / ("drawing" + std::to_string(saved_.size()) + ".bas");
        const std::string text =
            programFileText(editor.record(), editor.numbered(), target, compact);
        // Each run of a figure is one DRAW run in the compact form.
        EXPECT_EQ(text.find("Draw \"") != std::string::npos, compact) << text;
        // The regular polygons and stars are figures of their own.
        EXPECT_NE(text.find("' @regular "), std::string::npos) << text;
        std::ofstream(path, std::ios::binary) << text;
        const auto* bits = reinterpret_cast<const char*>(editor.image().bits());
        saved_.push_back({path, std::string(bits, std::size_t(kScreenWidth) * kScreenHeight)});
    }

    void checkInPcBasic() {
        std::string command = std::string("/usr/bin/python3 ") + RUN_IN_PCBASIC;
        for (const Saved& s : saved_) {
            command += " " + s.program.string();
        }
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::int64_t drawn = 0;
        for (const Saved& s : saved_) {
            const std::string screen =
                fileText(std::filesystem::path(s.program).replace_extension(".screen"));
            ASSERT_EQ(screen.size(), s.canvas.size()) << s.program;
            for (std::size_t i = 0; i < screen.size(); ++i) {
                ASSERT_EQ(int(screen[i]), int(s.canvas[i]))
                    << s.program << ": pixel (" << i % kScreenWidth << ", " << i / kScreenWidth
                    << ") in PC-BASIC against the canvas\n"
                    << fileText(s.program);
                drawn += s.canvas[i] != 0;
            }
        }
        EXPECT_GT(drawn, std::int64_t(saved_.size()) * 1000) << "the drawings hardly drew";
    }

    std::filesystem::path folder_;
    std::vector<Saved> saved_;
};

TEST_F(CurvesFidelity, RandomCurvesPolygonsAndStarsRedrawExactly) {
    std::uint32_t seed = 3600;
    for (Target target : {Target::QBasicScreen12, Target::GwBasicScreen9}) {
        for (bool compact : {false, true}) {
            for (int i = 0; i < kDrawingsEach; ++i) {
                drawAndSave(target, compact, seed++);
            }
        }
    }
    checkInPcBasic();
}

} // namespace
} // namespace drawing
