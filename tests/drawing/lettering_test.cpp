// Letters in the Hershey stroke fonts: which glyph each character is drawn with, how a text
// becomes strokes of whole pixels, and the text's ASCII escape for a comment line.
#include "drawing/lettering/face_glyphs.h"
#include "drawing/lettering/fixed_turn.h"
#include "drawing/lettering/lettering.h"
#include "drawing/lettering/russian_letters.h"
#include "drawing/lettering/stroke_font.h"
#include "drawing/lettering/text_escape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace drawing::lettering {
namespace {

// The tests read the system's Hershey fonts, and stop at once without them.
[[noreturn]] void noFonts(std::string_view name) {
    // A string_view need not end in a null byte, so the length goes in as the precision of %.*s
    // and printf stops there.
    std::fprintf(stderr, "the Hershey font %.*s cannot be read\n", int(name.size()), name.data());
    // Ending the whole process, not just the running test, lets the helpers below return plain
    // references: past this call there is always a font to refer to.
    std::abort();
}

// Each font is read from its file once and kept for the rest of the run. A std::map never moves
// its elements, so a reference handed out earlier stays good when later fonts are added. The
// std::less<> comparison lets find take the string_view without building a string first.
const StrokeFont& fontNamed(std::string_view name) {
    static std::map<std::string, StrokeFont, std::less<>> fonts;
    auto found = fonts.find(name);
    if (found == fonts.end()) {
        std::optional<StrokeFont> font = StrokeFont::load(name);
        if (!font) {
            noFonts(name);
        }
        found = fonts.emplace(std::string(name), std::move(*font)).first;
    }
    return found->second;
}

// One Lettering lives for the whole run, so the reference returned here outlasts the test that
// asked for it. When the face has no glyphs, the message names only its Latin font, even for a
// face that draws on further files.
const FaceGlyphs& faceGlyphs(Face face) {
    static Lettering lettering;
    const FaceGlyphs* glyphs = lettering.glyphs(face);
    if (glyphs == nullptr) {
        noFonts(fontsOf(face).latinFont);
    }
    return *glyphs;
}

// Where each Russian letter is found, as read off the files' glyphs one by one: the file, the
// code, and what is added to it.
struct ExpectedLetter {
    char32_t letter;
    std::string_view file;
    char32_t code;
    // Left out in most rows of the table: a letter is then expected exactly as its file has it,
    // with nothing added.
    LetterMaking making = LetterMaking::AsFound;
};
constexpr LetterMaking kDotted = LetterMaking::Diaeresis;
// Capitals come first and small letters after, each in alphabet order with Ё in its place. A code
// means something only together with its file: 'J' is Ч in "cyrillic" but Й in "cyrilc_1".
const std::vector<ExpectedLetter> kAlphabet{
    {U'А', "cyrillic", 'A'},          {U'Б', "cyrillic", 'B'},
    {U'В', "cyrillic", 'V'},          {U'Г', "cyrillic", 'G'},
    {U'Д', "cyrillic", 'D'},          {U'Е', "cyrillic", '['},
    {U'Ё', "cyrillic", '[', kDotted}, {U'Ж', "cyrillic", 'H'},
    {U'З', "cyrillic", 'Z'},          {U'И', "cyrillic", 'I'},
    {U'Й', "cyrilc_1", 'J'},          {U'К', "cyrillic", 'K'},
    {U'Л', "cyrillic", 'L'},          {U'М', "cyrillic", 'M'},
    {U'Н', "cyrillic", 'N'},          {U'О', "cyrillic", 'O'},
    {U'П', "cyrillic", 'P'},          {U'Р', "cyrillic", 'R'},
    {U'С', "cyrillic", 'S'},          {U'Т', "cyrillic", 'T'},
    {U'У', "cyrillic", 'Y'},          {U'Ф', "cyrillic", 'F'},
    {U'Х', "cyrillic", 'X'},          {U'Ц', "cyrillic", '`'},
    {U'Ч', "cyrillic", 'J'},          {U'Ш', "cyrillic", 'Q'},
    {U'Щ', "cyrillic", 'W'},          {U'Ъ', "cyrillic", ']'},
    {U'Ы', "cyrillic", '$'},          {U'Ь', "cyrillic", '_'},
    {U'Э', "cyrillic", 'C'},          {U'Ю', "cyrillic", 'U'},
    {U'Я', "cyrillic", '^'},          {U'а', "cyrillic", 'a'},
    {U'б', "cyrillic", 'b'},          {U'в', "cyrillic", 'v'},
    {U'г', "cyrillic", 'g'},          {U'д', "cyrillic", 'd'},
    {U'е', "cyrillic", '{'},          {U'ё', "cyrillic", '{', kDotted},
    {U'ж', "cyrillic", 'h'},          {U'з', "cyrillic", 'z'},
    {U'и', "cyrillic", 'i'},          {U'й', "cyrillic", 'e'},
    {U'к', "cyrillic", 'k'},          {U'л', "cyrillic", 'l'},
    {U'м', "cyrillic", 'm'},          {U'н', "cyrillic", 'n'},
    {U'о', "cyrillic", 'o'},          {U'п', "cyrillic", 'p'},
    {U'р', "cyrillic", 'r'},          {U'с', "cyrillic", 's'},
    {U'т', "cyrillic", 't'},          {U'у', "cyrillic", 'y'},
    {U'ф', "cyrillic", 'f'},          {U'х', "cyrillic", 'x'},
    {U'ц', "cyrillic", '%'},          {U'ч', "cyrillic", 'j'},
    {U'ш', "cyrillic", 'q'},          {U'щ', "cyrillic", 'w'},
    {U'ъ', "cyrillic", '|'},          {U'ы', "cyrillic", '&'},
    {U'ь', "cyrillic", '~'},          {U'э', "timesr", 'c', LetterMaking::MirroredWithBar},
    {U'ю', "cyrillic", 'u'},          {U'я', "cyrillic", '}'},
};

TEST(RussianLetters, everyLetterOfBothCasesComesFromItsFileAndCode) {
    // 33 letters, Ё among them, in two cases make 66. The tests below loop over this table, so a
    // lost row would quietly go unchecked without this count.
    ASSERT_EQ(kAlphabet.size(), 66u);
    for (const ExpectedLetter& expected : kAlphabet) {
        const std::optional<RussianLetter> entry = russianLetter(expected.letter);
        // An assertion that stops the test, because the lines below dereference the entry.
        ASSERT_TRUE(entry) << std::uint32_t(expected.letter);
        EXPECT_EQ(kLetterFontNames[std::size_t(entry->file)], expected.file)
            << std::uint32_t(expected.letter);
        EXPECT_EQ(entry->code, expected.code) << std::uint32_t(expected.letter);
        EXPECT_EQ(entry->making, expected.making) << std::uint32_t(expected.letter);
        // Only letters taken unchanged can be compared with the file's glyph directly. Ё, ё and э
        // are made from other glyphs and are compared with their sources in a later test.
        if (expected.making == LetterMaking::AsFound) {
            const Glyph* found = fontNamed(expected.file).glyph(expected.code);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*faceGlyphs(Face::Serif).glyph(expected.letter), *found);
        }
    }
    // The Latin A looks like the Russian А but is another character, so it must not be found here.
    // Ѣ and і are Cyrillic, yet not among the 66 letters.
    EXPECT_FALSE(russianLetter(U'A'));
    EXPECT_FALSE(russianLetter(U'Ѣ'));
    EXPECT_FALSE(russianLetter(U'і'));
}

