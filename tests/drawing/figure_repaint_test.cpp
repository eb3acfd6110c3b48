// A figure written again repaints only the pixels it changed. Whatever is done to it (a corner
// dragged, the whole moved or recoloured) and taken back or done again, the picture must be
// exactly what painting the record from scratch gives, over a crowded drawing whose statements
// lie under the figure and over it, with a fill before it or after it or none.
#include "core_test_support.h"

#include "drawing/document/editor.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

// Where the figure and the statements around it lie: crowded, so that every pixel the figure
// leaves shows something drawn before or after it.
constexpr PixelRect kCrowd{200, 150, 440, 330};
// The record's statements come in pieces of this many: a figure placed across the end of one
// is written again across it.
constexpr std::size_t kRecordPiece = 4096;

struct Scene {
    const char* name;
    std::size_t before;
    std::size_t after;
    bool fillBefore;
    bool fillAfter;
    unsigned seed;
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

class Crowd {
public:
    explicit Crowd(unsigned seed) : random_(seed) {}

    Point point() {
        return {within(kCrowd.left, kCrowd.right - 1), within(kCrowd.top, kCrowd.bottom - 1)};
    }
    std::int32_t within(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
    }
    ColourNumber colour() { return ColourNumber(within(1, 15)); }
    // A short statement of a kind that plots without reading the picture.
    Shape statement() {
        const Point at = point();
        const Point near{at.x + within(-9, 9), at.y + within(-9, 9)};
        switch (within(0, 5)) {
        case 0:
            return Shape::box(at, near, colour());
        case 1:
            return Shape::filledBox(at, {at.x + within(-3, 3), at.y + within(-3, 3)}, colour());
        case 2:
            return Shape::circle(at, within(1, 8), colour());
        case 3:
            return Shape::point(at, colour());
        default:
            return Shape::line(at, near, colour());
        }
    }
    Figure polygon() {
        std::vector<Point> corners;
        const int count = within(3, 7);
        for (int i = 0; i < count; ++i) {
            corners.push_back(point());
        }
        return {FigureKind::Polygon, colour(), corners};
    }

private:
    std::mt19937 random_;
};

std::string lines(Crowd& crowd, std::size_t count, bool fill) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += programFileLine(crowd.statement(), 0, false) + "\r\n";
    }
    if (fill) {
        text +=
            programFileLine(Shape::paint(crowd.point(), crowd.colour(), crowd.colour()), 0, false) +
            "\r\n";
    }
    return text;
}

class FigureRepaint : public testing::TestWithParam<Scene> {
protected:
    void SetUp() override {
        const Scene& scene = GetParam();
        const std::string before = lines(crowd, scene.before, scene.fillBefore);
        figure = crowd.polygon();
        const std::string after = lines(crowd, scene.after, scene.fillAfter);
        editor.openDrawing(opened(programOf(figure, before, after)).record, false, "");
        ASSERT_EQ(wholeFigures(editor.record()), 1);
        selectTheFigure();
    }
    void selectTheFigure() {
        editor.selectTool(Tool::Select);
        for (std::size_t i = 0; i < editor.record().size(); ++i) {
            if (editor.record()[i].isFigureLine()) {
                editor.select({i});
                return;
            }
        }
    }
    void dragAHandle() {
        const std::vector<Point> handles = editor.selectionHandles();
        ASSERT_FALSE(handles.empty());
        const Point from = handles[std::size_t(crowd.within(0, int(handles.size()) - 1))];
        // Now and then onto another corner, or back where it is.
        const int whither = crowd.within(0, 5);
        const Point to = whither == 0
                             ? handles[std::size_t(crowd.within(0, int(handles.size()) - 1))]
                         : whither == 1 ? from
                                        : crowd.point();
        editor.pointerPressed({LeftButton, 0, from});
        editor.pointerMoved({LeftButton, 0, to});
        editor.pointerReleased({0, 0, to});
    }
    void changeIt() {
        switch (crowd.within(0, 5)) {
        case 0:
            editor.moveSelection({crowd.within(-12, 12), crowd.within(-12, 12)});
            break;
        case 1:
            editor.selectSwatch(crowd.within(0, 15));
            break;
        default:
            dragAHandle();
        }
    }
    void expectShowsRecord(const std::string& after) {
        ASSERT_TRUE(imageShowsRecord(editor)) << after;
        ASSERT_EQ(wholeFigures(editor.record()), 1) << after;
    }

    Crowd crowd{GetParam().seed};
    Figure figure;
    Editor editor;
};

// Undo goes back over the changes made here, never over the opening itself.
TEST_P(FigureRepaint, EveryChangeUndoAndRedoShowsWhatTheRecordDraws) {
    int changes = 0;
    for (int round = 0; round < 40; ++round) {
        const StatementRecord before = editor.record();
        changeIt();
        changes += std::ranges::equal(before, editor.record()) ? 0 : 1;
        expectShowsRecord("change " + std::to_string(round));
        const int back = std::min(changes, crowd.within(0, 3));
        for (int k = 0; k < back; ++k) {
            editor.undo();
            expectShowsRecord("undo " + std::to_string(round));
        }
        for (int k = 0; k < back; ++k) {
            editor.redo();
            expectShowsRecord("redo " + std::to_string(round));
        }
        selectTheFigure();
    }
    EXPECT_GT(changes, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, FigureRepaint,
    testing::Values(Scene{"UnderAndOver", 1500, 1500, false, false, 1},
                    Scene{"AllUnder", 3000, 0, false, false, 2},
                    Scene{"AllOver", 0, 3000, false, false, 3},
                    Scene{"AcrossARecordPiece", kRecordPiece - 3, 600, false, false, 4},
                    Scene{"FillUnder", 1500, 1500, true, false, 5},
                    Scene{"FillOver", 1500, 1500, false, true, 6},
                    Scene{"FillsUnderAndOver", 1000, 1000, true, true, 7}),
    [](const testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace
} // namespace drawing
