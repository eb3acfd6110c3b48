/*
 * Checks the record of drawn statements, the program lines written from it, and the ChunkedArray
 * and LiveSlots structures. The random tests make the same change to the structure and to a plain
 * std::vector and then compare the two, so the vector says what is right. For changes to a record,
 * expectChangeKeepsSlots notes the slots, applies the change, has expectHolds compare the contents
 * and then checks where each statement went. A fatal assertion leaves only the helper it stands
 * in, so callers wrap the helpers in ASSERT_NO_FATAL_FAILURE. Seeds are fixed, which lets a
 * failing run be repeated.
 */
#include "core_test_support.h"

#include "drawing/document/edit.h"
#include "drawing/format/program_format.h"
#include "drawing/record/chunked_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

TEST(StatementRecord, TruncatesAppendsRunsAndSwapsWholeDrawings) {
    StatementRecord record = recordOf({{{1, 2}, {3, 4}, 5}, {{6, 7}, {8, 9}, 10}, {{0, 0}, {1, 1}, 2}});
    StatementRecord other = recordOf({{{9, 9}, {9, 9}, 9}});
    record.truncate(1);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].segment(), (Segment{{1, 2}, {3, 4}, 5}));
    // The range is copied from another record, which keeps its one statement. The swap below
    // relies on that: it leaves one statement here and two there.
    record.append(other.begin(), other.end());
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record.back().segment(), (Segment{{9, 9}, {9, 9}, 9}));
    record.swap(other);
    EXPECT_EQ(record.size(), 1u);
    EXPECT_EQ(other.size(), 2u);
    // Cutting to the present size must change nothing.
    other.truncate(2);
    EXPECT_EQ(other.size(), 2u);
}

TEST(StatementRecord, TheAnchorAfterAClickIsItsEndAndAfterARayItsStart) {
    // The two statements differ in their flags alone, so the flag has to decide: with MovesAnchor
    // the anchor goes to the end {3, 4}, without it the anchor stays at the start {1, 2}.
    const RecordedStatement click{{1, 2}, {3, 4}, 5, MovesAnchor};
    const RecordedStatement ray{{1, 2}, {3, 4}, 5, StepStart};
    EXPECT_EQ(click.anchorAfter(), (Point{3, 4}));
    EXPECT_EQ(ray.anchorAfter(), (Point{1, 2}));
}

TEST(ProgramFormat, AnEmptyDrawingIsTheTwoHeaderLinesAndEnd) {
    const StatementRecord empty;
    ASSERT_EQ(programFileLineCount(empty.size()), 3u);
    EXPECT_EQ(programFileLine(empty, 0, false), "Screen 12");
    EXPECT_EQ(programFileLine(empty, 1, false), "X=0:Y=0");
    // The last argument asks for line numbers. The line at place 2 gets 30, which fits numbers
    // going up in tens from 10: (2 + 1) * 10.
    EXPECT_EQ(programFileLine(empty, 2, true), "30 End");
}

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits only.
struct StatementCase {
    const char* name;
    Segment segment;
    std::string text;
};

class SegmentStatement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(SegmentStatement, IsWrittenRelativeToXAndY) {
    const StatementRecord program = recordOf({GetParam().segment});
    // Places 0 and 1 are the header lines, so the first statement is written at place 2.
    EXPECT_EQ(programFileLine(program, 2, false), GetParam().text);
}