// No two letters of a case look alike: the transliterated file's capital Й is its И, and its
// small э its capital Э; those must come from elsewhere.
TEST(RussianLetters, noLetterIsDrawnAsAnother) {
    const FaceGlyphs& serif = faceGlyphs(Face::Serif);
    // The strokes themselves are the key, so two letters with the same points in the same order
    // collide. Both cases share the one map, which means a small letter drawn exactly as some
    // capital fails as well. The advance is not part of the key.
    std::map<std::vector<std::vector<FontPoint>>, char32_t> seen;
    for (const ExpectedLetter& expected : kAlphabet) {
        const Glyph* glyph = serif.glyph(expected.letter);
        ASSERT_NE(glyph, nullptr);
        // When the strokes are already there, emplace inserts nothing and returns the earlier
        // entry, so the message can name both letters.
        const auto [at, fresh] = seen.emplace(glyph->strokes, expected.letter);
        EXPECT_TRUE(fresh) << std::uint32_t(expected.letter) << " is drawn as "
                           << std::uint32_t(at->second);
    }
}

TEST(RussianLetters, yoIsYeWithTwoFullStopsAboveAndTheSmallEIsTheLatinCTurnedOver) {
    const FaceGlyphs& serif = faceGlyphs(Face::Serif);
    // The dots are copies of the full stop from the same file as Е and е, not of the one in the
    // face's Latin font.
    const Glyph& dot = *fontNamed("cyrillic").glyph(U'.');
    for (const auto& [yo, ye] : {std::pair{U'Ё', U'Е'}, std::pair{U'ё', U'е'}}) {
        const Glyph& dotted = *serif.glyph(yo);
        const Glyph& plain = *serif.glyph(ye);
        // This also guards the lines below: std::equal is given no end for the dotted letter, and
        // the loop over the dots counts on their strokes following the letter's own.
        ASSERT_EQ(dotted.strokes.size(), plain.strokes.size() + 2 * dot.strokes.size());
        EXPECT_EQ(dotted.advance, plain.advance);
        EXPECT_TRUE(std::equal(plain.strokes.begin(), plain.strokes.end(), dotted.strokes.begin()));
        // Each dot is the full stop's outline, higher than any point of the letter.
        std::int16_t letterTop = 0;
        // Font coordinates grow upwards, unlike pixels, so the largest y is the letter's top.
        for (const auto& stroke : plain.strokes) {
            for (const FontPoint p : stroke) {
                letterTop = std::max(letterTop, p.y);
            }
        }
        for (std::size_t s = plain.strokes.size(); s < dotted.strokes.size(); ++s) {
            ASSERT_EQ(dotted.strokes[s].size(), dot.strokes[0].size());
            for (const FontPoint p : dotted.strokes[s]) {
                EXPECT_GT(p.y, letterTop);
            }
        }
    }
    // Turning over replaces x by the advance minus x and leaves y alone: with an advance of 20, a
    // point at x 3 would go to x 17. Mirroring within the advance keeps the letter inside its own
    // width.
    const Glyph& c = *fontNamed("timesr").glyph(U'c');
    const Glyph& e = *serif.glyph(U'э');
    // The one stroke more than the c has is the bar. It comes last, so the strokes before it match
    // the c's by index.
    ASSERT_EQ(e.strokes.size(), c.strokes.size() + 1);
    for (std::size_t s = 0; s < c.strokes.size(); ++s) {
        for (std::size_t i = 0; i < c.strokes[s].size(); ++i) {
            EXPECT_EQ(e.strokes[s][i].x, c.advance - c.strokes[s][i].x);
            EXPECT_EQ(e.strokes[s][i].y, c.strokes[s][i].y);
        }
    }
}

