#pragma once

#include "drawing/document/editor.h"

#include <cmath>

// A fan of `rays` rays of up to 300 pixels drawn with Shift held, then all of it selected, as
// Select all leaves it for the arrow keys to nudge.
inline void drawSelectedFan(drawing::Editor& editor, int rays) {
    const drawing::Point centre{320, 240};
    editor.pointerMoved({0, 0, centre});
    editor.pointerPressed({drawing::LeftButton, drawing::ShiftKey, centre});
    for (int i = 0; i < rays; ++i) {
        const double angle = 6.283185307 * i / rays;
        editor.pointerMoved(
            {drawing::LeftButton,
             drawing::ShiftKey,
             {centre.x + int(300 * std::cos(angle)), centre.y + int(200 * std::sin(angle))}});
    }
    editor.pointerReleased({0, 0, centre});
    editor.selectTool(drawing::Tool::Select);
    editor.selectAll();
}