// The ends of the coordinate range. The smallest value has no positive counterpart in 32 bits, so
// a writer that negated it to print the digits would overflow.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Texts, SegmentStatement,
    ::testing::Values(
        StatementCase{
            "Positive", {{100, 200}, {150, 250}, 12}, "Line (100+X,200+Y)-(150+X,250+Y),12"},
        StatementCase{"Negative", {{-5, 10}, {20, -3}, 9}, "Line (-5+X,10+Y)-(20+X,-3+Y),9"},
        StatementCase{"ZeroLength", {{7, 7}, {7, 7}, 1}, "Line (7+X,7+Y)-(7+X,7+Y),1"},
        StatementCase{
            "RowMinusOneColourFifteen", {{0, -1}, {0, 0}, 15}, "Line (0+X,-1+Y)-(0+X,0+Y),15"},
        StatementCase{"Extremes",
                      {{kMin, kMax}, {kMax, kMin}, 3},
                      "Line (-2147483648+X,2147483647+Y)-(2147483647+X,-2147483648+Y),3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatementRecord, KeepsSegmentsInTheOrderTheyWereRecorded) {
    StatementRecord program;
    for (int i = 0; i < 5; ++i) {
        // Each segment has other coordinates, so a swapped, lost or repeated statement changes at
        // least one of the lines compared below.
        program.append({{i, 0}, {0, i}, 2, 0});
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(programFileLine(program, 2 + static_cast<std::size_t>(i), false),
                  "Line (" + std::to_string(i) + "+X,0+Y)-(0+X," + std::to_string(i) + "+Y),2");
    }
}

} // namespace
} // namespace drawing

namespace drawing {
namespace {

// Random marks, cuts, insertions and appends over several blocks of slots, each followed by
// every select and rank checked against a plain list of flags.
// Random appends, insertions (at chunk edges too), cuts, copies and swaps of an array of
// eight-element chunks, against a plain vector.
TEST(ChunkedArray, AgreesWithAPlainVectorThroughRandomChanges) {
    std::mt19937 random(11);
    const auto in = [&](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random);
    };
    ChunkedArray<int, 3> array;
    std::vector<int> plain;
    for (int step = 0; step < 3000; ++step) {
        // Of ten draws, five append, three insert, one cuts and one copies, so the array tends to
        // grow between cuts and comes to span many chunks.
        const std::size_t what = in(0, 9);
        if (what <= 4) {
            array.push_back(step);
            plain.push_back(step);
        } else if (what <= 7) {
            // Half of the insertions go anywhere, the end included. The others go to a multiple of
            // the chunk length, capped at the size: with 20 elements a draw of 2 gives place 16,
            // and a draw of 3 gives 24, cut to 20, which is an append.
            const std::size_t at =
                in(0, 1) == 0 ? in(0, plain.size()) : std::min(plain.size(), in(0, 6) * 8);
            array.insert(at, step);
            plain.insert(plain.begin() + std::ptrdiff_t(at), step);
        } else if (what == 8) {
            // The count is never above the size, so resize only shortens the vector, as truncate
            // does the array.
            const std::size_t count = in(0, plain.size());
            array.truncate(count);
            plain.resize(count);
        } else {
            // The original is changed after the copy is taken, and then the copy takes its place.
            // The vector is left alone, so the -1 must not show up in the copy, and the array must
            // stay whole when the changed original is destroyed at the end of this block.
            ChunkedArray<int, 3> copy = array;
            array.push_back(-1);
            array.swap(copy);
        }
        // Sizes are compared first, since the loop below reads both by index up to the vector's
        // size.
        ASSERT_EQ(array.size(), plain.size()) << "step " << step;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(array[i], plain[i]) << "step " << step << ", element " << i;
        }
    }
}

