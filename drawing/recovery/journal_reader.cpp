#include "journal_reader.h"

#include "journal_format.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace drawing {
namespace {

// Reads little-endian numbers off the front of a payload; any read past its end fails.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return bytes_.empty(); }
    template <typename Number> std::optional<Number> take() {
        if (bytes_.size() < sizeof(Number)) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(Number); ++i) {
            value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[i])} << (8 * i);
        }
        bytes_.remove_prefix(sizeof(Number));
        return static_cast<Number>(value);
    }
    std::optional<std::string> name() {
        const auto length = take<std::uint32_t>();
        if (!length || bytes_.size() < *length) {
            return std::nullopt;
        }
        std::string text(bytes_.substr(0, *length));
        bytes_.remove_prefix(*length);
        return text;
    }
    std::optional<RecordedSegment> segment() {
        const auto fx = take<std::int32_t>(), fy = take<std::int32_t>();
        const auto tx = take<std::int32_t>(), ty = take<std::int32_t>();
        const auto colour = take<std::uint8_t>(), marks = take<std::uint8_t>();
        if (!marks) {
            return std::nullopt;
        }
        return RecordedSegment{{*fx, *fy}, {*tx, *ty}, *colour, *marks};
    }
    std::size_t left() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};


} // namespace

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
        const auto length = Cursor(rest).take<std::uint32_t>();
        if (rest.size() < 8 + std::uint64_t{*length}) {
            break;
        }
        const std::string_view payload = rest.substr(4, *length);
        const auto crc = Cursor(rest.substr(4 + *length)).take<std::uint32_t>();
        if (*crc != journal::crc32(payload) || !apply(payload)) {
            stopped_ = true;
            stop_ = Outcome::Damaged;
            break;
        }
        used += 8 + *length;
        wholeBytes_ += 8 + *length;
    }
    pending_.erase(0, used);
}

bool JournalReader::readHeader() {
    if (pending_.size() < journal::kFileHeaderSize) {
        return false;
    }
    Cursor cursor(pending_);
    std::string magic(journal::kMagic.size(), '\0');
    for (char& c : magic) {
        c = static_cast<char>(*cursor.take<std::uint8_t>());
    }
    const auto version = cursor.take<std::uint32_t>();
    if (magic != std::string_view(journal::kMagic.data(), journal::kMagic.size())) {
        stopped_ = true;
        stop_ = Outcome::NoJournal;
        return false;
    }
    if (*version > journal::kVersion) {
        stopped_ = true;
        stop_ = Outcome::Newer;
        return false;
    }
    headerRead_ = true;
    pending_.erase(0, journal::kFileHeaderSize);
    wholeBytes_ = journal::kFileHeaderSize;
    return true;
}

// The whole block is read before any of it is done, so that a block that makes no sense
// (damage that kept its checksum, or a newer kind of entry) changes nothing.
bool JournalReader::apply(std::string_view payload) {
    std::vector<std::function<void()>> actions;
    Cursor cursor(payload);
    while (!cursor.atEnd()) {
        const auto kind = static_cast<journal::Entry>(*cursor.take<std::uint8_t>());
        switch (kind) {
        case journal::Entry::Appended: {
            const auto segment = cursor.segment();
            if (!segment) {
                return false;
            }
            actions.push_back([this, s = *segment] { editor_.replayAppended(s); });
            break;
        }
        case journal::Entry::Undone:
            actions.push_back([this] { editor_.undo(); });
            break;
        case journal::Entry::Redone:
            actions.push_back([this] { editor_.redo(); });
            break;
        case journal::Entry::NumberingToggled:
            actions.push_back([this] { editor_.toggleNumbering(); });
            break;
        case journal::Entry::NewDrawing: {
            const auto x = cursor.take<std::int32_t>(), y = cursor.take<std::int32_t>();
            const auto lineStarted = cursor.take<std::uint8_t>();
            if (!lineStarted) {
                return false;
            }
            actions.push_back([this, pen = PenPlace{{*x, *y}, *lineStarted != 0}] {
                editor_.replayNewDrawing(pen);
            });
            break;
        }
        case journal::Entry::Opened: {
            const auto numbered = cursor.take<std::uint8_t>();
            auto file = numbered ? cursor.name() : std::nullopt;
            const auto count = file ? cursor.take<std::uint64_t>() : std::nullopt;
            if (!count || *count > cursor.left() / journal::kSegmentBytes) {
                return false;
            }
            SegmentRecord record;
            for (std::uint64_t i = 0; i < *count; ++i) {
                record.append(*cursor.segment());
            }
            actions.push_back([this, record = std::move(record), numbered = *numbered != 0,
                               file = std::move(*file)]() mutable {
                editor_.openDrawing(std::move(record), numbered, std::move(file));
            });
            break;
        }
        case journal::Entry::Saved: {
            auto file = cursor.name();
            if (!file) {
                return false;
            }
            actions.push_back([this, file = std::move(*file)] { editor_.markSaved(file); });
            break;
        }
        default:
            return false;
        }
    }
    for (const auto& action : actions) {
        action();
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
