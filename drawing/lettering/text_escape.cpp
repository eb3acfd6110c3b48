/*
 * Turns Unicode text into one line of printable ASCII and back. Encoding chooses a form for each
 * character from its code and, for a space, its position; decoding reads left to right and gives
 * up at the first thing it can't accept, returning no partial text. Both directions take their
 * digit counts and limits from the same constants, so changing one changes the written form and
 * what is accepted together.
 */
#include "text_escape.h"

#include <array>
#include <cstdint>

namespace drawing::lettering {

namespace {

constexpr char32_t kFirstPrintable = U' ';
constexpr char32_t kLastPrintable = U'~';
constexpr char32_t kLastOfFourDigits = 0xFFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::size_t kShortDigits = 4;
constexpr std::size_t kLongDigits = 6;

// Writes the highest digit first. With 4 digits, 0x416 is shifted by 12, 8, 4 and 0 bits, giving
// 0, 4, 1, 6. Bits above the requested digits are dropped, so the caller must choose a wide enough
// count.
void appendHex(std::string& out, char32_t code, std::size_t digits) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (std::size_t i = digits; i-- > 0;) {
        out += kDigits[(code >> (4 * i)) & 0xF];
    }
}

// An empty view yields 0 rather than nothing, so the caller checks the length itself. At most six
// digits are passed in, which keeps the value within 24 bits.
std::optional<char32_t> hexValue(std::string_view digits) {
    char32_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + char32_t(digit);
    }
    return value;
}

} // namespace

std::string escapedText(std::u32string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool lastSpace = c == U' ' && i + 1 == text.size();
        if (c == U'\\') {
            out += "\\\\";
        } else if (c == U'\n') {
            out += "\\n";
        } else if (c >= kFirstPrintable && c <= kLastPrintable && !lastSpace) {
            out += static_cast<char>(c);
        } else if (c <= kLastOfFourDigits) {
            // Control characters such as a tab come here too, as does the final space.
            out += "\\u";
            appendHex(out, c, kShortDigits);
        } else {
            out += "\\U";
            appendHex(out, c, kLongDigits);
        }
    }
    return out;
}

std::optional<std::u32string> unescapedText(std::string_view escaped) {
    std::u32string text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c != '\\') {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < kFirstPrintable || byte > kLastPrintable) {
                return std::nullopt;
            }
            text += char32_t(byte);
            continue;
        }
        if (++i == escaped.size()) {
            return std::nullopt;
        }
        const char kind = escaped[i];
        if (kind == '\\') {
            text += U'\\';
        } else if (kind == 'n') {
            text += U'\n';
        } else if (kind == 'u' || kind == 'U') {
            const std::size_t digits = kind == 'u' ? kShortDigits : kLongDigits;
            const auto value = hexValue(escaped.substr(i + 1, digits));
            if (i + digits >= escaped.size() || !value || *value > kLastCodePoint) {
                return std::nullopt;
            }
            text += *value;
            // Leaves i on the last digit; the loop's own step then passes it.
            i += digits;
        } else {
            return std::nullopt;
        }
    }
    return text;
}

} // namespace drawing::lettering
