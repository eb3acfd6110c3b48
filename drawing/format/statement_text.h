#pragma once

#include "written_form.h"

#include "drawing/record/geometry.h"
#include "drawing/record/shape.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace drawing {

// Each kind's written shape by name, for what writes or matches one kind alone.
inline constexpr auto kSegmentShape = WrittenFormOf<ShapeKind::Line>::shape;
inline constexpr auto kBoxShape = WrittenFormOf<ShapeKind::Box>::shape;
inline constexpr auto kFilledBoxShape = WrittenFormOf<ShapeKind::FilledBox>::shape;
inline constexpr auto kCircleShape = WrittenFormOf<ShapeKind::Circle>::shape;
inline constexpr auto kPaintShape = WrittenFormOf<ShapeKind::Paint>::shape;
inline constexpr auto kPointShape = WrittenFormOf<ShapeKind::Point>::shape;
// An ellipse's statement up to its colour; its literals follow.
inline constexpr auto kCurvedCircleShape = CurvedCircleForm::shape;
// A comment has no numbers; its text is the record's (writeRecordedStatement), so that a shape
// alone writes nothing of it, and the limits count its line's frame.
inline constexpr StatementShape<0> kCommentShape{};

using SegmentNumbers = StatementNumbers<kSegmentShape.before.size()>;

constexpr SegmentNumbers numbersOf(const Segment& segment) {
    return {segment.from.x, segment.from.y, segment.to.x, segment.to.y, segment.colour};
}

// Names a statement shape as a type, so that one call can hand on the shape of any kind and
// keep its pieces compile-time constants.
template <const auto& Shape> struct WrittenAs {
    static constexpr const auto& shape = Shape;
};

// Calls `use(WrittenAs<the shape of its kind>{}, its numbers in writing order)` and returns
// what `use` returns, the same type for every kind.
template <std::size_t Form = 0, class Use>
decltype(auto) visitStatement(const Shape& shape, Use&& use) {
    if constexpr (Form == 0) {
        if (shape.isComment()) {
            return use(WrittenAs<kCommentShape>{}, StatementNumbers<0>{});
        }
        if (shape.kind == ShapeKind::Ellipse) {
            return use(WrittenAs<kCurvedCircleShape>{}, CurvedCircleForm::numbersIn(shape));
        }
    }
    using Written = WrittenFormAt<Form>;
    if constexpr (Form + 1 == detail::kWrittenFormCount) {
        return use(WrittenAs<Written::shape>{}, Written::numbersIn(shape));
    } else {
        if (shape.kind == Written::kind) {
            return use(WrittenAs<Written::shape>{}, Written::numbersIn(shape));
        }
        return visitStatement<Form + 1>(shape, std::forward<Use>(use));
    }
}

// A 64-bit number is at most 20 characters, its minus included.
inline constexpr std::size_t kLongestNumber = 20;

template <std::size_t Numbers>
constexpr std::size_t longestStatementOf(const StatementShape<Numbers>& shape) {
    std::size_t length = 0;
    for (const std::string_view text : shape.before) {
        length += text.size() + kLongestNumber;
    }
    return length + shape.after.size();
}
// Room enough for a statement of any shape.
inline constexpr std::size_t kLongestStatement = withEveryWrittenForm([](auto... forms) {
    return std::max({longestStatementOf(decltype(forms)::shape)...});
});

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
    out = [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((out = detail::writePiece<Shape, I>(out, numbers[I])), ...);
        return out;
    }(std::make_index_sequence<Shape.before.size()>());
    constexpr std::string_view after = Shape.after;
    if constexpr (!after.empty()) {
        std::memcpy(out, after.data(), after.size());
    }
    return out + after.size();
}

inline char* writeSegmentStatement(char* out, const Segment& segment) {
    return writeStatement<kSegmentShape>(out, numbersOf(segment));
}

// Writes the statement of any kind into room for kLongestStatement characters.
inline char* writeShapeStatement(char* out, const Shape& shape) {
    return visitStatement(shape, [out]<const auto& S>(WrittenAs<S>, const auto& numbers) {
        return writeStatement<S>(out, numbers);
    });
}

// Whether `text` is exactly a statement of `Shape` as Save writes it; its numbers go to
// `numbers`. Anything else (other case, blanks, numbers past 32 bits) is left to the grammar.
template <const auto& Shape>
bool matchStatement(std::string_view text, StatementNumbers<Shape.before.size()>& numbers) {
    constexpr std::string_view after = Shape.after;
    const char* at = text.data();
    const char* const end = at + text.size();
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (detail::matchPiece<Shape, I>(at, end, numbers[I]) && ...);
    }(std::make_index_sequence<Shape.before.size()>()) &&
           std::string_view(at, static_cast<std::size_t>(end - at)) == after;
}

// An ellipse's statement: its circle's up to the colour, then `literals` (its start, end and
// aspect as it keeps them) after a comma, unless there are none. The room is
// longestStatementOf(kCurvedCircleShape) and the literals' length plus one.
inline char* writeCurvedCircleStatement(char* out, const Shape& ellipse,
                                        std::string_view literals) {
    out = writeStatement<kCurvedCircleShape>(out, CurvedCircleForm::numbersIn(ellipse));
    if (!literals.empty()) {
        *out++ = ',';
        std::memcpy(out, literals.data(), literals.size());
        out += literals.size();
    }
    return out;
}

void appendNumber(std::string& out, std::int64_t number);
// Of an ellipse, only what comes before its literals (appendRecordedStatement writes them).
void appendShapeStatement(std::string& out, const Shape& shape);

} // namespace drawing
