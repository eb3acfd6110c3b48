/*
 * Keeps a text under edit laid out letter by letter, so that an edit redoes only what it shifts.
 * The characters and their laid-out letters are parallel arrays with the same indices, and the
 * caret is an index from 0 to their length. Each letter's place is derived from the letter before
 * it, so placing runs left to right. Edits and new settings are checked for undrawable characters
 * before any state changes, then letters are placed, and the caret's box is added last. The
 * rectangle of changed pixels grows through all of this until it is taken.
 */
#include "typed_text.h"

#include <algorithm>
#include <array>
#include <span>

namespace drawing::lettering {

namespace {

// The caret reaches from a descender's depth to above a capital: a line's whole 32 units.
constexpr FontPoint kCaretBottom{0, -8};
constexpr FontPoint kCaretTop{0, 24};

// Right and bottom are one past the pixels, so a point (3, 5) counts as the box 3, 5, 4, 6.
PixelRect boundsOf(std::span<const Point> points) {
    PixelRect bounds;
    for (const Point p : points) {
        bounds = bounds.united({p.x, p.y, p.x + 1, p.y + 1});
    }
    return bounds;
}

} // namespace

// The lettering is held by reference and must outlive this object. The caret is recorded at once,
// so the first takeChanged covers it even before anything is typed.
TypedText::TypedText(const Lettering& lettering, const LetteringSettings& settings, Point anchor)
    : lettering_(lettering), settings_(settings), anchor_(anchor), placer_(settings, anchor) {
    caretMoved();
}

// A face without glyphs is refused even for an empty text. Otherwise the result names the index
// and character of the first one lacking a glyph; line breaks pass because they are never drawn.
std::optional<LetteringRefusal> TypedText::refusal(std::u32string_view text, Face face) {
    const FaceGlyphs* glyphs = lettering_.glyphs(face);
    if (glyphs == nullptr) {
        return LetteringRefusal{0, 0, true};
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\n' && glyphs->glyph(text[i]) == nullptr) {
            return LetteringRefusal{i, text[i], false};
        }
    }
    return std::nullopt;
}

// Relies on the letter's own place and advance being up to date. After a line break, letters with
// advances 10 and 12 put the next one at pen 22 with two spacings; another break resets both to 0
// on the next line.
LetterPlace TypedText::placeAfter(std::size_t index) const {
    const TypedLetter& letter = letters_[index];
    if (letter.character == U'\n') {
        return {0, 0, letter.place.line + 1};
    }
    return {letter.place.pen + letter.advance, letter.place.spaced + 1, letter.place.line};
}

void TypedText::placeLetter(TypedLetter& letter, const LetterPlace& place) {
    // The old box has to be added before it is overwritten, or the pixels the letter leaves would
    // not be reported.
    changed_ = changed_.united(letter.bounds);
    letter.place = place;
    letter.strokes = {};
    letter.bounds = {};
    if (letter.character == U'\n') {
        return;
    }
    // Refused characters never come in: every one here has its glyph.
    const Glyph& glyph = *lettering_.glyphs(settings_.face)->glyph(letter.character);
    letter.advance = glyph.advance;
    placer_.place(glyph, place, letter.strokes);
    letter.bounds = boundsOf(letter.strokes.points);
    changed_ = changed_.united(letter.bounds);
}

// A letter whose place stays keeps its strokes, and so does every one after it.
void TypedText::placeFrom(std::size_t first, std::size_t through) {
    for (std::size_t i = first; i < letters_.size(); ++i) {
        const LetterPlace place = placeAt(i);
        // Inserting x after a in "ab\ncd" moves b and the break, but c is still first on its line,
        // so the walk stops there. Letters before `through` are placed regardless.
        if (i >= through && letters_[i].place == place) {
            break;
        }
        placeLetter(letters_[i], place);
    }
}

std::optional<LetteringRefusal> TypedText::insert(std::u32string_view typed) {
    if (auto refused = refusal(typed, settings_.face)) {
        return refused;
    }
    if (typed.empty()) {
        return std::nullopt;
    }
    std::vector<TypedLetter> added(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        added[i].character = typed[i];
        // Unplaced: placeFrom places every one of them.
        added[i].place.line = -1;
    }
    // Both arrays must change at the same index, since the caret and the line searches use one to
    // address the other.
    text_.insert(caret_, typed);
    letters_.insert(letters_.begin() + std::ptrdiff_t(caret_), added.begin(), added.end());
    const std::size_t first = caret_;
    caret_ += typed.size();
    // Placing comes before caretMoved, because the caret's position is computed from the letter in
    // front of it.
    placeFrom(first, caret_);
    caretMoved();
    return std::nullopt;
}

