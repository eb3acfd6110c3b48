#pragma once

#include "lettering.h"

#include "drawing/record/geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawing::lettering {

// One character of a text being typed, laid out where it stands.
struct TypedLetter {
    char32_t character = 0;
    LetterPlace place;
    // How far the pen moves on after it, in font units; a line break's is none.
    std::int32_t advance = 0;
    LetteredText strokes;
    // Where its strokes' pixels lie: a segment's pixels never leave its ends' box.
    PixelRect bounds;
};

// Where the caret goes.
enum class CaretMove : std::uint8_t { Left, Right, Up, Down, LineStart, LineEnd };

// A text as it is being typed: its characters, the caret among them, and each character's
// strokes as Lettering would lay out the whole. An edit places again only the characters it
// moves: from the edit on, as long as their places change (the rest of its line; every later
// line when a line break comes or goes), so that typing at the end of a long text places one
// letter. What changed on the canvas since it was last asked for gathers in takeChanged().
class TypedText {
public:
    TypedText(const Lettering& lettering, const LetteringSettings& settings, Point anchor);

    const std::u32string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    const LetteringSettings& settings() const { return settings_; }
    Point anchor() const { return anchor_; }
    const std::vector<TypedLetter>& letters() const { return letters_; }

    // Inserts `typed` at the caret and puts the caret after it; a text with a character the
    // face does not draw (a line break it does) is refused whole, nothing inserted.
    std::optional<LetteringRefusal> insert(std::u32string_view typed);
    // Backspace and Delete: the character before the caret, or after it; none at the ends.
    void eraseBefore();
    void eraseAfter();
    void moveCaret(CaretMove move);
    // Another face, height, angle or spacing: refused when the face does not draw a character
    // of the text, which then stays as it was.
    std::optional<LetteringRefusal> setSettings(const LetteringSettings& settings);

    // The strokes of the whole text, as Lettering::letter gives them.
    LetteredText strokes() const;
    // The caret: a stroke from a line's lowest reach to its highest, where the next character
    // typed would start.
    std::pair<Point, Point> caretStroke() const;
    // The pixels the caret's stroke covers lie in these.
    PixelRect caretBounds() const;
    // The canvas pixels whose drawing changed since the last call: strokes placed again, where
    // they were and where they are, and the caret's old and new places.
    PixelRect takeChanged();

private:
    // What `face` refuses in `text`: the first character it does not draw.
    std::optional<LetteringRefusal> refusal(std::u32string_view text, Face face);
    LetterPlace placeAfter(std::size_t index) const;
    LetterPlace placeAt(std::size_t index) const {
        return index == 0 ? LetterPlace{} : placeAfter(index - 1);
    }
    // Places again the letters from `first` on whose places changed, and every one up to
    // `through` (the edited ones).
    void placeFrom(std::size_t first, std::size_t through);
    void placeLetter(TypedLetter& letter, const LetterPlace& place);
    void caretMoved();
    std::size_t lineStart(std::size_t index) const;
    std::size_t lineEnd(std::size_t index) const;

    const Lettering& lettering_;
    LetteringSettings settings_;
    Point anchor_;
    GlyphPlacer placer_;
    std::u32string text_;
    std::vector<TypedLetter> letters_;
    std::size_t caret_ = 0;
    PixelRect changed_;
};

} // namespace drawing::lettering
