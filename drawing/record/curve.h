#pragma once

#include "geometry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace drawing {

// What an ellipse, an arc or a pie slice draws beyond its centre and radius: its aspect and
// angles as BASIC holds them (the values of their literals, an angle below 0 asking for a
// radius line). The aspect a statement leaves out is its screen's default, which `aspect`
// holds for the screen it was read for; drawn on another, it is that screen's (resolvedOn).
struct Curve {
    double aspect = 1;
    std::optional<double> start;
    std::optional<double> end;
    bool aspectGiven = true;

    // BASIC's default aspect: 4/3 of the screen's height over its width, in double (SCREEN 9's
    // 1400/1920, SCREEN 12's exactly 1).
    static double defaultAspectOf(PixelSize screen) {
        return (4.0 * screen.height) / (3.0 * screen.width);
    }
    Curve resolvedOn(PixelSize screen) const {
        Curve resolved = *this;
        if (!aspectGiven && screen.width > 0) {
            resolved.aspect = defaultAspectOf(screen);
        }
        return resolved;
    }

    friend bool operator==(const Curve&, const Curve&) = default;
};

// An ellipse's detail: its curve's numbers first, so that painting it reads no literal, then
// the literals after its colour as written ("1.5,-2,.5"), which Save writes back.
namespace curve_detail {
inline constexpr std::size_t kNumberBytes = 3 * sizeof(double) + 1;
enum Given : std::uint8_t { StartGiven = 1, EndGiven = 2, AspectGiven = 4 };
} // namespace curve_detail

inline std::string curveDetail(const Curve& curve, std::string_view literals) {
    using namespace curve_detail;
    const double numbers[3] = {curve.aspect, curve.start.value_or(0), curve.end.value_or(0)};
    std::string detail(kNumberBytes, '\0');
    std::memcpy(detail.data(), numbers, sizeof numbers);
    detail[sizeof numbers] =
        static_cast<char>((curve.start ? StartGiven : 0) | (curve.end ? EndGiven : 0) |
                          (curve.aspectGiven ? AspectGiven : 0));
    detail += literals;
    return detail;
}

// Empty for a detail too short to be an ellipse's.
inline std::optional<Curve> curveOfDetail(std::string_view detail) {
    using namespace curve_detail;
    if (detail.size() < kNumberBytes) {
        return std::nullopt;
    }
    double numbers[3];
    std::memcpy(numbers, detail.data(), sizeof numbers);
    const auto given = static_cast<std::uint8_t>(detail[sizeof numbers]);
    Curve curve{numbers[0], {}, {}, (given & AspectGiven) != 0};
    if ((given & StartGiven) != 0) {
        curve.start = numbers[1];
    }
    if ((given & EndGiven) != 0) {
        curve.end = numbers[2];
    }
    return curve;
}

inline std::string_view literalsOfDetail(std::string_view detail) {
    return detail.size() < curve_detail::kNumberBytes ? std::string_view{}
                                                      : detail.substr(curve_detail::kNumberBytes);
}

} // namespace drawing
