#pragma once

#include "faces.h"
#include "stroke_font.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace drawing::lettering {

// Every character one face draws, and its glyph: the printable ASCII of its Latin file but
// what it lacks, and for the serif the 66 letters of the Russian alphabet. A character it
// does not draw has no glyph, never another one in its place.
class FaceGlyphs {
public:
    // Reads the face's files; nothing when one of them is not there.
    static std::optional<FaceGlyphs> load(Face face);

    const Glyph* glyph(char32_t character) const;

private:
    static constexpr char32_t kFirstCyrillic = U'\u0400';
    static constexpr char32_t kLastCyrillic = U'\u045F';

    FaceGlyphs(StrokeFont latin, std::u32string_view lacking)
        : latin_(std::move(latin)), lacking_(lacking) {}
    bool loadRussian();

    StrokeFont latin_;
    std::u32string_view lacking_;
    std::array<std::optional<Glyph>, kLastCyrillic - kFirstCyrillic + 1> russian_;
};

} // namespace drawing::lettering
