// BASIC's boxes, circles and fills as the raster draws them must be what PC-BASIC, an
// interpreter nobody here wrote, draws: random scenes of statements are drawn by both on
// SCREEN 9 (640 x 350) and every pixel of the screen is compared.
#include "pcbasic_screens.h"

#include "drawing/raster/pixel_image.h"
#include "drawing/record/shape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace drawing {
namespace {

constexpr int kScreenWidth = kPcBasicScreenWidth;
constexpr int kScreenHeight = kPcBasicScreenHeight;

using Scene = std::vector<Shape>;

std::string pointText(Point p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string statementOf(const Shape& shape) {
    const std::string colour = std::to_string(shape.colour);
    switch (shape.kind) {
    case ShapeKind::Line:
        return "LINE " + pointText(shape.first) + "-" + pointText(shape.second) + "," + colour;
    case ShapeKind::Box:
        return "LINE " + pointText(shape.first) + "-" + pointText(shape.second) + "," + colour +
               ",B";
    case ShapeKind::FilledBox:
        return "LINE " + pointText(shape.first) + "-" + pointText(shape.second) + "," + colour +
               ",BF";
    case ShapeKind::Circle:
        return "CIRCLE " + pointText(shape.first) + "," + std::to_string(shape.radius()) + "," +
               colour + ",,,1";
    case ShapeKind::Paint:
        return "PAINT " + pointText(shape.first) + "," + colour + "," +
               std::to_string(shape.border);
    case ShapeKind::Point:
        return "PSET " + pointText(shape.first) + "," + colour;
    case ShapeKind::Comment:
    case ShapeKind::Figure:
        return "REM";
    }
    return {};
}

std::vector<SceneText> textOf(const std::vector<Scene>& scenes) {
    std::vector<SceneText> texts;
    for (const Scene& scene : scenes) {
        SceneText& text = texts.emplace_back();
        for (const Shape& shape : scene) {
            text.push_back(statementOf(shape));
        }
    }
    return texts;
}

std::string screenOfRaster(const Scene& scene) {
    PixelImage image(kScreenWidth, kScreenHeight);
    for (const Shape& shape : scene) {
        image.paint(shape);
    }
    return {reinterpret_cast<const char*>(image.bits()), image.pixels().size()};
}

std::string describe(const Scene& scene) {
    std::string text;
    for (const Shape& shape : scene) {
        text += "  " + statementOf(shape) + "\n";
    }
    return text;
}

void expectSameScreens(const std::vector<Scene>& scenes) {
    const std::vector<std::string> basic = screensInPcBasic(textOf(scenes));
    ASSERT_EQ(basic.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string ours = screenOfRaster(scenes[i]);
        if (ours == basic[i]) {
            continue;
        }
        std::size_t differ = 0;
        std::size_t first = ours.size();
        for (std::size_t p = 0; p < ours.size(); ++p) {
            if (ours[p] != basic[i][p]) {
                differ += 1;
                first = std::min(first, p);
            }
        }
        ADD_FAILURE() << "scene " << i << ": " << differ << " pixels differ, the first at ("
                      << first % kScreenWidth << "," << first / kScreenWidth << "): BASIC "
                      << int(basic[i][first]) << ", the raster " << int(ours[first]) << "\n"
                      << describe(scenes[i]);
    }
}

// Draws one number at a time, each in a statement of its own: a compiler may evaluate a call's
// arguments in any order, and both builds must draw the same scenes, which PC-BASIC is asked
// about once.
class RandomScenes {
public:
    explicit RandomScenes(unsigned seed) : random_(seed) {}

    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool oneIn(int n) { return between(1, n) == 1; }
    ColourNumber colour(int highest = 15) { return ColourNumber(between(1, highest)); }
    // Anywhere on the screen or well beyond its edges.
    Point around() { return {between(-250, 890), between(-250, 600)}; }
    Point onScreen() { return {between(0, kScreenWidth - 1), between(0, kScreenHeight - 1)}; }
    // A point on one of the screen's four edges.
    Point onAnEdge() {
        switch (between(0, 3)) {
        case 0:
            return {0, between(0, kScreenHeight - 1)};
        case 1:
            return {kScreenWidth - 1, between(0, kScreenHeight - 1)};
        case 2:
            return {between(0, kScreenWidth - 1), 0};
        default:
            return {between(0, kScreenWidth - 1), kScreenHeight - 1};
        }
    }

    Shape box(int highestColour = 15) {
        const Point a = around();
        Point b =
            oneIn(4) ? Point{between(a.x - 40, a.x + 40), between(a.y - 40, a.y + 40)} : around();
        if (oneIn(8)) {
            b.x = a.x; // a column
        }
        if (oneIn(8)) {
            b.y = a.y; // a row, or with the column a point
        }
        return oneIn(3) ? Shape::filledBox(a, b, colour(highestColour))
                        : Shape::box(a, b, colour(highestColour));
    }
    Shape circle(int highestColour = 15) {
        const int radius = oneIn(8) ? 0 : oneIn(3) ? between(1, 20) : between(1, 420);
        const Point centre = around();
        return Shape::circle(centre, radius, colour(highestColour));
    }
    // Ends on the screen: BASIC moves an end point off the screen onto its edge before it
    // walks the line, which the segment raster does not (a drawing's segments keep their real
    // coordinates), so such lines are not this test's subject.
    Shape line(int highestColour = 15) {
        const Point from = onScreen();
        const Point to = onScreen();
        return Shape::line(from, to, colour(highestColour));
    }
    // Starts on the screen's edge, off the screen, inside the last shape (where areas are
    // small) or anywhere on the screen.
    Shape paint(int highestColour, const Shape& last) {
        const Point start = oneIn(4)                                    ? onAnEdge()
                            : oneIn(15)                                 ? around()
                            : oneIn(2) && last.kind != ShapeKind::Paint ? inside(last)
                                                                        : onScreen();
        const ColourNumber fill = colour(highestColour);
        return Shape::paint(start, fill, oneIn(4) ? fill : colour(highestColour));
    }

private:
    // A point just inside a box or circle (or on a line or point), a pixel off its first point.
    Point inside(const Shape& shape) {
        const Point at = shape.first;
        const int step = shape.kind == ShapeKind::Circle ? 0 : 1;
        const int dx = shape.second.x > at.x ? step : -step;
        const int dy = shape.second.y > at.y ? step : -step;
        return {at.x + dx, at.y + dy};
    }

    std::mt19937 random_;
};

TEST(ShapesInPcBasic, BoxesAndFilledBoxes) {
    RandomScenes random(1);
    std::vector<Scene> scenes(30);
    for (Scene& scene : scenes) {
        for (int i = 0; i < 12; ++i) {
            scene.push_back(random.box());
        }
    }
    expectSameScreens(scenes);
}

TEST(ShapesInPcBasic, CirclesCutByTheEdgeAndOfRadiusZero) {
    RandomScenes random(2);
    std::vector<Scene> scenes(30);
    for (Scene& scene : scenes) {
        for (int i = 0; i < 12; ++i) {
            scene.push_back(random.circle());
        }
    }
    expectSameScreens(scenes);
}

// Few colours, so that borders, the fill colour and other colours meet inside the areas; some
// fills start on the screen's edge or off it.
TEST(ShapesInPcBasic, FillsOverMixedDrawings) {
    RandomScenes random(3);
    constexpr int kColours = 4;
    std::vector<Scene> scenes(40);
    for (Scene& scene : scenes) {
        const int shapes = random.between(2, 9);
        for (int i = 0; i < shapes; ++i) {
            switch (random.between(0, 3)) {
            case 0:
                scene.push_back(random.box(kColours));
                break;
            case 1:
                scene.push_back(random.circle(kColours));
                break;
            case 2:
                scene.push_back(random.line(kColours));
                break;
            default: {
                const Point at = random.onScreen();
                scene.push_back(Shape::point(at, random.colour(kColours)));
            }
            }
        }
        const int fills = random.between(1, 4);
        for (int i = 0; i < fills; ++i) {
            scene.push_back(random.paint(kColours, scene.back()));
        }
    }
    expectSameScreens(scenes);
}

// A line of the fill colour across a box stops the fill; with a gap punched in it, the fill
// passes. Boxes at the screen's edge too.
TEST(ShapesInPcBasic, FillsAcrossALineOfTheFillColour) {
    RandomScenes random(4);
    std::vector<Scene> scenes;
    for (int i = 0; i < 16; ++i) {
        const Point a{random.between(-20, 300), random.between(-20, 150)};
        const Point b{a.x + random.between(20, 340), a.y + random.between(20, 200)};
        const ColourNumber border = random.colour(6);
        const ColourNumber fill = ColourNumber(border % 6 + 1);
        const int lineY = (std::max(a.y, 0) + std::min(b.y, kScreenHeight - 1)) / 2;
        Scene scene{Shape::box(a, b, border), Shape::line({a.x, lineY}, {b.x, lineY}, fill)};
        if (i % 2 == 1) {
            scene.push_back(Shape::point({(std::max(a.x, 0) + b.x) / 2, lineY}, 0));
        }
        scene.push_back(Shape::paint({std::max(a.x, 0) + 1, std::max(a.y, 0) + 1}, fill, border));
        scenes.push_back(scene);
    }
    expectSameScreens(scenes);
}

} // namespace
} // namespace drawing
