#include "core_test_support.h"

#include "drawing/document/arc_handles.h"
#include "drawing/figures/regular_polygon.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"
#include "drawing/recovery/journal_codec.h"
#include "drawing/recovery/journal_format.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_values.h"
#include "drawing/recovery/journal_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

// Everything a recovery must bring back, history included: the states that undoing step by
// step passes through.
struct Recovered {
    std::vector<StatementRecord> statesBack;
    // Each state as Save writes it: the texts of its comments too.
    std::vector<std::string> programsBack;
    std::vector<PixelImage> imagesBack;
    // Where each undo leaves the pen: a restored history puts it back as the live one did.
    std::vector<PenPlace> pensBack;
    std::string file;
    bool numbered;
    Target target;
    bool modified;
    bool canRedo;

    explicit Recovered(Editor& e)
        : file(e.fileName()), numbered(e.numbered()), target(e.target()), modified(e.modified()),
          canRedo(e.canRedo()) {
        while (true) {
            StatementRecord record;
            record.append(e.record().begin(), e.record().end());
            statesBack.push_back(std::move(record));
            programsBack.push_back(programFileText(e.record(), true));
            imagesBack.push_back(e.image());
            if (!e.canUndo()) {
                break;
            }
            e.undo();
            pensBack.push_back({e.pen().rubberBand().anchor, e.pen().lineStarted()});
        }
    }
};

bool operator==(const Recovered& a, const Recovered& b) {
    return a.statesBack == b.statesBack && a.programsBack == b.programsBack &&
           a.imagesBack == b.imagesBack &&
           a.pensBack == b.pensBack && a.file == b.file &&
           a.numbered == b.numbered && a.target == b.target && a.modified == b.modified &&
           a.canRedo == b.canRedo;
}

// A random session of edits, with the journal's blocks taken now and then as the window's
// flushes take them. Returns the journal file's bytes and where each block ends.
struct Session {
    std::string bytes;
    std::vector<std::size_t> blockEnds;
};

// A figure as a file holds it: its comment, then the statements it writes.
const std::string kOpenedFigure = "' @polygon 4 1,1 20,2 10,15\nLINE (1,1)-(20,2),4\n"
                                           "LINE (20,2)-(10,15),4\nLINE (10,15)-(1,1),4\n";

// Clicks of the polygon tool at `corners`, closed: a figure drawn.
void drawPolygon(Editor& editor, const std::vector<Point>& corners) {
    editor.selectTool(Tool::Polygon);
    for (const Point at : corners) {
        editor.pointerMoved({0, 0, at});
        editor.pointerPressed({LeftButton, 0, at});
        editor.pointerReleased({0, 0, at});
    }
    editor.closeFigure();
    editor.selectTool(Tool::Segments);
}

// A comment as long as a line the reader takes, its number and blank left out.
const std::string kLongComment = "' " + std::string(kLongestProgramLine - 12, 'w');

StatementRecord commentedRecord(Point at) {
    const std::string text =
        "' top " + std::to_string(at.x) + "\nSCREEN 12\nLINE (" + std::to_string(at.x) + "," +
        std::to_string(at.y) +
        ")-(9,9),4\nREM middle\nPSET (3,4),2 ' a dot\nrem\nLINE (1,1)-(2,2):REM x\n" +
        kLongComment + "\nCIRCLE (20,15),9,3,-1,-2.5,.4\n" + kOpenedFigure + "' last\n";
    return std::move(std::get<ReadDrawing>(readProgramText(text)).record);
}

Session randomSession(Editor& editor, std::mt19937& random, int actions) {
    JournalWriter writer;
    editor.setEditLog(&writer);
    std::uniform_int_distribution<int> kind(0, 21), coordinate(-5, 60);
    const auto targetOf = [](int number) {
        return number % 2 == 0 ? Target::QBasicScreen12 : Target::GwBasicScreen9;
    };
    Session session;
    const auto flush = [&] {
        session.bytes += writer.takeBlock();
        session.blockEnds.push_back(session.bytes.size());
    };
    for (int i = 0; i < actions; ++i) {
        const Point at{coordinate(random), coordinate(random)};
        switch (kind(random)) {
        case 0: case 1: case 2:
            editor.pointerMoved({0, 0, at});
            editor.pointerPressed({LeftButton, 0, at});
            editor.pointerReleased({0, 0, at});
            break;
        case 3:
            editor.pointerPressed({LeftButton, ShiftKey, at});
            editor.pointerMoved({LeftButton, ShiftKey, at});
            editor.pointerMoved({LeftButton, ShiftKey, {at.y, at.x}});
            editor.pointerReleased({0, 0, at});
            break;
        case 4: editor.pointerPressed({RightButton, 0, at}); break;
        case 5: editor.newDrawing(); break;
        case 6:
            // Now and then a drawing with comments, whose texts are the record's details.
            editor.openDrawing(at.y % 3 == 0 ? commentedRecord(at) : recordOf({{at, {9, 9}, 4}}),
                               at.x % 2 == 0, "дом.bas", targetOf(at.y));
            break;
        case 7: editor.markSaved("saved-" + std::to_string(i) + ".bas"); break;
        case 8: editor.toggleNumbering(); break;
        case 9: editor.undo(); break;
        case 10: editor.redo(); break;
        case 11:
            // A statement of another kind, then back to segments.
            editor.selectTool(Tool(1 + (at.x % 5 + 5) % 5));
            editor.pointerPressed({LeftButton, 0, at});
            editor.pointerMoved({LeftButton, 0, {at.y, at.x}});
            editor.pointerReleased({0, 0, {at.y, at.x}});
            editor.selectTool(Tool::Segments);
            break;
        case 12:
            editor.pointerPressed({LeftButton, ShiftKey, at});
            editor.pointerMoved({LeftButton, ShiftKey, {at.y, at.x}});
            editor.cancel();
            editor.pointerReleased({0, 0, at});
            break;
        case 13: editor.changeTarget(targetOf(at.x)); break;
        case 14: case 15: {
            // A command on some statements, chosen with the selection tool.
            editor.selectTool(Tool::Select);
            // Now and then every statement from one on: one run of neighbours.
            const bool aRun = coordinate(random) % 4 == 0;
            const std::size_t from = editor.record().size() / 2;
            std::vector<std::size_t> chosen;
            for (std::size_t s = 0; s < editor.record().size(); ++s) {
                if (aRun ? s >= from : coordinate(random) % 3 == 0) {
                    chosen.push_back(s);
                }
            }
            editor.select(chosen);
            switch (coordinate(random) % 6) {
            case 0: editor.deleteSelection(); break;
            case 1:
                // A held arrow key: its nudges after the first join the first's step.
                editor.nudgeSelection({at.x % 7, at.y % 5}, false);
                for (int held = at.x % 3; held > 0; --held) {
                    editor.nudgeSelection({held, -held}, true);
                }
                break;
            case 2: editor.selectSwatch(at.x % 15); break;
            case 3: editor.bringSelectionToFront(); break;
            case 4: editor.sendSelectionToBack(); break;
            default:
                editor.insertStatements({Shape::line(at, {at.y, at.x}, 3), Shape::paint(at, 5, 3)});
                break;
            }
            editor.selectTool(Tool::Segments);
            break;
        }
        case 17:
            drawPolygon(editor, {at, {at.y, at.x}, {coordinate(random), coordinate(random)},
                                 {at.x, coordinate(random)}});
            break;
        case 18: case 19: {
            // A figure, when there is one: reshaped by a handle, broken up, or duplicated.
            editor.selectTool(Tool::Select);
            const StatementRecord& record = editor.record();
            for (std::size_t s = 0; s < record.size(); ++s) {
                if (record[s].isFigureLine() && coordinate(random) % 2 == 0) {
                    editor.select({s});
                    break;
                }
            }
            const std::vector<Point> handles = editor.selectionHandles();
            if (!handles.empty()) {
                switch (coordinate(random) % 3) {
                case 0:
                    editor.pointerPressed({LeftButton, 0, handles[0]});
                    editor.pointerMoved({LeftButton, 0, at});
                    editor.pointerReleased({0, 0, at});
                    break;
                case 1: editor.ungroupSelection(); break;
                default: {
                    std::vector<Drawn> copies = editor.selectedDrawn();
                    for (Drawn& copy : copies) {
                        copy = movedBy(copy, {at.x % 4, 1});
                    }
                    editor.insertDrawn(copies);
                    break;
                }
                }
            }
            editor.selectTool(Tool::Segments);
            break;
        }
        case 20: {
            // A statement with its detail: an ellipse drawn, or one made an arc by its end.
            std::size_t ellipse = editor.record().size();
            for (std::size_t s = 0; s < editor.record().size(); ++s) {
                if (editor.record()[s].kind == ShapeKind::Ellipse) {
                    ellipse = s;
                }
            }
            if (ellipse == editor.record().size() || at.x % 2 == 0) {
                editor.selectTool(Tool::Ellipse);
                editor.pointerMoved({0, 0, at});
                editor.pointerPressed({LeftButton, 0, at});
                editor.pointerMoved({LeftButton, 0, {at.x + 2 + at.y % 9, at.y + 1 + at.x % 5}});
                editor.pointerReleased({0, 0, {at.x + 2 + at.y % 9, at.y + 1 + at.x % 5}});
            } else {
                editor.selectTool(Tool::Select);
                editor.select({ellipse});
                const std::vector<Point> handles = editor.reshapeHandles();
                if (!handles.empty()) {
                    editor.pointerMoved({0, 0, handles.back()});
                    editor.pointerPressed({LeftButton, 0, handles.back()});
                    editor.pointerMoved({LeftButton, 0, at});
                    editor.pointerReleased({0, 0, at});
                }
            }
            editor.selectTool(Tool::Segments);
            break;
        }
        case 21: {
            // Statements of another record pasted with their details: ellipses' literals.
            const StatementRecord other = commentedRecord(at);
            std::vector<Shape> pasted;
            for (const RecordedStatement& s : other) {
                if (!s.isComment() && !s.has(InFigure)) {
                    pasted.push_back(s.shape());
                }
            }
            editor.selectTool(Tool::Select);
            editor.insertStatements(pasted, other.details());
            editor.selectTool(Tool::Segments);
            break;
        }
        default: flush(); break;
        }
    }
    flush();
    editor.setEditLog(nullptr);
    return session;
}

