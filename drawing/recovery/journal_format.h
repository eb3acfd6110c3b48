#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace drawing::journal {

// A recovery journal: what an editor did, in the order it did it, written as it goes so
// that nothing before the last whole block is ever rewritten.
//
//     file   := magic version block*
//     block  := length(u32) payload crc32(u32)     crc of the payload alone
//     payload:= entry+
//     entry  := Appended from.x from.y to.x to.y (i32 each) colour marks (u8 each)
//             | Undone | Redone | NumberingToggled
//             | NewDrawing anchor.x anchor.y (i32) lineStarted (u8)
//             | Opened numbered (u8) name count (u64) segment*   segment as in Appended
//             | Saved name
//     name   := length(u32) UTF-8 bytes
//
// Numbers are little-endian. A block is whole or it is not read: a copy cut short or
// damaged gives back every block before the first bad one.
inline constexpr std::array<char, 8> kMagic{'S', 'H', 'T', 'R', 'J', 'R', 'N', 'L'};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kFileHeaderSize = kMagic.size() + 4;
// A segment's bytes: four coordinates, its colour and its marks.
inline constexpr std::size_t kSegmentBytes = 4 * 4 + 2;

enum class Entry : std::uint8_t {
    Appended = 1,
    Undone = 2,
    Redone = 3,
    NumberingToggled = 4,
    NewDrawing = 5,
    Opened = 6,
    Saved = 7,
};

std::uint32_t crc32(std::string_view bytes);

} // namespace drawing::journal
