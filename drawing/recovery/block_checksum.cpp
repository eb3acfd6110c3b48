// Folding follows Gopal et al., "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ
// Instruction" (Intel, 2009), in the bit-reflected form zip's CRC is defined in: a 128-bit
// lane of the bytes so far is multiplied by x^(d±32) mod P, which moves it d bits on, and added
// to the lane d bits later; the last lane is then brought to 64 bits and Barrett-reduced to 32.
#include "block_checksum.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace drawing::journal {
namespace {

std::uint32_t crc32ByTables(std::uint32_t crc, std::string_view bytes) {
    uLong sum = crc;
    while (!bytes.empty()) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        sum = ::crc32(sum, reinterpret_cast<const Bytef*>(bytes.data()), piece);
        bytes.remove_prefix(piece);
    }
    return static_cast<std::uint32_t>(sum);
}

#if defined(__x86_64__)

// The polynomial of zip's CRC-32 with its x^32 term.
constexpr std::uint64_t kPolynomial = 0x1'04C1'1DB7;
// Its bit-reflected 33 bits, and the reflected quotient x^64 / P, for the Barrett reduction.
constexpr std::uint64_t kReflectedPolynomial = 0x1'DB71'0641;
constexpr std::uint64_t kReflectedQuotient = 0x1'F701'1641;

constexpr std::uint32_t reflected(std::uint32_t value) {
    std::uint32_t mirror = 0;
    for (int bit = 0; bit < 32; ++bit) {
        mirror |= ((value >> bit) & 1u) << (31 - bit);
    }
    return mirror;
}

// x^power mod P, bit-reflected and shifted one place as the reflected multiplication needs.
constexpr std::uint64_t foldingConstant(unsigned power) {
    std::uint64_t remainder = 1;
    for (unsigned i = 0; i < power; ++i) {
        remainder <<= 1;
        if ((remainder >> 32) & 1u) {
            remainder ^= kPolynomial;
        }
    }
    return std::uint64_t{reflected(static_cast<std::uint32_t>(remainder))} << 1;
}
// The constants the paper tabulates for folding by 128 and 512 bits.
static_assert(foldingConstant(128 + 32) == 0x1'7519'97d0 &&
              foldingConstant(128 - 32) == 0x0'ccaa'009e);
static_assert(foldingConstant(512 + 32) == 0x1'5444'2bd4 &&
              foldingConstant(512 - 32) == 0x1'c6e4'1596);

constexpr std::size_t kLane = 16;
constexpr std::size_t kLanes = 4;
constexpr std::size_t kWideLane = kLane * kLanes;

#define SHTRIHOMAT_FOLDING __attribute__((target("pclmul,sse4.1")))
#define SHTRIHOMAT_WIDE_FOLDING __attribute__((target("pclmul,sse4.1,avx512f,vpclmulqdq")))

// The constants that move a lane `bits` on: the low half's, then the high half's.
SHTRIHOMAT_FOLDING __m128i foldingBy(unsigned bits) {
    return _mm_set_epi64x(static_cast<long long>(foldingConstant(bits - 32)),
                          static_cast<long long>(foldingConstant(bits + 32)));
}

SHTRIHOMAT_FOLDING __m128i fold(__m128i lane, __m128i by) {
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, by, 0x00),
                         _mm_clmulepi64_si128(lane, by, 0x11));
}

SHTRIHOMAT_FOLDING __m128i load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The lane's 128 bits brought to the 32 of a CRC register (not yet inverted).
SHTRIHOMAT_FOLDING std::uint32_t reduced(__m128i lane) {
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    lane = _mm_xor_si128(_mm_srli_si128(lane, 8), _mm_clmulepi64_si128(lane, foldingBy(128), 0x10));
    const __m128i by64 = _mm_set_epi64x(0, static_cast<long long>(foldingConstant(64)));
    lane = _mm_xor_si128(_mm_srli_si128(lane, 4),
                         _mm_clmulepi64_si128(_mm_and_si128(lane, low32), by64, 0x00));
    const __m128i barrett = _mm_set_epi64x(static_cast<long long>(kReflectedQuotient),
                                           static_cast<long long>(kReflectedPolynomial));
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(lane, low32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(lane, quotient), 1));
}

// Lanes folded one into the next, then the bytes left 16 at a time, then zlib for the last few.
SHTRIHOMAT_FOLDING std::uint32_t finished(__m128i lane, std::string_view rest) {
    const __m128i by128 = foldingBy(128);
    while (rest.size() >= kLane) {
        lane = _mm_xor_si128(fold(lane, by128), load(rest.data()));
        rest.remove_prefix(kLane);
    }
    return crc32ByTables(~reduced(lane), rest);
}

