#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace drawing {

// What BASIC makes of a numeric literal: the single-precision value it stores, given as the
// double that holds it exactly, or an overflow, which stops the statement before it draws.
struct LiteralValue {
    // How BASIC keeps the literal in a program's text: an integer (to 32767), a single or a
    // double, which decides the bytes it takes there.
    enum class Stored : std::uint8_t { Integer, Single, Double };

    double value = 0;
    bool overflows = false;
    Stored stored = Stored::Single;

    friend bool operator==(const LiteralValue&, const LiteralValue&) = default;
};

// The value BASIC stores for `literal`: digits with a point anywhere, an exponent (`E` or `D`,
// signed or not) and a `!`, `#` or `%` suffix, after any number of leading minus signs. This is
// not always the nearest single: BASIC divides by ten in a register of its own and rounds
// once, which for about one short literal in eighty gives the single just below (`.068`,
// `1.088`), and the pixels of an ellipse follow that value. A double literal (`D`, `#`, or
// more than seven significant digits) is read as a double first and rounded to single after.
// Empty when the text is not such a literal, or holds more digits than 63 bits (nothing
// BASIC programmers write).
std::optional<LiteralValue> basicLiteralValue(std::string_view literal);

} // namespace drawing
