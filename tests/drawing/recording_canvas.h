#pragma once

#include "drawing/canvas.h"

#include <vector>

namespace drawing {

// Remembers what the pen asked it to paint since the last clear.
class RecordingCanvas : public Canvas {
public:
    void paintSegment(const Segment& segment) override { painted.push_back(segment); }
    void clear() override {
        painted.clear();
        ++clears;
    }

    std::vector<Segment> painted;
    int clears = 0;
};

} // namespace drawing
