// Lettered texts, saved as programs, must be drawn by PC-BASIC (an interpreter nobody here
// wrote) pixel for pixel as the canvas draws their strokes: random texts in every face, both
// alphabets, at random sizes, angles and letter spacings, written as LINEs and in the compact
// form's DRAW runs, for both targets, numbered and not.
#include "drawing/format/basic_limits.h"
#include "drawing/format/compact_layout.h"
#include "drawing/format/program_file.h"
#include "drawing/lettering/lettering.h"
#include "drawing/raster/pixel_image.h"
#include "drawing/record/statement_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace drawing::lettering {
namespace {

// PC-BASIC's SCREEN 9, on which every program runs.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
// Pixels left free at each screen edge. The fitting loop and the placing ranges in randomScene
// both use it, so a text may span at most 636 by 346 pixels, and they have to agree or a range
// could turn out empty.
constexpr int kMargin = 2;

// One way of saving a scene. kWritings fills it by position, so the order of the fields matters.
struct Written {
    Target target;
    bool numbered;
    bool compact;
};
// Both targets, both forms; SCREEN 9 is always numbered.
constexpr std::array<Written, 4> kWritings{{{Target::QBasicScreen12, true, false},
                                            {Target::QBasicScreen12, false, true},
                                            {Target::GwBasicScreen9, true, false},
                                            {Target::GwBasicScreen9, true, true}}};

const std::u32string kLatin =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,;:!?-+=()'\"/*#&%$@";
const std::u32string kRussian =
    U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";

// One number at a time, each in a statement of its own, so that every build draws the same
// scenes and PC-BASIC is asked about them once.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : random_(seed) {}

    // Both ends are included. A distribution is built for each call, so random_ is the only state
    // carried from one draw to the next, and adding or reordering calls changes every later scene.
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    // The length counts line breaks as well as characters. A face without Russian letters skips
    // the coin toss, since && stops early, while the one-in-twelve chance of a line break is drawn
    // for each position whatever the face.
    std::u32string text(bool russian) {
        std::u32string text;
        const int length = between(1, 14);
        for (int i = 0; i < length; ++i) {
            const bool fromRussian = russian && between(0, 1) == 1;
            const std::u32string& from = fromRussian ? kRussian : kLatin;
            if (between(1, 12) == 1) {
                text += U'\n';
            } else {
                text += from[std::size_t(between(0, int(from.size()) - 1))];
            }
        }
        return text;
    }

    LetteringSettings settings(Face face) {
        LetteringSettings settings;
        settings.face = face;
        const int size = between(0, 3);
        // A quarter of the draws give small capitals and a quarter large ones, so that both
        // extremes turn up often; the other half falls between 13 and 40.
        settings.capitalHeight = size == 0   ? between(kLowestCapital, 12)
                                 : size == 3 ? between(40, kHighestCapital)
                                             : between(13, 40);
        const int angle = between(0, 3);
        // Angles are in hundredths of a degree. A quarter of the texts lie level, a quarter turn
        // by whole quarter-turns (9000 * -4 is -36000, a full turn back), and half take any angle,
        // so exact right angles are met more often than chance would give.
        settings.angle = angle == 0   ? 0
                         : angle == 1 ? 9000 * between(-4, 4)
                                      : between(-36000, 36000);
        settings.letterSpacing = between(-2, 6);
        return settings;
    }

private:
    std::mt19937 random_;
};

// The smallest box around the points, with right and bottom one past the last pixel: a single
// point (5,7) gives 5, 7, 6, 8. Width and height are then plain differences.
PixelRect extent(const LetteredText& lettered) {
    PixelRect box{
        std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
    for (const Point p : lettered.points) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
               std::max(box.bottom, p.y + 1)};
    }
    return box;
}

struct Scene {
    std::vector<Shape> shapes;
    std::string description;
};

