#pragma once

#include "geometry.h"

#include <array>
#include <cstdint>

namespace drawing {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline constexpr int kQBasicColourCount = 16;

// QBASIC's default sixteen colours (VGA, SCREEN 12), indexed by colour number, so that the
// canvas looks like the saved program's own output.
inline constexpr std::array<Rgb, kQBasicColourCount> kQBasicColours{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// The RGB colour that shows QBASIC colour number `colour` (0 to 15) on screen.
constexpr Rgb displayColour(ColourNumber colour) {
    return kQBasicColours[colour % kQBasicColourCount];
}

} // namespace drawing