TEST(LiveSlots, SelectAndRankAgreeWithAPlainListThroughRandomChanges) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        const auto in = [&](std::size_t low, std::size_t high) {
            return std::uniform_int_distribution<std::size_t>(low, high)(random);
        };
        std::vector<bool> model(in(0, 1500), true);
        LiveSlots slots;
        // After a reset every slot counts as live, which is why the model starts out all true. A
        // size of 0 is drawn too.
        slots.reset(model.size());
        for (int step = 0; step < 60; ++step) {
            switch (in(0, 4)) {
            case 0:
                for (std::size_t n = in(1, 700); n > 0; --n) {
                    // Three appended slots in four are live, so dead ones lie scattered among them
                    // and a slot's number and its rank drift apart.
                    const bool live = in(0, 3) != 0;
                    model.push_back(live);
                    slots.append(live);
                }
                break;
            case 1:
                if (!model.empty()) {
                    const std::size_t size = in(0, model.size());
                    model.resize(size);
                    slots.truncate(size);
                }
                break;
            case 2: {
                // The place may equal the size, which makes the insertion an append.
                const std::size_t at = in(0, model.size());
                const bool live = in(0, 1) == 1;
                model.insert(model.begin() + std::ptrdiff_t(at), live);
                slots.insert(at, live);
                break;
            }
            // Draws 3 and 4 both come here, so marking is twice as frequent as each other kind of
            // change. Flipping the flag takes slots both ways, from live to dead and back.
            default:
                for (std::size_t n = in(1, 50); n > 0 && !model.empty(); --n) {
                    const std::size_t at = in(0, model.size() - 1);
                    model[at] = !model[at];
                    slots.setLive(at, model[at]);
                }
            }
            ASSERT_EQ(slots.size(), model.size()) << "seed " << seed << " step " << step;
            // Counts the live slots before the one at hand. That is its rank, and for a live slot
            // also the number by which select finds it. With flags 1, 0, 1 the rank of slot 2 is 1
            // and select(1) is 2.
            std::size_t live = 0;
            for (std::size_t slot = 0; slot < model.size(); ++slot) {
                ASSERT_EQ(slots.live(slot), model[slot]) << "slot " << slot;
                ASSERT_EQ(slots.rank(slot), live) << "rank of slot " << slot;
                if (model[slot]) {
                    ASSERT_EQ(slots.select(live), slot) << "select " << live;
                    ++live;
                }
            }
            // A rank one past the last slot is allowed and gives the number of all live slots, 2
            // in the example above.
            ASSERT_EQ(slots.rank(model.size()), live);
        }
    }
}

