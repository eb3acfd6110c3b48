#include "core_test_support.h"

#include "drawing/recovery/journal_format.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace drawing {
namespace {

// Everything a recovery must bring back, history included: the states that undoing step by
// step passes through.
struct Recovered {
    std::vector<SegmentRecord> statesBack;
    std::vector<PixelImage> imagesBack;
    std::string file;
    bool numbered;
    bool modified;
    bool canRedo;

    explicit Recovered(Editor& e)
        : file(e.fileName()), numbered(e.numbered()), modified(e.modified()),
          canRedo(e.canRedo()) {
        while (true) {
            SegmentRecord record;
            record.append(e.record().begin(), e.record().end());
            statesBack.push_back(std::move(record));
            imagesBack.push_back(e.image());
            if (!e.canUndo()) {
                break;
            }
            e.undo();
        }
    }
};

bool operator==(const Recovered& a, const Recovered& b) {
    return a.statesBack == b.statesBack && a.imagesBack == b.imagesBack && a.file == b.file &&
           a.numbered == b.numbered && a.modified == b.modified && a.canRedo == b.canRedo;
}

// A random session of edits, with the journal's blocks taken now and then as the window's
// flushes take them. Returns the journal file's bytes and where each block ends.
struct Session {
    std::string bytes;
    std::vector<std::size_t> blockEnds;
};

Session randomSession(Editor& editor, std::mt19937& random, int actions) {
    JournalWriter writer;
    editor.setEditLog(&writer);
    std::uniform_int_distribution<int> kind(0, 11), coordinate(-5, 60);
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
        case 6: editor.openDrawing(recordOf({{at, {9, 9}, 4}}), at.x % 2 == 0, "дом.bas"); break;
        case 7: editor.markSaved("saved-" + std::to_string(i) + ".bas"); break;
        case 8: editor.toggleNumbering(); break;
        case 9: editor.undo(); break;
        case 10: editor.redo(); break;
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
        Editor original(40, 30);
        const Session session = randomSession(original, random, 60);
        Editor recovered(40, 30);
        ASSERT_EQ(restore(recovered, session.bytes), JournalReader::Outcome::Whole);
        EXPECT_EQ(recovered.pen().rubberBand().anchor,
                  recovered.record().empty() ? recovered.pen().rubberBand().anchor
                                             : recovered.record().back().to);
        EXPECT_FALSE(recovered.pen().lineStarted());
        EXPECT_TRUE(Recovered(recovered) == Recovered(original));
    }
}

// A copy cut anywhere in its last block, or with a byte flipped, gives back the blocks before
// the damage and says so.
TEST(Journal, ADamagedCopyGivesBackItsLongestWholeBeginning) {
    std::mt19937 random(8);
    Editor original(40, 30);
    const Session session = randomSession(original, random, 80);
    ASSERT_GE(session.blockEnds.size(), 3u);
    const std::size_t lastWhole = session.blockEnds[session.blockEnds.size() - 2];
    Editor expected(40, 30);
    restore(expected, std::string_view(session.bytes).substr(0, lastWhole));
    const Recovered beginning(expected);

    for (std::size_t cut = lastWhole + 1; cut < session.bytes.size(); ++cut) {
        Editor recovered(40, 30);
        JournalReader reader(recovered);
        reader.feed(std::string_view(session.bytes).substr(0, cut));
        ASSERT_EQ(reader.finish(), JournalReader::Outcome::Damaged) << "cut at " << cut;
        EXPECT_EQ(reader.wholeBytes(), lastWhole);
        ASSERT_TRUE(Recovered(recovered) == beginning) << "cut at " << cut;
    }
    for (std::size_t at = journal::kFileHeaderSize; at < session.bytes.size(); at += 5) {
        std::string flipped = session.bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        Editor recovered(40, 30);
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
    newer += std::string("\x02\x00\x00\x00", 4);
    for (const Case& c : {Case{"", JournalReader::Outcome::NoJournal},
                          Case{"10 Screen 12\r\n20 X=0:Y=0\r\n", JournalReader::Outcome::NoJournal},
                          Case{"SHTR", JournalReader::Outcome::Damaged},
                          Case{newer, JournalReader::Outcome::Newer}}) {
        Editor editor(40, 30);
        EXPECT_EQ(restore(editor, c.bytes), c.outcome);
        EXPECT_TRUE(editor.record().empty());
        EXPECT_FALSE(editor.canUndo());
    }
}

TEST(Journal, ChecksumIsTheZipOne) {
    EXPECT_EQ(journal::crc32("123456789"), 0xCBF43926u);
}

} // namespace
} // namespace drawing
