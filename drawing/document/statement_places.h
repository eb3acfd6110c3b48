#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drawing {

// Statements by their places in the record, rising, kept as runs of neighbours: each run is
// the gap from the run before and its length, a byte or two each. A selection of neighbours
// (all of a drawing, say) costs a few bytes in all, one of scattered statements a byte or two
// each, instead of eight bytes a place.
class StatementPlaces {
public:
    StatementPlaces() = default;
    // `rising` holds places in rising order, none twice.
    explicit StatementPlaces(const std::vector<std::size_t>& rising);
    // The places whose runs are `runs`, as runs() gave them; nothing when the bytes are not
    // runs of rising places.
    static std::optional<StatementPlaces> ofRuns(std::string runs);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // One past the last place: the places fit a record of at least this many statements.
    std::size_t end() const { return end_; }
    const std::string& runs() const { return runs_; }
    std::vector<std::size_t> places() const;
    // The lowest place; there is one (not empty()).
    std::size_t first() const {
        std::size_t at = 0;
        return readNumber(at);
    }
    // Calls `visit` with each place, rising.
    template <typename Visit> void forEach(Visit&& visit) const {
        std::size_t at = 0;
        std::size_t place = 0;
        while (at < runs_.size()) {
            place += readNumber(at);
            const std::size_t length = readNumber(at);
            for (std::size_t i = 0; i < length; ++i) {
                visit(place++);
            }
        }
    }

    friend bool operator==(const StatementPlaces&, const StatementPlaces&) = default;

private:
    void putNumber(std::uint64_t number);
    // Where `at` points is a whole number (runs_ was checked when made).
    std::size_t readNumber(std::size_t& at) const {
        std::uint64_t number = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(runs_[at++]);
            number |= std::uint64_t{byte & 0x7fu} << shift;
            if ((byte & 0x80u) == 0) {
                return static_cast<std::size_t>(number);
            }
        }
    }

    // Pairs of numbers, seven bits a byte, lowest first, the high bit set on all but the
    // last byte: the gap from the end of the run before, then the run's length (at least 1).
    std::string runs_;
    std::size_t count_ = 0;
    std::size_t end_ = 0;
};

} // namespace drawing
