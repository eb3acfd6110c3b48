// Feeds the reading of a text's escape (a lettered text kept in a comment line) any bytes, and
// holds it to a plain account written apart from it: what it accepts and the text it reads.
// Every text it reads must escape to plain ASCII that reads back the same; the input's bytes
// taken as characters (four a character, anywhere in Unicode) must come back whole too.
#include "drawing/lettering/text_escape.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The escape as a person reads it: a backslash and one of \, n, u with 4 digits, U with 6.
std::optional<std::u32string> plainReading(std::string_view in) {
    std::u32string text;
    std::size_t i = 0;
    while (i < in.size()) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c < 0x20 || c > 0x7E) {
            return std::nullopt;
        }
        if (c != '\\') {
            text += char32_t(c);
            i += 1;
            continue;
        }
        const std::string_view rest = in.substr(i + 1);
        if (rest.starts_with('\\') || rest.starts_with('n')) {
            text += rest[0] == 'n' ? U'\n' : U'\\';
            i += 2;
            continue;
        }
        const std::size_t digits = rest.starts_with('u') ? 4 : rest.starts_with('U') ? 6 : 0;
        if (digits == 0 || rest.size() < 1 + digits) {
            return std::nullopt;
        }
        const std::string hex(rest.substr(1, digits));
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return std::nullopt;
        }
        const unsigned long value = std::strtoul(hex.c_str(), nullptr, 16);
        if (value > 0x10FFFF) {
            return std::nullopt;
        }
        text += char32_t(value);
        i += 2 + digits;
    }
    return text;
}

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkEscapes(const std::u32string& text) {
    const std::string escaped = drawing::lettering::escapedText(text);
    for (const char c : escaped) {
        if (c < ' ' || c > '~') {
            fail("an escape holds a byte past printable ASCII");
        }
    }
    if (!escaped.empty() && escaped.back() == ' ') {
        fail("an escape ends in a space");
    }
    if (drawing::lettering::unescapedText(escaped) != text) {
        fail("an escaped text reads back otherwise");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::u32string> read = drawing::lettering::unescapedText(bytes);
    if (read != plainReading(bytes)) {
        fail("the escape is read otherwise than the plain account reads it");
    }
    if (read) {
        checkEscapes(*read);
    }
    std::u32string characters;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const std::uint32_t code =
            data[i] | data[i + 1] << 8 | data[i + 2] << 16 | std::uint32_t(data[i + 3]) << 24;
        characters += char32_t(code % 0x110000);
    }
    checkEscapes(characters);
    return 0;
}
