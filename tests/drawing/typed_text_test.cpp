// A text as it is typed: after every edit its strokes are those of the whole text lettered at
// once, and what it says changed covers every pixel that looks different.
#include "drawing/lettering/typed_text.h"

#include "drawing/raster/segment_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

namespace drawing::lettering {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// What the strokes and the caret show on the canvas.
Pixels shownPixels(const TypedText& typed) {
    Pixels pixels;
    const PixelRect clip{-4096, -4096, 4096, 4096};
    const auto add = [&](Point p) { pixels.insert({p.x, p.y}); };
    const LetteredText strokes = typed.strokes();
    for (std::size_t s = 0; s < strokes.strokes(); ++s) {
        const auto stroke = strokes.stroke(s);
        add(stroke.front());
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            rasterizeSegment(stroke[i - 1], stroke[i], clip, add);
        }
    }
    const auto [bottom, top] = typed.caretStroke();
    rasterizeSegment(bottom, top, clip, add);
    return pixels;
}

void expectLetteredWhole(Lettering& lettering, const TypedText& typed) {
    const LetteredText whole = lettering.letter(typed.text(), typed.settings(), typed.anchor());
    ASSERT_FALSE(whole.refusal);
    const LetteredText strokes = typed.strokes();
    EXPECT_EQ(strokes.points, whole.points);
    EXPECT_EQ(strokes.ends, whole.ends);
}

// Every pixel shown before or after an edit but not both lies in what it says changed.
void expectChangeCovered(const Pixels& before, const Pixels& after, const PixelRect& changed) {
    for (const auto& [x, y] : before) {
        if (!after.contains({x, y})) {
            ASSERT_TRUE(changed.contains({x, y})) << "gone at " << x << ", " << y;
        }
    }
    for (const auto& [x, y] : after) {
        if (!before.contains({x, y})) {
            ASSERT_TRUE(changed.contains({x, y})) << "new at " << x << ", " << y;
        }
    }
}

