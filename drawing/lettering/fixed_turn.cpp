#include "fixed_turn.h"

namespace drawing::lettering {

namespace {

constexpr std::int64_t kQuarterTurn = kFullTurnHundredths / 4;
constexpr std::int64_t kEighthTurn = kFullTurnHundredths / 8;
// π in the fixed point, rounded down: 3.14159265… × 2^30.
constexpr std::int64_t kPi = 3'373'259'426;
// Enough terms of the series for an eighth of a turn to settle at 2^-30.
constexpr int kSeriesTerms = 8;

std::int64_t multiply(std::int64_t a, std::int64_t b) {
    return (a * b) >> FixedTurn::kFractionBits;
}

// sin and cos of `radians` (fixed point, 0 to π/4) by their Taylor series, each term from the
// one before: integer divisions truncate the same way everywhere.
FixedTurn series(std::int64_t radians) {
    const std::int64_t square = multiply(radians, radians);
    std::int64_t sine = radians;
    std::int64_t cosine = FixedTurn::kOne;
    std::int64_t sineTerm = radians;
    std::int64_t cosineTerm = FixedTurn::kOne;
    for (int k = 1; k <= kSeriesTerms; ++k) {
        sineTerm = -multiply(sineTerm, square) / ((2 * k) * (2 * k + 1));
        cosineTerm = -multiply(cosineTerm, square) / ((2 * k - 1) * (2 * k));
        sine += sineTerm;
        cosine += cosineTerm;
    }
    return {cosine, sine};
}

// sin and cos of an angle of the first quarter turn, from the series of its nearer eighth.
FixedTurn firstQuarter(std::int64_t hundredths) {
    const auto radians = [](std::int64_t h) { return h * kPi / (kFullTurnHundredths / 2); };
    if (hundredths <= kEighthTurn) {
        return series(radians(hundredths));
    }
    const FixedTurn rest = series(radians(kQuarterTurn - hundredths));
    return {rest.sine, rest.cosine};
}

} // namespace

FixedTurn FixedTurn::ofHundredths(std::int64_t hundredths) {
    std::int64_t angle = hundredths % kFullTurnHundredths;
    if (angle < 0) {
        angle += kFullTurnHundredths;
    }
    const FixedTurn base = firstQuarter(angle % kQuarterTurn);
    switch (angle / kQuarterTurn) {
    case 0:
        return base;
    case 1:
        return {-base.sine, base.cosine};
    case 2:
        return {-base.cosine, -base.sine};
    default:
        return {base.sine, -base.cosine};
    }
}

} // namespace drawing::lettering
