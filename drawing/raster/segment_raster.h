#pragma once

#include "drawing/record/geometry.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace drawing {
namespace detail {

// Where the walk enters the clip: its first and last visible steps, and the minor offset and
// error term at the first.
struct VisibleWalk {
    std::int64_t firstStep;
    std::int64_t lastStep;
    std::int64_t minorOffset;
    std::int64_t error;
};

// Narrows the steps [firstStep, lastStep] to those whose minor offset lies in [lowestK,
// highestK]. At step i the walk has moved k(i) = max(0, ceil((i*m - e0) / M)) along the minor
// axis, with e0 = M / 2; k never falls as i grows, so those steps form one range. `Int` holds
// products of the deltas.
template <typename Int>
std::optional<VisibleWalk> visibleWalk(std::int64_t bigM, std::int64_t smallM, std::int64_t lowestK,
                                       std::int64_t highestK, std::int64_t firstStep,
                                       std::int64_t lastStep) {
    const std::int64_t error0 = bigM / 2;
    if (smallM > 0) {
        if (lowestK > 0) {
            const Int bound = (Int{lowestK} - 1) * bigM + error0;
            firstStep = std::max(firstStep, static_cast<std::int64_t>(bound / smallM + 1));
        }
        const Int bound = Int{highestK} * bigM + error0;
        lastStep = std::min(lastStep, static_cast<std::int64_t>(bound / smallM));
    }
    if (firstStep > lastStep) {
        return std::nullopt;
    }
    const Int covered = Int{firstStep} * smallM - error0;
    const Int k = covered <= 0 ? Int{0} : (covered + bigM - 1) / bigM;
    return VisibleWalk{firstStep, lastStep, static_cast<std::int64_t>(k),
                       static_cast<std::int64_t>(k * bigM - covered)};
}

} // namespace detail

// Visits the pixels that BASIC's LINE statement plots for a segment, skipping those outside
// `clip`. The walk starts at the upper end point (on a horizontal segment, at `second`), steps
// along the longer axis with an error term that starts at half the major delta, and plots both
// end points; so the saved program redraws exactly what the canvas shows. The visible part is
// found arithmetically, so a segment reaching far off the canvas costs only what it plots.
template <typename PlotPixel>
void rasterizeSegment(Point first, Point second, PixelRect clip, PlotPixel&& plot) {
    // 128 bits because coordinates may be anywhere in 32 bits and products of deltas are taken.
    __extension__ typedef __int128 Wide;
    if (clip.isEmpty()) {
        return;
    }
    const Point a = first.y < second.y ? first : second;
    const Point b = first.y < second.y ? second : first;
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const bool yMajor = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx);

    const std::int64_t majorDelta = yMajor ? dy : dx;
    const std::int64_t minorDelta = yMajor ? dx : dy;
    const std::int64_t bigM = majorDelta < 0 ? -majorDelta : majorDelta;
    const std::int64_t smallM = minorDelta < 0 ? -minorDelta : minorDelta;
    const int majorStep = majorDelta < 0 ? -1 : 1;
    const int minorStep = minorDelta < 0 ? -1 : 1;
    const std::int64_t major0 = yMajor ? a.y : a.x;
    const std::int64_t minor0 = yMajor ? a.x : a.y;
    const std::int64_t majorLo = yMajor ? clip.top : clip.left;
    const std::int64_t majorHi = (yMajor ? clip.bottom : clip.right) - std::int64_t{1};
    const std::int64_t minorLo = yMajor ? clip.left : clip.top;
    const std::int64_t minorHi = (yMajor ? clip.right : clip.bottom) - std::int64_t{1};

    // Steps i in [first, last] whose major coordinate lies inside the clip.
    std::int64_t firstStep = 0;
    std::int64_t lastStep = bigM;
    if (majorStep > 0) {
        firstStep = std::max(firstStep, majorLo - major0);
        lastStep = std::min(lastStep, majorHi - major0);
    } else {
        firstStep = std::max(firstStep, major0 - majorHi);
        lastStep = std::min(lastStep, major0 - majorLo);
    }
    // The minor offsets k that lie inside the clip.
    const std::int64_t lowestK = minorStep > 0 ? minorLo - minor0 : minor0 - minorHi;
    const std::int64_t highestK =
        std::min(minorStep > 0 ? minorHi - minor0 : minor0 - minorLo, smallM);
    if (highestK < 0 || lowestK > smallM) {
        return;
    }
    // Products of the deltas fit in 64 bits unless the segment spans 2^31 pixels or more.
    const auto walk =
        bigM < (std::int64_t{1} << 31)
            ? detail::visibleWalk<std::int64_t>(bigM, smallM, lowestK, highestK, firstStep,
                                                lastStep)
            : detail::visibleWalk<Wide>(bigM, smallM, lowestK, highestK, firstStep, lastStep);
    if (!walk) {
        return;
    }
    std::int64_t error = walk->error;
    std::int64_t major = major0 + walk->firstStep * majorStep;
    std::int64_t minor = minor0 + walk->minorOffset * minorStep;
    for (std::int64_t step = walk->firstStep; step <= walk->lastStep; ++step) {
        const auto u = static_cast<std::int32_t>(major);
        const auto v = static_cast<std::int32_t>(minor);
        plot(yMajor ? Point{v, u} : Point{u, v});
        error -= smallM;
        if (error < 0) {
            minor += minorStep;
            error += bigM;
        }
        major += majorStep;
    }
}

} // namespace drawing
