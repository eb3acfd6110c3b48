#pragma once

#include "drawing/record/geometry.h"

#include <span>
#include <vector>

namespace drawing {

// The segments that join a run of pixels, each starting where the one before ended, in one
// colour; a pixel the one before repeats adds none, so no segment has length zero.
template <typename Visit>
void forEachSegmentOfRun(std::span<const Point> run, ColourNumber colour, Visit&& visit) {
    for (std::size_t i = 1; i < run.size(); ++i) {
        if (!(run[i] == run[i - 1])) {
            visit(Segment{run[i - 1], run[i], colour});
        }
    }
}
inline std::vector<Segment> segmentsOfRun(std::span<const Point> run, ColourNumber colour) {
    std::vector<Segment> segments;
    forEachSegmentOfRun(run, colour, [&](const Segment& s) { segments.push_back(s); });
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
