/*
 * Drives StatementIndex through random edits and checks each answer against a brute-force look at
 * the whole record. A plain vector of statements is the model; the index hears only of the
 * changes, through add, remove and renumber, and must end up agreeing with it. After nearly every
 * step expectFinds queries one rectangle, taking the truth from plotsWithin, which rasterizes a
 * statement clipped to that rectangle. At the end of each seed the index is compared with a
 * rebuilt one and with a copy of itself.
 */
#include "drawing/document/statement_index.h"
#include "drawing/raster/shape_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace drawing {
namespace {

constexpr std::int32_t kWidth = 100;
constexpr std::int32_t kHeight = 70;

// Statements of every kind and size: dots, short and long segments, some far off the image,
// boxes, circles larger than the image, points and fills.
RecordedStatement randomStatement(std::mt19937& random) {
    const auto in = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    const Point from{in(-20, kWidth + 20), in(-20, kHeight + 20)};
    // One reach is drawn per statement and serves both axes, so a statement is small or huge as a
    // whole. The largest takes an end point some two thousand million pixels away, while the start
    // stays within 20 pixels of the image.
    const std::int32_t reach = std::array{2, 12, 40, 200, 2'000'000'000}[in(0, 4)];
    const auto far = [&](std::int32_t at) {
        // The sum is taken in 64 bits and clamped before the cast, so a reach added to this list
        // later cannot overflow the 32-bit coordinate.
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t{at} + in(-reach, reach),
                                                     INT32_MIN, INT32_MAX));
    };
    const Point to{far(from.x), far(from.y)};
    const ColourNumber colour = ColourNumber(in(1, 15));
    switch (in(0, 6)) {
    case 0:
        return RecordedStatement::of(Shape::box(from, to, colour));
    case 1:
        return RecordedStatement::of(Shape::filledBox(from, to, colour));
    case 2:
        return RecordedStatement::of(Shape::circle(from, in(0, 120), colour));
    case 3:
        return RecordedStatement::of(Shape::point(from, colour));
    case 4:
        return RecordedStatement::of(Shape::paint(from, colour, colour));
    // Both 5 and 6 land here, so lines come up twice as often as each other kind.
    default:
        return RecordedStatement::of(Shape::line(from, to, colour));
    }
}

// The rasterizer clips to `area`, so a single call of the callback already proves that the
// statement has a pixel there.
bool plotsWithin(const RecordedStatement& statement, const PixelRect& area) {
    bool plots = false;
    rasterizeShape(statement.shape(), area, [&](Point) { plots = true; });
    return plots;
}

// Checks the index against a look at every statement of `record`, for a rectangle.
void expectFinds(const StatementIndex& index, const std::vector<RecordedStatement>& record,
                 const PixelRect& area, const PixelImage& image) {
    const PixelRect on = area.intersected(image.bounds());
    std::vector<std::uint32_t> visited;
    // The index may name statements that turn out not to plot in the area. It must not miss one
    // that does, and it must not name fills.
    index.collectNear(area, visited);
    ASSERT_TRUE(std::is_sorted(visited.begin(), visited.end())) << "not rising";
    ASSERT_TRUE(std::adjacent_find(visited.begin(), visited.end()) == visited.end())
        << "a statement is kept twice";
    std::optional<std::size_t> newest;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const bool fill = record[i].kind == ShapeKind::Paint;
        // The binary search relies on the rising order asserted above.
        const bool found = std::binary_search(visited.begin(), visited.end(), i);
        if (fill) {
            EXPECT_FALSE(found) << "fill " << i << " among the statements near";
        } else if (!on.isEmpty() && plotsWithin(record[i], on)) {
            EXPECT_TRUE(found) << "statement " << i << " plots in the area but was not found";
        }
        // A fill counts as a candidate for any rectangle touching the image, wherever its start
        // point lies. For a rectangle wholly off the image `newest` stays empty, so the index must
        // pick nothing there even when the record holds fills.
        if (!on.isEmpty() && (fill || plotsWithin(record[i], on))) {
            newest = i;
        }
    }
    // With the numbers rising, the last is the largest, so this one comparison bounds them all.
    EXPECT_TRUE(visited.empty() || visited.back() < record.size());
    std::vector<std::size_t> asked;
    // The callback makes the final decision and also logs which statements it was asked about, so
    // both the pick and the order of asking can be checked.
    const std::optional<std::size_t> picked = index.newestNear(area, [&](std::size_t i) {
        asked.push_back(i);
        return record[i].kind == ShapeKind::Paint || plotsWithin(record[i], on);
    });
    EXPECT_EQ(picked, newest);
    EXPECT_TRUE(std::is_sorted(asked.rbegin(), asked.rend())) << "not asked newest first";
}

StatementRecord recordOf(const std::vector<RecordedStatement>& statements) {
    StatementRecord record;
    record.append(statements.begin(), statements.end());
    return record;
}

