#pragma once

#include "drawing/record/geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace drawing {

// A screen's colour numbers, row by row, that a fill reads and paints in place. The screen
// may be the top-left part of a larger image: its rows then lie `stride` pixels apart.
struct PixelGrid {
    ColourNumber* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = width;

    std::size_t indexOf(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
               static_cast<std::size_t>(x);
    }
};

// What a fill did: the pixels it painted (their bounding rectangle and how many, the pixels
// that had the fill colour already included) and the pixels it read. A change to the screen
// outside `examined` cannot alter what the same fill paints.
struct FillOutcome {
    PixelRect painted;
    PixelRect examined;
    std::uint64_t paintedPixels = 0;
};

// What a painting that keeps no account of the pixels it changes passes as its `changed`, so
// that a fill can paint whole runs at once.
struct IgnoreChanges {
    void operator()(std::size_t, ColourNumber) const {}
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
    // Eight pixels' worth of one colour: kEachByte * colour.
    static constexpr std::uint64_t kEachByte = 0x0101010101010101u;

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
        const std::int32_t right = firstOf(row(start.y), border_, start.x, grid_.width - 1) - 1;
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
        return grid_.pixels + grid_.indexOf(0, y);
    }
    std::int32_t runStart(const ColourNumber* line, std::int32_t x) const {
        while (x > 0 && line[x - 1] != border_) {
            --x;
        }
        return x;
    }
    // The first of [from, to] whose colour is `colour`, or to + 1.
    static std::int32_t firstOf(const ColourNumber* line, ColourNumber colour, std::int32_t from,
                                std::int32_t to) {
        if (from > to) {
            return to + 1;
        }
        const void* found =
            std::memchr(line + from, colour, static_cast<std::size_t>(to - from + 1));
        return found == nullptr
                   ? to + 1
                   : static_cast<std::int32_t>(static_cast<const ColourNumber*>(found) - line);
    }
    // Whether the eight pixels from `at` on are all of `colour`.
    static bool eightAre(const ColourNumber* at, ColourNumber colour) {
        std::uint64_t eight;
        std::memcpy(&eight, at, sizeof eight);
        return eight == kEachByte * colour;
    }
    // The first of [from, to] whose colour is not `colour`, or to + 1; eight pixels at a time,
    // since a fill mostly meets long runs of one colour.
    static std::int32_t firstNotOf(const ColourNumber* line, ColourNumber colour, std::int32_t from,
                                   std::int32_t to) {
        std::int32_t x = from;
        while (x + 7 <= to && eightAre(line + x, colour)) {
            x += 8;
        }
        while (x <= to && line[x] == colour) {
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
        for (std::int32_t x = firstNotOf(line, border_, left, right); x <= right;
             x = firstNotOf(line, border_, x, right)) {
            const std::int32_t pieceEnd = firstOf(line, border_, x, right) - 1;
            if (firstNotOf(line, fill_, x, pieceEnd) <= pieceEnd) {
                const std::int32_t runLeft = runStart(line, x);
                const std::int32_t runRight =
                    firstOf(line, border_, pieceEnd + 1, grid_.width - 1) - 1;
                paint(y, runLeft, runRight);
                pending_.push_back({y, runLeft, runRight, from.left, from.right, from.y - y});
            }
            x = pieceEnd + 1;
        }
    }

    void paint(std::int32_t y, std::int32_t left, std::int32_t right) {
        painted_ = painted_.united({left, y, right + 1, y + 1});
        paintedPixels_ += static_cast<std::uint64_t>(right - left + 1);
        ColourNumber* const line = row(y);
        if constexpr (std::is_same_v<std::remove_const_t<Changed>, IgnoreChanges>) {
            std::memset(line + left, fill_, static_cast<std::size_t>(right - left + 1));
            return;
        }
        const std::size_t rowStart = grid_.indexOf(0, y);
        const auto paintPixel = [&](std::int32_t x) {
            if (line[x] != fill_) {
                changed_(rowStart + static_cast<std::size_t>(x), line[x]);
                line[x] = fill_;
            }
        };
        // Eight pixels at a time, skipping those of the fill colour already.
        std::int32_t x = left;
        for (; x + 7 <= right; x += 8) {
            if (!eightAre(line + x, fill_)) {
                for (std::int32_t i = x; i < x + 8; ++i) {
                    paintPixel(i);
                }
            }
        }
        for (; x <= right; ++x) {
            paintPixel(x);
        }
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
