#include "drawing/recovery/block_checksum.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace drawing::journal {
namespace {

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

std::uint32_t zlibCrc(std::uint32_t crc, std::string_view bytes) {
    return static_cast<std::uint32_t>(::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()),
                                              static_cast<uInt>(bytes.size())));
}

class BlockChecksum : public testing::TestWithParam<ChecksumWay> {
protected:
    void SetUp() override {
        if (!canChecksum(GetParam())) {
            GTEST_SKIP() << "this processor cannot take that way";
        }
    }
};

TEST_P(BlockChecksum, IsTheZipOne) {
    EXPECT_EQ(crc32(0, "123456789", GetParam()), 0xCBF43926u);
    EXPECT_EQ(crc32(0, "", GetParam()), 0u);
}

// Every length up to past several rounds of the widest folding, so that each piece (a lane of
// 16 bytes, four of them, a round of 256) ends in every way, at every alignment; each copy is
// as long as its bytes, so that the sanitizers catch a read past them.
TEST_P(BlockChecksum, GivesZlibsChecksumAtEveryLengthAndAlignment) {
    constexpr std::size_t kLongest = 1100;
    constexpr std::size_t kAlignments = 16;
    const std::string source = randomBytes(kLongest + kAlignments, 3);
    for (std::size_t offset = 0; offset < kAlignments; ++offset) {
        for (std::size_t length = 0; length <= kLongest; ++length) {
            const std::vector<char> bytes(source.begin() + offset,
                                          source.begin() + offset + length);
            const std::string_view view(bytes.data(), bytes.size());
            const auto before = static_cast<std::uint32_t>(length * 2654435761u);
            ASSERT_EQ(crc32(before, view, GetParam()), zlibCrc(before, view))
                << "length " << length << ", offset " << offset;
        }
    }
}

// A journal's block is some hundred kilobytes; taken in two pieces, the second goes on from
// the first's checksum.
TEST_P(BlockChecksum, GoesOnFromAPiecesChecksum) {
    const std::string bytes = randomBytes(300'000, 5);
    const std::uint32_t whole = zlibCrc(0, bytes);
    EXPECT_EQ(crc32(0, bytes, GetParam()), whole);
    for (std::size_t cut : {1u, 255u, 4097u, 123'457u}) {
        const std::string_view all(bytes);
        const std::uint32_t first = crc32(0, all.substr(0, cut), GetParam());
        EXPECT_EQ(crc32(first, all.substr(cut), GetParam()), whole) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, BlockChecksum,
                         testing::Values(ChecksumWay::Tables, ChecksumWay::Folding,
                                         ChecksumWay::WideFolding));

TEST(BlockChecksumWays, TheQuickestIsOneThisProcessorCanTake) {
    EXPECT_TRUE(canChecksum(ChecksumWay::Tables));
    EXPECT_TRUE(canChecksum(quickestChecksumWay()));
}

} // namespace
} // namespace drawing::journal
