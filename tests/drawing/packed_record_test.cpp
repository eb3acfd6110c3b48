#include "core_test_support.h"

#include "drawing/document/editor.h"
#include "drawing/record/packed_record.h"
#include "drawing/record/statement_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace drawing {
namespace {

// More statements than several of the record's chunks (4,096 each) hold.
constexpr int kPastSeveralChunks = 3 * 4096 + 77;

// A fan drawn in turns on two ellipses, as a quick hand sweeping with Shift leaves it.
StatementRecord fanOnTwoEllipses(int rays) {
    StatementRecord record;
    const Point centre{960, 540};
    for (int i = 0; i < rays; ++i) {
        const double angle = 6.283185307 * i / rays;
        const Point end{centre.x + int(400 * std::cos(angle)),
                        centre.y + int(400 * std::sin(angle) * (i % 2 ? 1 : 0.5))};
        record.append(RecordedStatement::of(Shape::line(centre, end, 14), i == 0 ? StepStart : 0));
    }
    return record;
}

// Every kind, every mark, coordinates from BASIC's small numbers to the ends of 32 bits, and
// comments whose texts are details of the record. Fills (each spreading over the screen) only
// where nothing paints the record.
StatementRecord everyKindAtRandom(int count, bool withFills = true) {
    StatementRecord record;
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    const auto coordinate = [&]() -> std::int32_t {
        switch (next() % 4) {
        case 0:
            return std::int32_t(next() % 640);
        case 1:
            return std::numeric_limits<std::int32_t>::min() + std::int32_t(next() % 3);
        case 2:
            return std::numeric_limits<std::int32_t>::max() - std::int32_t(next() % 3);
        default:
            return std::int32_t(next());
        }
    };
    for (int i = 0; i < count; ++i) {
        const auto colour = ColourNumber(next() % 16);
        const auto marks = std::uint8_t(next() % 16);
        const Point a{coordinate(), coordinate()};
        const Point b{coordinate(), coordinate()};
        Shape shape;
        const std::uint32_t kind = next() % 8;
        switch (kind == 4 && !withFills ? 5 : kind) {
        case 0:
            shape = Shape::line(a, b, colour);
            break;
        case 1:
            shape = Shape::box(a, b, colour);
            break;
        case 2:
            shape = Shape::filledBox(a, b, colour);
            break;
        case 3:
            shape = Shape::circle(a, std::int32_t(next() % 5000), colour);
            break;
        case 4:
            shape = Shape::paint(a, colour, ColourNumber(next() % 16));
            break;
        case 5:
            shape = Shape::point(a, colour);
            break;
        case 6:
            shape = Shape::comment(record.addDetail("' note " + std::to_string(i)));
            break;
        default: // a polyline's next piece, from where the one before ended
            shape = Shape::line(record.empty() ? a : record.back().to, b, colour);
        }
        record.append(RecordedStatement::of(shape, marks));
    }
    return record;
}

// The same statement again and again: counts of repeats past what one count byte holds.
StatementRecord oneStatementRepeated(int count) {
    StatementRecord record;
    for (int i = 0; i < count; ++i) {
        record.append(RecordedStatement::of(Shape::point({3, 4}, 9)));
    }
    return record;
}

// Statements taken out of the middle leave their slots empty: packing passes over them.
StatementRecord withEmptySlots() {
    StatementRecord record = everyKindAtRandom(kPastSeveralChunks);
    std::vector<PlacedStatement> removed;
    for (std::size_t i = 5; i < record.size(); i += 7) {
        removed.push_back({i, record[i]});
    }
    record.change(removed, {});
    return record;
}

// A title above the header and a comment after End, which stand outside the statements.
StatementRecord withCommentsOutside() {
    StatementRecord record = everyKindAtRandom(100);
    record.addAboveHeader(record.addDetail("' title"));
    record.addAfterEnd(record.addDetail("REM the end"));
    return record;
}

struct PackedCase {
    std::string name;
    std::function<StatementRecord()> make;
};

class PackedRecordCase : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedRecordCase, UnpacksToTheSameStatementsAndDetails) {
    StatementRecord record = GetParam().make();
    const StatementRecord original = record;
    const PackedRecord packed(std::move(record));
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(packed.size(), original.size());
    const StatementRecord unpacked = packed.unpack();
    EXPECT_EQ(unpacked, original);
    EXPECT_EQ(unpacked.emptySlots(), 0u);
    EXPECT_EQ(unpacked.fills(), original.fills());
    EXPECT_EQ(unpacked.comments(), original.comments());
    EXPECT_EQ(unpacked.wideOnes(), original.wideOnes());
    EXPECT_EQ(unpacked.blackOnes(), original.blackOnes());
    // Unpacked twice, as a compacted journal reads a packed drawing and undo later brings it.
    EXPECT_EQ(packed.unpack(), original);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PackedRecordCase,
    ::testing::Values(PackedCase{"Empty", [] { return StatementRecord(); }},
                      PackedCase{"Fan", [] { return fanOnTwoEllipses(kPastSeveralChunks); }},
                      PackedCase{"EveryKind", [] { return everyKindAtRandom(kPastSeveralChunks); }},
                      PackedCase{"Repeated", [] { return oneStatementRepeated(1000); }},
                      PackedCase{"EmptySlots", withEmptySlots},
                      PackedCase{"CommentsOutside", withCommentsOutside}),
    [](const ::testing::TestParamInfo<PackedCase>& info) { return info.param.name; });