JournalReader::Outcome restore(Editor& editor, std::string_view bytes, std::size_t piece = 7) {
    JournalReader reader(editor);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(bytes.substr(at, piece));
    }
    return reader.finish();
}

TEST(Journal, BringsBackTheDrawingItsFileAndItsWholeHistory) {
    std::mt19937 random(5);
    for (int run = 0; run < 40; ++run) {
        Editor original(40, 30, {}, {40, 30});
        const Session session = randomSession(original, random, 60);
        Editor recovered(40, 30, {}, {40, 30});
        ASSERT_EQ(restore(recovered, session.bytes), JournalReader::Outcome::Whole);
        // Comments after the last statement move nothing.
        const StatementRecord& record = recovered.record();
        EXPECT_EQ(recovered.pen().rubberBand().anchor,
                  record.cursorAfter(record.size(), recovered.pen().rubberBand().anchor,
                                     targetScreen(recovered.target())));
        EXPECT_FALSE(recovered.pen().lineStarted());
        EXPECT_TRUE(Recovered(recovered) == Recovered(original));
    }
}

// A copy cut anywhere in its last block, or with a byte flipped, gives back the blocks before
// the damage and says so.
TEST(Journal, ADamagedCopyGivesBackItsLongestWholeBeginning) {
    std::mt19937 random(9);
    Editor original(40, 30, {}, {40, 30});
    const Session session = randomSession(original, random, 80);
    ASSERT_GE(session.blockEnds.size(), 3u);
    const std::size_t lastWhole = session.blockEnds[session.blockEnds.size() - 2];
    Editor expected(40, 30, {}, {40, 30});
    restore(expected, std::string_view(session.bytes).substr(0, lastWhole));
    const Recovered beginning(expected);

    for (std::size_t cut = lastWhole + 1; cut < session.bytes.size(); ++cut) {
        Editor recovered(40, 30, {}, {40, 30});
        JournalReader reader(recovered);
        reader.feed(std::string_view(session.bytes).substr(0, cut));
        ASSERT_EQ(reader.finish(), JournalReader::Outcome::Damaged) << "cut at " << cut;
        EXPECT_EQ(reader.wholeBytes(), lastWhole);
        ASSERT_TRUE(Recovered(recovered) == beginning) << "cut at " << cut;
    }
    for (std::size_t at = journal::kFileHeaderSize; at < session.bytes.size(); at += 5) {
        std::string flipped = session.bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        Editor recovered(40, 30, {}, {40, 30});
        EXPECT_EQ(restore(recovered, flipped), JournalReader::Outcome::Damaged) << "at " << at;
        EXPECT_TRUE(imageShowsRecord(recovered));
    }
}

TEST(Journal, RefusesWhatIsNoJournalOrFromANewerFormat) {
    struct Case {
        std::string bytes;
        JournalReader::Outcome outcome;
    };
    std::string newer(journal::kMagic.data(), journal::kMagic.size());
    newer += std::string(1, static_cast<char>(journal::kVersion + 1)) + std::string(3, '\0');
    for (const Case& c : {Case{"", JournalReader::Outcome::NoJournal},
                          Case{"10 Screen 12\r\n20 X=0:Y=0\r\n", JournalReader::Outcome::NoJournal},
                          Case{"SHTR", JournalReader::Outcome::Damaged},
                          Case{newer, JournalReader::Outcome::Newer}}) {
        Editor editor(40, 30, {}, {40, 30});
        EXPECT_EQ(restore(editor, c.bytes), c.outcome);
        EXPECT_TRUE(editor.record().empty());
        EXPECT_FALSE(editor.canUndo());
    }
}

