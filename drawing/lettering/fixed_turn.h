#pragma once

#include <cstdint>

namespace drawing::lettering {

// An angle's cosine and sine in fixed point (1 is 2^30), computed with integers alone, so that
// every machine turns a text alike: no library's trigonometry, no floating point. Whole
// quarter turns are exact.
struct FixedTurn {
    static constexpr int kFractionBits = 30;
    static constexpr std::int64_t kOne = std::int64_t(1) << kFractionBits;

    std::int64_t cosine = kOne;
    std::int64_t sine = 0;

    // `hundredths` of a degree counterclockwise, any value (taken modulo a full turn).
    static FixedTurn ofHundredths(std::int64_t hundredths);

    friend bool operator==(const FixedTurn&, const FixedTurn&) = default;
};

inline constexpr std::int64_t kFullTurnHundredths = 36'000;

} // namespace drawing::lettering
