#include "journal_writer.h"

#include "journal_format.h"

#include <bit>
#include <cstring>

namespace drawing {
namespace {

// Writes a number's bytes, lowest first, at `out`; returns the end.
template <typename Number> char* place(char* out, Number value) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, sizeof(Number));
        return out + sizeof(Number);
    }
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        *out++ = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff);
    }
    return out;
}

template <typename Number> void put(std::string& out, Number value) {
    char bytes[sizeof(Number)];
    out.append(bytes, place(bytes, value));
}

char* placeSegment(char* out, const RecordedSegment& s) {
    out = place(out, s.from.x);
    out = place(out, s.from.y);
    out = place(out, s.to.x);
    out = place(out, s.to.y);
    out = place(out, s.colour);
    return place(out, s.marks);
}

} // namespace

// The drawing path: one append of the whole entry.
void JournalWriter::appended(const RecordedSegment& s) {
    char bytes[1 + journal::kSegmentBytes];
    payload_.append(bytes, placeSegment(place(bytes, journal::Entry::Appended), s));
}

void JournalWriter::segment(const RecordedSegment& s) {
    char bytes[journal::kSegmentBytes];
    payload_.append(bytes, placeSegment(bytes, s));
}

void JournalWriter::name(const std::string& text) {
    put<std::uint32_t>(payload_, static_cast<std::uint32_t>(text.size()));
    payload_ += text;
}

void JournalWriter::undone() {
    entry(journal::Entry::Undone);
}

void JournalWriter::redone() {
    entry(journal::Entry::Redone);
}

void JournalWriter::numberingToggled() {
    entry(journal::Entry::NumberingToggled);
}

void JournalWriter::newDrawing(const PenPlace& pen) {
    entry(journal::Entry::NewDrawing);
    put<std::int32_t>(payload_, pen.anchor.x);
    put<std::int32_t>(payload_, pen.anchor.y);
    put<std::uint8_t>(payload_, pen.lineStarted ? 1 : 0);
}

void JournalWriter::opened(const SegmentRecord& record, bool numbered, const std::string& file) {
    entry(journal::Entry::Opened);
    put<std::uint8_t>(payload_, numbered ? 1 : 0);
    name(file);
    put<std::uint64_t>(payload_, record.size());
    for (const RecordedSegment& s : record) {
        segment(s);
    }
}

void JournalWriter::saved(const std::string& file) {
    entry(journal::Entry::Saved);
    name(file);
}

const std::string& JournalWriter::takeBlock() {
    std::string& bytes = block_;
    bytes.clear();
    if (!headerWritten_) {
        bytes.append(journal::kMagic.data(), journal::kMagic.size());
        put<std::uint32_t>(bytes, journal::kVersion);
        headerWritten_ = true;
    }
    if (!payload_.empty()) {
        put<std::uint32_t>(bytes, static_cast<std::uint32_t>(payload_.size()));
        bytes += payload_;
        put<std::uint32_t>(bytes, journal::crc32(payload_));
        payload_.clear();
    }
    return bytes;
}

} // namespace drawing
