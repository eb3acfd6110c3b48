#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drawing {

// Which slots of a sequence hold something, and how the n-th one that does is found: a bitmap
// with a Fenwick tree of counts over blocks of it, so that finding a place by its count
// (select) and counting the places before a slot (rank) cost the logarithm of the size, and
// so does marking one slot. Made only while some slot is empty: a sequence without gaps needs
// none of it.
class LiveSlots {
public:
    // `size` slots, all of them holding something.
    void reset(std::size_t size);
    void clear();
    std::size_t size() const { return size_; }

    bool live(std::size_t slot) const { return (bits_[slot / kWordBits] >> (slot % kWordBits)) & 1U; }
    void setLive(std::size_t slot, bool live);
    // One more slot at the end.
    void append(bool live);
    // Keeps the first `size` slots.
    void truncate(std::size_t size);
    // A slot comes in before `slot`, moving it and every later one up by one: costs the size.
    void insert(std::size_t slot, bool live);

    // The slot of the live one that has `rank` live ones before it; there must be such.
    std::size_t select(std::size_t rank) const;
    // How many live slots lie before `slot`.
    std::size_t rank(std::size_t slot) const;

private:
    static constexpr std::size_t kWordBits = 64;
    // Slots counted together in the tree: a block is a few words.
    static constexpr std::size_t kBlockWords = 8;
    static constexpr std::size_t kBlockSlots = kBlockWords * kWordBits;

    std::size_t liveInBlock(std::size_t block) const;
    // The tree is over blocks, counted from one.
    void addToBlock(std::size_t block, std::int64_t count);
    std::size_t liveBeforeBlock(std::size_t block) const;
    void rebuildTree();
    void growTree();

    std::size_t size_ = 0;
    std::vector<std::uint64_t> bits_;
    // Node 0 stands for no blocks.
    std::vector<std::uint32_t> tree_ = std::vector<std::uint32_t>(1);
};

} // namespace drawing