// Now and then in black, now and then reaching past 16 bits: the record counts both.
RecordedStatement numbered(int n) {
    return RecordedStatement::of(
        Shape::line({n, n}, {n + 1, n % 7 == 0 ? 40'000 : n}, ColourNumber(n % 16)));
}

// Checks the record against the plain list of what it holds: order, places, slots.
void expectHolds(const StatementRecord& record, const std::vector<RecordedStatement>& model) {
    ASSERT_EQ(record.size(), model.size());
    // The same contents are read in several ways, here through the iterators and below by place,
    // by slot and from a given place on. Each has its own route to a statement, and they must
    // agree.
    ASSERT_TRUE(std::equal(record.begin(), record.end(), model.begin(), model.end()));
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(record[i], model[i]) << "place " << i;
        // A slot's number may be larger than the place, because emptied slots stay in between.
        // Going from place to slot and back must still end at the same place.
        ASSERT_EQ(record.indexOfSlot(record.slotOf(i)), i);
        ASSERT_EQ(record.atSlot(record.slotOf(i)), model[i]);
        ASSERT_EQ(*record.from(i), model[i]);
    }
    EXPECT_TRUE(record.from(model.size()) == record.end());
    EXPECT_EQ(record.slotCount(), model.size() + record.emptySlots());
    EXPECT_EQ(record.blackOnes(), std::size_t(std::ranges::count_if(model, [](const auto& s) {
                  return s.colour == 0;
              })));
    // Looking at to.y alone is enough for statements made by numbered. From 32768 on it is n or
    // 40000, both wide. At 32767 only the end's x would be past the limit, but 32767 is 7 * 4681,
    // so its to.y is 40000 as well.
    EXPECT_EQ(record.wideOnes(), std::size_t(std::ranges::count_if(model, [](const auto& s) {
                  return s.to.y > 32'767;
              })));
}

// Applies `change` to `record`, which holds `before`: it then holds `after`, and every
// statement that stayed keeps its slot, but for the slots put in before it.
void expectChangeKeepsSlots(StatementRecord& record, const std::vector<RecordedStatement>& before,
                            ChangeStatements& change, const std::vector<RecordedStatement>& after) {
    // Slots have to be noted before the change, as the record can afterwards tell only the new
    // ones.
    std::vector<std::size_t> slotsBefore;
    for (std::size_t i = 0; i < before.size(); ++i) {
        slotsBefore.push_back(record.slotOf(i));
    }
    // The call also writes the statements it took out into change.removed, whose entries may come
    // in with just a place. Without them the change could not be reversed.
    const StatementRecord::SlotsChanged slots = record.change(change.removed, change.inserted);
    ASSERT_NO_FATAL_FAILURE(expectHolds(record, after));
    ASSERT_EQ(slots.emptied.size(), change.removed.size());
    ASSERT_EQ(slots.filled.size(), change.inserted.size());
    for (std::size_t k = 0; k < change.inserted.size(); ++k) {
        // The places in change.inserted are places in the finished list, so they can be looked up
        // only now.
        EXPECT_EQ(slots.filled[k], record.slotOf(change.inserted[k].index));
    }
    // Walks both lists once, which needs change.removed in rising order of place. The emptied
    // slots are told in that same order.
    for (std::size_t i = 0, k = 0; i < before.size(); ++i) {
        if (k < change.removed.size() && change.removed[k].index == i) {
            EXPECT_EQ(slots.emptied[k++], slotsBefore[i]);
            continue;
        }
        const auto now = std::find(after.begin(), after.end(), before[i]);
        const std::size_t slot = record.slotOf(std::size_t(now - after.begin()));
        // Only newly made slots push later ones along; an insertion that reuses an empty slot
        // moves nothing. If a statement was in slot 5 and new slots now stand at 2 and 9, it is
        // found in slot 6, and 6 - 1 gives 5 again.
        const auto addedBefore =
            std::size_t(std::count_if(slots.added.begin(), slots.added.end(),
                                      [&](std::size_t added) { return added < slot; }));
        ASSERT_EQ(slot - addedBefore, slotsBefore[i])
            << "a statement that stayed moved to another slot";
    }
}

// Deletions, insertions, moves to the front and back, changes in place, undoing each, cuts and
// appends: the record holds what a plain list holds, and a statement keeps its slot unless one
// was put in before it.
TEST(StatementRecord, ChangesKeepEachStatementInItsSlot) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        const auto in = [&](std::size_t low, std::size_t high) {
            return std::uniform_int_distribution<std::size_t>(low, high)(random);
        };
        // Counts up through the whole run and never goes back, so no two statements in one run are
        // equal.
        int next = 0;
        std::vector<RecordedStatement> model;
        StatementRecord record;
        for (std::size_t n = in(0, 40); n > 0; --n) {
            model.push_back(numbered(next++));
            record.append(model.back());
        }
        for (int step = 0; step < 80; ++step) {
            const std::size_t what = in(0, 9);
            if (what == 0) {
                const std::size_t size = in(0, model.size());
                model.resize(size);
                record.truncate(size);
            } else if (what <= 2 || model.empty()) {
                model.push_back(numbered(next++));
                record.append(model.back());
            } else {
                ChangeStatements change;
                std::vector<RecordedStatement> after;
                // About one statement in four goes. Removed places are those of the list before
                // the change, inserted ones those of the list after it.
                for (std::size_t i = 0; i < model.size(); ++i) {
                    if (in(0, 3) == 0) {
                        change.removed.push_back({i, {}});
                    } else {
                        after.push_back(model[i]);
                    }
                }
                // Draw 3 puts as many at the back as were removed, 4 puts up to three at the
                // front, 6 scatters up to forty, and the rest scatter up to three.
                const std::size_t inserts = what == 3   ? change.removed.size()
                                            : what == 6 ? in(0, 40)
                                                        : in(0, 3);
                for (std::size_t k = 0; k < inserts; ++k) {
                    const std::size_t at = what == 3 ? after.size() : what == 4 ? k
                                                                            : in(0, after.size());
                    after.insert(after.begin() + std::ptrdiff_t(at), numbered(next++));
                }
                // An insertion can shift earlier ones, so places are gathered when all are in,
                // which also puts them in rising order. The new statements are those with the
                // highest numbers: after three insertions with next at 20, they are 17, 18 and 19.
                for (std::size_t i = 0; i < after.size(); ++i) {
                    if (after[i].from.x >= next - int(inserts)) {
                        change.inserted.push_back({i, after[i]});
                    }
                }
                // Throws away the change built above and replaces statements 0, 3, 6 and so on,
                // each by a new one at the same place. Numbers already used up are simply skipped.
                if (what == 5) {
                    // Changed in place.
                    change.removed.clear();
                    change.inserted.clear();
                    after = model;
                    for (std::size_t i = 0; i < model.size(); i += 3) {
                        change.removed.push_back({i, {}});
                        after[i] = numbered(next++);
                        change.inserted.push_back({i, after[i]});
                    }
                }
                ASSERT_TRUE(record.accepts(change.removed, change.inserted));
                ASSERT_NO_FATAL_FAILURE(expectChangeKeepsSlots(record, model, change, after));
                for (const PlacedStatement& p : change.removed) {
                    ASSERT_EQ(p.statement, model[p.index]) << "the removed one is not told";
                }
                if (in(0, 1) == 0) {
                    // Must come after the change was applied, since the reversed one puts back the
                    // statements that were filled in then.
                    ChangeStatements back = change.reversed();
                    ASSERT_NO_FATAL_FAILURE(expectChangeKeepsSlots(record, after, back, model));
                    after = model;
                }
                model = after;
            }
            // Packing gives statements new slots, so it happens here, between changes, and never
            // while slots are being compared.
            if (record.packingDue() || in(0, 15) == 0) {
                record.pack();
                EXPECT_EQ(record.emptySlots(), 0u);
            }
            ASSERT_NO_FATAL_FAILURE(expectHolds(record, model)) << "seed " << seed;
        }
    }
}

