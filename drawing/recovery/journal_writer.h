#pragma once

#include "journal_format.h"

#include "drawing/document/edit_log.h"
#include "drawing/document/editor.h"

#include <cstdint>
#include <string>

namespace drawing {

// Keeps the edits the editor applies as journal entries in memory, and hands them over as one
// block when asked, so that drawing never waits for a file. The first block handed over starts
// with the file's header.
class JournalWriter : public EditLog {
public:
    // Set when the journal continues a file that already has its header. The longest block is
    // what a block's length can state; tests ask for less.
    explicit JournalWriter(bool continuesFile = false,
                           std::uint64_t longestPayload = journal::kLongestPayload)
        : longestPayload_(longestPayload), headerWritten_(continuesFile) {}

    void record(const Edit& edit) override;

    bool hasPending() const { return payloadBytes() > 0 || !headerWritten_; }
    // The bytes to append to the file: the header if not yet written, then one block holding
    // everything since the last call. Empty when there is nothing new. The bytes stay valid
    // until the next call. Empty too once the edits since the last call pass what one block can
    // hold: refused() then tells so, and the journal cannot go on.
    const std::string& takeBlock();
    bool refused() const { return refused_; }

    // Whether a journal of `journalBytes` has grown well past what a compacted one would
    // take, every drawing's record, steps to redo and changes counted: by half that size or more,
    // so that compacting costs a constant share of the edits written, and a restore reads at most
    // one and a half times what the present needs.
    static bool worthCompacting(const Editor& editor, std::uint64_t journalBytes);
    // A whole journal, header included, that brings back the editor's drawing and everything
    // its undo and redo reach, and nothing more; this writer continues it. Edits not yet
    // taken are part of the editor's state, so they are dropped. Empty when it does not fit
    // one block: the journal then goes on as it was. The bytes are the caller's, to write on
    // another thread while this writer goes on.
    std::string compactedJournal(const Editor& editor);

private:
    // A block's length stands before its payload, the file's header before the first block.
    static constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);
    // A buffer that held more than this gives its memory back once written, so that the block
    // of an Open of millions of statements is not kept for the small ones after it.
    static constexpr std::size_t kKeptCapacity = std::size_t{1} << 20;

    // The payload is encoded behind room for the header and the block's length, so that it is
    // sealed where it stands instead of being copied into a block: the block of a large Open
    // is as large as the opened record's encoding.
    void startPayload();
    std::size_t payloadBytes() const { return pending_.empty() ? 0 : pending_.size() - room_; }
    // Seals the pending payload where it stands and hands it over as block_; the pending
    // buffer starts again in what the last block held.
    const std::string& sealPending();

    std::string pending_;
    // Where pending_'s payload starts: after the header and the length, or only the length.
    std::size_t room_ = 0;
    std::string block_;
    std::uint64_t longestPayload_;
    bool headerWritten_;
    bool refused_ = false;
};

} // namespace drawing
