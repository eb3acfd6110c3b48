#pragma once

#include "stroke_font.h"

#include <array>
#include <cstdint>
#include <optional>

namespace drawing::lettering {

// The files Russian letters come from. `cyrillic.jhf` places them at Latin codes in a
// transliteration layout (A А, B Б, V В, …; Е, Ц, Ъ, Ы, Ь, Я and some small ones on symbol
// codes). Its capital Й (at E) is a copy of И without the breve: the capital Й is taken from
// `cyrilc_1.jhf`, an alphabetical layout of the same serif whose J has it. Its small э (at c)
// is a copy of the capital Э: the small one is the serif's Latin c (`timesr.jhf`, the Latin
// companion) turned over left to right, with a bar across its middle.
enum class LetterFile : std::uint8_t { Transliterated, Alphabetical, LatinSerif };
inline constexpr std::array<std::string_view, 3> kLetterFontNames{"cyrillic", "cyrilc_1",
                                                                  "timesr"};

// What is added to the glyph found.
enum class LetterMaking : std::uint8_t { AsFound, Diaeresis, MirroredWithBar };

// Neither file has Ё: it is drawn as Е with a diaeresis of two of `cyrillic.jhf`'s full stops,
// each centred on one of these points (font units: over a capital 3 units above the cap
// height, over a small letter where the serif's i has its dot; both about the letter's middle).
inline constexpr std::array<FontPoint, 2> kCapitalDiaeresis{{{7, 24}, {13, 24}}};
inline constexpr std::array<FontPoint, 2> kSmallDiaeresis{{{7, 20}, {12, 20}}};
inline constexpr char32_t kFullStopCode = U'.';
// The small э's bar, from the middle of the turned c to its inner curve, at half the height of
// a small letter.
inline constexpr std::array<FontPoint, 2> kSmallEBar{{{8, 7}, {15, 7}}};

// One letter of the Russian alphabet: the file and the code of its glyph, and what is added.
struct RussianLetter {
    char32_t letter;
    LetterFile file;
    char32_t code;
    LetterMaking making = LetterMaking::AsFound;
};

inline constexpr LetterFile kT = LetterFile::Transliterated;
inline constexpr LetterMaking kDots = LetterMaking::Diaeresis;
inline constexpr std::array<RussianLetter, 66> kRussianLetters{{
    {U'А', kT, U'A'}, {U'Б', kT, U'B'}, {U'В', kT, U'V'}, {U'Г', kT, U'G'},
    {U'Д', kT, U'D'}, {U'Е', kT, U'['}, {U'Ё', kT, U'[', kDots}, {U'Ж', kT, U'H'},
    {U'З', kT, U'Z'}, {U'И', kT, U'I'}, {U'Й', LetterFile::Alphabetical, U'J'},
    {U'К', kT, U'K'}, {U'Л', kT, U'L'}, {U'М', kT, U'M'}, {U'Н', kT, U'N'},
    {U'О', kT, U'O'}, {U'П', kT, U'P'}, {U'Р', kT, U'R'}, {U'С', kT, U'S'},
    {U'Т', kT, U'T'}, {U'У', kT, U'Y'}, {U'Ф', kT, U'F'}, {U'Х', kT, U'X'},
    {U'Ц', kT, U'`'}, {U'Ч', kT, U'J'}, {U'Ш', kT, U'Q'}, {U'Щ', kT, U'W'},
    {U'Ъ', kT, U']'}, {U'Ы', kT, U'$'}, {U'Ь', kT, U'_'}, {U'Э', kT, U'C'},
    {U'Ю', kT, U'U'}, {U'Я', kT, U'^'},
    {U'а', kT, U'a'}, {U'б', kT, U'b'}, {U'в', kT, U'v'}, {U'г', kT, U'g'},
    {U'д', kT, U'd'}, {U'е', kT, U'{'}, {U'ё', kT, U'{', kDots}, {U'ж', kT, U'h'},
    {U'з', kT, U'z'}, {U'и', kT, U'i'}, {U'й', kT, U'e'}, {U'к', kT, U'k'},
    {U'л', kT, U'l'}, {U'м', kT, U'm'}, {U'н', kT, U'n'}, {U'о', kT, U'o'},
    {U'п', kT, U'p'}, {U'р', kT, U'r'}, {U'с', kT, U's'}, {U'т', kT, U't'},
    {U'у', kT, U'y'}, {U'ф', kT, U'f'}, {U'х', kT, U'x'}, {U'ц', kT, U'%'},
    {U'ч', kT, U'j'}, {U'ш', kT, U'q'}, {U'щ', kT, U'w'}, {U'ъ', kT, U'|'},
    {U'ы', kT, U'&'}, {U'ь', kT, U'~'}, {U'э', LetterFile::LatinSerif, U'c', LetterMaking::MirroredWithBar}, {U'ю', kT, U'u'},
    {U'я', kT, U'}'},
}};

// The table's entry for `letter`, or nothing when it is no Russian letter.
std::optional<RussianLetter> russianLetter(char32_t letter);

} // namespace drawing::lettering
