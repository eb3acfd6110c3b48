#pragma once

#include "drawing/record/geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace drawing {

// A screen's colour numbers, row by row, that a fill reads and paints in place.
struct PixelGrid {
    ColourNumber* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What a fill did: the pixels it painted (their bounding rectangle and how many, the pixels
// that had the fill colour already included) and the pixels it read. A change to the screen
// outside `examined` cannot alter what the same fill paints.
struct FillOutcome {
    PixelRect painted;
    PixelRect examined;
    std::uint64_t paintedPixels = 0;
};

namespace detail {

// A painted run whose neighbour rows are still to be looked at. The fill entered it from the
// row `fromStep` away; over its parent's columns that row is the parent, all fill colour now,
// so it needs no second look there.
struct PendingRun {
    std::int32_t y;
    std::int32_t left;
    std::int32_t right;
    std::int32_t parentLeft;
    std::int32_t parentRight;
    std::int32_t fromStep;
};

template <typename Changed> class ScanlineFill {
public:
    ScanlineFill(PixelGrid grid, ColourNumber fill, ColourNumber border, Changed& changed)
        : grid_(grid), fill_(fill), border_(border), changed_(changed) {}

    FillOutcome run(Point start) {
        if (!PixelRect{0, 0, grid_.width, grid_.height}.contains(start)) {
            return {};
        }
        if (row(start.y)[start.x] == border_) {
            return {{}, {start.x, start.y, start.x + 1, start.y + 1}, 0};
        }
        const std::int32_t left = runStart(row(start.y), start.x);
        const std::int32_t right = runEnd(row(start.y), start.x);
        paint(start.y, left, right);
        pending_.push_back({start.y, left, right, 0, -1, 0});
        while (!pending_.empty()) {
            const PendingRun run = pending_.back();
            pending_.pop_back();
            for (const std::int32_t step : {-1, 1}) {
                enterRow(run, step);
            }
        }
        return {painted_, examined(), paintedPixels_};
    }

private:
    ColourNumber* row(std::int32_t y) const {
        return grid_.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(grid_.width);
    }
    std::int32_t runStart(const ColourNumber* line, std::int32_t x) const {
        while (x > 0 && line[x - 1] != border_) {
            --x;
        }
        return x;
    }
    std::int32_t runEnd(const ColourNumber* line, std::int32_t x) const {
        while (x + 1 < grid_.width && line[x + 1] != border_) {
            ++x;
        }
        return x;
    }

    void enterRow(const PendingRun& run, std::int32_t step) {
        const std::int32_t y = run.y + step;
        if (y < 0 || y >= grid_.height) {
            return;
        }
        if (step != run.fromStep) {
            enterRuns(y, run.left, run.right, run);
            return;
        }
        enterRuns(y, run.left, std::min(run.right, run.parentLeft - 1), run);
        enterRuns(y, std::max(run.left, run.parentRight + 1), run.right, run);
    }

    // Enters the runs of row y that the painted run `from` touches within [left, right].
    void enterRuns(std::int32_t y, std::int32_t left, std::int32_t right, const PendingRun& from) {
        ColourNumber* const line = row(y);
        std::int32_t x = left;
        while (x <= right) {
            if (line[x] == border_) {
                ++x;
                continue;
            }
            std::int32_t pieceEnd = x;
            bool unpainted = line[x] != fill_;
            while (pieceEnd < right && line[pieceEnd + 1] != border_) {
                ++pieceEnd;
                unpainted = unpainted || line[pieceEnd] != fill_;
            }
            if (unpainted) {
                const std::int32_t runLeft = runStart(line, x);
                const std::int32_t runRight = runEnd(line, pieceEnd);
                paint(y, runLeft, runRight);
                pending_.push_back({y, runLeft, runRight, from.left, from.right, from.y - y});
            }
            x = pieceEnd + 1;
        }
    }

    void paint(std::int32_t y, std::int32_t left, std::int32_t right) {
        ColourNumber* const line = row(y);
        const std::size_t rowStart = static_cast<std::size_t>(y) * std::size_t(grid_.width);
        for (std::int32_t x = left; x <= right; ++x) {
            if (line[x] != fill_) {
                changed_(rowStart + static_cast<std::size_t>(x), line[x]);
                line[x] = fill_;
            }
        }
        painted_ = painted_.united({left, y, right + 1, y + 1});
        paintedPixels_ += static_cast<std::uint64_t>(right - left + 1);
    }

    // Every pixel the fill read lies beside a painted one: the painted rectangle grown by one.
    PixelRect examined() const {
        return {std::max(painted_.left - 1, 0), std::max(painted_.top - 1, 0),
                std::min(painted_.right + 1, grid_.width),
                std::min(painted_.bottom + 1, grid_.height)};
    }

    PixelGrid grid_;
    ColourNumber fill_;
    ColourNumber border_;
    Changed& changed_;
    std::vector<PendingRun> pending_;
    PixelRect painted_;
    std::uint64_t paintedPixels_ = 0;
};

} // namespace detail

// Paints `PAINT (start),fill,border` into `grid` and tells `changed(index, oldColour)` of every
// pixel whose colour it changed.
//
// BASIC's rule: a run is a maximal horizontal run of pixels that are not the border colour. A
// start on a border pixel, or off the screen, paints nothing; otherwise the run under the
// start is painted. From a painted run the fill enters a run of the row above or below only
// if, within the painted run's columns, that run has a pixel that is neither border nor fill
// colour, and it paints a run it enters whole. So a line of the fill colour across an area
// stops the fill, and fill colour already inside can leave parts unpainted. Which runs are
// entered does not depend on the order they are looked at, so a stack of runs serves.
template <typename Changed>
FillOutcome fillArea(PixelGrid grid, Point start, ColourNumber fill, ColourNumber border,
                     Changed&& changed) {
    detail::ScanlineFill<std::remove_reference_t<Changed>> scan(grid, fill, border, changed);
    return scan.run(start);
}

} // namespace drawing