// Random edits of every kind, in both alphabets with line breaks, at odd angles and spacings.
TEST(TypedText, everyEditLettersAsTheWholeTextAndSaysWhereItChanged) {
    Lettering lettering;
    std::mt19937 random(1937);
    const std::u32string pieces[] = {U"Ж", U"a", U" ", U"\n", U"Ёлка", U"Hi, мир!", U"й", U"W"};
    for (int round = 0; round < 12; ++round) {
        const LetteringSettings settings{Face::Serif, std::int32_t(8 + random() % 60),
                                         std::int32_t(random() % 36000) - 18000,
                                         std::int32_t(random() % 9) - 2};
        TypedText typed(lettering, settings, {int(random() % 600), int(random() % 400)});
        typed.takeChanged();
        for (int step = 0; step < 60; ++step) {
            const Pixels before = shownPixels(typed);
            switch (random() % 6) {
            case 0:
            case 1:
                ASSERT_FALSE(typed.insert(pieces[random() % std::size(pieces)]));
                break;
            case 2:
                typed.eraseBefore();
                break;
            case 3:
                typed.eraseAfter();
                break;
            case 4:
                typed.moveCaret(CaretMove(random() % 6));
                break;
            case 5: {
                LetteringSettings other = typed.settings();
                other.capitalHeight = std::int32_t(8 + random() % 100);
                other.angle = std::int32_t(random() % 36000);
                ASSERT_FALSE(typed.setSettings(other));
                break;
            }
            }
            ASSERT_LE(typed.caret(), typed.text().size());
            expectLetteredWhole(lettering, typed);
            expectChangeCovered(before, shownPixels(typed), typed.takeChanged());
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

// Typing at the end of a long line changes only where the new letter and the caret are; a
// letter typed before it moves the rest of that line, but not the next line.
TEST(TypedText, anEditPlacesAgainOnlyWhatItMoves) {
    Lettering lettering;
    TypedText typed(lettering, {Face::Serif, 20, 0, 1}, {10, 100});
    ASSERT_FALSE(typed.insert(U"Первая строка\nвторая"));
    typed.takeChanged();
    const auto caretBox = [&typed] {
        const auto [bottom, top] = typed.caretStroke();
        return PixelRect{std::min(bottom.x, top.x), std::min(bottom.y, top.y),
                         std::max(bottom.x, top.x) + 1, std::max(bottom.y, top.y) + 1};
    };
    const PixelRect caretBefore = caretBox();
    ASSERT_FALSE(typed.insert(U"ж"));
    EXPECT_EQ(typed.takeChanged(),
              typed.letters().back().bounds.united(caretBefore).united(caretBox()));

    for (int i = 0; i < 20; ++i) {
        typed.moveCaret(CaretMove::Up);
    }
    typed.moveCaret(CaretMove::LineStart);
    typed.moveCaret(CaretMove::Right);
    typed.takeChanged();
    ASSERT_FALSE(typed.insert(U"Ы"));
    const PixelRect moved = typed.takeChanged();
    EXPECT_FALSE(moved.intersected(typed.letters()[12].bounds).isEmpty());
    EXPECT_TRUE(moved.intersected(typed.letters()[0].bounds).isEmpty());
    const TypedLetter& second = typed.letters()[16];
    EXPECT_EQ(second.place.line, 1);
    EXPECT_TRUE(moved.intersected(second.bounds).isEmpty());
    expectLetteredWhole(lettering, typed);
}

// A character the face does not draw refuses the whole insert; a face that lacks one already
// typed is refused; nothing changes either time.
TEST(TypedText, refusedCharactersAndFacesLeaveTheTextAsItWas) {
    Lettering lettering;
    TypedText typed(lettering, {Face::Serif, 20, 0, 0}, {10, 100});
    ASSERT_FALSE(typed.insert(U"Дом"));
    const auto refused = typed.insert(U"x°y");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->position, 1u);
    EXPECT_EQ(refused->character, U'°');
    EXPECT_EQ(typed.text(), U"Дом");
    EXPECT_EQ(typed.caret(), 3u);

    const auto noRussian = typed.setSettings({Face::Simplex, 20, 0, 0});
    ASSERT_TRUE(noRussian);
    EXPECT_EQ(noRussian->character, U'Д');
    EXPECT_EQ(typed.settings().face, Face::Serif);
    expectLetteredWhole(lettering, typed);
}

// The caret: the arrows, the line's ends, up and down by the count from the line's start.
TEST(TypedText, theCaretMovesAsInATextField) {
    Lettering lettering;
    TypedText typed(lettering, {Face::Simplex, 20, 0, 0}, {10, 100});
    ASSERT_FALSE(typed.insert(U"abcdef\nxy\nlonger"));
    EXPECT_EQ(typed.caret(), 16u);
    typed.moveCaret(CaretMove::Up);
    EXPECT_EQ(typed.caret(), 9u);
    typed.moveCaret(CaretMove::Up);
    EXPECT_EQ(typed.caret(), 2u);
    typed.moveCaret(CaretMove::Up);
    EXPECT_EQ(typed.caret(), 2u);
    typed.moveCaret(CaretMove::LineEnd);
    EXPECT_EQ(typed.caret(), 6u);
    typed.moveCaret(CaretMove::Down);
    EXPECT_EQ(typed.caret(), 9u);
    typed.moveCaret(CaretMove::Right);
    typed.moveCaret(CaretMove::Right);
    EXPECT_EQ(typed.caret(), 11u);
    typed.moveCaret(CaretMove::LineStart);
    EXPECT_EQ(typed.caret(), 10u);
    typed.eraseBefore();
    EXPECT_EQ(typed.text(), U"abcdef\nxylonger");
    typed.moveCaret(CaretMove::LineStart);
    typed.eraseAfter();
    EXPECT_EQ(typed.text(), U"abcdef\nylonger");
    for (int i = 0; i < 10; ++i) {
        typed.moveCaret(CaretMove::Left);
    }
    EXPECT_EQ(typed.caret(), 0u);
    typed.eraseBefore();
    EXPECT_EQ(typed.text(), U"abcdef\nylonger");
}

} // namespace
} // namespace drawing::lettering
