/*
 * Letters a text into pixel strokes with integer arithmetic and turns the strokes into shapes.
 * Lettering::letter walks the text with a running LetterPlace and hands each glyph to GlyphPlacer,
 * which scales, turns and rounds its points and appends them to the LetteredText; strokeShapes
 * then reads that. A text is lettered whole or refused with no strokes.
 */
#include "lettering.h"

#include "fixed_turn.h"

#include <algorithm>

namespace drawing::lettering {

namespace {

__extension__ using Wide = __int128;

// The fixed point's pixels × 21 to whole pixels.
constexpr std::int64_t kDenominator = std::int64_t(kCapitalUnits) * FixedTurn::kOne;
// Below this, every product of the turn fits 64 bits, whose division by a constant is quick;
// beyond it (a line of some hundred thousand letters) the same sums are taken in 128.
constexpr std::int64_t kNarrowReach = std::int64_t(1) << 30;

// n ÷ kDenominator to the nearest integer, halves upwards.
template <typename Integer> std::int64_t rounded(Integer n) {
    // Computes floor(n / d + 1/2) as (2n + d) / 2d. Division truncates towards zero, so a negative
    // inexact quotient is lowered by one: n = -1.7d gives -2.4d / 2d, truncated to -1, then -2,
    // while -1.5d divides exactly to -1.
    const Integer twice = 2 * n + kDenominator;
    const Integer denominator = 2 * kDenominator;
    Integer quotient = twice / denominator;
    if (twice % denominator != 0 && twice < 0) {
        quotient -= 1;
    }
    return static_cast<std::int64_t>(quotient);
}

} // namespace

// Everything in pixels × 21, so that the scale stays exact.
GlyphPlacer::GlyphPlacer(const LetteringSettings& settings, Point anchor)
    : height_(std::clamp(settings.capitalHeight, kLowestCapital, kHighestCapital)),
      spacing_(settings.letterSpacing), anchor_(anchor),
      turn_(FixedTurn::ofHundredths(settings.angle)) {}

template <typename Integer> Point GlyphPlacer::turned(Integer u, Integer v) const {
    const Integer right = u * turn_.cosine - v * turn_.sine;
    // Negated before rounding, because v grows upwards and pixel rows grow downwards; halves
    // therefore round down the screen.
    const Integer down = -(u * turn_.sine + v * turn_.cosine);
    return {static_cast<std::int32_t>(anchor_.x + rounded(right)),
            static_cast<std::int32_t>(anchor_.y + rounded(down))};
}

Point GlyphPlacer::pixelOf(const LetterPlace& place, FontPoint p) const {
    // At height 42, pen 10 and x 0 give 420; three characters before it at spacing 2 add 21 × 3 ×
    // 2 = 126, and 546 ÷ 21 is 26 pixels.
    const Wide u = Wide(place.pen + p.x) * height_ + Wide(kCapitalUnits) * place.spaced * spacing_;
    const Wide v = Wide(p.y - kLineUnits * place.line) * height_;
    if (u > -kNarrowReach && u < kNarrowReach && v > -kNarrowReach && v < kNarrowReach) {
        return turned(std::int64_t(u), std::int64_t(v));
    }
    return turned(u, v);
}

void GlyphPlacer::place(const Glyph& glyph, const LetterPlace& at, LetteredText& into) const {
    for (const auto& stroke : glyph.strokes) {
        const std::size_t begin = into.points.size();
        for (const FontPoint p : stroke) {
            const Point pixel = pixelOf(at, p);
            // The first point of a stroke is kept even when it equals the last point of the stroke
            // before, or the new stroke would lose its start.
            if (into.points.size() == begin || into.points.back() != pixel) {
                into.points.push_back(pixel);
            }
        }
        // An empty stroke adds no end, so every recorded stroke has at least one point.
        if (into.points.size() > begin) {
            into.ends.push_back(static_cast<std::uint32_t>(into.points.size()));
        }
    }
}

Lettering::Lettering() {
    for (const FaceFonts& fonts : kFaces) {
        faces_[std::size_t(fonts.face)] = FaceGlyphs::load(fonts.face);
    }
}

const FaceGlyphs* Lettering::glyphs(Face face) const {
    const auto& slot = faces_[std::size_t(face)];
    return slot ? &*slot : nullptr;
}

LetteredText Lettering::letter(std::u32string_view text, const LetteringSettings& settings,
                               Point anchor) const {
    LetteredText lettered;
    const FaceGlyphs* face = glyphs(settings.face);
    if (face == nullptr) {
        lettered.refusal = LetteringRefusal{0, 0, true};
        return lettered;
    }
    const GlyphPlacer placer(settings, anchor);
    LetterPlace place;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            // A new line starts again at pen 0 with no spacing counted. The newline still takes up
            // an index, so a refusal's position counts it.
            place = {0, 0, place.line + 1};
            continue;
        }
        const Glyph* glyph = face->glyph(text[i]);
        if (glyph == nullptr) {
            // Drops the strokes of the characters already placed, so a refused text yields no
            // shapes.
            lettered.points.clear();
            lettered.ends.clear();
            lettered.refusal = LetteringRefusal{i, text[i], false};
            return lettered;
        }
        placer.place(*glyph, place, lettered);
        // Advanced only after placing, so a character's place counts just those before it.
        place.pen += glyph->advance;
        place.spaced += 1;
    }
    return lettered;
}

std::vector<Shape> strokeShapes(const LetteredText& text, ColourNumber colour) {
    std::vector<Shape> shapes;
    for (std::size_t s = 0; s < text.strokes(); ++s) {
        const std::span<const Point> stroke = text.stroke(s);
        // The loop below makes one line fewer than there are points, so a single point would
        // otherwise leave nothing.
        if (stroke.size() == 1) {
            shapes.push_back(Shape::point(stroke.front(), colour));
        }
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            shapes.push_back(Shape::line(stroke[i - 1], stroke[i], colour));
        }
    }
    return shapes;
}

} // namespace drawing::lettering