// Four lanes side by side, so that each multiplication's latency is hidden by the others'.
SHTRIHOMAT_FOLDING std::uint32_t crc32ByFolding(std::uint32_t crc, std::string_view bytes) {
    if (bytes.size() < kWideLane) {
        return crc32ByTables(crc, bytes);
    }
    __m128i lanes[kLanes];
    for (std::size_t i = 0; i < kLanes; ++i) {
        lanes[i] = load(bytes.data() + kLane * i);
    }
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(~crc)));
    bytes.remove_prefix(kWideLane);
    const __m128i by512 = foldingBy(512);
    for (; bytes.size() >= kWideLane; bytes.remove_prefix(kWideLane)) {
        for (std::size_t i = 0; i < kLanes; ++i) {
            lanes[i] = _mm_xor_si128(fold(lanes[i], by512), load(bytes.data() + kLane * i));
        }
    }
    const __m128i by128 = foldingBy(128);
    __m128i lane = lanes[0];
    for (std::size_t i = 1; i < kLanes; ++i) {
        lane = _mm_xor_si128(fold(lane, by128), lanes[i]);
    }
    return finished(lane, bytes);
}

SHTRIHOMAT_WIDE_FOLDING __m512i wideFold(__m512i lanes, __m512i by) {
    return _mm512_xor_si512(_mm512_clmulepi64_epi128(lanes, by, 0x00),
                            _mm512_clmulepi64_epi128(lanes, by, 0x11));
}

SHTRIHOMAT_WIDE_FOLDING __m512i wideFoldingBy(unsigned bits) {
    const auto low = static_cast<long long>(foldingConstant(bits + 32));
    const auto high = static_cast<long long>(foldingConstant(bits - 32));
    return _mm512_set_epi64(high, low, high, low, high, low, high, low);
}

SHTRIHOMAT_WIDE_FOLDING __m128i laneOf(__m512i lanes, int lane) {
    constexpr __mmask8 kWholeLane = 0xf;
    switch (lane) {
    case 1:
        return _mm512_maskz_extracti32x4_epi32(kWholeLane, lanes, 1);
    case 2:
        return _mm512_maskz_extracti32x4_epi32(kWholeLane, lanes, 2);
    case 3:
        return _mm512_maskz_extracti32x4_epi32(kWholeLane, lanes, 3);
    default:
        return _mm512_maskz_extracti32x4_epi32(kWholeLane, lanes, 0);
    }
}

// Four registers of four lanes each: 256 bytes a round.
SHTRIHOMAT_WIDE_FOLDING std::uint32_t crc32ByWideFolding(std::uint32_t crc,
                                                         std::string_view bytes) {
    constexpr std::size_t kRound = kWideLane * kLanes;
    if (bytes.size() < kRound) {
        return crc32ByFolding(crc, bytes);
    }
    __m512i wide[kLanes];
    for (std::size_t i = 0; i < kLanes; ++i) {
        wide[i] = _mm512_loadu_si512(bytes.data() + kWideLane * i);
    }
    wide[0] = _mm512_xor_si512(wide[0],
                               _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(~crc))));
    bytes.remove_prefix(kRound);
    const __m512i byRound = wideFoldingBy(8 * kRound);
    for (; bytes.size() >= kRound; bytes.remove_prefix(kRound)) {
        for (std::size_t i = 0; i < kLanes; ++i) {
            wide[i] = _mm512_xor_si512(wideFold(wide[i], byRound),
                                       _mm512_loadu_si512(bytes.data() + kWideLane * i));
        }
    }
    const __m512i by512 = wideFoldingBy(8 * kWideLane);
    __m512i all = wide[0];
    for (std::size_t i = 1; i < kLanes; ++i) {
        all = _mm512_xor_si512(wideFold(all, by512), wide[i]);
    }
    const __m128i by128 = foldingBy(128);
    __m128i lane = laneOf(all, 0);
    for (int i = 1; i < int(kLanes); ++i) {
        lane = _mm_xor_si128(fold(lane, by128), laneOf(all, i));
    }
    return finished(lane, bytes);
}

#undef SHTRIHOMAT_FOLDING
#undef SHTRIHOMAT_WIDE_FOLDING

#endif

} // namespace

bool canChecksum(ChecksumWay way) {
#if defined(__x86_64__)
    switch (way) {
    case ChecksumWay::Tables:
        return true;
    case ChecksumWay::Folding:
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    case ChecksumWay::WideFolding:
        return canChecksum(ChecksumWay::Folding) && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("vpclmulqdq");
    }
    return false;
#else
    return way == ChecksumWay::Tables;
#endif
}

ChecksumWay quickestChecksumWay() {
    static const ChecksumWay quickest = canChecksum(ChecksumWay::WideFolding)
                                            ? ChecksumWay::WideFolding
                                        : canChecksum(ChecksumWay::Folding) ? ChecksumWay::Folding
                                                                            : ChecksumWay::Tables;
    return quickest;
}

std::uint32_t crc32(std::uint32_t crc, std::string_view bytes, ChecksumWay way) {
#if defined(__x86_64__)
    switch (way) {
    case ChecksumWay::Tables:
        break;
    case ChecksumWay::Folding:
        return crc32ByFolding(crc, bytes);
    case ChecksumWay::WideFolding:
        return crc32ByWideFolding(crc, bytes);
    }
#else
    (void)way;
#endif
    return crc32ByTables(crc, bytes);
}

} // namespace drawing::journal
