#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// What a statement keeps beyond the numbers its 20-byte entry holds: bytes of text, such as a
// comment as it was written. Details are only ever added while the drawing lives, so that an
// entry that names one (brought back by undo or redo, or read from a journal) always finds it:
// an id is never given twice. A detail costs its bytes and the 8 bytes of its end.
class StatementDetails {
public:
    using Id = std::uint32_t;

    Id add(std::string_view bytes) {
        bytes_.append(bytes);
        ends_.push_back(bytes_.size());
        return static_cast<Id>(ends_.size() - 1);
    }
    bool holds(Id id) const { return id < ends_.size(); }
    // Empty for an id it does not hold: none of the record's entries names one (journals'
    // are checked), but a text is never read from outside the store.
    std::string_view operator[](Id id) const {
        if (!holds(id)) {
            return {};
        }
        const std::size_t begin = id == 0 ? 0 : ends_[id - 1];
        return std::string_view(bytes_).substr(begin, ends_[id] - begin);
    }
    std::size_t size() const { return ends_.size(); }
    // All their bytes together.
    std::size_t bytes() const { return bytes_.size(); }
    // Whether the store can take another: ids are 32 bits.
    bool hasRoom() const { return ends_.size() < std::size_t{UINT32_MAX}; }
    void swap(StatementDetails& other) noexcept {
        bytes_.swap(other.bytes_);
        ends_.swap(other.ends_);
    }

    friend bool operator==(const StatementDetails&, const StatementDetails&) = default;

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

} // namespace drawing