TEST(Faces, eachDrawsPrintableAsciiButWhatItLacksAndOnlyTheSerifRussian) {
    for (const FaceFonts& fonts : kFaces) {
        const FaceGlyphs& face = faceGlyphs(fonts.face);
        for (char32_t c = U' '; c <= U'~'; ++c) {
            // The comparison below works both ways: a character listed as lacking must have no
            // glyph, and one not listed must have one. The space is in the range too, so it needs
            // a glyph even though it may have nothing to draw.
            const bool lacking = fonts.lacking.find(c) != std::u32string_view::npos;
            EXPECT_EQ(face.glyph(c) == nullptr, lacking) << fonts.key << " " << char(c);
        }
        for (const ExpectedLetter& expected : kAlphabet) {
            EXPECT_EQ(face.glyph(expected.letter) != nullptr, fonts.russian) << fonts.key;
        }
        // Outside both printable ASCII and the 66 letters, so each face must answer null for
        // these, the serif included.
        for (const char32_t never : {U'\t', U'\r', U'\x7F', U'°', U'«', U'Ѣ', U'😀', U'\0'}) {
            EXPECT_EQ(face.glyph(never), nullptr) << fonts.key << " " << std::uint32_t(never);
        }
        EXPECT_EQ(faceOfKey(fonts.key), fonts.face);
    }
    // A Hershey font file's name is not a face's key, so it finds no face.
    EXPECT_FALSE(faceOfKey("futural"));
}

