/*
 * Packs rising places into a byte string of gap and length pairs, and unpacks them again. The
 * constructor writes the pairs itself, while ofRuns walks given bytes once and keeps them only if
 * each pair is complete and in range, which lets forEach read without bounds checks. Both leave
 * count_ and end_ matching the string.
 */
#include "statement_places.h"

#include <limits>

namespace drawing {

StatementPlaces::StatementPlaces(const std::vector<std::size_t>& rising) {
    std::size_t k = 0;
    while (k < rising.size()) {
        const std::size_t start = rising[k];
        std::size_t length = 1;
        while (k + length < rising.size() && rising[k + length] == start + length) {
            ++length;
        }
        // Places 3, 4, 5, 9 become the pairs 3, 3 and 3, 1; a place out of order would wrap this
        // unsigned gap.
        putNumber(start - end_);
        putNumber(length);
        end_ = start + length;
        count_ += length;
        k += length;
    }
}

void StatementPlaces::putNumber(std::uint64_t number) {
    while (number >= 0x80) {
        // 300 goes out as 0xAC, 0x02.
        runs_ += static_cast<char>((number & 0x7f) | 0x80);
        number >>= 7;
    }
    runs_ += static_cast<char>(number);
}

std::optional<StatementPlaces> StatementPlaces::ofRuns(std::string runs) {
    StatementPlaces made;
    std::size_t at = 0;
    // Reads one number, refusing one cut short or past what a place can be.
    const auto number = [&]() -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        for (int shift = 0; at < runs.size() && shift < 64; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(runs[at++]);
            value |= std::uint64_t{byte & 0x7fu} << shift;
            if ((byte & 0x80u) == 0) {
                return value;
            }
        }
        return std::nullopt;
    };
    constexpr std::uint64_t kFarthest = std::numeric_limits<std::size_t>::max() / 2;
    while (at < runs.size()) {
        const auto gap = number();
        const auto length = gap ? number() : std::nullopt;
        // Bounding each number first keeps their sum from wrapping; end_ stays within kFarthest,
        // so the subtraction cannot wrap either.
        if (!length || *length == 0 || *gap > kFarthest || *length > kFarthest ||
            *gap + *length > kFarthest - made.end_) {
            return std::nullopt;
        }
        made.end_ += static_cast<std::size_t>(*gap + *length);
        made.count_ += static_cast<std::size_t>(*length);
    }
    made.runs_ = std::move(runs);
    return made;
}

std::vector<std::size_t> StatementPlaces::places() const {
    std::vector<std::size_t> all;
    all.reserve(count_);
    forEach([&](std::size_t place) { all.push_back(place); });
    return all;
}

} // namespace drawing
