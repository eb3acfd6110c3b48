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
inline constexpr std::array<std::string_view, 3> kLetterFontNames{"cyrillic", "cyrilc_1", "timesr"};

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

// Short names for the table alone.
inline constexpr LetterFile kAtLatin = LetterFile::Transliterated;
inline constexpr LetterMaking kDots = LetterMaking::Diaeresis;
inline constexpr std::array<RussianLetter, 66> kRussianLetters{{
    {U'А', kAtLatin, U'A'},
    {U'Б', kAtLatin, U'B'},
    {U'В', kAtLatin, U'V'},
    {U'Г', kAtLatin, U'G'},
    {U'Д', kAtLatin, U'D'},
    {U'Е', kAtLatin, U'['},
    {U'Ё', kAtLatin, U'[', kDots},
    {U'Ж', kAtLatin, U'H'},
    {U'З', kAtLatin, U'Z'},
    {U'И', kAtLatin, U'I'},
    {U'Й', LetterFile::Alphabetical, U'J'},
    {U'К', kAtLatin, U'K'},
    {U'Л', kAtLatin, U'L'},
    {U'М', kAtLatin, U'M'},
    {U'Н', kAtLatin, U'N'},
    {U'О', kAtLatin, U'O'},
    {U'П', kAtLatin, U'P'},
    {U'Р', kAtLatin, U'R'},
    {U'С', kAtLatin, U'S'},
    {U'Т', kAtLatin, U'T'},
    {U'У', kAtLatin, U'Y'},
    {U'Ф', kAtLatin, U'F'},
    {U'Х', kAtLatin, U'X'},
    {U'Ц', kAtLatin, U'`'},
    {U'Ч', kAtLatin, U'J'},
    {U'Ш', kAtLatin, U'Q'},
    {U'Щ', kAtLatin, U'W'},
    {U'Ъ', kAtLatin, U']'},
    {U'Ы', kAtLatin, U'$'},
    {U'Ь', kAtLatin, U'_'},
    {U'Э', kAtLatin, U'C'},
    {U'Ю', kAtLatin, U'U'},
    {U'Я', kAtLatin, U'^'},
    {U'а', kAtLatin, U'a'},
    {U'б', kAtLatin, U'b'},
    {U'в', kAtLatin, U'v'},
    {U'г', kAtLatin, U'g'},
    {U'д', kAtLatin, U'd'},
    {U'е', kAtLatin, U'{'},
    {U'ё', kAtLatin, U'{', kDots},
    {U'ж', kAtLatin, U'h'},
    {U'з', kAtLatin, U'z'},
    {U'и', kAtLatin, U'i'},
    {U'й', kAtLatin, U'e'},
    {U'к', kAtLatin, U'k'},
    {U'л', kAtLatin, U'l'},
    {U'м', kAtLatin, U'm'},
    {U'н', kAtLatin, U'n'},
    {U'о', kAtLatin, U'o'},
    {U'п', kAtLatin, U'p'},
    {U'р', kAtLatin, U'r'},
    {U'с', kAtLatin, U's'},
    {U'т', kAtLatin, U't'},
    {U'у', kAtLatin, U'y'},
    {U'ф', kAtLatin, U'f'},
    {U'х', kAtLatin, U'x'},
    {U'ц', kAtLatin, U'%'},
    {U'ч', kAtLatin, U'j'},
    {U'ш', kAtLatin, U'q'},
    {U'щ', kAtLatin, U'w'},
    {U'ъ', kAtLatin, U'|'},
    {U'ы', kAtLatin, U'&'},
    {U'ь', kAtLatin, U'~'},
    {U'э', LetterFile::LatinSerif, U'c', LetterMaking::MirroredWithBar},
    {U'ю', kAtLatin, U'u'},
    {U'я', kAtLatin, U'}'},
}};

// The table's entry for `letter`, or nothing when it is no Russian letter.
std::optional<RussianLetter> russianLetter(char32_t letter);

} // namespace drawing::lettering
