/*
 * Turns journal bytes that arrive in pieces of any size into edits replayed on the editor. Bytes
 * gather in pending_ until the header, and then each block, is whole; a block must pass its
 * checksum and a full parse before it is applied. Appends go to the editor in batches, while moves
 * with equal places wait in moves_, which is emptied before anything else is applied so that the
 * order holds. finish comes last, as it applies the moves still waiting.
 */
#include "journal_reader.h"

#include "journal_codec.h"
#include "journal_format.h"

#include <span>

namespace drawing {

void JournalReader::feed(std::string_view piece) {
    if (stopped_) {
        return;
    }
    pending_ += piece;
    if (!headerRead_ && !readHeader()) {
        return;
    }
    std::size_t used = 0;
    while (!stopped_) {
        const std::string_view rest = std::string_view(pending_).substr(used);
        if (rest.size() < 4) {
            break;
        }
        const std::uint32_t length = journal::readLittleEndian<std::uint32_t>(rest.data());
        // A block is 8 bytes longer than its payload, so a length of 10 needs 18. The sum is
        // 64-bit: in 32 bits a length of 0xffffffff would wrap it to 7.
        if (rest.size() < 8 + std::uint64_t{length}) {
            break;
        }
        const std::string_view payload = rest.substr(4, length);
        const std::uint32_t crc = journal::readLittleEndian<std::uint32_t>(rest.data() + 4 + length);
        if (crc != journal::crc32(payload) || !apply(payload)) {
            stopped_ = true;
            stop_ = Outcome::Damaged;
            break;
        }
        used += 8 + std::size_t{length};
        wholeBytes_ += 8 + std::uint64_t{length};
    }
    // Done once, after the loop, since rest and payload are views into pending_. A cut block's
    // bytes stay for the next piece.
    pending_.erase(0, used);
}

bool JournalReader::readHeader() {
    if (pending_.size() < journal::kFileHeaderSize) {
        return false;
    }
    const std::string_view header(pending_);
    if (header.substr(0, journal::kMagic.size()) !=
        std::string_view(journal::kMagic.data(), journal::kMagic.size())) {
        stopped_ = true;
        stop_ = Outcome::NoJournal;
        return false;
    }
    version_ = journal::readLittleEndian<std::uint32_t>(header.data() + journal::kMagic.size());
    if (version_ > journal::kVersion) {
        stopped_ = true;
        stop_ = Outcome::Newer;
        return false;
    }
    headerRead_ = true;
    editor_.beginReplay();
    pending_.erase(0, journal::kFileHeaderSize);
    wholeBytes_ = journal::kFileHeaderSize;
    return true;
}

// A block is checked whole before any of it is applied, so that a block whose entries do not
// all make sense (damage that kept its checksum, or a newer kind of entry) changes nothing.
// The check keeps the statements of the appends, nearly every entry, for the editor to record
// and paint together; the other entries are read again where they start, so that no copy of
// them is kept.
bool JournalReader::apply(std::string_view payload) {
    appends_.clear();
    others_.clear();
    for (journal::EntryReader check(payload, version_); !check.atEnd();) {
        if (const auto statement = check.appended()) {
            appends_.push_back(*statement);
            continue;
        }
        // appended() took nothing, so what is left still starts at this entry: 60 bytes left of
        // 100 put it at 40.
        const std::size_t at = payload.size() - check.left();
        if (!check.next()) {
            return false;
        }
        others_.push_back({appends_.size(), at});
    }
    const std::span<const RecordedStatement> appends(appends_);
    std::size_t replayed = 0;
    // For append, append, move, append, the one Other has appendsBefore 2: two appends go first,
    // then the move, then the third append.
    for (const Other& other : others_) {
        replayAppends(appends.subspan(replayed, other.appendsBefore - replayed));
        replayed = other.appendsBefore;
        applyEntry(*journal::EntryReader(payload.substr(other.at), version_).next());
    }
    replayAppends(appends.subspan(replayed));
    return true;
}

void JournalReader::replayAppends(std::span<const RecordedStatement> statements) {
    // An empty batch must not flush the moves: blocks of one move each come here without appends,
    // and would end the run every time.
    if (!statements.empty()) {
        replayMoves();
        editor_.replayAppends(statements);
    }
}

void JournalReader::replayMoves() {
    editor_.replayMoves(moves_);
    moves_.clear();
}

void JournalReader::applyEntry(journal::Entry entry) {
    auto* edit = std::get_if<Edit>(&entry);
    auto* move = edit ? std::get_if<MoveStatements>(edit) : nullptr;
    // The moves waiting all have the same places, so the first speaks for the run.
    if (move && (moves_.empty() || moves_.front().places == move->places)) {
        moves_.push_back(std::move(*move));
        return;
    }
    replayMoves();
    if (move) {
        moves_.push_back(std::move(*move));
    } else if (edit) {
        editor_.apply(std::move(*edit));
    } else {
        auto& all = std::get<journal::Sheets>(entry);
        editor_.restoreSheets(std::move(all.sheets), all.current);
    }
}

JournalReader::Outcome JournalReader::finish(const std::function<void(double)>& painted) {
    // Fewer than 12 bytes in all leave the header unread: none at all is no journal, some are a
    // cut one.
    if (!stopped_ && !headerRead_) {
        stop_ = pending_.empty() ? Outcome::NoJournal : Outcome::Damaged;
    } else if (!stopped_ && !pending_.empty()) {
        stop_ = Outcome::Damaged;
    }
    replayMoves();
    editor_.finishReplay(painted);
    return stop_;
}

} // namespace drawing
