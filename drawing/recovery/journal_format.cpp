#include "journal_format.h"

#include <zlib.h>

#include <algorithm>

namespace drawing::journal {

// zlib's, since it is that of zip and PNG and far quicker than a table walked byte by byte.
std::uint32_t crc32(std::string_view bytes) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
        bytes.remove_prefix(piece);
    }
    return static_cast<std::uint32_t>(crc);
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