// Random sessions, then every step undone and redone again, then restored from the journal
// that the whole session wrote, and from a compacted one: every state on the way back through
// undo is the same, pens included. A new kind of edit is covered once randomSession makes it.
TEST(Journal, UndoAllRedoAllAndRestoreAgreeForEveryEdit) {
    std::mt19937 random(11);
    int figuresSeen = 0;
    std::size_t ellipsesSeen = 0;
    for (int run = 0; run < 30; ++run) {
        Editor original(40, 30, {}, {40, 30});
        Session session = randomSession(original, random, 50);
        JournalWriter writer(true);
        original.setEditLog(&writer);
        int undone = 0;
        for (; original.canUndo(); ++undone) {
            const int figures = wholeFigures(original.record());
            ASSERT_GE(figures, 0) << "run " << run << ", undo " << undone;
            figuresSeen += figures;
            ellipsesSeen += static_cast<std::size_t>(std::ranges::count(
                original.record(), ShapeKind::Ellipse, &RecordedStatement::kind));
            original.undo();
        }
        for (int i = 0; i < undone; ++i) {
            original.redo();
        }
        original.setEditLog(nullptr);
        session.bytes += writer.takeBlock();
        JournalWriter compacting;
        const std::string compacted = compacting.compactedJournal(original);
        // What compaction is weighed by is what it writes.
        EXPECT_EQ(journal::kFileHeaderSize + 8 +
                      journal::encodedSheetsBytes(original.sheetsInOrder().sheets),
                  compacted.size());

        const Recovered live(original);
        Editor fromJournal(40, 30, {}, {40, 30}), fromCompacted(40, 30, {}, {40, 30});
        ASSERT_EQ(restore(fromJournal, session.bytes), JournalReader::Outcome::Whole);
        ASSERT_EQ(restore(fromCompacted, compacted), JournalReader::Outcome::Whole);
        EXPECT_TRUE(Recovered(fromJournal) == live) << "run " << run;
        EXPECT_TRUE(Recovered(fromCompacted) == live) << "run " << run;
    }
    // Drawn, opened, moved, reshaped, broken up: the sessions made figures; drawn, opened,
    // pasted and made arcs: ellipses, whose literals are details as comments' texts are.
    EXPECT_GT(figuresSeen, 30);
    EXPECT_GT(ellipsesSeen, 30u);
}

// Whatever a session leaves, figures, ellipses and comments among it, Save writes in every form
// and target a file that opens back to the same statements and saves again to the same bytes.
TEST(SessionFiles, OpenThenSaveWritesTheSameBytesInEveryForm) {
    std::mt19937 random(23);
    int figuresSeen = 0, commentsSeen = 0;
    for (int run = 0; run < 30; ++run) {
        Editor editor(40, 30, {}, {40, 30});
        randomSession(editor, random, 60);
        figuresSeen += wholeFigures(editor.record());
        commentsSeen += static_cast<int>(editor.record().comments());
        for (const Target target : {Target::QBasicScreen12, Target::GwBasicScreen9}) {
            for (const bool numbered : {false, true}) {
                for (const bool compact : {false, true}) {
                    const std::string saved =
                        programFileText(editor.record(), numbered, target, compact);
                    const ReadResult read = readProgramText(saved);
                    const auto* opened = std::get_if<ReadDrawing>(&read);
                    ASSERT_NE(opened, nullptr) << "run " << run << "\n" << saved;
                    EXPECT_EQ(opened->numbered, numbered) << "run " << run;
                    EXPECT_EQ(opened->target, target) << "run " << run;
                    EXPECT_EQ(programFileText(opened->record, numbered, target, compact), saved)
                        << "run " << run << (compact ? ", compact" : "")
                        << (numbered ? ", numbered" : "");
                    EXPECT_EQ(wholeFigures(opened->record), wholeFigures(editor.record()))
                        << "run " << run;
                }
            }
        }
    }
    EXPECT_GT(figuresSeen, 10);
    EXPECT_GT(commentsSeen, 10);
}

// A compacted journal goes on taking edits, and holds what the present needs, not the past:
// ten rounds of drawing and undoing it all compact to what one round does.
// Texts in both alphabets drawn, turned by a handle and written again, then one undone: the
// journal and its compacted copy bring back the texts and their history.
TEST(Journal, TextsDrawnAndEditedAgainRestoreWithTheirHistory) {
    Editor original(400, 300, {}, {400, 300});
    original.useLettering(testLettering());
    JournalWriter writer;
    original.setEditLog(&writer);
    Figure privet{FigureKind::Text, 10, {{20, 100}}};
    privet.text = U"Привет";
    privet.lettering = {lettering::Face::Serif, 24, 0, 0};
    Figure hello{FigureKind::Text, 12, {{30, 200}}};
    hello.text = U"Hello\nworld";
    hello.lettering = {lettering::Face::Simplex, 16, 1500, 2};
    original.selectTool(Tool::Text);
    original.drawFigure(privet);
    original.drawFigure(hello);
    const std::size_t helloFirst = original.record().figureAt(original.record().size() - 1)->first;
    Figure turned = hello;
    turned.lettering.angle = 27000;
    ASSERT_TRUE(original.rewriteFigure(helloFirst, hello, turned));
    Figure edited = privet;
    edited.text = U"Пока";
    ASSERT_TRUE(original.rewriteFigure(0, privet, edited));
    const std::string editedText = programFileText(original.record(), false);
    original.undo();
    ASSERT_EQ(wholeFigures(original.record()), 2);
    const std::string undoneText = programFileText(original.record(), false);
    ASSERT_NE(undoneText.find("' @text 12 30,200 simplex 16 27000 2 Hello\\nworld"),
              std::string::npos);
    original.setEditLog(nullptr);
    const std::string bytes = writer.takeBlock();
    JournalWriter compacting;
    const std::string compacted = compacting.compactedJournal(original);
    const Recovered live(original);
    for (const std::string& journal : {bytes, compacted}) {
        Editor restored(400, 300, {}, {400, 300});
        ASSERT_EQ(restore(restored, journal), JournalReader::Outcome::Whole);
        EXPECT_EQ(programFileText(restored.record(), false), undoneText);
        EXPECT_EQ(wholeFigures(restored.record()), 2);
        restored.redo();
        EXPECT_EQ(programFileText(restored.record(), false), editedText);
        restored.undo();
        // Every state back to the empty drawing, as the live one went.
        EXPECT_TRUE(Recovered(restored) == live);
    }
}

// A star dragged with Shift, then its inner corner dragged: restored from the journal or its
// compacted copy, the same drawing with the same history.
TEST(Journal, AStarDrawnAndReshapedRestoresWithItsHistory) {
    Editor original(400, 300, {}, {400, 300});
    JournalWriter writer;
    original.setEditLog(&writer);
    const RegularPolygon star{{200, 150}, {200, 70}, 7, 40};
    original.selectTool(Tool::Polygon);
    original.setRegularShape(star.corners, star.innerPercent);
    original.pointerPressed({LeftButton, ShiftKey, star.centre});
    original.pointerMoved({LeftButton, ShiftKey, star.corner});
    original.pointerReleased({0, 0, star.corner});
    original.selectTool(Tool::Select);
    original.select({original.record().size() - 1});
    const Point inner = regularPolygonInnerCorner(star);
    original.pointerPressed({LeftButton, 0, inner});
    original.pointerMoved({LeftButton, 0, {200, 110}});
    original.pointerReleased({0, 0, {200, 110}});
    const std::string reshapedText = programFileText(original.record(), false);
    ASSERT_NE(reshapedText.find("' @regular 12 7 50 200,150 200,70\r\n"), std::string::npos)
        << reshapedText;
    original.undo();
    const std::string drawnText = programFileText(original.record(), false);
    ASSERT_NE(drawnText.find("' @regular 12 7 40 200,150 200,70\r\n"), std::string::npos);
    original.setEditLog(nullptr);
    const std::string bytes = writer.takeBlock();
    JournalWriter compacting;
    const std::string compacted = compacting.compactedJournal(original);
    const Recovered live(original);
    for (const std::string& journal : {bytes, compacted}) {
        Editor restored(400, 300, {}, {400, 300});
        ASSERT_EQ(restore(restored, journal), JournalReader::Outcome::Whole);
        EXPECT_EQ(programFileText(restored.record(), false), drawnText);
        EXPECT_EQ(wholeFigures(restored.record()), 1);
        restored.redo();
        EXPECT_EQ(programFileText(restored.record(), false), reshapedText);
        restored.undo();
        EXPECT_TRUE(Recovered(restored) == live);
    }
}

