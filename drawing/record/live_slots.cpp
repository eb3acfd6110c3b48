/*
 * Finds the n-th live slot and counts the live ones before a slot, from a bitmap of 64-bit words
 * and a Fenwick tree of counts over blocks of 512 slots. A query takes whole blocks from the tree
 * and the rest from the bitmap's words. Marking one slot adjusts both, while inserting and
 * resetting change the bitmap and then rebuild the tree. Bits past the size stay zero, since the
 * popcounts take in whole words.
 */
#include "live_slots.h"

#include <algorithm>
#include <bit>

namespace drawing {

namespace {

// Unsigned two's complement: 12 (1100) gives 4, the number of blocks node 12 covers.
std::size_t lowestBit(std::size_t node) { return node & (~node + 1); }

// Shifting a 64-bit word by 64 is undefined, hence the case for 0; below(3) is 7.
std::uint64_t below(std::size_t bit) {
    return bit == 0 ? 0 : ~std::uint64_t{0} >> (64 - bit);
}

} // namespace

void LiveSlots::reset(std::size_t size) {
    size_ = size;
    bits_.assign((size + kWordBits - 1) / kWordBits, ~std::uint64_t{0});
    if (size % kWordBits != 0) {
        bits_.back() = below(size % kWordBits);
    }
    rebuildTree();
}

void LiveSlots::clear() {
    size_ = 0;
    std::vector<std::uint64_t>().swap(bits_);
    // One node stays, because select takes the block count as the tree's size less one.
    std::vector<std::uint32_t>(1).swap(tree_);
}

std::size_t LiveSlots::liveInBlock(std::size_t block) const {
    const std::size_t first = block * kBlockWords;
    const std::size_t end = std::min(first + kBlockWords, bits_.size());
    std::size_t live = 0;
    for (std::size_t w = first; w < end; ++w) {
        live += std::size_t(std::popcount(bits_[w]));
    }
    return live;
}

void LiveSlots::addToBlock(std::size_t block, std::int64_t count) {
    for (std::size_t node = block + 1; node < tree_.size(); node += lowestBit(node)) {
        tree_[node] = std::uint32_t(std::int64_t{tree_[node]} + count);
    }
}

std::size_t LiveSlots::liveBeforeBlock(std::size_t block) const {
    std::size_t live = 0;
    for (std::size_t node = block; node > 0; node -= lowestBit(node)) {
        live += tree_[node];
    }
    return live;
}

void LiveSlots::rebuildTree() {
    const std::size_t blocks = (size_ + kBlockSlots - 1) / kBlockSlots;
    tree_.assign(blocks + 1, 0);
    for (std::size_t block = 0; block < blocks; ++block) {
        // Nodes go upwards, so each one is complete when it is added to its parent.
        tree_[block + 1] += std::uint32_t(liveInBlock(block));
        const std::size_t parent = block + 1 + lowestBit(block + 1);
        if (parent <= blocks) {
            tree_[parent] += tree_[block + 1];
        }
    }
}

// The node of a new last block covers the blocks before it down to its lowest bit's span.
void LiveSlots::growTree() {
    const std::size_t node = tree_.size();
    const std::size_t block = node - 1;
    // Node 12 covers blocks 8 to 11: the count before block 11, plus block 11, less the count
    // before block 8.
    tree_.push_back(std::uint32_t(liveBeforeBlock(block) + liveInBlock(block) -
                                  liveBeforeBlock(node - lowestBit(node))));
}

void LiveSlots::setLive(std::size_t slot, bool live) {
    if (this->live(slot) == live) {
        return;
    }
    bits_[slot / kWordBits] ^= std::uint64_t{1} << (slot % kWordBits);
    addToBlock(slot / kBlockSlots, live ? 1 : -1);
}

void LiveSlots::append(bool live) {
    if (size_ % kWordBits == 0) {
        bits_.push_back(0);
    }
    const std::size_t slot = size_++;
    if (live) {
        bits_.back() |= std::uint64_t{1} << (slot % kWordBits);
    }
    // growTree counts the new bit from the bitmap, so the bit must be set by now and must not be
    // added again.
    if (slot % kBlockSlots == 0) {
        growTree();
    } else if (live) {
        addToBlock(slot / kBlockSlots, 1);
    }
}

void LiveSlots::truncate(std::size_t size) {
    if (size >= size_) {
        return;
    }
    if (size == 0) {
        clear();
        return;
    }
    const std::size_t lastBlock = (size - 1) / kBlockSlots;
    const std::size_t blockEnd = std::min(size_, (lastBlock + 1) * kBlockSlots);
    std::size_t cut = 0;
    // Counted before the bits go. Kept nodes cover no later block, so only the last block's count
    // needs correcting.
    for (std::size_t slot = size; slot < blockEnd; ++slot) {
        cut += live(slot);
    }
    bits_.resize((size + kWordBits - 1) / kWordBits);
    if (size % kWordBits != 0) {
        bits_.back() &= below(size % kWordBits);
    }
    size_ = size;
    tree_.resize(lastBlock + 2);
    addToBlock(lastBlock, -std::int64_t(cut));
}

void LiveSlots::insert(std::size_t slot, bool live) {
    append(false);
    const std::size_t word = slot / kWordBits;
    // From the top down, so that each word still finds the lower one's bit 63 unshifted.
    for (std::size_t w = bits_.size() - 1; w > word; --w) {
        bits_[w] = (bits_[w] << 1) | (bits_[w - 1] >> 63);
    }
    const std::uint64_t kept = bits_[word] & below(slot % kWordBits);
    bits_[word] = kept | ((bits_[word] & ~below(slot % kWordBits)) << 1);
    if (live) {
        bits_[word] |= std::uint64_t{1} << (slot % kWordBits);
    }
    rebuildTree();
}

std::size_t LiveSlots::select(std::size_t rank) const {
    const std::size_t blocks = tree_.size() - 1;
    std::size_t block = 0;
    for (std::size_t step = std::bit_floor(std::max<std::size_t>(blocks, 1)); step > 0;
         step >>= 1) {
        // A node's blocks are passed when they hold no more than `rank`: with blocks of 500 and
        // 512 live, rank 505 passes the first and looks for rank 5 in the second.
        if (block + step <= blocks && tree_[block + step] <= rank) {
            block += step;
            rank -= tree_[block];
        }
    }
    for (std::size_t w = block * kBlockWords;; ++w) {
        std::uint64_t bits = bits_[w];
        const auto live = std::size_t(std::popcount(bits));
        if (rank < live) {
            for (; rank > 0; --rank) {
                bits &= bits - 1;
            }
            return w * kWordBits + std::size_t(std::countr_zero(bits));
        }
        rank -= live;
    }
}

std::size_t LiveSlots::rank(std::size_t slot) const {
    const std::size_t block = slot / kBlockSlots;
    std::size_t live = liveBeforeBlock(block);
    const std::size_t word = slot / kWordBits;
    for (std::size_t w = block * kBlockWords; w < word; ++w) {
        live += std::size_t(std::popcount(bits_[w]));
    }
    // A slot at the very end may have no word of its own, so none is read on a word boundary.
    if (slot % kWordBits != 0) {
        live += std::size_t(std::popcount(bits_[word] & below(slot % kWordBits)));
    }
    return live;
}

} // namespace drawing
