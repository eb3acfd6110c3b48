#include "journal_writer.h"

#include "journal_codec.h"
#include "journal_format.h"

namespace drawing {

void JournalWriter::record(const Edit& edit) {
    journal::encode(payload_, edit);
}

// Moves the pending payload into `bytes` as one block.
void JournalWriter::seal(std::string& bytes) {
    if (payload_.size() > longestPayload_) {
        refused_ = true;
    }
    if (!refused_ && !payload_.empty()) {
        journal::putBlock(bytes, payload_);
    }
    payload_.clear();
}

const std::string& JournalWriter::takeBlock() {
    return blockOfPending(!headerWritten_);
}

// The header if asked for, then the pending payload as one block; nothing once refused.
const std::string& JournalWriter::blockOfPending(bool withHeader) {
    block_.clear();
    if (refused_) {
        payload_.clear();
        return block_;
    }
    if (withHeader) {
        journal::putHeader(block_);
        headerWritten_ = true;
    }
    seal(block_);
    if (refused_) {
        block_.clear();
    }
    return block_;
}

bool JournalWriter::worthCompacting(const Editor& editor, std::uint64_t journalBytes) {
    // Below this, a journal is read back in no time whatever it holds.
    constexpr std::uint64_t kSmallJournal = 64 * 1024;
    constexpr std::uint64_t kBlockBytes = 2 * sizeof(std::uint32_t);
    const std::uint64_t compacted = journal::kFileHeaderSize + kBlockBytes +
                                    journal::encodedSheetsBytes(editor.sheetsInOrder().sheets);
    return journalBytes > kSmallJournal && journalBytes > compacted + compacted / 2;
}

const std::string& JournalWriter::compactedJournal(const Editor& editor) {
    const Editor::SheetsInOrder order = editor.sheetsInOrder();
    payload_.clear();
    journal::encodeSheets(payload_, order.sheets, order.current);
    if (payload_.size() > longestPayload_) {
        payload_.clear();
        block_.clear();
        return block_;
    }
    return blockOfPending(true);
}

} // namespace drawing
