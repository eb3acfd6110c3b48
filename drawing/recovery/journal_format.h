#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace drawing::journal {

// A recovery journal: the edits an editor applied, in the order it applied them, written as
// it goes so that nothing before the last whole block is ever rewritten.
//
//     file    := magic version block*
//     block   := length(u32) payload crc32(u32)     crc of the payload alone
//     payload := entry+
//     entry   := tag(u8) body                       one tag and body an edit (journal_codec)
//                | Sheets count(u64) current(u64) sheet*
//     sheet   := file(name) numbered(u8) saved(u8) savedSegments(u64) savedNumbered(u8)
//                openingSegments(u64) openingAnchor(point) penWhenReplaced(pen)
//                count(u64) statement* details redoCount(u64) statement* target(u8)
//                savedTarget(u8) compact(u8) savedCompact(u8)
//     details := count(u64) (length(u32) byte*)*     the record's details, by id from 0
//
// Sheets stands for the whole history at once: a journal grown far past what the present
// drawing and its history need is rewritten as one. Its later forms follow each sheet with
// its changes (journal_codec): whole (tag 13), or each as the history keeps it (tag 16).
//
// Numbers are little-endian. A block is whole or it is not read: a copy cut short or
// damaged gives back every block before the first bad one. Version 1 wrote statements
// without their kind and openings without the pen, version 2 statements without a fill's
// border (it had only segments), version 3 drawings and openings without their target (all
// were SCREEN 12's), version 4 drawings and openings without their form (none was compact),
// version 5 recolours without the fills' borders that followed them (none did), version 6
// records without their details (none had comments), version 7 no figures (statements of kind
// Figure, the details edits added), no moves joined to the one before (a held arrow key's) and
// no ellipses, version 8 a figure's comment lines one entry each; all are still read.
inline constexpr std::array<char, 8> kMagic{'S', 'H', 'T', 'R', 'J', 'R', 'N', 'L'};
inline constexpr std::uint32_t kVersion = 9;
inline constexpr std::uint32_t kFirstVersionWithKinds = 2;
inline constexpr std::uint32_t kFirstVersionWithBorders = 3;
inline constexpr std::uint32_t kFirstVersionWithTargets = 4;
inline constexpr std::uint32_t kFirstVersionWithForms = 5;
inline constexpr std::uint32_t kFirstVersionWithFollowedBorders = 6;
inline constexpr std::uint32_t kFirstVersionWithDetails = 7;
inline constexpr std::uint32_t kFirstVersionWithFigures = 8;
inline constexpr std::uint32_t kFirstVersionWithEllipses = 8;
inline constexpr std::uint32_t kFirstVersionWithOneDetailsEdit = 9;
inline constexpr std::size_t kFileHeaderSize = kMagic.size() + 4;
// A statement's bytes: four coordinates, its colour, its marks, its kind and its border.
inline constexpr std::size_t kStatementBytes = 4 * 4 + 4;
// The same, as a journal of `version` wrote them.
constexpr std::size_t statementBytes(std::uint32_t version) {
    return kStatementBytes - (version < kFirstVersionWithBorders ? 1 : 0) -
           (version < kFirstVersionWithKinds ? 1 : 0);
}
// The longest payload a block's length can state.
inline constexpr std::uint64_t kLongestPayload = 0xffff'ffffu;

std::uint32_t crc32(std::string_view bytes);

// Writes a number's bytes, lowest first, at `out`; returns the end.
template <typename Number> char* placeLittleEndian(char* out, Number value) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, sizeof(Number));
        return out + sizeof(Number);
    }
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        *out++ = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff);
    }
    return out;
}

template <typename Number> void putLittleEndian(std::string& out, Number value) {
    char bytes[sizeof(Number)];
    out.append(bytes, placeLittleEndian(bytes, value));
}

// The number whose bytes, lowest first, start at `bytes`; there are enough of them.
template <typename Number> Number readLittleEndian(const char* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        Number number;
        std::memcpy(&number, bytes, sizeof(Number));
        return number;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        value |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    }
    return static_cast<Number>(value);
}

// The file's header, for a journal of `version`.
void putHeader(std::string& out, std::uint32_t version = kVersion);
// One block: the payload's length, the payload, its checksum.
void putBlock(std::string& out, std::string_view payload);
// Seals a block whose payload already stands in `bytes` after room for its length at
// `lengthAt`: fills in the length and appends the checksum, copying nothing.
void sealBlockInPlace(std::string& bytes, std::size_t lengthAt);

} // namespace drawing::journal