TEST(Journal, ACompactedJournalGoesOnAndForgetsWhatNoUndoReaches) {
    const auto rounds = [](int count, std::string& journal) {
        Editor editor(40, 30, {}, {40, 30});
        JournalWriter writer;
        editor.setEditLog(&writer);
        for (int round = 0; round < count; ++round) {
            for (int i = 0; i < 200; ++i) {
                editor.pointerMoved({0, 0, {i % 40, i % 27}});
                editor.pointerPressed({LeftButton, 0, {i % 40, i % 27}});
                editor.pointerReleased({0, 0, {i % 40, i % 27}});
            }
            while (editor.canUndo()) {
                editor.undo();
            }
        }
        journal = writer.compactedJournal(editor);
        editor.redo();
        editor.redo();
        journal += writer.takeBlock();
        return Recovered(editor);
    };
    std::string one, ten;
    const Recovered afterOne = rounds(1, one), afterTen = rounds(10, ten);
    EXPECT_EQ(one.size(), ten.size());
    Editor restored(40, 30, {}, {40, 30});
    ASSERT_EQ(restore(restored, ten), JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.record().size(), 2u);
    EXPECT_TRUE(Recovered(restored) == afterTen);
}

// Nudging a large selection again and again, or recolouring it, adds a few bytes a statement
// at most to the history and to the journal, not the statements before and after each time;
// compaction, which would save nothing, is not due; undoing it all, restoring the journal and
// a compacted one agree.
TEST(Journal, ALargeSelectionNudgedManyTimesKeepsTheHistoryAndTheJournalSmall) {
    constexpr std::size_t kRays = 20'000;
    constexpr int kNudges = 10;
    struct Case {
        const char* name;
        std::size_t every;
        bool recolour;
        // What a change may add to the journal and to a compacted one, a statement.
        double mostBytes;
    };
    for (const Case& c :
         {Case{"all, moved", 1, false, 0.01}, Case{"every third, moved", 3, false, 2.0},
          Case{"all, recoloured", 1, true, 1.2}, Case{"every third, recoloured", 3, true, 3.0}}) {
        SCOPED_TRACE(c.name);
        StatementRecord fan;
        for (std::size_t i = 0; i < kRays; ++i) {
            const auto step = static_cast<std::int32_t>(i % 600);
            fan.append(RecordedStatement::of(Shape::line({320, 240}, {20 + step, 40}, 1 + i % 14)));
        }
        Editor live(640, 480);
        JournalWriter writer;
        live.setEditLog(&writer);
        live.openDrawing(std::move(fan), true, "веер.bas");
        std::string journal = writer.takeBlock();
        const std::size_t compactedBefore = writer.compactedJournal(live).size();
        journal = writer.compactedJournal(live);
        live.selectTool(Tool::Select);
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < kRays; i += c.every) {
            chosen.push_back(i);
        }
        live.select(chosen);
        for (int nudge = 0; nudge < kNudges; ++nudge) {
            if (c.recolour) {
                live.selectSwatch(nudge % 2 == 0 ? 2 : 5);
            } else {
                live.moveSelection({nudge % 3 - 1, 1});
            }
        }
        live.undo();
        live.undo();
        const std::string nudges = writer.takeBlock();
        journal += nudges;
        const double most = c.mostBytes * double(chosen.size()) * kNudges + 64.0 * kNudges;
        EXPECT_LE(double(nudges.size()), most);
        const std::string compacted = writer.compactedJournal(live);
        EXPECT_LE(double(compacted.size() - compactedBefore), most);
        EXPECT_FALSE(JournalWriter::worthCompacting(live, journal.size()));

        Editor fromJournal(640, 480), fromCompacted(640, 480);
        ASSERT_EQ(restore(fromJournal, journal, 4096), JournalReader::Outcome::Whole);
        ASSERT_EQ(restore(fromCompacted, compacted, 4096), JournalReader::Outcome::Whole);
        live.setEditLog(nullptr);
        live.redo();
        fromJournal.redo();
        fromCompacted.redo();
        const Recovered back(live);
        EXPECT_TRUE(Recovered(fromJournal) == back);
        EXPECT_TRUE(Recovered(fromCompacted) == back);
        EXPECT_EQ(back.statesBack.size(), std::size_t{kNudges + 1});
    }
}

// A restore does a run of nudges of one selection at once: whatever the run holds (a sum of
// nothing, other selections and undos in between, a point pressed to the edge of the
// coordinates, a held key's joined nudges, a fill that follows a moved wall), it brings back
// every state as the nudges left it, each in a block of its own as the window writes them.
TEST(Journal, RunsOfNudgesRestoreStepByStep) {
    constexpr std::int32_t far = std::numeric_limits<std::int32_t>::max() - 4;
    struct Case {
        const char* name;
        std::function<void(Editor&)> nudge;
    };
    const auto back = [](Editor& e) {
        for (int i = 0; i < 6; ++i) {
            e.moveSelection({i % 2 == 0 ? 3 : -3, 0});
        }
    };
    const auto others = [](Editor& e) {
        e.moveSelection({1, 1});
        e.moveSelection({1, 1});
        e.select({1});
        e.moveSelection({0, 2});
        e.select({0, 1, 2, 3});
        e.moveSelection({-1, 0});
        e.moveSelection({-1, 0});
    };
    const auto undos = [](Editor& e) {
        e.moveSelection({2, 0});
        e.moveSelection({2, 0});
        e.undo();
        e.moveSelection({0, 1});
        e.undo();
        e.redo();
        e.moveSelection({0, 1});
    };
    const auto edge = [](Editor& e) {
        for (int i = 0; i < 5; ++i) {
            e.moveSelection({1, 0});
        }
    };
    const auto held = [](Editor& e) {
        e.nudgeSelection({1, 0}, false);
        e.nudgeSelection({1, 0}, true);
        e.nudgeSelection({0, 1}, false);
        e.moveSelection({1, 1});
    };
    for (const Case& c : {Case{"to and fro", back}, Case{"other selections", others},
                          Case{"undone between", undos}, Case{"against the edge", edge},
                          Case{"held", held}}) {
        SCOPED_TRACE(c.name);
        Editor live(40, 30, {}, {40, 30});
        JournalWriter writer;
        live.setEditLog(&writer);
        const bool farPoint = std::string(c.name) == "against the edge";
        live.insertStatements({Shape::box({2, 2}, {12, 12}, 4), Shape::paint({5, 5}, 2, 4),
                               Shape::line({1, 20}, {30, 25}, 14),
                               Shape::point({farPoint ? far : 7, 3}, 9)});
        live.selectAll();
        std::string journal = writer.takeBlock();
        // Each nudge in a block of its own, as the window's ticks take them.
        struct Blocks : DrawingListener {
            JournalWriter& writer;
            std::string& journal;
            Blocks(JournalWriter& w, std::string& j) : writer(w), journal(j) {}
            void historyChanged(bool, bool) override { journal += writer.takeBlock(); }
            void statementsChanged(const StatementsChange&) override {
                journal += writer.takeBlock();
            }
        } blocks(writer, journal);
        live.addListener(blocks);
        c.nudge(live);
        live.removeListener(blocks);
        journal += writer.takeBlock();
        live.setEditLog(nullptr);
        Editor restored(40, 30, {}, {40, 30});
        ASSERT_EQ(restore(restored, journal), JournalReader::Outcome::Whole);
        EXPECT_TRUE(Recovered(restored) == Recovered(live));
    }
}

