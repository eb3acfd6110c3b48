#pragma once

#include <string>
#include <vector>

namespace drawing {

// PC-BASIC's SCREEN 9, where the scenes are drawn.
inline constexpr int kPcBasicScreenWidth = 640;
inline constexpr int kPcBasicScreenHeight = 350;

// A scene: BASIC statements drawn one after another on a cleared screen.
using SceneText = std::vector<std::string>;

// Draws each scene in PC-BASIC (draw_in_pcbasic.py) and returns the screens they leave, one
// byte a pixel, row by row; fewer than the scenes (and a test failure) when PC-BASIC fails.
std::vector<std::string> screensInPcBasic(const std::vector<SceneText>& scenes);

} // namespace drawing