// Nine in ten statements deleted, so many that the record is packed, then put back by undo: a
// change that puts statements in between others, thousands of chunks' worth, costs one pass,
// and every statement comes back to its place.
TEST(StatementRecord, ManyStatementsComeBackBetweenOthersInOnePass) {
    constexpr std::size_t kSize = 50'000;
    std::vector<RecordedStatement> model;
    StatementRecord record;
    for (std::size_t i = 0; i < kSize; ++i) {
        model.push_back(numbered(int(i)));
        record.append(model.back());
    }
    ChangeStatements deletion;
    std::vector<RecordedStatement> kept;
    for (std::size_t i = 0; i < kSize; ++i) {
        // Keeps 5,000 statements and deletes 45,000.
        if (i % 10 == 3) {
            kept.push_back(model[i]);
        } else {
            deletion.removed.push_back({i, {}});
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectChangeKeepsSlots(record, model, deletion, kept));
    ASSERT_TRUE(record.packingDue());
    // With the empty slots gone, the undo cannot reuse them and has to make room between the kept
    // statements. It still fits, because a change names places and not slots.
    record.pack();
    ChangeStatements undo = deletion.reversed();
    ASSERT_NO_FATAL_FAILURE(expectChangeKeepsSlots(record, kept, undo, model));
    // And again with empty slots left among them: some go back into those, the rest between.
    ChangeStatements some;
    std::vector<RecordedStatement> fewer;
    for (std::size_t i = 0; i < kSize; ++i) {
        // Takes out 7,143 statements and does not pack. The change below inserts 14,286, twice as
        // many, so the slots just emptied cannot take them all.
        if (i % 7 == 0) {
            some.removed.push_back({i, {}});
        } else {
            fewer.push_back(model[i]);
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectChangeKeepsSlots(record, model, some, fewer));
    ChangeStatements more;
    std::vector<RecordedStatement> after;
    int next = int(kSize);
    for (std::size_t i = 0; i < fewer.size(); ++i) {
        if (i % 3 == 0) {
            // The size of the list so far is the new statement's place in the finished list, so
            // places come out in rising order. Numbers start at kSize to stay clear of those in
            // use.
            more.inserted.push_back({after.size(), numbered(next++)});
            after.push_back(more.inserted.back().statement);
        }
        after.push_back(fewer[i]);
    }
    ASSERT_NO_FATAL_FAILURE(expectChangeKeepsSlots(record, fewer, more, after));
}

} // namespace
} // namespace drawing