// Random additions, removals, insertions in the middle, in-place changes and moves of several
// statements at once, each followed by queries over small and large rectangles, some reaching
// off the image; an index rebuilt from the record finds the same.
TEST(StatementIndex, FindsWhatALookAtEveryStatementFindsThroughRandomChanges) {
    const PixelImage image(kWidth, kHeight);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto in = [&](std::int64_t low, std::int64_t high) {
            return std::uniform_int_distribution<std::int64_t>(low, high)(random);
        };
        std::vector<RecordedStatement> record;
        StatementIndex index;
        index.rebuild(recordOf(record), image);
        for (int step = 0; step < 120; ++step) {
            const auto size = std::int64_t(record.size());
            const int what = int(in(0, 9));
            // Below three statements it can only append, which keeps the ranges of the other
            // branches valid: a move takes two out and still needs a place from 0 to size - 2.
            if (what <= 3 || size < 3) {
                record.push_back(randomStatement(random));
                index.add(record.size() - 1, record.back(), image);
            } else if (what == 4) {
                const auto at = std::size_t(in(0, size - 1));
                // The statement leaves under its old number first, then renumber closes the gap:
                // taking out 2 of five turns 3 and 4 into 2 and 3.
                index.remove(at, record[at], image);
                index.renumber({at}, {});
                record.erase(record.begin() + std::ptrdiff_t(at));
            } else if (what == 5) {
                const auto at = std::size_t(in(0, size));
                // Here the order is reversed: renumber first opens a gap at `at`, moving later
                // numbers up by one, and only then is the new statement added under the free
                // number.
                index.renumber({}, {at});
                record.insert(record.begin() + std::ptrdiff_t(at), randomStatement(random));
                index.add(at, record[at], image);
            } else if (what == 6) {
                const auto at = std::size_t(in(0, size - 1));
                // The old statement has to be handed over before it is overwritten. No other
                // number changes, so there is no renumber.
                index.remove(at, record[at], image);
                record[at] = randomStatement(random);
                index.add(at, record[at], image);
            } else {
                // Two statements taken out and put back elsewhere, as bringing a selection to
                // the front or sending it back does.
                std::size_t a = std::size_t(in(0, size - 1));
                std::size_t b = std::size_t(in(0, size - 1));
                if (a == b) {
                    continue;
                }
                if (a > b) {
                    std::swap(a, b);
                }
                const RecordedStatement first = record[a];
                const RecordedStatement second = record[b];
                index.remove(a, first, image);
                index.remove(b, second, image);
                // The later one is erased first, since erasing `a` would shift `b` down by one.
                record.erase(record.begin() + std::ptrdiff_t(b));
                record.erase(record.begin() + std::ptrdiff_t(a));
                // Both are places in the finished list. With five statements each is drawn from 0
                // to 3, and a tie at 3 becomes 3 and 4, the last place.
                std::size_t p = std::size_t(in(0, size - 2));
                std::size_t q = std::size_t(in(0, size - 2));
                if (p == q) {
                    ++q;
                }
                if (p > q) {
                    std::swap(p, q);
                }
                // Old places are given in the numbering before the move, new ones in the numbering
                // after it. With five statements, a=1, b=3, p=0 and q=4, the ones that stay at 0,
                // 2 and 4 become 1, 2 and 3.
                index.renumber({a, b}, {p, q});
                record.insert(record.begin() + std::ptrdiff_t(p), first);
                record.insert(record.begin() + std::ptrdiff_t(q), second);
                index.add(p, first, image);
                index.add(q, second, image);
            }
            const Point at{std::int32_t(in(-10, kWidth + 10)), std::int32_t(in(-10, kHeight + 10))};
            const std::int32_t half = std::array{0, 3, 20, 200}[in(0, 3)];
            // The far edges are exclusive, hence the + 1: a half of 0 asks about a single pixel
            // and a half of 3 about a 7 by 7 square.
            const PixelRect area{at.x - half, at.y - half, at.x + half + 1, at.y + half + 1};
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
            // A failed ASSERT only returns from expectFinds; this wrapper ends the test too.
            ASSERT_NO_FATAL_FAILURE(expectFinds(index, record, area, image));
        }
        StatementIndex rebuilt;
        rebuilt.rebuild(recordOf(record), image);
        // A copy answers alike, and keeps its own cells when the original loses statements.
        const StatementIndex copied = index;
        // Going from the last statement down leaves no later numbers to shift, so remove needs no
        // renumber after it.
        for (std::size_t at = record.size(); at-- > 0;) {
            index.remove(at, record[at], image);
        }
        for (std::int32_t y = 0; y < kHeight; y += 9) {
            for (std::int32_t x = 0; x < kWidth; x += 9) {
                const PixelRect area{x, y, x + 5, y + 5};
                std::vector<std::uint32_t> kept;
                std::vector<std::uint32_t> again;
                std::vector<std::uint32_t> emptied;
                copied.collectNear(area, kept);
                rebuilt.collectNear(area, again);
                index.collectNear(area, emptied);
                // Exact equality is stricter than expectFinds: the index kept up step by step must
                // name the same extra candidates as one built afresh.
                EXPECT_EQ(kept, again) << "seed " << seed << " at " << x << "," << y;
                EXPECT_TRUE(emptied.empty()) << "seed " << seed << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace drawing
