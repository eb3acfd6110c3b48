#pragma once

#include "drawing/record/geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace drawing {

// A statement as Save writes it: fixed text before each of its numbers, nothing after the
// last one. Each kind of statement has its shape written once, here; Save and the pane write
// it from the shape, the limits count its tokens from it, and the reader's quick path matches
// it (the reader's grammar decides everything the quick path does not match).
template <std::size_t Numbers> struct StatementShape {
    std::array<std::string_view, Numbers> before;
};
template <std::size_t Numbers> using StatementNumbers = std::array<std::int64_t, Numbers>;

// "Line (100+X,200+Y)-(150+X,250+Y),12": a segment relative to the program's X and Y.
inline constexpr StatementShape<5> kSegmentShape{{"Line (", "+X,", "+Y)-(", "+X,", "+Y),"}};
using SegmentNumbers = StatementNumbers<kSegmentShape.before.size()>;

constexpr SegmentNumbers numbersOf(const Segment& segment) {
    return {segment.from.x, segment.from.y, segment.to.x, segment.to.y, segment.colour};
}

// A 64-bit number is at most 20 characters, its minus included.
inline constexpr std::size_t kLongestNumber = 20;

template <std::size_t Numbers>
constexpr std::size_t longestStatementOf(const StatementShape<Numbers>& shape) {
    std::size_t length = 0;
    for (const std::string_view text : shape.before) {
        length += text.size() + kLongestNumber;
    }
    return length;
}
// Room enough for a statement of any shape.
inline constexpr std::size_t kLongestStatement = longestStatementOf(kSegmentShape);

namespace detail {

// "00" to "99": numbers are written two digits at a time, the hot loop of a Save.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = char('0' + i / 10);
        pairs[2 * i + 1] = char('0' + i % 10);
    }
    return pairs;
}();

inline int decimalDigits(std::uint64_t value) {
    int digits = 1;
    for (; value >= 10'000; value /= 10'000) {
        digits += 4;
    }
    return digits + (value >= 10) + (value >= 100) + (value >= 1000);
}

inline char* writeBelow100(char* out, std::uint32_t value) {
    if (value < 10) {
        *out = char('0' + value);
        return out + 1;
    }
    std::memcpy(out, &kDigitPairs[2 * value], 2);
    return out + 2;
}

} // namespace detail

// Writes a number as the statements and readouts show it: plain digits, "-" when negative.
// Returns the end of what was written; `out` has room for kLongestNumber characters.
inline char* writeNumber(char* out, std::int64_t number) {
    std::uint64_t value = static_cast<std::uint64_t>(number);
    if (number < 0) {
        *out++ = '-';
        value = std::uint64_t(0) - value;
    }
    // Coordinates and colours are mostly below 10,000: 32-bit steps, no loop.
    if (value < 100) {
        return detail::writeBelow100(out, std::uint32_t(value));
    }
    if (value < 10'000) {
        out = detail::writeBelow100(out, std::uint32_t(value) / 100);
        std::memcpy(out, &detail::kDigitPairs[2 * (std::uint32_t(value) % 100)], 2);
        return out + 2;
    }
    char* const end = out + detail::decimalDigits(value);
    char* at = end;
    while (value >= 100) {
        at -= 2;
        std::memcpy(at, &detail::kDigitPairs[2 * (value % 100)], 2);
        value /= 100;
    }
    if (value >= 10) {
        std::memcpy(at - 2, &detail::kDigitPairs[2 * value], 2);
    } else {
        at[-1] = char('0' + value);
    }
    return end;
}

namespace detail {

// The pieces of a shape are constants: their lengths known at compile time, copying and
// comparing them is a few instructions, not a call.
template <const auto& Shape, std::size_t I> char* writePiece(char* out, std::int64_t number) {
    constexpr std::string_view text = Shape.before[I];
    std::memcpy(out, text.data(), text.size());
    return writeNumber(out + text.size(), number);
}

// Each number at most ten digits after an optional minus: any 32-bit number, never an overflow.
template <const auto& Shape, std::size_t I>
bool matchPiece(const char*& at, const char* end, std::int64_t& number) {
    constexpr std::string_view text = Shape.before[I];
    constexpr std::ptrdiff_t kMostDigits = 10;
    if (end - at < std::ptrdiff_t(text.size()) || std::memcmp(at, text.data(), text.size()) != 0) {
        return false;
    }
    at += text.size();
    const bool negative = at != end && *at == '-';
    at += negative;
    const char* const digits = at;
    std::int64_t magnitude = 0;
    while (at != end && unsigned(*at - '0') < 10 && at - digits < kMostDigits) {
        magnitude = magnitude * 10 + (*at++ - '0');
    }
    number = negative ? -magnitude : magnitude;
    return at != digits && (at == end || unsigned(*at - '0') >= 10);
}

} // namespace detail

// Writes a statement of `Shape` into room for longestStatementOf(Shape) characters and
// returns the end of what was written.
template <const auto& Shape>
char* writeStatement(char* out, const StatementNumbers<Shape.before.size()>& numbers) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((out = detail::writePiece<Shape, I>(out, numbers[I])), ...);
        return out;
    }(std::make_index_sequence<Shape.before.size()>());
}

inline char* writeSegmentStatement(char* out, const Segment& segment) {
    return writeStatement<kSegmentShape>(out, numbersOf(segment));
}

// Whether `text` is exactly a statement of `Shape` as Save writes it; its numbers go to
// `numbers`. Anything else (other case, blanks, numbers past 32 bits) is left to the grammar.
template <const auto& Shape>
bool matchStatement(std::string_view text, StatementNumbers<Shape.before.size()>& numbers) {
    const char* at = text.data();
    const char* const end = at + text.size();
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (detail::matchPiece<Shape, I>(at, end, numbers[I]) && ...);
    }(std::make_index_sequence<Shape.before.size()>()) && at == end;
}

void appendNumber(std::string& out, std::int64_t number);
void appendSegmentStatement(std::string& out, const Segment& segment);

} // namespace drawing