// Found by a new user: after a restore, undoing an Open put the pen back at an old fan's
// centre, so the next click drew a stray segment from there.
TEST(Journal, UndoingARestoredOpenPutsThePenBackWhereItWas) {
    Editor live(640, 480);
    JournalWriter writer;
    live.setEditLog(&writer);
    const auto click = [&](Point at) {
        live.pointerMoved({0, 0, at});
        live.pointerPressed({LeftButton, 0, at});
        live.pointerReleased({0, 0, at});
    };
    click({300, 200});
    click({400, 250});
    live.pointerPressed({LeftButton, ShiftKey, {400, 250}});
    live.pointerMoved({LeftButton, ShiftKey, {500, 100}});
    live.pointerMoved({LeftButton, ShiftKey, {520, 150}});
    live.pointerReleased({0, 0, {520, 150}});
    live.undo();
    live.redo();
    live.pointerPressed({RightButton, 0, {1, 1}});
    click({20, 300});
    click({100, 330});
    live.openDrawing(recordOf({{{5, 5}, {50, 60}, 9}}), true, "дом.bas");
    click({200, 200});
    const std::string journal = writer.takeBlock();

    Editor restored(640, 480);
    ASSERT_EQ(restore(restored, journal), JournalReader::Outcome::Whole);
    for (Editor* editor : {&live, &restored}) {
        editor->undo();
        editor->undo();
        EXPECT_EQ(editor->pen().rubberBand().anchor, (Point{100, 330}));
        EXPECT_TRUE(editor->pen().lineStarted());
    }
}

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(SHTRIHOMAT_TEST_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void clickAt(Editor& editor, int x, int y) {
    editor.pointerMoved({0, 0, {x, y}});
    editor.pointerPressed({LeftButton, 0, {x, y}});
    editor.pointerReleased({0, 0, {x, y}});
}

// Whether two editors stand alike: drawing, pixels, pen, file state and what undo and redo
// can do.
bool standAlike(const Editor& a, const Editor& b) {
    return a.record() == b.record() && a.image() == b.image() &&
           a.pen().rubberBand().anchor == b.pen().rubberBand().anchor &&
           a.pen().lineStarted() == b.pen().lineStarted() && a.fileName() == b.fileName() &&
           a.modified() == b.modified() && a.canUndo() == b.canUndo() && a.canRedo() == b.canRedo();
}

// A long session, its appends replayed in runs: runs longer than a piece and past many
// checkpoints, broken by undos, redos, saves, fills and changes of statements, in blocks of
// every length, read in pieces of every size. The restored editor stands as the live one at
// every state on the way back through its newest steps, and on the way forward again. With
// changes of statements, the drawing keeps an index of where its statements lie, which each
// statement replayed joins.
class LongSession : public testing::TestWithParam<bool> {};

TEST_P(LongSession, RestoresAsDrawnWhateverItsPiecesAndBlocks) {
    const bool withChanges = GetParam();
    PixelMemory::Limits limits;
    limits.minInterval = 16;
    limits.ringSegments = 64;
    std::mt19937 random(17);
    std::uniform_int_distribution<int> x(0, 39), y(0, 29), action(0, 99);
    Editor original(40, 30, limits, {40, 30});
    JournalWriter writer;
    original.setEditLog(&writer);
    std::string bytes;
    for (int i = 0; i < 6000; ++i) {
        const int a = action(random);
        if (a < 86) {
            clickAt(original, x(random), y(random));
        } else if (a < 90) {
            original.undo();
        } else if (a < 92) {
            original.redo();
        } else if (a == 92) {
            original.markSaved("long.bas");
        } else if (a == 93) {
            original.selectTool(Tool::Paint);
            clickAt(original, x(random), y(random));
            original.selectTool(Tool::Segments);
        } else if (a == 94 && withChanges) {
            original.selectTool(Tool::Select);
            original.select({original.record().size() / 2});
            original.deleteSelection();
            original.selectTool(Tool::Segments);
        } else if (a == 95 || (a == 96 && i > 3000)) {
            bytes += writer.takeBlock();
        }
    }
    bytes += writer.takeBlock();
    original.setEditLog(nullptr);
    ASSERT_GT(original.record().size(), 3000u);

    constexpr int kStepsCompared = 400;
    for (const std::size_t piece : {std::size_t{7}, std::size_t{4096}, bytes.size()}) {
        // As a restore leaves the pen.
        original.endLine();
        Editor recovered(40, 30, limits, {40, 30});
        ASSERT_EQ(restore(recovered, bytes, piece), JournalReader::Outcome::Whole);
        ASSERT_TRUE(standAlike(recovered, original))
            << "pieces of " << piece << (withChanges ? ", with changes" : "");
        for (int step = 0; step < kStepsCompared; ++step) {
            original.undo();
            recovered.undo();
            ASSERT_TRUE(standAlike(recovered, original))
                << "undo " << step << ", pieces of " << piece;
        }
        for (int step = 0; step < kStepsCompared; ++step) {
            original.redo();
            recovered.redo();
            ASSERT_TRUE(standAlike(recovered, original))
                << "redo " << step << ", pieces of " << piece;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Journal, LongSession, testing::Bool());

// The steps every earlier version's copy begins with: clicks, a fan undone and redone, a
// polyline ended with the right button.
void stepsEveryCopyBeginsWith(Editor& live) {
    clickAt(live, 300, 200);
    clickAt(live, 400, 250);
    live.pointerPressed({LeftButton, ShiftKey, {400, 250}});
    for (int i = 0; i < 5; ++i) {
        live.pointerMoved({LeftButton, ShiftKey, {420 + i * 7, 300 - i * 9}});
    }
    live.pointerReleased({0, 0, {0, 0}});
    live.undo();
    live.redo();
    live.pointerPressed({RightButton, 0, {1, 1}});
    live.pointerReleased({0, 0, {1, 1}});
    clickAt(live, 20, 300);
    clickAt(live, 100, 330);
}

// Copies written by earlier versions, each made by that version from the steps below, still
// restore to the same history: version 1 (before statements had kinds and openings kept the
// pen), version 2 (before statements kept a fill's border) and version 3 (before drawings kept
// their target).
class EarlierCopy : public testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(EarlierCopy, StillRestores) {
    const auto [name, keptPens] = GetParam();
    const std::string bytes = fixture(name);
    ASSERT_FALSE(bytes.empty());

    Editor live;
    const auto click = [&](int x, int y) { clickAt(live, x, y); };
    stepsEveryCopyBeginsWith(live);
    live.toggleNumbering();
    live.markSaved("дом.bas");
    click(50, 60);
    live.newDrawing();
    click(5, 7);
    click(-40, 900);
    StatementRecord opened;
    opened.append(RecordedStatement{{1, 2}, {30, 40}, 9, 0});
    opened.append(RecordedStatement{{30, 40}, {60, 10}, 14, 0});
    live.openDrawing(std::move(opened), true, "sun.bas");
    click(70, 80);
    live.undo();
    live.undo();

    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    Recovered fromOld(restored), fromLive(live);
    if (!keptPens) {
        fromOld.pensBack.clear();
        fromLive.pensBack.clear();
    }
    EXPECT_TRUE(fromOld == fromLive);
    EXPECT_EQ(fromLive.statesBack.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Journal, EarlierCopy,
                         testing::Values(std::pair{"journal_v1.bin", false},
                                         std::pair{"journal_v2.bin", true},
                                         std::pair{"journal_v3.bin", true}));

// A copy written by version 4 (before drawings kept their form), made by that version from the
// steps below, among them a change of target and changes of statements in the middle of the
// record, restores to the same history, in the plain form.
TEST(Journal, AFourthVersionCopyStillRestores) {
    const std::string bytes = fixture("journal_v4.bin");
    ASSERT_FALSE(bytes.empty());

    Editor live;
    const auto click = [&](int x, int y) { clickAt(live, x, y); };
    stepsEveryCopyBeginsWith(live);
    live.changeTarget(Target::GwBasicScreen9);
    live.selectTool(Tool::Paint);
    click(10, 10);
    live.selectTool(Tool::Select);
    live.select({1});
    live.moveSelection({10, -5});
    live.select({0, 2});
    live.selectSwatch(3);
    live.select({3});
    live.deleteSelection();
    live.insertStatements({Shape::circle({200, 150}, 30, 14), Shape::box({5, 5}, {60, 40}, 2)});
    live.undo();
    live.redo();
    live.selectTool(Tool::Segments);
    live.markSaved("дом.bas");
    click(50, 60);
    live.changeTarget(Target::QBasicScreen12);
    live.undo();
    click(70, 80);
    live.undo();

    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    EXPECT_FALSE(restored.compact());
    EXPECT_EQ(restored.target(), Target::GwBasicScreen9);
    Recovered fromOld(restored), fromLive(live);
    EXPECT_TRUE(fromOld == fromLive);
    EXPECT_EQ(fromLive.statesBack.size(), 13u);
}

void dragFrom(Editor& editor, Point from, Point to) {
    editor.pointerMoved({0, 0, from});
    editor.pointerPressed({LeftButton, 0, from});
    editor.pointerMoved({LeftButton, 0, to});
    editor.pointerReleased({0, 0, to});
}

// A copy written by version 5 (before a recolour kept the fills' borders that follow it), made
// by that version from the steps below: recolours kept as entries and, before them, in the
// history of a compacted copy. It restores to the same history.
TEST(Journal, AFifthVersionCopyStillRestores) {
    const std::string bytes = fixture("journal_v5.bin");
    ASSERT_FALSE(bytes.empty());

    Editor live;
    stepsEveryCopyBeginsWith(live);
    live.selectSwatch(13);
    live.selectTool(Tool::Circle);
    dragFrom(live, {200, 150}, {230, 150});
    live.selectSwatch(1);
    live.selectTool(Tool::Paint);
    clickAt(live, 200, 150);
    const std::size_t circle = live.record().size() - 2, fill = circle + 1;
    live.selectTool(Tool::Select);
    for (const auto& [places, swatch] : {std::pair{std::vector{circle}, 11},
                                         std::pair{std::vector{fill}, 9},
                                         std::pair{std::vector<std::size_t>{0, 2}, 2}}) {
        live.select(places);
        live.selectSwatch(swatch);
    }
    live.undo();
    live.redo();
    live.select({1, circle});
    live.selectSwatch(4);
    live.undo();
    live.select({fill});
    live.selectSwatch(6);
    live.selectTool(Tool::Segments);
    live.markSaved("круг.bas");
    clickAt(live, 50, 60);
    live.undo();
    ASSERT_EQ(live.record()[fill].border, 14);

    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    Recovered fromOld(restored), fromLive(live);
    EXPECT_TRUE(fromOld == fromLive);
    EXPECT_EQ(fromLive.statesBack.size(), 12u);
}

// A copy written by version 6, made by that version from the steps below: a compacted copy
// of four drawings (one with a recolour whose fill's border follows, a move and a delete; one
// opened compact for another target, whose delete and click are undone; one a change of target
// undone) that blocks of edits continue. It restores to the same history, what redo brings
// back included.
TEST(Journal, ASixthVersionCopyStillRestores) {
    const std::string bytes = fixture("journal_v6.bin");
    ASSERT_FALSE(bytes.empty());

    Editor live;
    stepsEveryCopyBeginsWith(live);
    live.selectSwatch(13);
    live.selectTool(Tool::Circle);
    dragFrom(live, {200, 150}, {230, 150});
    live.selectSwatch(1);
    live.selectTool(Tool::Paint);
    live.setFillBorder(live.record().back().colour);
    clickAt(live, 215, 150);
    const std::size_t circle = live.record().size() - 2, fill = circle + 1;
    live.selectTool(Tool::Select);
    live.select({circle, fill});
    live.selectSwatch(11);
    ASSERT_EQ(live.record()[circle].colour, Palette::colourOfSwatch(11));
    ASSERT_EQ(live.record()[fill].border, live.record()[circle].colour);
    live.select({1});
    live.moveSelection({10, -5});
    live.select({3});
    live.deleteSelection();
    live.selectTool(Tool::Segments);
    live.newDrawing();
    clickAt(live, 5, 7);
    StatementRecord opened;
    opened.append(RecordedStatement{{1, 2}, {30, 40}, 9, 0});
    opened.append(RecordedStatement{{30, 40}, {60, 10}, 14, 0});
    live.openDrawing(std::move(opened), true, "sun.bas", Target::GwBasicScreen9, true);
    clickAt(live, 70, 80);
    live.selectTool(Tool::Select);
    live.select({0});
    live.deleteSelection();
    live.selectTool(Tool::Segments);
    live.changeTarget(Target::QBasicScreen12);
    live.undo();
    live.undo();
    live.undo();
    // The copy was compacted here.
    live.undo();
    live.toggleCompactForm();
    live.markSaved("круг.bas");

    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.compact(), live.compact());
    Recovered fromOld(restored), fromLive(live);
    EXPECT_TRUE(fromOld == fromLive);
    EXPECT_EQ(fromLive.statesBack.size(), 13u);
    while (live.canRedo()) {
        ASSERT_TRUE(restored.canRedo());
        live.redo();
        restored.redo();
        EXPECT_EQ(restored.record(), live.record());
        EXPECT_EQ(restored.image(), live.image());
        EXPECT_EQ(restored.target(), live.target());
    }
    EXPECT_FALSE(restored.canRedo());
}

// A copy written by version 6 (before records kept their details), made by that version from
// the steps below: an opened drawing edited, compacted, then edited on. It restores to the
// same history.
TEST(Journal, ASixthVersionCopyOfAnOpenedDrawingStillRestores) {
    const std::string bytes = fixture("journal_v6_opened.bin");
    ASSERT_FALSE(bytes.empty());

    Editor live;
    clickAt(live, 300, 200);
    clickAt(live, 400, 250);
    // That version read its circle without an aspect as round, as today's reads it with ",,,1".
    auto read = std::get<ReadDrawing>(readProgramText(
        "10 SCREEN 12\n20 LINE (10,10)-(60,10),12\n30 CIRCLE (100,100),20,14,,,1\n40 PSET (5,5),2\n"));
    live.openDrawing(std::move(read.record), true, "дом.bas");
    live.select({1});
    live.moveSelection({3, 4});
    live.select({0});
    live.deleteSelection();
    live.undo();
    live.select({2});
    live.deleteSelection();
    clickAt(live, 50, 60);
    live.undo();

    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.record().size(), 2u);
    Recovered fromOld(restored), fromLive(live);
    EXPECT_TRUE(fromOld == fromLive);
}

// The steps of the version 7 copy: an opened program with comments (its title, which that
// version kept among the statements, and its circle, which it read as round, written so that
// today's reader reads them so too), its statements moved
// (their comments with them) and one deleted, the copy compacted, then clicks and an undo.
void stepsOfTheSeventhVersionCopy(Editor& live, JournalWriter* writer, std::string* bytes) {
    stepsEveryCopyBeginsWith(live);
    auto read = std::get<ReadDrawing>(readProgramText(
        "10 SCREEN 12\n20 ' Title\n30 LINE (10,10)-(60,10),12\n40 REM walls\n"
        "50 CIRCLE (100,100),20,14,,,1\n60 PSET (5,5),2\n70 ' last\n"));
    live.openDrawing(std::move(read.record), true, "дом.bas");
    live.selectTool(Tool::Select);
    live.select({2});
    live.moveSelection({3, 4});
    live.select({4});
    live.deleteSelection();
    live.undo();
    live.select({1});
    live.deleteSelection();
    live.selectTool(Tool::Segments);
    if (writer != nullptr) {
        *bytes = writer->compactedJournal(live);
    }
    clickAt(live, 50, 60);
    clickAt(live, 70, 90);
    live.undo();
    live.markSaved("дом.bas");
    if (writer != nullptr) {
        *bytes += writer->takeBlock();
    }
}

// A copy written by version 7 (before figures), made by that version from the steps above. It
// restores to the same history, what redo brings back included.
TEST(Journal, ASeventhVersionCopyStillRestores) {
    const std::string bytes = fixture("journal_v7.bin");
    ASSERT_FALSE(bytes.empty());
    Editor live;
    stepsOfTheSeventhVersionCopy(live, nullptr, nullptr);

    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    EXPECT_GT(restored.record().comments(), 0u);
    Recovered fromOld(restored), fromLive(live);
    EXPECT_TRUE(fromOld == fromLive);
    ASSERT_TRUE(live.canRedo());
    live.redo();
    restored.redo();
    EXPECT_EQ(restored.record(), live.record());
    EXPECT_EQ(restored.image(), live.image());
}

// What the seventh version's SCREEN 9 copy was made from: a SCREEN 9 program with a title (after
// SCREEN here, where that version kept it too: among the statements) and a note opened, its
// circle moved and recoloured, a statement deleted and brought back, a circle and a click drawn,
// the copy compacted, then a delete and a click undone.
void stepsOfTheSeventhVersionScreen9Copy(Editor& live, JournalWriter* writer, std::string* bytes) {
    clickAt(live, 300, 200);
    auto read = std::get<ReadDrawing>(readProgramText(
        "10 SCREEN 9\n20 ' house\n30 LINE (10,10)-(60,10),12\n40 REM roof\n"
        "50 CIRCLE (100,100),20,14,,,1\n60 PSET (5,5),2\n"));
    live.openDrawing(std::move(read.record), true, "дом.bas", Target::GwBasicScreen9);
    live.selectTool(Tool::Select);
    live.select({3});
    live.moveSelection({3, 4});
    live.selectSwatch(9);
    live.select({4});
    live.deleteSelection();
    live.undo();
    live.selectTool(Tool::Circle);
    dragFrom(live, {200, 150}, {230, 150});
    live.selectTool(Tool::Segments);
    clickAt(live, 50, 60);
    if (writer != nullptr) {
        *bytes = writer->compactedJournal(live);
    }
    live.selectTool(Tool::Select);
    live.select({1});
    live.deleteSelection();
    live.selectTool(Tool::Segments);
    clickAt(live, 70, 80);
    live.undo();
    live.undo();
}

// A copy written by version 7, before ellipses, made by that version from the steps above: its
// comments come back with their texts, and it restores to the same history.
TEST(Journal, ASeventhVersionScreen9CopyStillRestores) {
    const std::string bytes = fixture("journal_v7_screen9.bin");
    ASSERT_FALSE(bytes.empty());

    Editor live;
    stepsOfTheSeventhVersionScreen9Copy(live, nullptr, nullptr);

    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.record().comments(), 2u);
    Recovered fromOld(restored), fromLive(live);
    EXPECT_TRUE(fromOld == fromLive);
}

// journal_v7_commented.bin was written by the version before comments above SCREEN and after
// END were kept apart from the statements: it opened "' Title", SCREEN 12, two LINEs with
// "REM roof" between them, END and "' after", each comment among the statements, then drew a
// click and deleted the REM, which it undid. It restores to that drawing and history, its
// comments where they stood then.
TEST(Journal, ASeventhVersionCopyWithCommentsAmongTheStatementsStillRestores) {
    const std::string bytes = fixture("journal_v7_commented.bin");
    ASSERT_FALSE(bytes.empty());
    Editor restored;
    ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole);
    EXPECT_TRUE(restored.record().aboveHeader().empty());
    EXPECT_TRUE(restored.record().afterEnd().empty());
    const std::string drawn = "Screen 12\r\nX=0:Y=0\r\n' Title\r\n"
                              "Line (10+X,10+Y)-(60+X,10+Y),12\r\nREM roof\r\n"
                              "Line (10+X,30+Y)-(60+X,30+Y),4\r\n' after\r\n"
                              "Line (50+X,59+Y)-(50+X,60+Y),12\r\nEnd\r\n";
    EXPECT_EQ(programFileText(restored.record(), false), drawn);
    ASSERT_TRUE(restored.canRedo());
    restored.redo();
    std::string deleted = drawn;
    deleted.erase(deleted.find("REM roof\r\n"), std::string_view("REM roof\r\n").size());
    EXPECT_EQ(programFileText(restored.record(), false), deleted);
}