// A character the face does not draw stops the whole text: nothing is drawn, and the note can
// say which character and where.
TEST(Lettering, refusesTheFirstCharacterTheFaceDoesNotDraw) {
    struct Case {
        Face face;
        std::u32string text;
        std::size_t position;
        char32_t character;
    };
    // Positions count characters from 0, not bytes, and a line break counts as one: in "Мир\nЁж\r"
    // the break is 3, Ё is 4, ж is 5 and the carriage return is 6. In "f{x}" both braces are
    // missing from the face, and the first is the one reported.
    const std::vector<Case> cases{
        {Face::Simplex, U"Дом", 0, U'Д'},   {Face::Duplex, U"f{x}", 1, U'{'},
        {Face::Gothic, U"Hall ё", 5, U'ё'}, {Face::Script, U"2^10", 1, U'^'},
        {Face::Serif, U"30°", 2, U'°'},     {Face::Serif, U"a\tb", 1, U'\t'},
        {Face::Duplex, U"«x»", 0, U'«'},    {Face::Serif, U"Мир\nЁж\r", 6, U'\r'},
    };
    Lettering lettering;
    for (const Case& c : cases) {
        const LetteredText lettered = lettering.letter(c.text, {c.face, 20, 0, 0}, {10, 40});
        ASSERT_TRUE(lettered.refusal);
        EXPECT_EQ(lettered.refusal->position, c.position);
        EXPECT_EQ(lettered.refusal->character, c.character);
        // Tells this refusal apart from the one where the face's files could not be read, which
        // names no character.
        EXPECT_FALSE(lettered.refusal->faceMissing);
        EXPECT_TRUE(lettered.points.empty());
        EXPECT_EQ(lettered.strokes(), 0u);
    }
    // The serif face draws both the Russian letters and the '^' that other faces refuse above, so
    // this mixed text goes through.
    EXPECT_FALSE(lettering.letter(U"Дом 2^10", {Face::Serif, 20, 0, 0}, {10, 40}).refusal);
}

// Without the fonts' files (the library looks where HERSHEY_FONTS_DIR says) a text is refused
// as a whole, naming no character.
TEST(Lettering, refusesEveryTextWhenTheFaceFilesAreNotThere) {
    // The process number in the name keeps test runs going on at the same time from sharing, and
    // removing, one directory.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("no-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    ::setenv("HERSHEY_FONTS_DIR", empty.c_str(), 1);
    // A new Lettering made after the variable is set. The shared ones in the helpers may already
    // hold glyphs read from the real files.
    Lettering lettering;
    const LetteredText lettered = lettering.letter(U"A", {Face::Serif, 20, 0, 0}, {0, 0});
    ::unsetenv("HERSHEY_FONTS_DIR");
    std::filesystem::remove(empty);
    // The checks come after the variable and the directory are cleared away, because a failed
    // ASSERT returns at once and would leave the changed setting to the tests that follow.
    ASSERT_TRUE(lettered.refusal);
    EXPECT_TRUE(lettered.refusal->faceMissing);
    EXPECT_EQ(lettered.strokes(), 0u);
    // The variable is no longer set by now, yet the same object still has no glyphs: a face that
    // failed to load is remembered as missing and not tried again.
    EXPECT_EQ(lettering.glyphs(Face::Serif), nullptr);
}

using PixelStroke = std::vector<Point>;

// Letters a text that must not be refused and copies its strokes into vectors of their own, which
// compare with == and outlive the lettered text. The check inside is an EXPECT because an ASSERT
// cannot be used in a function that returns a value. After a refusal the result is an empty list.
std::vector<PixelStroke> strokesOf(std::u32string_view text, const LetteringSettings& settings,
                                   Point anchor) {
    static Lettering lettering;
    const LetteredText lettered = lettering.letter(text, settings, anchor);
    EXPECT_FALSE(lettered.refusal);
    std::vector<PixelStroke> strokes;
    for (std::size_t s = 0; s < lettered.strokes(); ++s) {
        const auto stroke = lettered.stroke(s);
        strokes.emplace_back(stroke.begin(), stroke.end());
    }
    return strokes;
}

// At a capital height of 21 pixels a font unit is a pixel: the simplex "1" is the font's own
// points, y turned downwards from the baseline at the anchor; a quarter turn puts it upright.
TEST(Lettering, atTwentyOnePixelsAUnitIsAPixelAndAQuarterTurnIsExact) {
    // Measured from the anchor (100, 200) the points are (6, -17), (8, -18), (11, -21) and (11,
    // 0): the top lies 21 pixels above the baseline, the full capital height.
    const std::vector<PixelStroke> level{{{106, 183}, {108, 182}, {111, 179}, {111, 200}}};
    EXPECT_EQ(strokesOf(U"1", {Face::Simplex, 21, 0, 0}, {100, 200}), level);
    // Angles are in hundredths of a degree and turn counter-clockwise on the screen, so an offset
    // (x, y) becomes (y, -x). The first point's (6, -17) becomes (-17, -6), which from the anchor
    // is (83, 194).
    const std::vector<PixelStroke> upright{{{83, 194}, {82, 192}, {79, 189}, {100, 189}}};
    EXPECT_EQ(strokesOf(U"1", {Face::Simplex, 21, 9000, 0}, {100, 200}), upright);
    // Minus 270 degrees is the same direction as plus 90, so the pixels must be equal, not just
    // near.
    EXPECT_EQ(strokesOf(U"1", {Face::Simplex, 21, -27000, 0}, {100, 200}), upright);
}

