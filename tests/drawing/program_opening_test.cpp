#include "core_test_support.h"

#include "drawing/document/program_opening.h"
#include "drawing/format/program_file.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace drawing {
namespace {

constexpr std::int32_t kWidth = 64;
constexpr std::int32_t kHeight = 48;

// A fan and a chain of segments over the image, with a box, a circle, a point and a fill among
// them: large enough that its text spans many of the opening's pieces.
StatementRecord manyStatements(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(-5, kWidth + 5), y(-5, kHeight + 5), colour(1, 15);
    StatementRecord record;
    Point from{10, 10};
    for (std::size_t i = 0; i < count; ++i) {
        const Point to{x(random), y(random)};
        const auto c = static_cast<ColourNumber>(colour(random));
        switch (i % 97) {
        case 13:
            record.append(RecordedStatement::of(Shape::box(from, to, c)));
            break;
        case 41:
            record.append(RecordedStatement::of(Shape::circle(from, 3, c)));
            break;
        case 67:
            record.append(RecordedStatement::of(Shape::point(to, c)));
            break;
        case 89:
            record.append(RecordedStatement::of(Shape::paint({1, 1}, c, c)));
            break;
        default:
            record.append({from, to, c, 0});
        }
        from = i % 3 == 0 ? to : from;
    }
    return record;
}

struct OpeningCase {
    const char* name;
    std::string text;
    // The opening's pieces, as the window reads the file in.
    std::size_t piece;