// The steps of the version 8 copies: a polygon and a text drawn, ellipses drawn and pasted, the
// polygon reshaped and the ellipse made an arc by handles; then (where the compacted copy was
// taken) another polygon, the text broken up, and that undone. The figures' comment lines were
// kept by an edit of their own then, the ellipses' literals by another.
void stepsOfTheEighthVersionCopies(Editor& live, JournalWriter* writer, std::string* whole,
                                   std::string* compacted) {
    drawPolygon(live, {{10, 10}, {60, 12}, {40, 50}});
    Figure words{FigureKind::Text, 12, {{30, 200}}};
    words.text = U"Дом\nhouse";
    words.lettering = {lettering::Face::Serif, 24, 0, 0};
    live.selectTool(Tool::Text);
    live.drawFigure(words);
    live.selectTool(Tool::Ellipse);
    dragFrom(live, {200, 100}, {260, 120});
    const auto read = std::get<ReadDrawing>(readProgramText(
        "SCREEN 12\nCIRCLE (50,50),30,2,-1,-2,.5\nPSET (3,3),4\nCIRCLE (9,9),5,,,,2\n"));
    std::vector<Shape> pasted;
    for (const RecordedStatement& s : read.record) {
        pasted.push_back(s.shape());
    }
    live.insertStatements(pasted, read.record.details());
    live.selectTool(Tool::Select);
    live.select({0});
    const std::vector<Point> corners = live.selectionHandles();
    dragFrom(live, corners.at(1), {70, 30});
    for (std::size_t s = 0; s < live.record().size(); ++s) {
        if (live.record()[s].kind == ShapeKind::Ellipse) {
            live.select({s});
            break;
        }
    }
    const std::vector<Point> ends = live.reshapeHandles();
    dragFrom(live, ends.at(kStartHandle), {230, 80});
    live.selectTool(Tool::Segments);
    if (writer != nullptr) {
        *whole = writer->takeBlock();
        *compacted = writer->compactedJournal(live);
    }
    drawPolygon(live, {{100, 300}, {150, 320}, {120, 360}, {90, 340}});
    live.selectTool(Tool::Select);
    for (std::size_t s = 0; s < live.record().size(); ++s) {
        if (live.record()[s].isFigureLine() &&
            live.record().details()[live.record()[s].detail()].find("@text") != std::string::npos) {
            live.select({s});
            break;
        }
    }
    live.ungroupSelection();
    live.undo();
    live.selectTool(Tool::Segments);
    if (writer != nullptr) {
        const std::string rest = writer->takeBlock();
        *whole += rest;
        *compacted += rest;
    }
}

