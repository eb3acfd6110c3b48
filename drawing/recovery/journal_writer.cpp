/*
 * Gathers encoded edits in one buffer and hands them over as sealed blocks for a file. record()
 * encodes each edit behind room kept at the buffer's front, and takeBlock() swaps that buffer into
 * block_ and seals it there. headerWritten_ decides in startPayload() whether the room includes
 * the file's header, and room_ then tells the sealing where the payload begins.
 */
#include "journal_writer.h"

#include "journal_codec.h"
#include "journal_format.h"
#include "journal_values.h"

#include <utility>

namespace drawing {

void JournalWriter::record(const Edit& edit) {
    if (pending_.empty()) {
        startPayload();
    }
    if (const auto* append = std::get_if<AppendStatement>(&edit)) {
        journal::encodeAppend(pending_, *append);
        return;
    }
    journal::encode(pending_, edit);
}

void JournalWriter::startPayload() {
    pending_.clear();
    if (headerWritten_) {
        room_ = kLengthBytes;
        pending_.resize(room_);
    } else {
        journal::putHeader(pending_);
        room_ = pending_.size() + kLengthBytes;
        pending_.resize(room_);
    }
}

const std::string& JournalWriter::takeBlock() {
    // A new journal gets its header even when no edit has been recorded.
    if (pending_.empty() && !headerWritten_) {
        startPayload();
    }
    return sealPending();
}

// The header if not yet written, then the pending payload as one block; nothing once refused.
const std::string& JournalWriter::sealPending() {
    // The buffers trade places, so memory is reused, and the bytes handed over last time stop
    // being valid here.
    std::swap(block_, pending_);
    pending_.clear();
    if (pending_.capacity() > kKeptCapacity) {
        std::string().swap(pending_);
    }
    const std::size_t payload = block_.empty() ? 0 : block_.size() - room_;
    if (payload > longestPayload_) {
        // Nothing clears this again, so later calls hand over an empty block too.
        refused_ = true;
    }
    if (refused_ || block_.empty()) {
        block_.clear();
        return block_;
    }
    if (payload == 0) {
        // Without a payload the length's room is cut off, which leaves the header alone and not a
        // block of length 0.
        block_.resize(room_ - kLengthBytes);
    } else {
        journal::sealBlockInPlace(block_, room_ - kLengthBytes);
    }
    headerWritten_ = true;
    return block_;
}

bool JournalWriter::worthCompacting(const Editor& editor, std::uint64_t journalBytes) {
    // Below this, a journal is read back in no time whatever it holds.
    constexpr std::uint64_t kSmallJournal = 64 * 1024;
    constexpr std::uint64_t kBlockBytes = 2 * sizeof(std::uint32_t);
    const std::uint64_t compacted = journal::kFileHeaderSize + kBlockBytes +
                                    journal::encodedSheetsBytes(editor.sheetsInOrder().sheets);
    // A compacted size of 100,000 bytes is worth it from 150,001 on; one of 40,000 only past
    // 65,536, where the first test decides.
    return journalBytes > kSmallJournal && journalBytes > compacted + compacted / 2;
}

std::string JournalWriter::compactedJournal(const Editor& editor) {
    const Editor::SheetsInOrder order = editor.sheetsInOrder();
    // Set to false so that startPayload puts a header in front, as a whole journal needs one.
    const bool headerWritten = std::exchange(headerWritten_, false);
    startPayload();
    journal::encodeSheets(pending_, order.sheets, order.current);
    if (payloadBytes() > longestPayload_) {
        std::string().swap(pending_);
        headerWritten_ = headerWritten;
        return {};
    }
    sealPending();
    return std::exchange(block_, {});
}

} // namespace drawing
