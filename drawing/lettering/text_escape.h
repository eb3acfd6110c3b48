#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drawing::lettering {

// A text in plain ASCII, for a BASIC comment line, and back again exactly:
//   - printable ASCII stands for itself, but the backslash, written "\\";
//   - a line break is "\n";
//   - any other character is "\u" and its code in four capital hexadecimal digits ("Ж" is
//     "\u0416"), or "\U" and six beyond the first 65,536;
//   - a space that ends the text is "\u0020", so that nothing that trims line ends loses it.
std::string escapedText(std::u32string_view text);

// The text `escaped` stands for; nothing when it is no such escape (a lone backslash, an
// unknown escape, too few or wrong digits, a character past Unicode, a byte past ASCII or a
// control byte). Hexadecimal digits may be small letters.
std::optional<std::u32string> unescapedText(std::string_view escaped);

} // namespace drawing::lettering
