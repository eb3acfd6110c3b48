#pragma once

#include <cstdint>
#include <string_view>

namespace drawing::journal {

// The journal's CRC-32 (zip's and PNG's), taken each way the processor may offer: zlib's
// tables, or carry-less multiplication folding the bytes 16 at a time (PCLMULQDQ) or 64 at a
// time (VPCLMULQDQ, AVX-512). Every way gives the same checksum; the quickest is about seven
// times zlib's, which matters because every block the journal writes, once for each few
// thousand strokes, is checked whole on the window's thread.
enum class ChecksumWay { Tables, Folding, WideFolding };

bool canChecksum(ChecksumWay way);
// The quickest way this processor can take.
ChecksumWay quickestChecksumWay();

// The checksum of some bytes whose checksum was `crc`, followed by `bytes` (0 for none), as
// zlib's crc32(crc, ...) gives it; `way` must be one the processor can take.
std::uint32_t crc32(std::uint32_t crc, std::string_view bytes, ChecksumWay way);

} // namespace drawing::journal