// Copies written by version 8, whole and compacted, made by that version from the steps above:
// the figures' comment lines and the ellipses' literals come back, and the same history with
// them, what redo brings back included.
TEST(Journal, EighthVersionCopiesWithFiguresAndEllipsesStillRestore) {
    for (const char* name : {"journal_v8_figures.bin", "journal_v8_figures_compacted.bin"}) {
        const std::string bytes = fixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        Editor live;
        live.useLettering(testLettering());
        stepsOfTheEighthVersionCopies(live, nullptr, nullptr, nullptr);
        Editor restored;
        restored.useLettering(testLettering());
        ASSERT_EQ(restore(restored, bytes), JournalReader::Outcome::Whole) << name;
        EXPECT_EQ(wholeFigures(restored.record()), 3) << name;
        EXPECT_EQ(programFileText(restored.record(), false), programFileText(live.record(), false))
            << name;
        ASSERT_TRUE(live.canRedo());
        live.redo();
        restored.redo();
        EXPECT_EQ(programFileText(restored.record(), false), programFileText(live.record(), false))
            << name;
        EXPECT_EQ(restored.image(), live.image()) << name;
        live.undo();
        restored.undo();
        // A copy keeps the marks its statements were drawn with: a polygon of version 8 still
        // leaves the pen's anchor at its last corner, where one drawn now leaves it at its first.
        // What each step draws and writes is the same.
        Recovered fromOld(restored), fromLive(live);
        EXPECT_EQ(fromOld.programsBack, fromLive.programsBack) << name;
        EXPECT_TRUE(fromOld.imagesBack == fromLive.imagesBack) << name;
    }
}

