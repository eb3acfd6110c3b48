/*
 * Checks how the text of a BASIC number is turned into the value BASIC would store. Each test
 * passes text to basicLiteralValue, whose optional result is empty when the text is no literal and
 * otherwise carries a value and an overflow flag. Tables drive the exact-value tests, and plain
 * loops cover the sign of zero, the upper limit and refused text.
 */
#include "drawing/format/basic_literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace drawing {
namespace {

struct LiteralCase {
    const char* literal;
    // A double holds each single exactly, so a result one unit off in single precision still
    // shows.
    double value;
};

class LiteralValues : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralValues, AreWhatBasicStores) {
    const auto read = basicLiteralValue(GetParam().literal);
    // Stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->overflows);
    // Compared without tolerance: for ".068" the nearest single, 0.06800000369548798, would fail.
    // Zeros of either sign compare equal, so "-0" needs the signbit test below.
    EXPECT_EQ(read->value, GetParam().value);
}

// Read back from PC-BASIC's variables after `A! = literal`. Where BASIC's value differs from
// the nearest single (`.068`, `1.088`: one unit below), the nearest single is in the comment.
INSTANTIATE_TEST_SUITE_P(
    Measured, LiteralValues,
    ::testing::Values(LiteralCase{".5", 0.5}, LiteralCase{".73", 0.7300000190734863},
                      LiteralCase{"3E-1", 0.30000001192092896},
                      LiteralCase{"0.333", 0.3330000042915344},
                      LiteralCase{".068", 0.06799999624490738},   // 0.06800000369548798
                      LiteralCase{"1.088", 1.087999939918518},    // 1.0880000591278076
                      LiteralCase{".017", 0.016999999061226845}, // 0.017000000923871994
                      LiteralCase{"6.283185", 6.283185005187988},
                      LiteralCase{"6.2831853", 6.2831854820251465},
                      LiteralCase{"0.3333333333", 0.3333333432674408},
                      LiteralCase{"1.0000001", 1.0000001192092896},
                      LiteralCase{".9999999", 0.9999998807907104}, LiteralCase{"-.5", -0.5},
                      LiteralCase{"32767", 32767}, LiteralCase{"40000", 40000},
                      LiteralCase{"-0", 0}, LiteralCase{"1E-40", 0},
                      // A zero with a positive exponent starts from BASIC's smallest register.
                      LiteralCase{"0E5", 1.4693679385278594e-34}));

class ExactlyOne : public ::testing::TestWithParam<const char*> {};

TEST_P(ExactlyOne, ReadsAsOne) {
    const auto read = basicLiteralValue(GetParam());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->value, 1.0);
}

// An exponent mark without digits counts as exponent 0, so "1E" is 1. ".1E1" must come out as
// exactly 1 although .1 has no exact binary form.
INSTANTIATE_TEST_SUITE_P(Spellings, ExactlyOne,
                         ::testing::Values("1", "1.0", "1!", "1#", "1E0", ".1E1", "10E-1",
                                           "100E-2", "1D0", "1E", "1%"));

TEST(LiteralValues, ZeroIsNeverNegative) {
    for (const char* zero : {"-0", "-.0", "-0E-2", "--0"}) {
        const auto read = basicLiteralValue(zero);
        ASSERT_TRUE(read.has_value()) << zero;
        EXPECT_FALSE(std::signbit(read->value)) << zero;
    }
}

TEST(LiteralValues, PastTheLargestSingleOverflow) {
    for (const char* large : {"1E39", "1.8E38", "1D39"}) {
        const auto read = basicLiteralValue(large);
        ASSERT_TRUE(read.has_value()) << large;
        EXPECT_TRUE(read->overflows) << large;
    }
    // The near side of the limit, which therefore lies between 1.7E38 and 1.8E38.
    const auto largest = basicLiteralValue("1.7E38");
    ASSERT_TRUE(largest.has_value());
    EXPECT_FALSE(largest->overflows);
}

// The whole text must be a literal: "1E5X" fails on its tail. "40000%" is refused though "40000"
// and "1%" are both read.
TEST(LiteralValues, OtherTextIsNoLiteral) {
    for (const char* text : {"", ".", "-", "1.2.3", "X", "1E5X", "&H10", "1 2", "40000%",
                             "99999999999999999999"}) {
        EXPECT_EQ(basicLiteralValue(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace drawing