    friend void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<OpeningCase> openingCases() {
    const StatementRecord large = manyStatements(60'000, 3);
    return {
        {"Small", "Screen 12\nLine (1,2)-(30,20),4\nCircle (20,20),5,2\nEnd\n", 7},
        {"NoStatements", "10 Screen 12\r\n20 End\r\n", 3},
        {"TitledAndClosed", "' a title\nScreen 12\nLine (1,2)-(30,20),4\nEnd\n' after it\n", 6},
        {"Screen9", "Screen 9\nLine (1,2)-(60,40),14\nPaint (3,30),2,14\n", 5},
        // A run's PSet on one line and its DRAW on the next, cut between them.
        {"CompactRunAcrossPieces",
         "Screen 12\nPSet (5,5),3\nDraw \"C3 R10 D10 L10\"\nPSet (40,5),9\nDraw \"C9 F8\"\n", 23},
        {"LargeNumbered", programFileText(large, true), 256 * 1024},
        {"LargeCompactInSmallPieces", programFileText(large, false, Target::QBasicScreen12, true),
         4096},
        {"LargeForGwBasic", programFileText(manyStatements(8'000, 4), true, Target::GwBasicScreen9),
         65536},
    };
}

class Opening : public ::testing::TestWithParam<OpeningCase> {};

// A drawing of two segments, a step of its own, so that undo and the pen show whether the
// opening replaced it as Open does.
void drawSomething(Editor& editor) {
    editor.pointerPressed({LeftButton, 0, {3, 4}});
    editor.pointerReleased({0, 0, {3, 4}});
    editor.pointerPressed({LeftButton, 0, {20, 9}});
    editor.pointerReleased({0, 0, {20, 9}});
}

OpeningResult openInPieces(const Editor& editor, std::string_view text, std::size_t piece) {
    ProgramOpening opening(editor.canvas());
    for (std::size_t at = 0; at < text.size(); at += piece) {
        if (!opening.feed(text.substr(at, piece))) {
            break;
        }
    }
    return opening.finish();
}

// Read and painted on the opening's thread, the drawing replaces the editor's exactly as the
// same file read whole and opened on the editor's thread does: its record, pixels, file
// state, announcements, history and journal entry.
TEST_P(Opening, GivesWhatTheEditorsOwnOpenGives) {
    const OpeningCase& c = GetParam();
    Editor synchronous(kWidth, kHeight);
    Editor painted(kWidth, kHeight);
    AnnouncementLog heardSynchronous, heardPainted;
    JournalWriter journalSynchronous, journalPainted;
    for (auto [editor, log, journal] :
         {std::tuple{&synchronous, &heardSynchronous, &journalSynchronous},
          std::tuple{&painted, &heardPainted, &journalPainted}}) {
        drawSomething(*editor);
        editor->addListener(*log);
        editor->setEditLog(journal);
        journal->takeBlock();
        log->taken();
    }

    ReadResult read = readProgramText(c.text);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
    ReadDrawing& whole = std::get<ReadDrawing>(read);
    synchronous.openDrawing(std::move(whole.record), whole.numbered, "дом.bas", whole.target,
                            whole.compact);
    OpeningResult opened = openInPieces(painted, c.text, c.piece);
    ASSERT_TRUE(std::holds_alternative<OpenedDrawing>(opened));
    painted.openDrawing(std::get<OpenedDrawing>(std::move(opened)), "дом.bas");

    EXPECT_EQ(painted.record().size(), synchronous.record().size());
    EXPECT_TRUE(painted.record() == synchronous.record());
    EXPECT_TRUE(painted.image() == synchronous.image());
    EXPECT_TRUE(imageShowsRecord(painted));
    EXPECT_EQ(painted.numbered(), synchronous.numbered());
    EXPECT_EQ(painted.target(), synchronous.target());
    EXPECT_EQ(painted.compact(), synchronous.compact());
    EXPECT_FALSE(painted.modified());
    EXPECT_EQ(heardPainted.taken(), heardSynchronous.taken());
    EXPECT_EQ(journalPainted.takeBlock(), journalSynchronous.takeBlock());

    // Its undo steps back through the opening to the drawing before, then forward again.
    for (Editor* editor : {&synchronous, &painted}) {
        editor->undo();
    }
    EXPECT_EQ(painted.record().size(), 2u);
    EXPECT_TRUE(painted.image() == synchronous.image());
    EXPECT_EQ(painted.pen().rubberBand().anchor, synchronous.pen().rubberBand().anchor);
    for (Editor* editor : {&synchronous, &painted}) {
        editor->redo();
        if (editor->record().size() > 1) {
            editor->undo(); // the first undo inside the opened drawing replays from a checkpoint
        }
    }
    EXPECT_TRUE(painted.image() == synchronous.image());
    EXPECT_TRUE(imageShowsRecord(painted));
}

INSTANTIATE_TEST_SUITE_P(Files, Opening, ::testing::ValuesIn(openingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// How far the painting is: nothing before anything is read; the whole of what was read once
// the opening is finished, however far the painter lagged behind the reader (a piece of fills
// spreading over the screen takes a while), never more than the whole on the way.
TEST(ProgramOpeningProgress, FollowsThePainterToTheEnd) {
    const StatementRecord large = manyStatements(60'000, 5);
    const std::string text = programFileText(large, true);
    Editor editor(kWidth, kHeight);
    ProgramOpening opening(editor.canvas());
    EXPECT_EQ(opening.paintedShare(), 0.0);
    for (std::size_t at = 0; at < text.size(); at += 65536) {
        ASSERT_TRUE(opening.feed(std::string_view(text).substr(at, 65536)));
        EXPECT_LE(opening.paintedShare(), 1.0);
    }
    ASSERT_TRUE(std::holds_alternative<OpenedDrawing>(opening.finish()));
    EXPECT_EQ(opening.paintedShare(), 1.0);
}

// A restore records what it brings back and paints it as it ends, telling how far it is as it
// goes, a piece of the record at a time, to the whole; the image then shows the record.
TEST(RestoreProgress, PaintingAsTheReplayEndsIsToldPieceByPiece) {
    const StatementRecord large = manyStatements(30'000, 6);
    Editor live(kWidth, kHeight);
    JournalWriter writer;
    live.setEditLog(&writer);
    std::string journal;
    for (const RecordedStatement& s : large) {
        if (s.kind != ShapeKind::Comment) {
            live.apply(AppendStatement{{s.from, s.to, s.colour, StepStart, s.kind, s.border}});
        }
        if (live.record().size() % 5000 == 0) {
            journal += writer.takeBlock();
        }
    }
    journal += writer.takeBlock();
    Editor restored(kWidth, kHeight);
    JournalReader reader(restored);
    reader.feed(journal);
    EXPECT_EQ(restored.unpainted(), live.record().size());
    std::vector<double> told;
    ASSERT_EQ(reader.finish([&](double share) { told.push_back(share); }),
              JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.unpainted(), 0u);
    ASSERT_GE(told.size(), live.record().size() / 4096);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(told.front(), 0.0);
    EXPECT_EQ(told.back(), 1.0);
    EXPECT_TRUE(restored.image() == live.image());
    EXPECT_TRUE(imageShowsRecord(restored));
}

struct PenCase {
    const char* name;
    std::string text;
    Point anchor;

    friend void PrintTo(const PenCase& c, std::ostream* out) { *out << c.name; }
};

class OpenedPen : public ::testing::TestWithParam<PenCase> {};

// An opened drawing goes on from where BASIC's graphics cursor stands once its program has run:
// a PAINT that starts off the screen (its target's, whatever the canvas shows) leaves it where
// it was, as a comment does. So do both ways of opening, and a restore from the journal.
TEST_P(OpenedPen, StartsWhereBasicsCursorStands) {
    const PenCase& c = GetParam();
    Editor synchronous(kWidth, kHeight);
    Editor painted(kWidth, kHeight);
    JournalWriter journal;
    synchronous.setEditLog(&journal);
    ReadResult read = readProgramText(c.text);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
    ReadDrawing& whole = std::get<ReadDrawing>(read);
    synchronous.openDrawing(std::move(whole.record), whole.numbered, "a.bas", whole.target);
    OpeningResult opened = openInPieces(painted, c.text, 5);
    ASSERT_TRUE(std::holds_alternative<OpenedDrawing>(opened));
    painted.openDrawing(std::get<OpenedDrawing>(std::move(opened)), "a.bas");
    Editor restored(kWidth, kHeight);
    JournalReader reader(restored);
    std::string bytes = journal.takeBlock();
    reader.feed(bytes);
    ASSERT_EQ(reader.finish(), JournalReader::Outcome::Whole);

    for (const Editor* editor : {&synchronous, &painted, &restored}) {
        EXPECT_EQ(editor->pen().rubberBand().anchor, c.anchor);
        EXPECT_FALSE(editor->pen().lineStarted());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenedPen,
    ::testing::Values(
        PenCase{"PaintOnTheScreen", "Screen 12\nLine (1,2)-(30,20),4\nPaint (5,6),2,4\n", {5, 6}},
        PenCase{
            "PaintOffTheScreen", "Screen 12\nLine (1,2)-(30,20),4\nPaint (-5,6),2,4\n", {30, 20}},
        PenCase{"PaintsOffTheScreenAndComments",
                "Screen 12\nPSet (7,8),3\nPaint (700,6),2,4\n' done\nPaint (7,-1),2\nEnd\n",
                {7, 8}},
        // On the canvas's image, yet below SCREEN 9's last row.
        PenCase{
            "PaintBelowScreen9", "SCREEN 9\nLine (1,2)-(30,20),4\nPaint (5,400),2,4\n", {30, 20}},
        PenCase{"PaintBelowScreen9OnScreen12",
                "Screen 12\nLine (1,2)-(30,20),4\nPaint (5,400),2,4\n",
                {5, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file refused after many pieces gives the reader's own refusal, line and all.
TEST(ProgramOpeningRefusal, NamesTheLineAsTheReaderDoes) {
    std::string text = programFileText(manyStatements(30'000, 5), true);
    text += "999999 Print \"R5\"\r\n";
    Editor editor(kWidth, kHeight);
    const OpeningResult opened = openInPieces(editor, text, 8192);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(opened));
    EXPECT_EQ(std::get<ReadFailure>(opened), std::get<ReadFailure>(readProgramText(text)));
    EXPECT_EQ(std::get<ReadFailure>(opened).line, 30'000u + kProgramHeader.size() + 2);
}

// Cancelled from another thread while the reader waits for the painter, or before anything
// is read: the opening stops, and the editor never hears of it.
TEST(ProgramOpeningCancel, StopsAndLeavesTheEditorAsItWas) {
    const std::string text = programFileText(manyStatements(200'000, 7), true);
    for (const std::size_t readBeforeCancel : {std::size_t{0}, std::size_t{1} << 20}) {
        Editor editor(kWidth, kHeight);
        drawSomething(editor);
        const PixelImage imageBefore = editor.image();
        ProgramOpening opening(editor.canvas());
        std::size_t fed = 0;
        bool stopped = false;
        std::thread reader([&] {
            for (; fed < text.size(); fed += 4096) {
                if (!opening.feed(std::string_view(text).substr(fed, 4096))) {
                    stopped = true;
                    return;
                }
            }
        });
        while (opening.bytesRead() < readBeforeCancel) {
            std::this_thread::yield();
        }
        opening.cancel();
        reader.join();
        EXPECT_TRUE(opening.cancelled());
        EXPECT_TRUE(stopped || fed >= text.size());
        EXPECT_TRUE(std::holds_alternative<OpeningCancelled>(opening.finish()));
        EXPECT_EQ(editor.record().size(), 2u);
        EXPECT_TRUE(editor.image() == imageBefore);
        EXPECT_FALSE(editor.canRedo());
    }
}

// An opening dropped half way, never finished, stops its painter.
TEST(ProgramOpeningCancel, DroppedHalfWayEndsItsPainter) {
    const std::string text = programFileText(manyStatements(50'000, 9), true);
    Editor editor(kWidth, kHeight);
    auto opening = std::make_unique<ProgramOpening>(editor.canvas());
    ASSERT_TRUE(opening->feed(std::string_view(text).substr(0, text.size() / 2)));
    opening.reset();
    EXPECT_EQ(editor.record().size(), 0u);
}

// The canvas grew while the file was read: the drawing is painted again on the canvas it
// opens on, as the editor's own Open paints it.
TEST(ProgramOpeningCanvas, GrownMeanwhileIsPaintedAgainToFit) {
    const std::string text = programFileText(manyStatements(5'000, 11), true);
    Editor editor(kWidth, kHeight, {}, {kWidth, kHeight});
    ProgramOpening opening(editor.canvas());
    ASSERT_TRUE(opening.feed(text));
    editor.growImage(kWidth * 2, kHeight + 3);
    OpeningResult opened = opening.finish();
    ASSERT_TRUE(std::holds_alternative<OpenedDrawing>(opened));
    editor.openDrawing(std::get<OpenedDrawing>(std::move(opened)), "f.bas");
    EXPECT_EQ(editor.image().width(), kWidth * 2);
    EXPECT_EQ(editor.image().height(), kHeight + 3);
    EXPECT_TRUE(imageShowsRecord(editor));
}

} // namespace
} // namespace drawing
