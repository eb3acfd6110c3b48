#include "lettering.h"

#include "fixed_turn.h"

namespace drawing::lettering {

namespace {

__extension__ using Wide = __int128;

// n ÷ d to the nearest integer, halves upwards, for d > 0.
std::int64_t roundedQuotient(Wide n, Wide d) {
    const Wide twice = 2 * n + d;
    const Wide denominator = 2 * d;
    Wide quotient = twice / denominator;
    if (twice % denominator != 0 && twice < 0) {
        quotient -= 1;
    }
    return static_cast<std::int64_t>(quotient);
}

// Places glyph points: everything in pixels × 21, so that the scale stays exact.
class Placer {
public:
    Placer(const LetteringSettings& settings, Point anchor)
        : height_(settings.capitalHeight), spacing_(settings.letterSpacing), anchor_(anchor),
          turn_(FixedTurn::ofHundredths(settings.angle)) {}

    Point place(std::int64_t pen, std::int64_t spaced, std::int64_t line, FontPoint p) const {
        const Wide u = Wide(pen + p.x) * height_ + Wide(kCapitalUnits) * spaced * spacing_;
        const Wide v = Wide(p.y - kLineUnits * line) * height_;
        const Wide denominator = Wide(kCapitalUnits) * FixedTurn::kOne;
        const Wide right = u * turn_.cosine - v * turn_.sine;
        const Wide down = -(u * turn_.sine + v * turn_.cosine);
        return {static_cast<std::int32_t>(anchor_.x + roundedQuotient(right, denominator)),
                static_cast<std::int32_t>(anchor_.y + roundedQuotient(down, denominator))};
    }

private:
    std::int64_t height_;
    std::int64_t spacing_;
    Point anchor_;
    FixedTurn turn_;
};

} // namespace

const FaceGlyphs* Lettering::glyphs(Face face) {
    auto& slot = faces_[std::size_t(face)];
    if (!slot) {
        slot = FaceGlyphs::load(face);
    }
    return *slot ? &**slot : nullptr;
}

LetteredText Lettering::letter(std::u32string_view text, const LetteringSettings& settings,
                               Point anchor) {
    LetteredText lettered;
    const FaceGlyphs* face = glyphs(settings.face);
    if (face == nullptr) {
        lettered.refusal = LetteringRefusal{0, 0, true};
        return lettered;
    }
    const Placer placer(settings, anchor);
    std::int64_t pen = 0;
    std::int64_t spaced = 0;
    std::int64_t line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            pen = 0;
            spaced = 0;
            line += 1;
            continue;
        }
        const Glyph* glyph = face->glyph(text[i]);
        if (glyph == nullptr) {
            lettered.strokes.clear();
            lettered.refusal = LetteringRefusal{i, text[i], false};
            return lettered;
        }
        for (const auto& stroke : glyph->strokes) {
            PixelStroke& pixels = lettered.strokes.emplace_back();
            for (const FontPoint p : stroke) {
                const Point at = placer.place(pen, spaced, line, p);
                if (pixels.empty() || pixels.back() != at) {
                    pixels.push_back(at);
                }
            }
            if (pixels.empty()) {
                lettered.strokes.pop_back();
            }
        }
        pen += glyph->advance;
        spaced += 1;
    }
    return lettered;
}

std::vector<Shape> strokeShapes(const std::vector<PixelStroke>& strokes, ColourNumber colour) {
    std::vector<Shape> shapes;
    for (const PixelStroke& stroke : strokes) {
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
