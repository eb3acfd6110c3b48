#include "drawing_script.h"

#include "drawing/document/pointer_event.h"

#include <random>

namespace script {

using drawing::LeftButton;
using drawing::RightButton;
using drawing::ShiftKey;

Script randomScript(std::uint32_t seed, int steps, int width, int height) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(0, width - 1);
    std::uniform_int_distribution<int> y(1, height - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> swatch(0, 14);
    std::uniform_int_distribution<int> fanLength(1, 12);
    const auto anywhere = [&] { return drawing::Point{x(random), y(random)}; };

    Script script;
    for (int i = 0; i < steps; ++i) {
        const int roll = percent(random);
        if (roll < 30) {
            script.push_back(Move{anywhere()});
        } else if (roll < 60) {
            const drawing::Point at = anywhere();
            script.push_back(Move{at});
            script.push_back(Press{at, LeftButton, roll < 35 ? drawing::CtrlKey : 0});
        } else if (roll < 70) {
            const drawing::Point at = anywhere();
            script.push_back(Press{at, LeftButton, ShiftKey});
            for (int ray = fanLength(random); ray > 0; --ray) {
                script.push_back(Move{anywhere(), LeftButton, ShiftKey});
            }
        } else if (roll < 78) {
            script.push_back(Press{anywhere(), RightButton, 0});
        } else if (roll < 88) {
            script.push_back(PickSwatch{swatch(random)});
        } else if (roll < 90) {
            script.push_back(NewDrawing{});
        } else if (roll < 94) {
            script.push_back(ToggleNumbering{});
        } else {
            script.push_back(Save{});
        }
    }
    script.push_back(Save{});
    return script;
}

Script scriptedDrawing() {
    const auto click = [](Script& s, drawing::Point at) {
        s.push_back(Move{at});
        s.push_back(Press{at, LeftButton, 0});
    };
    Script s;
    click(s, {100, 50});
    click(s, {200, 80});
    click(s, {300, 300});
    s.push_back(PickSwatch{9});
    click(s, {20, 340});
    s.push_back(Press{{20, 340}, RightButton, 0});
    s.push_back(Save{});
    s.push_back(PickSwatch{13});
    click(s, {450, 120});
    s.push_back(Press{{450, 120}, LeftButton, ShiftKey});
    for (int i = 0; i < 36; ++i) {
        s.push_back(
            Move{{450 + (i * 37) % 180 - 90, 120 + (i * 53) % 160 - 80}, LeftButton, ShiftKey});
    }
    s.push_back(ToggleNumbering{});
    s.push_back(Save{});
    s.push_back(NewDrawing{});
    s.push_back(Press{{0, 0}, LeftButton, ShiftKey});
    s.push_back(Move{{639, 349}, LeftButton, ShiftKey});
    s.push_back(Move{{639, 1}, LeftButton, ShiftKey});
    click(s, {0, 1});
    click(s, {639, 349});
    s.push_back(Save{});
    return s;
}

} // namespace script
