/*
 * Reads a face's stroke fonts into glyphs and looks characters up among them. load reads the Latin
 * file first; for a face with Russian, loadRussian then fills a table indexed by code point,
 * copying each letter's glyph and completing some with dots or by mirroring. A missing file or
 * letter fails the whole load, so a face is had complete or not at all.
 */
#include "face_glyphs.h"

#include "russian_letters.h"

#include <algorithm>

namespace drawing::lettering {

namespace {

// `dot`'s strokes moved so that the middle of its extent stands at `centre`.
void addDotAt(Glyph& glyph, const Glyph& dot, FontPoint centre) {
    std::int32_t left = 0, right = 0, bottom = 0, top = 0;
    // The first point sets the extent, since starting from the zeros would stretch it to the
    // origin. A dot spanning 4 to 6 has its middle at 5, so for a centre at -3 it moves by -8, to
    // -4 to -2.
    bool first = true;
    for (const auto& stroke : dot.strokes) {
        for (const FontPoint p : stroke) {
            left = first ? p.x : std::min<std::int32_t>(left, p.x);
            right = first ? p.x : std::max<std::int32_t>(right, p.x);
            bottom = first ? p.y : std::min<std::int32_t>(bottom, p.y);
            top = first ? p.y : std::max<std::int32_t>(top, p.y);
            first = false;
        }
    }
    const auto dx = static_cast<std::int16_t>(centre.x - (left + right) / 2);
    const auto dy = static_cast<std::int16_t>(centre.y - (bottom + top) / 2);
    for (const auto& stroke : dot.strokes) {
        auto& moved = glyph.strokes.emplace_back();
        for (const FontPoint p : stroke) {
            moved.push_back(
                {static_cast<std::int16_t>(p.x + dx), static_cast<std::int16_t>(p.y + dy)});
        }
    }
}

// The glyph turned over left to right within its advance, with a bar added.
void mirrorWithBar(Glyph& glyph, const std::array<FontPoint, 2>& bar) {
    for (auto& stroke : glyph.strokes) {
        for (FontPoint& p : stroke) {
            p.x = static_cast<std::int16_t>(glyph.advance - p.x);
        }
    }
    // Added after the turn, so the bar's points are given as they stand in the finished letter.
    glyph.strokes.emplace_back(bar.begin(), bar.end());
}

bool isCapital(char32_t letter) {
    // Ё is tested apart because its code, U+0401, lies outside the run from А to Я.
    return (letter >= U'А' && letter <= U'Я') || letter == U'Ё';
}

} // namespace

std::optional<FaceGlyphs> FaceGlyphs::load(Face face) {
    const FaceFonts& fonts = fontsOf(face);
    std::optional<StrokeFont> latin = StrokeFont::load(fonts.latinFont);
    if (!latin) {
        return std::nullopt;
    }
    FaceGlyphs glyphs(std::move(*latin), fonts.lacking);
    if (fonts.russian && !glyphs.loadRussian()) {
        return std::nullopt;
    }
    return glyphs;
}

bool FaceGlyphs::loadRussian() {
    std::array<std::optional<StrokeFont>, kLetterFontNames.size()> files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i] = StrokeFont::load(kLetterFontNames[i]);
        if (!files[i]) {
            return false;
        }
    }
    const StrokeFont& transliterated = *files[std::size_t(LetterFile::Transliterated)];
    const Glyph* dot = transliterated.glyph(kFullStopCode);
    for (const RussianLetter& entry : kRussianLetters) {
        const Glyph* found = files[std::size_t(entry.file)]->glyph(entry.code);
        if (found == nullptr || dot == nullptr) {
            return false;
        }
        // A copy, because the font files go when this method returns and the changes below must
        // not reach the file's own glyph.
        Glyph glyph = *found;
        if (entry.making == LetterMaking::Diaeresis) {
            for (const FontPoint centre :
                 isCapital(entry.letter) ? kCapitalDiaeresis : kSmallDiaeresis) {
                addDotAt(glyph, *dot, centre);
            }
        } else if (entry.making == LetterMaking::MirroredWithBar) {
            mirrorWithBar(glyph, kSmallEBar);
        }
        // The table is indexed from U+0400, so А, U+0410, goes to slot 16.
        russian_[entry.letter - kFirstCyrillic] = std::move(glyph);
    }
    return true;
}

const Glyph* FaceGlyphs::glyph(char32_t character) const {
    if (character >= kFirstCyrillic && character <= kLastCyrillic) {
        // A Cyrillic character without a slot filled is refused here and never looked for in the
        // Latin font.
        const std::optional<Glyph>& letter = russian_[character - kFirstCyrillic];
        return letter ? &*letter : nullptr;
    }
    // Must come before the Latin lookup, which would find the wrong drawing the file holds under
    // that code.
    if (lacking_.find(character) != std::u32string_view::npos) {
        return nullptr;
    }
    return latin_.glyph(character);
}

} // namespace drawing::lettering
