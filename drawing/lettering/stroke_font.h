#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace drawing::lettering {

// A point of a glyph in font units: x from the glyph's left bound, y up from the baseline. A
// capital letter stands 21 units tall; the whole body is 32 units, baseline to baseline.
struct FontPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend auto operator<=>(FontPoint, FontPoint) = default;
};

inline constexpr std::int32_t kCapitalUnits = 21;
inline constexpr std::int32_t kLineUnits = 32;

// One letter of a stroke font: its strokes (each drawn as one run of joined lines, a single
// point as a point) and how far the pen moves on after it, from its left bound to its right.
struct Glyph {
    std::int32_t advance = 0;
    std::vector<std::vector<FontPoint>> strokes;

    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// The printable ASCII characters of one of the Hershey fonts' files (`.jhf`), read once and
// kept as plain values.
class StrokeFont {
public:
    static constexpr char32_t kFirstCode = U' ';
    static constexpr char32_t kLastCode = U'~';

    // The font of that name (the file's name without ".jhf", e.g. "futural") from the system's
    // Hershey fonts; nothing when it is not there.
    static std::optional<StrokeFont> load(std::string_view name);

    // The glyph at `code`, or nothing when the file has none there (outside printable ASCII).
    const Glyph* glyph(char32_t code) const;

private:
    std::array<std::optional<Glyph>, kLastCode - kFirstCode + 1> glyphs_;
};

} // namespace drawing::lettering
