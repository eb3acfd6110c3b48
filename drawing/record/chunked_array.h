#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace drawing {

// Elements in chunks of 2^kChunkLog2, found by a shift and a mask. Like a deque, it grows
// without moving what it holds; unlike a deque's small blocks, whose map is one more read far
// from the element, the table of a million statements' chunks fits in a few cache lines.
template <typename T, unsigned kChunkLog2 = 12> class ChunkedArray {
public:
    ChunkedArray() = default;
    ChunkedArray(const ChunkedArray& other) : size_(other.size_) {
        chunks_.reserve(chunksFor(size_));
        for (std::size_t c = 0; c < chunksFor(size_); ++c) {
            chunks_.push_back(newChunk());
            const std::size_t count = std::min(kChunk, size_ - c * kChunk);
            std::copy_n(other.chunks_[c].get(), count, chunks_.back().get());
        }
    }
    ChunkedArray(ChunkedArray&& other) noexcept { swap(other); }
    ChunkedArray& operator=(ChunkedArray other) noexcept {
        swap(other);
        return *this;
    }
    // The elements from `from` on that lie together with it in its chunk, up to `end`. A chunk
    // never moves while the array grows, and elements added after these do not touch them.
    std::span<const T> run(std::size_t from, std::size_t end) const {
        const std::size_t chunkEnd = (from | kMask) + 1;
        return {&(*this)[from], std::min(end, chunkEnd) - from};
    }
    void swap(ChunkedArray& other) noexcept {
        chunks_.swap(other.chunks_);
        std::swap(size_, other.size_);
    }

    std::size_t size() const { return size_; }
    const T& operator[](std::size_t i) const { return chunks_[i >> kChunkLog2][i & kMask]; }
    T& operator[](std::size_t i) { return chunks_[i >> kChunkLog2][i & kMask]; }

    void push_back(const T& value) {
        if ((size_ >> kChunkLog2) == chunks_.size()) {
            chunks_.push_back(newChunk());
        }
        ++size_;
        (*this)[size_ - 1] = value;
    }
    // Puts `value` at `at`, moving every later element up by one: once the elements after it.
    void insert(std::size_t at, const T& value) {
        push_back(value);
        // The elements from `at` move up a chunk at a time, the last of each chunk crossing
        // into the next.
        std::size_t end = size_ - 1;
        while (end > at) {
            const std::size_t chunkStart = end & ~kMask;
            const std::size_t from = std::max(at, chunkStart);
            T* const chunk = chunks_[end >> kChunkLog2].get();
            std::move_backward(chunk + (from - chunkStart), chunk + (end - chunkStart),
                               chunk + (end - chunkStart) + 1);
            if (from == at) {
                break;
            }
            (*this)[chunkStart] = (*this)[chunkStart - 1];
            end = chunkStart - 1;
        }
        (*this)[at] = value;
    }
    // Keeps the first `count` elements. Chunks left empty go but one, so that adding and taking
    // back an element at a chunk's edge, again and again, does not make and free a chunk.
    void truncate(std::size_t count) {
        if (count < size_) {
            size_ = count;
            chunks_.resize(std::min(chunks_.size(), chunksFor(count) + 1));
        }
    }

private:
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkLog2;
    static constexpr std::size_t kMask = kChunk - 1;
    static std::size_t chunksFor(std::size_t count) { return (count + kMask) >> kChunkLog2; }
    static std::unique_ptr<T[]> newChunk() { return std::make_unique_for_overwrite<T[]>(kChunk); }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace drawing