// A few texts, each placed somewhere it fits on the screen whole: BASIC's LINE moves an end
// off the screen onto its edge first, which is not what lettering is about. A text too large
// for the screen is lettered smaller until it fits (a text this short fits at the lowest
// height).
Scene randomScene(RandomTexts& random, Lettering& lettering, std::size_t firstFace) {
    Scene scene;
    const int texts = random.between(2, 4);
    for (int t = 0; t < texts; ++t) {
        // Faces are taken in turn from firstFace, wrapping at the end of kFaces. The test passes
        // the scene's number, so successive scenes start at successive faces and the texts of one
        // scene run through neighbouring ones.
        const Face face = kFaces[(firstFace + std::size_t(t)) % kFaces.size()].face;
        const std::u32string text = random.text(fontsOf(face).russian);
        LetteringSettings settings = random.settings(face);
        const auto colour = ColourNumber(random.between(1, 15));
        // Lettered at the origin first, only to be measured: the box then tells how far the
        // strokes reach on each side of the starting point, whatever the angle.
        LetteredText lettered = lettering.letter(text, settings, {0, 0});
        EXPECT_FALSE(lettered.refusal);
        PixelRect box = extent(lettered);
        // The height is halved, down to kLowestCapital at the least, and the text measured again
        // after each step; 40 becomes 20, for example. The loop ends only because a text fits at
        // the lowest height, so longer texts in RandomTexts would need that checked again.
        while (box.right - box.left > kScreenWidth - 2 * kMargin ||
               box.bottom - box.top > kScreenHeight - 2 * kMargin) {
            settings.capitalHeight = std::max(kLowestCapital, settings.capitalHeight / 2);
            lettered = lettering.letter(text, settings, {0, 0});
            box = extent(lettered);
        }
        // A text without strokes has no place to choose. It adds neither shapes nor a line of
        // description, and no position is drawn for it.
        if (lettered.points.empty()) {
            continue;
        }
        // The starting points that keep the whole box inside the margins. With box.left -3 and
        // box.right 50, x runs from 5 to 588: at 5 the first column is 2, at 588 the last is 637.
        // The loop above keeps each range from being empty.
        const int leftmost = kMargin - box.left;
        const int rightmost = kScreenWidth - kMargin - box.right;
        const int topmost = kMargin - box.top;
        const int bottommost = kScreenHeight - kMargin - box.bottom;
        const int x = random.between(leftmost, rightmost);
        const int y = random.between(topmost, bottommost);
        lettered = lettering.letter(text, settings, {x, y});
        const std::vector<Shape> shapes = strokeShapes(lettered, colour);
        scene.shapes.insert(scene.shapes.end(), shapes.begin(), shapes.end());
        // Written after fitting, so the height is the one really used, and a failure can be
        // reproduced from it.
        scene.description +=
            "  " + std::string(fontsOf(face).key) + ", " + std::to_string(settings.capitalHeight) +
            " px, " + std::to_string(settings.angle) + "/100 deg, spacing " +
            std::to_string(settings.letterSpacing) + ", at (" + std::to_string(x) + "," +
            std::to_string(y) + "), " + std::to_string(text.size()) + " characters\n";
    }
    return scene;
}

std::string canvasOf(const Scene& scene) {
    PixelImage image(kScreenWidth, kScreenHeight);
    for (const Shape& shape : scene.shapes) {
        image.paint(shape);
    }
    return {reinterpret_cast<const char*>(image.bits()), image.pixels().size()};
}

// A file that cannot be opened reads as an empty string, which the size check in the first test
// then reports.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works in three passes: save every scene in every writing, run PC-BASIC once over all the
// programs, then compare each screen with the canvas.
TEST(LetteringFidelity, pcBasicDrawsSavedTextsAsTheCanvasDoes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lettering-fidelity-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    Lettering lettering;
    RandomTexts random(3701);
    std::vector<Scene> scenes;
    std::vector<std::filesystem::path> programs;
    std::string command = std::string("/usr/bin/python3 ") + RUN_IN_PCBASIC;
    constexpr std::size_t kScenes = 24;
    for (std::size_t s = 0; s < kScenes; ++s) {
        scenes.push_back(randomScene(random, lettering, s));
        StatementRecord record;
        for (const Shape& shape : scenes.back().shapes) {
            record.append(RecordedStatement::of(shape));
        }
        for (std::size_t w = 0; w < kWritings.size(); ++w) {
            const Written& written = kWritings[w];
            const std::filesystem::path path =
                folder / ("scene" + std::to_string(s) + "-" + std::to_string(w) + ".bas");
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete before PC-BASIC reads it.
            std::ofstream(path, std::ios::binary)
                << programFileText(record, written.numbered, written.target, written.compact);
            programs.push_back(path);
            command += " " + path.string();
        }
    }
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        // Programs were added scene by scene with the writings inside, so the index gives back
        // both: program 9 is scene 2 in writing 1.
        const Scene& scene = scenes[p / kWritings.size()];
        const Written& written = kWritings[p % kWritings.size()];
        std::filesystem::path screenPath = programs[p];
        // The screen is expected beside its program under the same name: scene0-1.bas gives
        // scene0-1.screen.
        const std::string basic = fileBytes(screenPath.replace_extension(".screen"));
        const std::string canvas = canvasOf(scene);
        // Stops the test on a mismatch, because the loop below indexes both strings by the
        // canvas's size.
        ASSERT_EQ(basic.size(), canvas.size()) << programs[p];
        std::size_t differ = 0;
        // Pixels lie row after row, one byte each, so an index turns into a position by the width:
        // 6410 is (10,10).
        std::size_t first = canvas.size();
        for (std::size_t i = 0; i < canvas.size(); ++i) {
            if (basic[i] != canvas[i]) {
                differ += 1;
                first = std::min(first, i);
            }
        }
        EXPECT_EQ(differ, 0u) << "scene " << p / kWritings.size() << " for "
                              << (written.target == Target::GwBasicScreen9 ? "SCREEN 9"
                                                                           : "SCREEN 12")
                              << (written.compact ? ", compact" : ", LINEs") << ": first at ("
                              << first % kScreenWidth << "," << first / kScreenWidth << ")\n"
                              << scene.description;
        // Nothing drawn would pass unseen: every scene draws something.
        EXPECT_NE(canvas.find_first_not_of('\0'), std::string::npos);
    }
    // A failed ASSERT returns before this line and leaves the folder with its programs in place;
    // failed EXPECTs still reach it.
    std::filesystem::remove_all(folder);
}

