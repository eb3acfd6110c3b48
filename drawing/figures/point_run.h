#pragma once

#include "drawing/record/geometry.h"

#include <span>
#include <vector>

namespace drawing {

// The segments that join a run of pixels, each starting where the one before ended, in one
// colour; a pixel the one before repeats adds none, so no segment has length zero.
inline std::vector<Segment> segmentsOfRun(std::span<const Point> run, ColourNumber colour) {
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < run.size(); ++i) {
        if (!(run[i] == run[i - 1])) {
            segments.push_back({run[i - 1], run[i], colour});
        }
    }
    return segments;
}

// A closed outline's run: its corners and the first again.
inline std::vector<Point> closedRun(std::span<const Point> corners) {
    std::vector<Point> run(corners.begin(), corners.end());
    if (!run.empty()) {
        run.push_back(run.front());
    }
    return run;
}

} // namespace drawing
