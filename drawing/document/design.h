#pragma once

#include "drawing/record/geometry.h"

#include <cstdint>

namespace drawing {

// The window design's own numbers: the canvas's size at start, where the pen's anchor stands
// before anything is drawn, and where the rubber band's far end starts.
inline constexpr std::int32_t kDesignCanvasWidth = 524;
inline constexpr std::int32_t kDesignCanvasHeight = 343;
inline constexpr Point kDesignStartAnchor{128, 240};
inline constexpr Point kDesignBandEnd{296, 216};

} // namespace drawing
