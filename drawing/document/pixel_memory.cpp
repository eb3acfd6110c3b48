#include "pixel_memory.h"

#include <algorithm>

namespace drawing {

std::size_t PixelMemory::interval(const PixelImage& image) const {
    const std::size_t bytes =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    return std::max(limits_.minInterval, bytes / limits_.checkpointBytesPerSegment) << thinned_;
}

std::uint64_t PixelMemory::intervalCost(const PixelImage& image) const {
    return (limits_.intervalCostPerPixel * static_cast<std::uint64_t>(image.width()) *
            static_cast<std::uint64_t>(image.height()))
           << thinned_;
}

PaintedArea PixelMemory::paint(PixelImage& image, const Shape& statement,
                               const StatementDetails& details) {
    segmentStarts_.push_back(dropped_ + changes_.size());
    const PaintedArea area = image.paint(statement, details, [this](std::size_t index, ColourNumber old) {
        changes_.push_back({static_cast<std::uint32_t>(index), old});
    });
    ++painted_;
    while (changes_.size() > limits_.ringPixels || segmentStarts_.size() > limits_.ringSegments) {
        dropOldestSegment();
    }
    tally(image, area.cost);
    return area;
}

void PixelMemory::forgetRing() {
    if (!segmentStarts_.empty() || !changes_.empty()) {
        std::deque<Change>().swap(changes_);
        std::deque<std::uint64_t>().swap(segmentStarts_);
        dropped_ = 0;
    }
    coveredFrom_ = painted_;
}

PaintedArea PixelMemory::paintInBulk(PixelImage& image, const Shape& statement,
                                     const StatementDetails& details) {
    forgetRing();
    const PaintedArea area = image.paint(statement, details);
    ++painted_;
    coveredFrom_ = painted_;
    tally(image, area.cost);
    return area;
}

// Segments, nearly every statement of most drawings, go the quick way.
void PixelMemory::paintUnrecorded(PixelImage& image, const RecordedStatement& statement,
                                  const StatementDetails& details) {
    std::uint64_t cost;
    if (statement.kind == ShapeKind::Line) {
        image.paintSegment(statement.segment());
        cost = outlineCost(ShapeKind::Line, segmentBounds(statement.segment(), image.bounds()));
    } else {
        cost = image.paint(statement.shape(), details).cost;
    }
    ++painted_;
    tally(image, cost);
}

void PixelMemory::paintInBulk(PixelImage& image, const StatementRecord& record) {
    forgetRing();
    for (auto s = record.from(painted_); s != record.end(); ++s) {
        paintUnrecorded(image, *s, record.details());
    }
    coveredFrom_ = painted_;
}

void PixelMemory::paintInBulk(PixelImage& image, std::span<const RecordedStatement> statements,
                              const StatementDetails& details) {
    forgetRing();
    for (const RecordedStatement& statement : statements) {
        paintUnrecorded(image, statement, details);
    }
    coveredFrom_ = painted_;
}

void PixelMemory::tally(const PixelImage& image, std::uint64_t cost) {
    ++sinceCheckpoint_;
    costSinceCheckpoint_ += cost;
    if (sinceCheckpoint_ >= interval(image) || costSinceCheckpoint_ >= intervalCost(image)) {
        takeCheckpoint(image);
    }
}

void PixelMemory::takeCheckpoint(const PixelImage& image) {
    std::vector<std::uint8_t> runs = image.packedRuns();
    const bool packed = runs.size() < image.pixels().size();
    checkpoints_.push_back({painted_, packed ? std::move(runs) : image.pixels(), packed});
    checkpointBytes_ += checkpoints_.back().pixels.size();
    sinceCheckpoint_ = 0;
    costSinceCheckpoint_ = 0;
    keepCheckpointsWithinBudget();
}

void PixelMemory::dropCheckpointsAfter(std::size_t count) {
    while (!checkpoints_.empty() && checkpoints_.back().segments > count) {
        checkpointBytes_ -= checkpoints_.back().pixels.size();
        checkpoints_.pop_back();
    }
}

// The newest checkpoint stays, so that the interval under way is still counted from it.
void PixelMemory::keepCheckpointsWithinBudget() {
    constexpr unsigned kMostThinnings = 32;
    while (checkpointBytes_ > limits_.checkpointBudget && checkpoints_.size() > 1 &&
           thinned_ < kMostThinnings) {
        std::vector<Checkpoint> kept;
        kept.reserve(checkpoints_.size() / 2 + 1);
        checkpointBytes_ = 0;
        for (std::size_t i = checkpoints_.size() % 2 == 0 ? 1 : 0; i < checkpoints_.size(); i += 2) {
            checkpointBytes_ += checkpoints_[i].pixels.size();
            kept.push_back(std::move(checkpoints_[i]));
        }
        checkpoints_ = std::move(kept);
        ++thinned_;
    }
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
    bringBack(image, record, count, true);
}

void PixelMemory::bringBack(PixelImage& image, const StatementRecord& record, std::size_t count,
                            bool fillingTheRing) {
    if (count >= painted_) {
        return;
    }
    dropCheckpointsAfter(count);
    if (count >= coveredFrom_) {
        rewindRing(image, count);
    } else {
        replayFromCheckpoint(image, record, count, fillingTheRing);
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
    sinceCheckpoint_ = count - (checkpoints_.empty() ? 0 : checkpoints_.back().segments);
}

// Older than the ring reaches: from the newest checkpoint at or before `count`, painting
// again, so that the next steps back are cheap again. Only the newest statements, those whose
// overwritten pixels the ring can hold, are painted with the ring recording; the ones before
// them would only pass through it, and are painted as quickly as they can be.
void PixelMemory::replayFromCheckpoint(PixelImage& image, const StatementRecord& record,
                                       std::size_t count, bool fillingTheRing) {
    const std::size_t from = checkpoints_.empty() ? 0 : checkpoints_.back().segments;
    if (checkpoints_.empty()) {
        image.clear();
    } else {
        const Checkpoint& newest = checkpoints_.back();
        if (newest.packed) {
            image.unpackRuns(newest.pixels);
        } else {
            image.assign(newest.pixels);
        }
    }
    changes_.clear();
    segmentStarts_.clear();
    dropped_ = 0;
    painted_ = from;
    sinceCheckpoint_ = 0;
    costSinceCheckpoint_ = 0;
    const std::size_t recordedFrom =
        fillingTheRing ? firstTheRingHolds(image, record, from, count) : count;
    auto s = record.from(from);
    for (std::size_t i = from; i < recordedFrom; ++i, ++s) {
        paintUnrecorded(image, *s, record.details());
    }
    coveredFrom_ = recordedFrom;
    for (std::size_t i = recordedFrom; i < count; ++i, ++s) {
        paint(image, s->shape(), record.details());
    }
}

// Painted as quickly as it can be, without the ring: taking the change back is a change too,
// and steps drawn before it undo from a checkpoint.
void PixelMemory::repaintFrom(PixelImage& image, const StatementRecord& record,
                              std::size_t first) {
    bringBack(image, record, first, false);
    for (auto s = record.from(first); s != record.end(); ++s) {
        paintUnrecorded(image, *s, record.details());
    }
    forgetRing();
}

// No checkpoint is taken here: packing the image would cost more than the change. The next
// statement painted takes one if the interval since the last that still holds is over.
void PixelMemory::repaintedInPlace(std::size_t first, std::size_t size) {
    dropCheckpointsAfter(first);
    painted_ = size;
    forgetRing();
    sinceCheckpoint_ = size - (checkpoints_.empty() ? 0 : checkpoints_.back().segments);
}

// The first of the statements [from, end) from which on the ring can hold every pixel they may
// overwrite: a fill may overwrite its whole screen, the others their outline or area.
std::size_t PixelMemory::firstTheRingHolds(const PixelImage& image, const StatementRecord& record,
                                           std::size_t from, std::size_t end) const {
    const auto screen = image.screen();
    const std::uint64_t screenPixels = static_cast<std::uint64_t>(screen.right - screen.left) *
                                       static_cast<std::uint64_t>(screen.bottom - screen.top);
    std::uint64_t pixels = 0;
    std::size_t first = end;
    while (first > from && end - first < limits_.ringSegments) {
        const Shape shape = record[first - 1].shape();
        pixels += shape.kind == ShapeKind::Paint ? screenPixels
                                                 : outlineCost(shape.kind, image.reach(shape));
        if (pixels > limits_.ringPixels) {
            break;
        }
        --first;
    }
    return first;
}

void PixelMemory::forget() {
    *this = PixelMemory(limits_);
}

} // namespace drawing