// What a letter costs in PC-BASIC's memory, as LINEs and in the compact form: a sentence in
// each face, loaded there, leaves free what the limits meter says it leaves, to the byte.
TEST(LetteringFidelity, pcBasicKeepsTextsInTheBytesTheMeterCounts) {
    // FRE(0) of PC-BASIC 2.0.5 with nothing loaded (basic_limits.h).
    constexpr std::int64_t kFreeBeforeLoading = 60'300;
    struct Sentence {
        Face face;
        std::u32string text;
    };
    const std::vector<Sentence> sentences{
        {Face::Serif, U"Съешь же ещё этих мягких французских булок да выпей чаю"},
        {Face::Serif, U"The quick brown fox jumps over the lazy dog"},
        {Face::Simplex, U"The quick brown fox jumps over the lazy dog"},
        {Face::Duplex, U"The quick brown fox jumps over the lazy dog"},
        {Face::Script, U"The quick brown fox jumps over the lazy dog"},
        {Face::Gothic, U"The quick brown fox jumps over the lazy dog"},
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lettering-memory-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    Lettering lettering;
    std::string command = std::string("/usr/bin/python3 ") + FREE_IN_PCBASIC;
    std::vector<std::int64_t> counted;
    std::vector<std::filesystem::path> programs;
    // The size of a program without statements. It is added to the compact layout's count, which
    // is summed without it, and taken off again for the bytes a letter.
    const std::uint64_t headerAndEnd = tokenisedProgramBytes(StatementRecord{});
    for (std::size_t s = 0; s < sentences.size(); ++s) {
        // Only the face and the words change between sentences, so the printed costs can be
        // compared.
        const LetteringSettings settings{sentences[s].face, 20, 0, 0};
        StatementRecord record;
        for (const Shape& shape :
             strokeShapes(lettering.letter(sentences[s].text, settings, {100, 100}), 15)) {
            record.append(RecordedStatement::of(shape));
        }
        CompactLayout layout;
        layout.follow(record, 0);
        // Only spaces are left out: the English sentence has 43 characters, 8 of them spaces, so
        // 35 letters.
        const std::size_t letters =
            sentences[s].text.size() - std::size_t(std::ranges::count(sentences[s].text, U' '));
        for (const bool compact : {false, true}) {
            const std::uint64_t bytes =
                compact ? headerAndEnd + layout.pcBasicBytes() : tokenisedProgramBytes(record);
            // Grows in step with programs; the check at the end pairs them by index.
            counted.push_back(std::int64_t(bytes));
            const std::filesystem::path path =
                folder / ("text" + std::to_string(s) + (compact ? "-compact" : "-lines") + ".bas");
            std::ofstream(path, std::ios::binary)
                << programFileText(record, true, Target::GwBasicScreen9, compact);
            programs.push_back(path);
            command += " " + path.string();
            // For the reader of the log only; no check depends on it.
            std::printf(
                "%s, %s: %.0f bytes a letter\n", std::string(fontsOf(settings.face).key).c_str(),
                compact ? "compact" : "LINEs", double(bytes - headerAndEnd) / double(letters));
        }
    }
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::filesystem::path freePath = programs[p];
        const std::string said = fileBytes(freePath.replace_extension(".free"));
        // A program counted at 5000 bytes must leave 55300 free. An empty or missing answer reads
        // as 0.
        EXPECT_EQ(std::atoll(said.c_str()), kFreeBeforeLoading - counted[p]) << programs[p];
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace drawing::lettering
