#pragma once

#include "face_glyphs.h"
#include "faces.h"
#include "fixed_turn.h"

#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace drawing::lettering {

// The heights of a capital letter, in pixels, that the tool offers.
inline constexpr std::int32_t kLowestCapital = 8;
inline constexpr std::int32_t kHighestCapital = 200;

// How a text is lettered. The anchor is the left end of the first line's baseline; lines
// follow one another downwards (before the turn) by the face's line spacing, 32 font units.
struct LetteringSettings {
    Face face = Face::Simplex;
    // Pixels from the baseline to the top of a capital letter (21 font units); a height
    // outside those offered is taken as the nearest offered.
    std::int32_t capitalHeight = 21;
    // Hundredths of a degree, counterclockwise as on paper, about the anchor.
    std::int32_t angle = 0;
    // Pixels added after every character of a line but its last.
    std::int32_t letterSpacing = 0;

    friend bool operator==(const LetteringSettings&, const LetteringSettings&) = default;
};

// Why a text cannot be lettered: the first character the face does not draw, or the face's
// files are not there (no character named).
struct LetteringRefusal {
    std::size_t position = 0;
    char32_t character = 0;
    bool faceMissing = false;

    friend bool operator==(const LetteringRefusal&, const LetteringRefusal&) = default;
};

// The strokes of a text as pixels, one after another in one array (a text of 200 letters has a
// thousand strokes or so): each a run of joined segments from point to point, or a point.
struct LetteredText {
    std::vector<Point> points;
    // Where each stroke's points end in `points`.
    std::vector<std::uint32_t> ends;
    std::optional<LetteringRefusal> refusal;

    std::size_t strokes() const { return ends.size(); }
    std::span<const Point> stroke(std::size_t index) const {
        const std::uint32_t begin = index == 0 ? 0 : ends[index - 1];
        return std::span(points).subspan(begin, ends[index] - begin);
    }
};

// Where a character stands in its text: the advances of the characters before it on its line,
// in font units, how many they are, and its line, from 0.
struct LetterPlace {
    std::int64_t pen = 0;
    std::int64_t spaced = 0;
    std::int64_t line = 0;

    friend bool operator==(const LetterPlace&, const LetterPlace&) = default;
};

// Places one text's glyphs by Lettering's rule, for its settings and anchor: what a text being
// typed uses to lay out again only the characters an edit moves.
class GlyphPlacer {
public:
    GlyphPlacer(const LetteringSettings& settings, Point anchor);

    // Appends the glyph's strokes, standing at `place`, to `into`.
    void place(const Glyph& glyph, const LetterPlace& place, LetteredText& into) const;
    // Where a glyph point standing at `place` falls.
    Point pixelOf(const LetterPlace& place, FontPoint p) const;

private:
    template <typename Integer> Point turned(Integer u, Integer v) const;

    std::int64_t height_;
    std::int64_t spacing_;
    Point anchor_;
    FixedTurn turn_;
};

// Letters texts in the faces whose files it has read. Every face is read as it is made, and
// nothing changes after: the window makes one and hands it to what letters (the text tool, the
// reader of files, the editor), also to Open's own thread.
//
// The rule: a glyph point (x, y) in font units, its glyph's pen at `pen` units along a line
// (the advances of the characters before it), after `k` characters of that line and on line
// `n`, stands at u = ((pen + x) × h + 21 × k × s) ÷ 21 and v = (y − 32 × n) × h ÷ 21 pixels
// from the anchor (h the capital height, s the letter spacing), then turned by the angle:
// the pixel is the anchor plus round(u cos − v sin, −(u sin + v cos)), each rounded to the
// nearest whole pixel, halves to the right and down, with cos and sin those of FixedTurn and
// the whole computed exactly in integers. Points of a stroke that round to the pixel before
// them are dropped; a stroke left with one point is that point.
class Lettering {
public:
    Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    LetteredText letter(std::u32string_view text, const LetteringSettings& settings,
                        Point anchor) const;
    // The face's glyphs; nothing when its files are not there.
    const FaceGlyphs* glyphs(Face face) const;

private:
    std::array<std::optional<FaceGlyphs>, kFaces.size()> faces_;
};

// BASIC's statements for the strokes in `colour`: a segment from each point of a stroke to the
// next, a point for a stroke of one.
std::vector<Shape> strokeShapes(const LetteredText& text, ColourNumber colour);

} // namespace drawing::lettering
