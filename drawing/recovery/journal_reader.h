#pragma once

#include "journal_codec.h"
#include "journal_format.h"

#include "drawing/document/editor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// Does again, on a fresh editor, what a recovery journal holds: fed the file piece by piece,
// it applies every whole block as soon as it has it. A block that is cut short or damaged,
// and everything after it, is left out: the editor then holds the journal's longest whole
// beginning.
class JournalReader {
public:
    enum class Outcome {
        Whole,     // every byte read
        Damaged,   // a bad or cut block: the beginning before it was restored
        Newer,     // written by a newer format: nothing could be read
        NoJournal, // not a journal at all
    };

    explicit JournalReader(Editor& editor) : editor_(editor) {}

    void feed(std::string_view piece);
    // After the last piece: how the reading went. What the replay left to paint is painted,
    // `painted` told how far that is (0 to 1) as it goes; the editor's pen is then placed.
    Outcome finish(const std::function<void(double)>& painted = {});
    // How many bytes from the start of the file were whole and applied (header included).
    std::uint64_t wholeBytes() const { return wholeBytes_; }
    // Whether this version's writer may append to the file read: its header is this version's.
    // A copy of an earlier version is read whole, but takes no blocks of this one.
    bool ofThisVersion() const { return headerRead_ && version_ == journal::kVersion; }

private:
    bool readHeader();
    bool apply(std::string_view payload);
    void applyEntry(journal::Entry entry);
    void replayAppends(std::span<const RecordedStatement> statements);
    void replayMoves();

    Editor& editor_;
    std::string pending_;
    // A block's entries as its check found them: the statements of its appends, and where
    // each other entry starts, after how many appends. Kept from block to block so that
    // their room is made once.
    struct Other {
        std::size_t appendsBefore;
        std::size_t at;
    };
    std::vector<RecordedStatement> appends_;
    std::vector<Other> others_;
    // Moves of one selection read one after another (an arrow key's nudges, each in a block
    // of its own), not yet applied: the editor does a run of them at once.
    std::vector<MoveStatements> moves_;
    std::uint64_t wholeBytes_ = 0;
    std::uint32_t version_ = 0;
    bool headerRead_ = false;
    bool stopped_ = false;
    Outcome stop_ = Outcome::Whole;
};

} // namespace drawing