// What packing is for: a drawing put away far back costs a small part of its 20 bytes a
// statement.
TEST(PackedRecord, AFanTakesLessThanAByteARay) {
    const int rays = 60'000;
    const PackedRecord fan(fanOnTwoEllipses(rays));
    EXPECT_LT(fan.bytes(), std::size_t(rays));
    const PackedRecord repeated(oneStatementRepeated(rays));
    EXPECT_LT(repeated.bytes(), std::size_t(rays) / 100);
}

// Rounds of (Open, draw, move, New): every drawing further back than undo's next step is kept
// packed, and undo and redo bring each one back whole, its image what its record draws.
TEST(PackedRecord, UndoAndRedoOfNewBringBackEveryDrawingPutAwayWhole) {
    Editor editor(640, 480);
    std::vector<StatementRecord> opened;
    std::vector<StatementRecord> drawn;
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        opened.push_back(round % 2 == 0 ? everyKindAtRandom(kPastSeveralChunks + round, false)
                                        : fanOnTwoEllipses(kPastSeveralChunks));
        editor.openDrawing(opened.back(), true, "round" + std::to_string(round) + ".bas");
        editor.selectTool(Tool::Segments);
        for (const Point at : {Point{10, 10 + round}, Point{50, 60}, Point{70, 20}}) {
            editor.pointerMoved({0, 0, at});
            editor.pointerPressed({LeftButton, 0, at});
            editor.pointerReleased({0, 0, at});
        }
        editor.selectTool(Tool::Select);
        editor.selectAll();
        editor.moveSelection({round + 1, -1});
        drawn.push_back(editor.record());
    }
    editor.newDrawing();
    const auto stepUntil = [&](void (Editor::*step)(), const StatementRecord& wanted) {
        for (int steps = 0; steps < 10 && editor.record() != wanted; ++steps) {
            (editor.*step)();
        }
    };
    for (int round = kRounds; round-- > 0;) {
        editor.undo(); // New, or the Open that replaced this drawing
        ASSERT_EQ(editor.record(), drawn[std::size_t(round)]) << "round " << round;
        ASSERT_TRUE(imageShowsRecord(editor)) << "round " << round;
        stepUntil(&Editor::undo, opened[std::size_t(round)]);
        ASSERT_EQ(editor.record(), opened[std::size_t(round)]) << "round " << round;
    }
    editor.undo(); // the first Open
    EXPECT_TRUE(editor.record().empty());
    for (int round = 0; round < kRounds; ++round) {
        editor.redo(); // the Open
        ASSERT_EQ(editor.record(), opened[std::size_t(round)]) << "round " << round;
        ASSERT_TRUE(imageShowsRecord(editor)) << "round " << round;
        stepUntil(&Editor::redo, drawn[std::size_t(round)]);
        ASSERT_EQ(editor.record(), drawn[std::size_t(round)]) << "round " << round;
        ASSERT_TRUE(imageShowsRecord(editor)) << "round " << round;
    }
    editor.redo();
    EXPECT_TRUE(editor.record().empty());
    EXPECT_FALSE(editor.canRedo());
}

} // namespace
} // namespace drawing