// Version 8 kept a figure's comment line by an entry of its own; that entry keeps the text
// among the details as every detail is kept now. A copy of this version has no such entry: one
// there is damage, and the drawing stays as the blocks before it left it.
TEST(Journal, TheEighthVersionsEntryOfOneCommentLineReadsOnlyThere) {
    const std::string line = "' @polygon 4 1,1 20,2 10,15";
    std::string entry;
    journal::put<std::uint8_t>(entry, journal::kOneDetailTag);
    journal::putName(entry, line);
    for (const std::uint32_t version : {journal::kVersion - 1, journal::kVersion}) {
        std::string bytes;
        journal::putHeader(bytes, version);
        journal::putBlock(bytes, entry);
        Editor editor(40, 30, {}, {40, 30});
        const bool older = version < journal::kVersion;
        EXPECT_EQ(restore(editor, bytes),
                  older ? JournalReader::Outcome::Whole : JournalReader::Outcome::Damaged);
        ASSERT_EQ(editor.record().details().size(), older ? 1u : 0u) << version;
        if (older) {
            EXPECT_EQ(editor.record().details()[0], line);
        }
    }
}

// A block's length has 32 bits: more than it can state is refused, never wrapped.
TEST(Journal, AnEditTooLargeForOneBlockIsRefused) {
    constexpr std::uint64_t kLongest = 64;
    JournalWriter writer(false, kLongest);
    writer.record(MarkSaved{std::string(kLongest - 5, 'x')});
    EXPECT_FALSE(writer.takeBlock().empty());
    writer.record(MarkSaved{std::string(kLongest - 4, 'x')});
    EXPECT_TRUE(writer.takeBlock().empty());
    EXPECT_TRUE(writer.refused());
    writer.record(UndoStep{});
    EXPECT_TRUE(writer.takeBlock().empty());
}

// A drawing too large for one block is not compacted, and the journal goes on as it was.
TEST(Journal, AJournalTooLargeToCompactGoesOn) {
    Editor editor(40, 30, {}, {40, 30});
    JournalWriter writer(false, 64);
    editor.setEditLog(&writer);
    std::string journal;
    for (int i = 0; i < 4; ++i) {
        editor.pointerMoved({0, 0, {i, i}});
        editor.pointerPressed({LeftButton, 0, {i, i}});
        editor.pointerReleased({0, 0, {i, i}});
        journal += writer.takeBlock();
    }
    ASSERT_FALSE(writer.refused());
    EXPECT_TRUE(writer.compactedJournal(editor).empty());
    EXPECT_FALSE(writer.refused());
    editor.undo();
    journal += writer.takeBlock();
    Editor restored(40, 30, {}, {40, 30});
    ASSERT_EQ(restore(restored, journal), JournalReader::Outcome::Whole);
    EXPECT_EQ(restored.record(), editor.record());
}

// Only a copy of this version may be continued: blocks of this version appended to a copy of
// an earlier one would be misread as the earlier one's.
TEST(Journal, OnlyACopyOfThisVersionIsContinued) {
    JournalWriter writer;
    Editor editor(40, 30, {}, {40, 30});
    const std::string present = writer.compactedJournal(editor);
    for (const auto& [bytes, continued] :
         {std::pair{fixture("journal_v1.bin"), false}, std::pair{fixture("journal_v2.bin"), false},
          std::pair{fixture("journal_v3.bin"), false}, std::pair{fixture("journal_v5.bin"), false},
          std::pair{fixture("journal_v6.bin"), false},
          std::pair{fixture("journal_v6_opened.bin"), false},
          std::pair{fixture("journal_v7.bin"), false},
          std::pair{fixture("journal_v8_figures.bin"), false}, std::pair{present, true}}) {
        Editor restored(40, 30, {}, {40, 30});
        JournalReader reader(restored);
        reader.feed(bytes);
        ASSERT_EQ(reader.finish(), JournalReader::Outcome::Whole);
        EXPECT_EQ(reader.ofThisVersion(), continued);
    }
}

// A block is sealed where its edits were encoded: it stays as handed over while the next edits
// are recorded, however many, until the next block is taken, and the blocks read back whole.
TEST(Journal, ABlockStaysAsHandedOverWhileTheNextEditsAreRecorded) {
    Editor editor(40, 30, {}, {40, 30});
    JournalWriter writer;
    editor.setEditLog(&writer);
    std::string journal;
    for (const int clicks : {1, 3000, 2, 0, 5000, 1}) {
        const std::string& block = writer.takeBlock();
        const std::string handedOver = block;
        const char* const where = block.data();
        for (int i = 0; i < clicks; ++i) {
            clickAt(editor, i % 40, i % 30);
        }
        EXPECT_EQ(block.data(), where);
        EXPECT_EQ(block, handedOver);
        journal += block;
    }
    journal += writer.takeBlock();
    EXPECT_TRUE(writer.takeBlock().empty());
    Editor restored(40, 30, {}, {40, 30});
    ASSERT_EQ(restore(restored, journal), JournalReader::Outcome::Whole);
    EXPECT_TRUE(Recovered(restored) == Recovered(editor));
}

TEST(Journal, ChecksumIsTheZipOne) {
    EXPECT_EQ(journal::crc32("123456789"), 0xCBF43926u);
}

} // namespace
} // namespace drawing
