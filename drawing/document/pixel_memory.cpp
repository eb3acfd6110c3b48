#include "pixel_memory.h"

#include <algorithm>

namespace drawing {

std::size_t PixelMemory::interval(const PixelImage& image) const {
    const std::size_t bytes =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    return std::max(limits_.minInterval, bytes / limits_.checkpointBytesPerSegment);
}

void PixelMemory::paint(PixelImage& image, const Segment& segment) {
    segmentStarts_.push_back(dropped_ + changes_.size());
    image.paintSegment(segment, [this](std::size_t index, ColourNumber old) {
        changes_.push_back({static_cast<std::uint32_t>(index), old});
    });
    ++painted_;
    while (changes_.size() > limits_.ringPixels || segmentStarts_.size() > limits_.ringSegments) {
        dropOldestSegment();
    }
    takeCheckpointIfDue(image);
}

void PixelMemory::forgetRing() {
    if (!segmentStarts_.empty() || !changes_.empty()) {
        std::deque<Change>().swap(changes_);
        std::deque<std::uint64_t>().swap(segmentStarts_);
        dropped_ = 0;
    }
    coveredFrom_ = painted_;
}

void PixelMemory::paintInBulk(PixelImage& image, const Segment& segment) {
    forgetRing();
    image.paintSegment(segment);
    ++painted_;
    coveredFrom_ = painted_;
    takeCheckpointIfDue(image);
}

void PixelMemory::paintInBulk(PixelImage& image, const StatementRecord& record) {
    forgetRing();
    const std::size_t step = interval(image);
    while (painted_ < record.size()) {
        // Up to the next checkpoint, which must see the image as its segments leave it.
        const std::size_t end = std::min(record.size(), (painted_ / step + 1) * step);
        const auto from = record.begin() + static_cast<std::ptrdiff_t>(painted_);
        std::for_each(from, from + static_cast<std::ptrdiff_t>(end - painted_),
                      [&image](const RecordedStatement& s) { image.paintSegment(s.segment()); });
        painted_ = end;
        checkpointDue_ = 0;
        coveredFrom_ = painted_;
        takeCheckpointIfDue(image);
    }
}

// Painting a segment pays one comparison here; the divisions come once an interval.
void PixelMemory::takeCheckpointIfDue(const PixelImage& image) {
    if (painted_ < checkpointDue_) {
        return;
    }
    const std::size_t step = interval(image);
    if (painted_ % step == 0) {
        checkpoints_.push_back({painted_, image.pixels()});
    }
    checkpointDue_ = (painted_ / step + 1) * step;
}

void PixelMemory::dropOldestSegment() {
    segmentStarts_.pop_front();
    const std::uint64_t end = segmentStarts_.empty() ? dropped_ + changes_.size()
                                                     : segmentStarts_.front();
    changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(end - dropped_));
    dropped_ = end;
    ++coveredFrom_;
}

void PixelMemory::restore(PixelImage& image, const StatementRecord& record, std::size_t count) {
    if (count >= painted_) {
        return;
    }
    while (!checkpoints_.empty() && checkpoints_.back().segments > count) {
        checkpoints_.pop_back();
    }
    if (count >= coveredFrom_) {
        rewindRing(image, count);
    } else {
        replayFromCheckpoint(image, record, count);
    }
}

void PixelMemory::rewindRing(PixelImage& image, std::size_t count) {
    const std::uint64_t start = segmentStarts_[count - coveredFrom_];
    while (dropped_ + changes_.size() > start) {
        image.setPixel(changes_.back().index, changes_.back().old);
        changes_.pop_back();
    }
    segmentStarts_.erase(segmentStarts_.begin() + static_cast<std::ptrdiff_t>(count - coveredFrom_),
                         segmentStarts_.end());
    painted_ = count;
    checkpointDue_ = 0;
}

// Older than the ring reaches: from the newest checkpoint at or before `count`, painting
// again with the ring recording, so that the next steps back are cheap again.
void PixelMemory::replayFromCheckpoint(PixelImage& image, const StatementRecord& record,
                                       std::size_t count) {
    const std::size_t from = checkpoints_.empty() ? 0 : checkpoints_.back().segments;
    if (checkpoints_.empty()) {
        image.clear();
    } else {
        image.assign(checkpoints_.back().pixels);
    }
    changes_.clear();
    segmentStarts_.clear();
    dropped_ = 0;
    coveredFrom_ = from;
    painted_ = from;
    checkpointDue_ = 0;
    for (std::size_t i = from; i < count; ++i) {
        paint(image, record[i].segment());
    }
}

void PixelMemory::forget() {
    *this = PixelMemory(limits_);
}

} // namespace drawing
