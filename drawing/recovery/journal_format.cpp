#include "journal_format.h"

#include <libdeflate.h>

namespace drawing::journal {

// libdeflate folds the bytes by carry-less multiplication where the processor has it, several
// times zlib's speed for the same checksum; every block is checked whole on the window's thread.
std::uint32_t crc32(std::string_view bytes) {
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

void putHeader(std::string& out, std::uint32_t version) {
    out.append(kMagic.data(), kMagic.size());
    putLittleEndian(out, version);
}

void sealBlockInPlace(std::string& bytes, std::size_t lengthAt) {
    const std::size_t payloadAt = lengthAt + sizeof(std::uint32_t);
    const std::string_view payload(bytes.data() + payloadAt, bytes.size() - payloadAt);
    const auto length = static_cast<std::uint32_t>(payload.size());
    for (std::size_t i = 0; i < sizeof length; ++i) {
        bytes[lengthAt + i] = static_cast<char>((length >> (8 * i)) & 0xff);
    }
    putLittleEndian(bytes, crc32(payload));
}

void putBlock(std::string& out, std::string_view payload) {
    putLittleEndian(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
    putLittleEndian(out, crc32(payload));
}

} // namespace drawing::journal