// Stored results of the rule, so that any machine, compiler or change that letters these
// differently fails here: scaled, turned by odd angles, spaced, with dots that collapse.
TEST(Lettering, storedCasesComeOutTheSame) {
    const std::vector<PixelStroke> iDot{
        {{49, 50}, {50, 50}, {50, 49}, {49, 50}},
        {{50, 53}, {52, 60}},
        {{58, 56}, {58, 57}, {59, 56}, {58, 56}},
    };
    EXPECT_EQ(strokesOf(U"i.", {Face::Simplex, 10, 1234, 3}, {50, 60}), iDot);
    const std::vector<PixelStroke> zheY{
        {{316, 97}, {307, 107}},
        {{316, 98}, {307, 107}},
        {{314, 96}, {318, 99}},
        {{311, 93},  {311, 94},  {310, 94},  {310, 93},  {311, 93},  {311, 94},  {311, 95},
         {310, 97},  {309, 99},  {310, 100}, {314, 104}, {315, 104}, {316, 104}, {318, 103},
         {320, 102}, {321, 102}, {321, 103}, {321, 104}, {320, 104}, {320, 103}, {321, 103}},
        {{310, 100}, {308, 100}, {307, 100}, {304, 102}, {303, 102}, {302, 102}},
        {{310, 100},
         {309, 100},
         {307, 100},
         {305, 102},
         {304, 103},
         {303, 103},
         {302, 102},
         {302, 101},
         {302, 100}},
        {{314, 104}, {314, 105}, {314, 107}, {312, 109}, {311, 111}},
        {{314, 104},
         {314, 105},
         {313, 106},
         {311, 109},
         {311, 110},
         {311, 111},
         {312, 112},
         {313, 112},
         {314, 111}},
        {{305, 105}, {308, 108}},
        {{322, 110}, {319, 119}},
        {{323, 110}, {320, 118}},
        {{327, 115}, {319, 119}, {316, 120}, {314, 120}, {313, 119}, {313, 118}, {313, 119}},
        {{321, 109}, {324, 112}},
        {{326, 113}, {328, 116}},
    };
    // At minus 45 degrees the line runs down to the right. The first nine strokes are the Ж and
    // the last five the y, which starts further right and lower.
    EXPECT_EQ(strokesOf(U"Жy", {Face::Serif, 13, -4500, 1}, {300, 100}), zheY);
    const std::vector<PixelStroke> smallYo{
        {{12, 17},
         {17, 17},
         {17, 16},
         {16, 15},
         {16, 14},
         {15, 14},
         {14, 14},
         {13, 14},
         {12, 15},
         {11, 17},
         {12, 19},
         {13, 20},
         {14, 20},
         {15, 20},
         {16, 20},
         {17, 19}},
        {{16, 17}, {16, 15}, {16, 14}},
        {{14, 14}, {13, 14}, {12, 15}, {12, 17}, {12, 19}, {13, 20}, {14, 20}},
        {{13, 11}, {13, 12}, {13, 11}},
        {{15, 11}, {15, 12}, {16, 11}, {15, 11}},
    };
    // The letter's own three strokes come first, then the two dots. The first dot goes from (13,
    // 11) to (13, 12) and back: only a pixel equal to the one just before it is dropped, so the
    // return stays.
    EXPECT_EQ(strokesOf(U"ё", {Face::Serif, 9, 0, 0}, {10, 20}), smallYo);
    // The duplex full stop's inner ring shrinks to one pixel: a point.
    const std::vector<PixelStroke> fullStop{
        {{23, 28}, {22, 29}, {23, 30}, {24, 29}, {23, 28}},
        {{23, 29}},
    };
    // The collapsed ring is kept as a stroke of one pixel and not dropped, so the number of
    // strokes does not depend on the height.
    EXPECT_EQ(strokesOf(U".", {Face::Duplex, 11, 0, 0}, {20, 30}), fullStop);
}