void TypedText::eraseBefore() {
    if (caret_ > 0) {
        caret_ -= 1;
        eraseAfter();
    }
}

void TypedText::eraseAfter() {
    if (caret_ < letters_.size()) {
        // The letter's box disappears with it, so it is recorded before the erase.
        changed_ = changed_.united(letters_[caret_].bounds);
        text_.erase(caret_, 1);
        letters_.erase(letters_.begin() + std::ptrdiff_t(caret_));
        placeFrom(caret_, caret_);
    }
    caretMoved();
}

// The search begins one before `index`, so a break at `index` belongs to the line it ends: in
// "ab\ncd" index 2 gives 0 and index 3 gives 3. Index 0 is handled apart because subtracting 1
// would wrap.
std::size_t TypedText::lineStart(std::size_t index) const {
    const std::size_t before = index == 0 ? std::u32string::npos : text_.rfind(U'\n', index - 1);
    return before == std::u32string::npos ? 0 : before + 1;
}

// Gives the index of the line's break, or the text's size on the last line.
std::size_t TypedText::lineEnd(std::size_t index) const {
    const std::size_t end = text_.find(U'\n', index);
    return end == std::u32string::npos ? text_.size() : end;
}

// Up and down keep the caret's count of characters from its line's start, as far as the line
// reaches.
void TypedText::moveCaret(CaretMove move) {
    const std::size_t start = lineStart(caret_);
    const std::size_t column = caret_ - start;
    switch (move) {
    case CaretMove::Left:
        caret_ = caret_ > 0 ? caret_ - 1 : 0;
        break;
    case CaretMove::Right:
        caret_ = std::min(caret_ + 1, text_.size());
        break;
    case CaretMove::LineStart:
        caret_ = start;
        break;
    case CaretMove::LineEnd:
        caret_ = lineEnd(caret_);
        break;
    case CaretMove::Up:
        if (start > 0) {
            const std::size_t above = lineStart(start - 1);
            // start - 1 is the break ending the line above, the furthest the caret may go. In
            // "ab\ncdef" with the caret at 7 the column is 4, so it lands on min(4, 2) = 2.
            caret_ = std::min(above + column, start - 1);
        }
        break;
    case CaretMove::Down:
        if (const std::size_t end = lineEnd(caret_); end < text_.size()) {
            // In "abcd\nef" with the caret at 4, the next line starts at 5 and ends at 7, so
            // min(9, 7) puts it at 7.
            caret_ = std::min(end + 1 + column, lineEnd(end + 1));
        }
        break;
    }
    caretMoved();
}

std::optional<LetteringRefusal> TypedText::setSettings(const LetteringSettings& settings) {
    if (auto refused = refusal(text_, settings.face)) {
        return refused;
    }
    settings_ = settings;
    placer_ = GlyphPlacer(settings, anchor_);
    // There is no early stop here: a new height or angle changes the strokes even of a letter
    // whose place in font units stays the same.
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        placeLetter(letters_[i], placeAt(i));
    }
    caretMoved();
    return std::nullopt;
}

LetteredText TypedText::strokes() const {
    LetteredText all;
    for (const TypedLetter& letter : letters_) {
        // Ends are counted within one letter's points, so they shift by the points gathered before
        // it: after 5 points, an end of 3 becomes 8.
        const auto offset = static_cast<std::uint32_t>(all.points.size());
        all.points.insert(all.points.end(), letter.strokes.points.begin(),
                          letter.strokes.points.end());
        for (const std::uint32_t end : letter.strokes.ends) {
            all.ends.push_back(offset + end);
        }
    }
    return all;
}

std::pair<Point, Point> TypedText::caretStroke() const {
    // With the caret past the last letter this is still valid, as a place needs only the letter
    // before it.
    const LetterPlace place = placeAt(caret_);
    return {placer_.pixelOf(place, kCaretBottom), placer_.pixelOf(place, kCaretTop)};
}

PixelRect TypedText::caretBounds() const {
    const auto [bottom, top] = caretStroke();
    return boundsOf(std::array{bottom, top});
}

// The caret's old place was added when it last moved, the new one is added now.
void TypedText::caretMoved() {
    changed_ = changed_.united(caretBounds());
}

PixelRect TypedText::takeChanged() {
    const PixelRect changed = changed_;
    // Since the caret is added again straight after, a second call without an edit returns the
    // caret's box.
    changed_ = {};
    // Wherever the caret stands now is what the next change takes back.
    caretMoved();
    return changed;
}

} // namespace drawing::lettering
