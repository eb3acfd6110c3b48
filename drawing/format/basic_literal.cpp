#include "basic_literal.h"

#include <cmath>
#include <cstdint>

namespace drawing {
namespace {

// Wide enough for a 64-bit register times ten before it is halved back.
__extension__ typedef unsigned __int128 Wide;

// A number as the mantissa register `m` times 2^exponent, in the register's width: 32 bits for
// a single, 64 for a double. The width decides every bound of the arithmetic below.
struct Register {
    int bits = 32;
    Wide m = 0;
    int exponent = 0;

    Wide top() const { return Wide{1} << (bits - 1); }
    Wide overflowBound() const { return Wide{1} << bits; }
    // The exponent's bias: past 255 it overflows, at 0 or below it is zero.
    int bias() const { return bits == 32 ? 160 : 192; }
};

// The mantissa has `bits - 8` bits; the eight below it are rounded off, a half to even.
void roundOffLowByte(Register& r) {
    const Wide low = r.m & 0xFF;
    r.m -= low;
    if (low > 0x80 || (low == 0x80 && ((r.m >> 8) & 1) != 0)) {
        r.m += 0x100;
    }
    if (r.m >= r.overflowBound()) {
        r.m >>= 1;
        ++r.exponent;
    }
}

void divideByTen(Register& r) {
    const Wide divisor = Wide{0xA} << (r.bits - 4);
    Wide quotient = 0;
    Wide rest = r.m;
    for (int i = 0; i < r.bits; ++i) {
        quotient <<= 1;
        const Wide step = divisor >> i;
        if (rest > step) {
            rest -= step;
            quotient += 1;
        }
    }
    r.exponent -= 3;
    while (quotient < r.top()) {
        quotient <<= 1;
        --r.exponent;
    }
    r.m = quotient;
}

void multiplyByTen(Register& r) {
    Wide sum = r.m + (r.m >> 2);
    r.exponent += 3;
    if (sum >= r.overflowBound()) {
        sum >>= 1;
        ++r.exponent;
    }
    if ((r.m & 3) != 0) {
        sum |= 1;
    }
    r.m = sum;
}

// Whether the rounded register is past the largest value; a value too small becomes 0.
bool overflows(Register& r) {
    if (r.exponent + r.bias() > 255) {
        return true;
    }
    if (r.exponent + r.bias() <= 0) {
        r.m = 0;
    }
    return false;
}

// The value of digits × 10^power, made in a register of `bits`.
std::optional<LiteralValue> scaled(std::uint64_t digits, int power, int bits) {
    Register r{bits};
    if (digits == 0) {
        if (power <= 0) {
            return LiteralValue{};
        }
        // BASIC starts a zero with a positive power from its smallest normal register.
        r.m = r.top();
        r.exponent = -r.bias();
    } else {
        const Wide low = Wide{1} << (bits - 9);
        const Wide high = Wide{1} << (bits - 8);
        Wide n = digits;
        int shift = 0;
        while (n < low) {
            n <<= 1;
            --shift;
        }
        while (n >= high) {
            n >>= 1;
            ++shift;
        }
        r.m = n << 8;
        r.exponent = shift - 8;
    }
    for (int i = 0; i < -power; ++i) {
        divideByTen(r);
    }
    for (int i = 0; i < power; ++i) {
        multiplyByTen(r);
    }
    roundOffLowByte(r);
    if (overflows(r)) {
        return LiteralValue{0, true};
    }
    if (bits == 64 && r.m != 0) {
        r = Register{32, r.m >> 32, r.exponent + 32};
        roundOffLowByte(r);
        if (overflows(r)) {
            return LiteralValue{0, true};
        }
    }
    return LiteralValue{std::ldexp(static_cast<double>(static_cast<std::uint64_t>(r.m)),
                                   r.exponent)};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::int64_t kLargestInteger = 32767;
constexpr int kMostSingleDigits = 7;
// Digits and exponents past these are nothing a BASIC program holds.
constexpr std::uint64_t kMostDigitsValue = std::uint64_t{1} << 63;
constexpr int kLargestExponent = 1000;

} // namespace

std::optional<LiteralValue> basicLiteralValue(std::string_view text) {
    bool negative = false;
    while (!text.empty() && text.front() == '-') {
        negative = !negative;
        text.remove_prefix(1);
    }
    std::uint64_t digits = 0;
    int afterPoint = 0;
    int significant = 0;
    int trailingZeros = 0;
    bool point = false;
    bool anyDigit = false;
    std::size_t i = 0;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (digits > (kMostDigitsValue - digit) / 10) {
            return std::nullopt;
        }
        digits = digits * 10 + digit;
        anyDigit = true;
        afterPoint += point ? 1 : 0;
        if (digits != 0) {
            ++significant;
        }
        trailingZeros = (point && digit == 0) ? trailingZeros + 1 : 0;
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    bool doubleLiteral = false;
    bool hasExponent = false;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        hasExponent = true;
        doubleLiteral = text[i] == 'D' || text[i] == 'd';
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kLargestExponent) {
                return std::nullopt;
            }
        }
        exponent = exponentNegative ? -exponent : exponent;
    }
    char suffix = 0;
    if (i < text.size() && (text[i] == '!' || text[i] == '#' || text[i] == '%')) {
        suffix = text[i++];
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    const bool integer = !point && !hasExponent && (suffix == 0 || suffix == '%');
    if (integer && digits <= kLargestInteger) {
        return LiteralValue{negative && digits != 0 ? -double(digits) : double(digits), false,
                            LiteralValue::Stored::Integer};
    }
    if (suffix == '%') {
        return std::nullopt;
    }
    doubleLiteral = suffix == '#' ||
                    (suffix != '!' && (doubleLiteral ||
                                       significant - trailingZeros > kMostSingleDigits));
    auto value = scaled(digits, exponent - afterPoint, doubleLiteral ? 64 : 32);
    if (value && negative && value->value != 0) {
        value->value = -value->value;
    }
    if (value) {
        value->stored = doubleLiteral ? LiteralValue::Stored::Double : LiteralValue::Stored::Single;
    }
    return value;
}

} // namespace drawing
