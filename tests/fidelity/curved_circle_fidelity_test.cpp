// CIRCLE with an aspect and with start and end angles, as the raster draws it, must be what
// PC-BASIC draws: random statements, in the spellings people write and in the literals where
// BASIC's conversion is awkward, with centres near and past the screen's edges, are drawn by
// both on SCREEN 9 and every pixel of the screen is compared.
#include "pcbasic_screens.h"

#include "drawing/format/basic_literal.h"
#include "drawing/format/program_reader.h"
#include "drawing/raster/ellipse_raster.h"
#include "drawing/raster/pixel_image.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

constexpr PixelSize kScreen{kPcBasicScreenWidth, kPcBasicScreenHeight};
// SCREEN 9's aspect when a statement gives none: 4/3 of 350/640, as a double.
constexpr double kDefaultAspect = 1400.0 / 1920.0;

// One statement as its text holds it: an empty literal is an omitted argument.
struct CircleText {
    Point centre;
    int radius = 0;
    int colour = 15;
    std::string start;
    std::string end;
    std::string aspect;

    std::string statement() const {
        std::string text = "CIRCLE (" + std::to_string(centre.x) + "," +
                           std::to_string(centre.y) + ")," + std::to_string(radius) + "," +
                           std::to_string(colour);
        std::array<const std::string*, 3> rest{&start, &end, &aspect};
        std::size_t last = rest.size();
        while (last > 0 && rest[last - 1]->empty()) {
            --last;
        }
        for (std::size_t i = 0; i < last; ++i) {
            text += "," + *rest[i];
        }
        return text;
    }

    CurvedCircle circle() const {
        const auto value = [](const std::string& literal) -> std::optional<double> {
            if (literal.empty()) {
                return std::nullopt;
            }
            return basicLiteralValue(literal)->value;
        };
        return {centre, radius, aspect.empty() ? kDefaultAspect : *value(aspect), value(start),
                value(end)};
    }
};

class RandomCircles {
public:
    explicit RandomCircles(unsigned seed) : random_(seed) {}

    CircleText next() {
        CircleText c;
        const int x = oneIn(3) ? between(-400, 1040) : between(-20, kScreen.width + 20);
        const int y = oneIn(3) ? between(-400, 750) : between(-20, kScreen.height + 20);
        c.centre = {x, y};
        const int size = between(0, 2);
        c.radius = between(0, size == 0 ? 10 : size == 1 ? 60 : 400);
        c.colour = between(1, 15);
        c.aspect = aspect();
        c.start = angle();
        c.end = angle();
        return c;
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool oneIn(int n) { return between(1, n) == 1; }
    std::string pick(const std::vector<std::string>& choices) {
        return choices[std::size_t(between(0, int(choices.size()) - 1))];
    }
    // A decimal literal as people write it: `.25`, `-1.5`, `3.1416`.
    std::string decimal(int whole, int fraction) {
        const int sign = between(0, 1) ? -1 : 1;
        std::string digits = std::to_string(between(0, whole));
        std::string after;
        for (int i = 0; i < between(1, fraction); ++i) {
            after += char('0' + between(0, 9));
        }
        const std::string text = (digits == "0" ? "" : digits) + "." + after;
        return sign < 0 ? "-" + text : text;
    }
    std::string aspect() {
        if (oneIn(4)) {
            return "";
        }
        if (oneIn(2)) {
            return pick({".5", "2", ".73", "1.5", ".1", "10", "0.333", "3E-1", "1", "1#", "1E0",
                         "1.0", ".068", "1.088", "1.0000001", ".9999999", "0.3333333333", "-.5",
                         "-2", "0", "0E5", ".017", ".397", ".669", ".919", "4", ".25"});
        }
        std::string text = decimal(4, 3);
        return text.front() == '-' ? text.substr(1) : text;
    }
    std::string angle() {
        if (oneIn(4)) {
            return "";
        }
        if (oneIn(6)) {
            return pick({"0", "-0", "6.283185", "-6.283185", "3.14159", "-.0001", "1.5708",
                         "-.7854", "4.712389"});
        }
        return decimal(6, 4);
    }

    std::mt19937 random_;
};

std::string screenOf(const std::vector<CircleText>& scene) {
    std::string screen(std::size_t(kScreen.width) * kScreen.height, '\0');
    std::vector<Point> pixels;
    for (const CircleText& c : scene) {
        collectCurvedCirclePixels(c.circle(), kScreen, {0, 0, kScreen.width, kScreen.height},
                                  pixels);
        for (Point p : pixels) {
            screen[std::size_t(p.y) * std::size_t(kScreen.width) + std::size_t(p.x)] =
                char(c.colour);
        }
    }
    return screen;
}

// The same scene as a SCREEN 9 program opened by the reader and painted as the editor paints
// its record, numbered or not; empty when the reader refuses a statement of it.
std::optional<std::string> openedScreenOf(const SceneText& scene, bool numbered) {
    int line = 10;
    std::string program = (numbered ? std::to_string(line) + " " : "") + "SCREEN 9\n";
    for (const std::string& statement : scene) {
        line += 10;
        program += (numbered ? std::to_string(line) + " " : "") + statement + "\n";
    }
    const ReadResult read = readProgramText(program);
    const auto* drawing = std::get_if<ReadDrawing>(&read);
    if (drawing == nullptr) {
        return std::nullopt;
    }
    PixelImage image(kScreen.width, kScreen.height);
    for (const RecordedStatement& s : drawing->record) {
        image.paint(s.shape(), drawing->record.details());
    }
    return std::string(reinterpret_cast<const char*>(image.bits()),
                       std::size_t(kScreen.width) * kScreen.height);
}

std::size_t differingPixels(const std::string& a, const std::string& b) {
    std::size_t differ = 0;
    for (std::size_t p = 0; p < a.size(); ++p) {
        differ += a[p] != b[p] ? 1 : 0;
    }
    return differ;
}

TEST(CurvedCircleFidelity, RandomEllipsesArcsAndPiesMatchPcBasic) {
    constexpr int kScenes = 120;
    constexpr int kCirclesInAScene = 8;
    RandomCircles random(350);
    std::vector<std::vector<CircleText>> scenes;
    std::vector<SceneText> texts;
    while (scenes.size() < kScenes) {
        std::vector<CircleText> scene;
        SceneText text;
        while (scene.size() < kCirclesInAScene) {
            const CircleText c = random.next();
            // What BASIC refuses shows an error on its screen; the raster's tests cover those.
            if (basicDrawsCurvedCircle(c.circle())) {
                scene.push_back(c);
                text.push_back(c.statement());
            }
        }
        scenes.push_back(scene);
        texts.push_back(text);
    }
    const std::vector<std::string> basic = screensInPcBasic(texts);
    ASSERT_EQ(basic.size(), scenes.size());
    // The same scenes opened as programs: all but those with an aspect the reader refuses
    // (below -1), which only a few hold.
    std::size_t opened = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::string statements;
        for (const std::string& s : texts[i]) {
            statements += "  " + s + "\n";
        }
        EXPECT_EQ(differingPixels(screenOf(scenes[i]), basic[i]), 0u)
            << "scene " << i << ":\n" << statements;
        if (const auto screen = openedScreenOf(texts[i], i % 2 == 0)) {
            ++opened;
            EXPECT_EQ(differingPixels(*screen, basic[i]), 0u)
                << "scene " << i << " opened:\n" << statements;
        }
    }
    EXPECT_GE(opened, scenes.size() * 3 / 4);
}

} // namespace
} // namespace drawing