std::u32string randomText(std::mt19937& random, bool russian) {
    // Used with every face, so it holds only characters that all of them draw. Adding one that
    // some face lacks, such as '^' or '{', would make strokesOf report a refusal.
    static const std::u32string kLatin =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,;:!?-+=()'\"/";
    static const std::u32string kRussian =
        U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    std::u32string text;
    const int length = std::uniform_int_distribution(1, 12)(random);
    for (int i = 0; i < length; ++i) {
        const bool fromRussian = russian && std::uniform_int_distribution(0, 1)(random) == 1;
        const std::u32string& from = fromRussian ? kRussian : kLatin;
        // About one character in ten is a line break, so texts of several lines, empty lines and
        // breaks at either end turn up as well.
        text += std::uniform_int_distribution(0, 9)(random) == 0
                    ? U'\n'
                    : from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    return text;
}

// Moving the anchor moves every pixel by as much; a stroke never repeats a pixel in a row;
// whole turns, quarter and half turns relate exactly, as no rounding falls halfway there.
TEST(Lettering, theAnchorMovesEveryPixelAndQuarterTurnsRelateExactly) {
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(37);
    for (int round = 0; round < 200; ++round) {
        // The rounds go through the faces in turn, so that none is left to chance.
        const Face face = kFaces[round % kFaces.size()].face;
        const std::u32string text = randomText(random, face == Face::Serif);
        const LetteringSettings settings{face, std::uniform_int_distribution(8, 200)(random), 0,
                                         std::uniform_int_distribution(-3, 10)(random)};
        // Lettered level with the anchor at the origin, each pixel is its own offset from the
        // anchor. The turned texts below are worked out from these offsets.
        const std::vector<PixelStroke> level = strokesOf(text, settings, {0, 0});
        const Point anchor{std::uniform_int_distribution(-500, 500)(random),
                           std::uniform_int_distribution(-500, 500)(random)};
        const auto turned = [&](std::int32_t angle) {
            LetteringSettings turnedSettings = settings;
            turnedSettings.angle = angle;
            return strokesOf(text, turnedSettings, anchor);
        };
        const std::vector<std::vector<PixelStroke>> turns{turned(0), turned(9000), turned(18000),
                                                          turned(-9000)};
        ASSERT_EQ(turns[0], turned(36000));
        // The loops below index all the turned texts by the level one's strokes, so the counts are
        // checked first.
        for (const auto& strokes : turns) {
            ASSERT_EQ(strokes.size(), level.size());
        }
        for (std::size_t s = 0; s < level.size(); ++s) {
            for (std::size_t p = 0; p < level[s].size(); ++p) {
                const Point d = level[s][p];
                ASSERT_EQ(turns[0][s][p], (Point{anchor.x + d.x, anchor.y + d.y}));
                // With the offset (11, -21) the quarter turn gives (-21, -11), the half turn (-11,
                // 21) and the turn back (21, 11), each added to the anchor.
                ASSERT_EQ(turns[1][s][p], (Point{anchor.x + d.y, anchor.y - d.x}));
                ASSERT_EQ(turns[2][s][p], (Point{anchor.x - d.x, anchor.y - d.y}));
                ASSERT_EQ(turns[3][s][p], (Point{anchor.x - d.y, anchor.y + d.x}));
                if (p > 0) {
                    // Equal neighbours would make a segment of no length; a stroke that shrinks to
                    // one place must be a single pixel instead.
                    ASSERT_NE(level[s][p], level[s][p - 1]);
                }
            }
        }
    }
}

// Only the heights the tool offers are lettered: any other is the nearest of them.
TEST(Lettering, heightsOutsideTheOfferedOnesAreTheNearest) {
    for (const Face face : {Face::Simplex, Face::Serif}) {
        EXPECT_EQ(strokesOf(U"Ab", {face, 3, 700, 1}, {50, 50}),
                  strokesOf(U"Ab", {face, kLowestCapital, 700, 1}, {50, 50}));
        EXPECT_EQ(strokesOf(U"Ab", {face, -40, 700, 1}, {50, 50}),
                  strokesOf(U"Ab", {face, kLowestCapital, 700, 1}, {50, 50}));
        EXPECT_EQ(strokesOf(U"Ab", {face, 5000, 700, 1}, {50, 50}),
                  strokesOf(U"Ab", {face, kHighestCapital, 700, 1}, {50, 50}));
        // Shows that the equalities above come from the limit: one pixel over the lowest height
        // already gives other strokes.
        EXPECT_NE(strokesOf(U"Ab", {face, kLowestCapital + 1, 700, 1}, {50, 50}),
                  strokesOf(U"Ab", {face, kLowestCapital, 700, 1}, {50, 50}));
    }
}

// Lines stand the face's line spacing apart, and the letter spacing adds after each character
// of a line but its last, starting again on the next line.
TEST(Lettering, linesAndLetterSpacing) {
    // A capital height of 42 is twice the font's 21 units, so each unit is two pixels and no
    // rounding enters the expected distances.
    const LetteringSettings spaced{Face::Duplex, 42, 0, 5};
    const std::vector<PixelStroke> one = strokesOf(U"H", spaced, {0, 0});
    const std::vector<PixelStroke> two = strokesOf(U"HH\nH", spaced, {0, 0});
    ASSERT_EQ(two.size(), 3 * one.size());
    // The letter spacing is in pixels and is not scaled with the height: the advance is doubled,
    // the 5 is added as it is.
    const std::int32_t advance = faceGlyphs(Face::Duplex).glyph(U'H')->advance * 2 + 5;
    const std::int32_t lineHeight = kLineUnits * 2;
    for (std::size_t s = 0; s < one.size(); ++s) {
        for (std::size_t p = 0; p < one[s].size(); ++p) {
            const Point at = one[s][p];
            EXPECT_EQ(two[s][p], at);
            EXPECT_EQ(two[one.size() + s][p], (Point{at.x + advance, at.y}));
            // The third H is back at the first one's x, so neither the advances nor the spacing of
            // the line above carry over.
            EXPECT_EQ(two[2 * one.size() + s][p], (Point{at.x, at.y + lineHeight}));
        }
    }
}

// Far along a line the sums pass 64 bits' quick reach and are taken wider: the letters there
// come out exactly where a short line puts them, moved by the spacing.
TEST(Lettering, aFarLetterIsPlacedAsANearOne) {
    constexpr std::int32_t kFar = 100'000'000;
    // Only quarter turns, because there a shift along the line is a whole number of pixels on one
    // axis. At other angles the long shift would have a fraction and change the rounding.
    for (const std::int32_t angle : {0, 9000, 18000}) {
        const std::vector<PixelStroke> near =
            strokesOf(U"AW", {Face::Gothic, 200, angle, 0}, {7, 9});
        // Spacing is added after the A but not after the W, the last of its line, so the A stays
        // and only the W moves.
        const std::vector<PixelStroke> far =
            strokesOf(U"AW", {Face::Gothic, 200, angle, kFar}, {7, 9});
        // Lettered alone just to count the A's strokes: those from that index on belong to the W.
        const std::vector<PixelStroke> first =
            strokesOf(U"A", {Face::Gothic, 200, angle, 0}, {7, 9});
        ASSERT_EQ(far.size(), near.size());
        // A quarter turn sends the line up the screen, where y falls, hence the minus. The shift
        // of 100,000,000 plus a letter's few hundred pixels still fits in 32 bits.
        const Point shift = angle == 0      ? Point{kFar, 0}
                            : angle == 9000 ? Point{0, -kFar}
                                            : Point{-kFar, 0};
        for (std::size_t s = 0; s < near.size(); ++s) {
            const bool second = s >= first.size();
            for (std::size_t p = 0; p < near[s].size(); ++p) {
                const Point at = near[s][p];
                const Point moved{at.x + shift.x, at.y + shift.y};
                EXPECT_EQ(far[s][p], second ? moved : at);
            }
        }
    }
}

TEST(Lettering, strokesBecomeSegmentsAndPoints) {
    LetteredText strokes;
    strokes.points = {{1, 2}, {3, 4}, {5, 4}, {7, 7}, {0, 0}, {0, 9}};
    // Each entry is the index just past a stroke's last point, so the strokes are points 0 to 2,
    // point 3 alone, and points 4 to 5. Three points give two lines that share (3, 4), the single
    // one gives a point, and nothing joins one stroke to the next.
    strokes.ends = {3, 4, 6};
    const std::vector<Shape> expected{Shape::line({1, 2}, {3, 4}, 9),
                                      Shape::line({3, 4}, {5, 4}, 9), Shape::point({7, 7}, 9),
                                      Shape::line({0, 0}, {0, 9}, 9)};
    EXPECT_EQ(strokeShapes(strokes, 9), expected);
}

TEST(FixedTurn, followsTheCircleAndIsExactAtQuarterTurns) {
    // Angles outside one turn are brought back into it: five whole turns and 9000 equal 9000, and
    // -9000 equals 27000. These are compared exactly, as the tests of quarter turns rely on no
    // error at all there.
    const std::vector<std::pair<std::int64_t, FixedTurn>> exact{
        {0, {FixedTurn::kOne, 0}},      {9000, {0, FixedTurn::kOne}},
        {18000, {-FixedTurn::kOne, 0}}, {27000, {0, -FixedTurn::kOne}},
        {-9000, {0, -FixedTurn::kOne}}, {36000 * 5 + 9000, {0, FixedTurn::kOne}}};
    for (const auto& [angle, turn] : exact) {
        EXPECT_EQ(FixedTurn::ofHundredths(angle), turn) << angle;
    }
    const double one = double(FixedTurn::kOne);
    // 7 has no common factor with 36000, so the positive turn visits other angles than the
    // negative one did.
    for (std::int64_t angle = -36000; angle <= 36000; angle += 7) {
        const FixedTurn turn = FixedTurn::ofHundredths(angle);
        const double radians = double(angle) * M_PI / 18000.0;
        EXPECT_NEAR(turn.cosine / one, std::cos(radians), 1e-8) << angle;
        EXPECT_NEAR(turn.sine / one, std::sin(radians), 1e-8) << angle;
    }
}

TEST(TextEscape, writesPlainAsciiAndReadsItBack) {
    const std::vector<std::pair<std::u32string, std::string>> cases{
        {U"", ""},
        {U"Hello, world!", "Hello, world!"},
        {U"Ёж", "\\u0401\\u0436"},
        {U"дом 7", "\\u0434\\u043E\\u043C 7"},
        {U"a\\b", "a\\\\b"},
        {U"\\u0416", "\\\\u0416"},
        {U"two\nlines", "two\\nlines"},
        {U"end ", "end\\u0020"},
        {U"  ", " \\u0020"},
        {U"tab\t", "tab\\u0009"},
        {U"😀", "\\U01F600"},
        {U"'\"REM:", "'\"REM:"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(escapedText(text), escaped);
        // A refusal equals no text, not even the empty one, so the first case also shows that an
        // empty escape is accepted.
        EXPECT_EQ(unescapedText(escaped), text) << escaped;
    }
    // Escapes are written with capital hex digits, but small ones are read too.
    EXPECT_EQ(unescapedText("\\u043e\\u043E"), U"оо");
}

TEST(TextEscape, anyTextComesBackExactly) {
    std::mt19937 random(1937);
    // Reaches up to the last Unicode code point, surrogate values included: they are plain numbers
    // to the escape and must come back like the rest.
    std::uniform_int_distribution<std::uint32_t> pick(0, 0x10FFFF);
    for (int round = 0; round < 2000; ++round) {
        std::u32string text;
        const int length = std::uniform_int_distribution(0, 20)(random);
        for (int i = 0; i < length; ++i) {
            // A quarter of the characters come from the whole range, a quarter from Cyrillic and
            // half from ASCII, where the control characters, the backslash and the space need
            // special handling.
            const int kind = std::uniform_int_distribution(0, 3)(random);
            text += kind == 0   ? char32_t(pick(random))
                    : kind == 1 ? char32_t(std::uniform_int_distribution(0x400, 0x45F)(random))
                                : char32_t(std::uniform_int_distribution(0, 127)(random));
        }
        const std::string escaped = escapedText(text);
        for (const char c : escaped) {
            ASSERT_TRUE(c >= ' ' && c <= '~');
        }
        // The empty text is tested first because back() must not be called on an empty string.
        ASSERT_TRUE(escaped.empty() || escaped.back() != ' ');
        ASSERT_EQ(unescapedText(escaped), text);
    }
}

TEST(TextEscape, refusesWhatNoTextEscapesTo) {
    // In turn: a backslash with nothing after it, an unknown letter, too few digits or a digit
    // that is not hex, a value past 10FFFF, and a capital N where only the small one means a line
    // break. The last three hold raw bytes outside the range from space to '~', which escapedText
    // never writes.
    for (const std::string_view bad : {"\\", "a\\", "\\x41", "\\u", "\\u12", "\\u12G4", "\\U10FFF",
                                       "\\U110000", "\\N", "caf\xC3\xA9", "tab\there", "\x7F"}) {
        EXPECT_FALSE(unescapedText(bad)) << bad;
    }
}

} // namespace
} // namespace drawing::lettering
