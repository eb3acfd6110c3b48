#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace drawing::lettering {

// The faces offered for letters: those of the Hershey fonts that read well at pixel sizes.
// Files keep a face by its key; never change one.
enum class Face : std::uint8_t { Simplex, Duplex, Serif, Script, Gothic };

// Where a face's letters come from. Russian letters exist in one face only, the serif
// (`cyrillic.jhf`), whose Latin companion with the same digits is `timesr.jhf`; the other faces
// refuse them.
struct FaceFonts {
    Face face;
    std::string_view key;
    std::string_view latinFont;
    bool russian;
    // Characters of printable ASCII the Latin file holds something else for: refused.
    std::u32string_view lacking;
};

inline constexpr std::array<FaceFonts, 5> kFaces{{
    {Face::Simplex, "simplex", "futural", false, U""},
    // Its braces are angle brackets.
    {Face::Duplex, "duplex", "futuram", false, U"{}"},
    {Face::Serif, "serif", "timesr", true, U""},
    // Its caret is an arrow.
    {Face::Script, "script", "scripts", false, U"^"},
    {Face::Gothic, "gothic", "gothiceng", false, U""},
}};

inline constexpr const FaceFonts& fontsOf(Face face) {
    return kFaces[std::size_t(face)];
}

inline constexpr std::optional<Face> faceOfKey(std::string_view key) {
    for (const FaceFonts& fonts : kFaces) {
        if (fonts.key == key) {
            return fonts.face;
        }
    }
    return std::nullopt;
}

} // namespace drawing::lettering
