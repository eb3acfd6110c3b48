#include "journal_reader.h"

#include "journal_codec.h"
#include "journal_format.h"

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

// A block is read twice: first only to check that every entry in it makes sense, so that a
// block that does not (damage that kept its checksum, or a newer kind of entry) changes
// nothing; then each entry is applied as it is read, so no copy of the block's entries is kept.
bool JournalReader::apply(std::string_view payload) {
    for (journal::EntryReader check(payload, version_); !check.atEnd();) {
        if (!check.next()) {
            return false;
        }
    }
    for (journal::EntryReader reader(payload, version_); !reader.atEnd();) {
        journal::Entry entry = *reader.next();
        if (auto* edit = std::get_if<Edit>(&entry)) {
            editor_.apply(std::move(*edit));
        } else {
            auto& all = std::get<journal::Sheets>(entry);
            editor_.restoreSheets(std::move(all.sheets), all.current);
        }
    }
    return true;
}

JournalReader::Outcome JournalReader::finish() {
    if (!stopped_ && !headerRead_) {
        stop_ = pending_.empty() ? Outcome::NoJournal : Outcome::Damaged;
    } else if (!stopped_ && !pending_.empty()) {
        stop_ = Outcome::Damaged;
    }
    editor_.finishReplay();
    return stop_;
}

} // namespace drawing
