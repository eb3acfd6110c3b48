#pragma once

#include "drawing/raster/pixel_image.h"
#include "drawing/record/statement_record.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace drawing {

// Remembers enough of an image's past to take its newest statements off again without
// repainting the whole drawing: the pixels that the newest statements overwrote (a bounded
// ring), and copies of the whole image for anything older. Taking statements off then costs
// what they painted while the ring reaches back far enough, and otherwise one image copy plus
// the replay of at most one checkpoint interval.
//
// An interval ends after so many statements, or once its statements went over so many pixels,
// whichever comes first: a history of full-screen fills replays as quickly as one of short
// segments. The checkpoints together stay within a budget of bytes, whatever is painted (a
// picture of noise, which does not pack, filled again and again): once they would pass it,
// every other one goes and the intervals from then on are twice as long, so that their memory
// stays bounded and an undo replays at most an interval of the longer kind.
class PixelMemory {
public:
    struct Limits {
        // Overwritten pixels kept, over all the newest segments (8 bytes each).
        std::size_t ringPixels = std::size_t{4} << 20;
        // Segments the ring reaches back over at most (8 bytes each).
        std::size_t ringSegments = std::size_t{1} << 20;
        // An interval holds at most the image's size divided by this many statements, and never
        // fewer than minInterval: checkpoints of unpacked images keep this many bytes for each
        // statement drawn.
        std::size_t checkpointBytesPerSegment = 2;
        std::size_t minInterval = 4096;
        // The pixels an interval's statements go over at most, per pixel of the image.
        std::uint64_t intervalCostPerPixel = 16;
        // The bytes of all checkpoints together; one checkpoint alone may be larger.
        std::size_t checkpointBudget = std::size_t{48} << 20;
    };

    PixelMemory() = default;
    explicit PixelMemory(const Limits& limits) : limits_(limits) {}

    // Paints the record's next statement (its number is the count painted so far).
    PaintedArea paint(PixelImage& image, const Shape& statement, const StatementDetails& details);
    // The same for a drawing painted in bulk (opened, restored, repainted after growing): the
    // overwritten pixels are not kept, only the checkpoints, so that painting a million
    // statements costs about what painting them costs. The first undo afterwards replays at
    // most one checkpoint interval, and fills the ring again.
    PaintedArea paintInBulk(PixelImage& image, const Shape& statement,
                            const StatementDetails& details);
    // Paints the record's statements from painted() on, in bulk.
    void paintInBulk(PixelImage& image, const StatementRecord& record);
    // Paints these, the record's next statements, in bulk.
    void paintInBulk(PixelImage& image, std::span<const RecordedStatement> statements,
                     const StatementDetails& details);
    // Brings the image back to what the first `count` segments of `record` draw; the record
    // still holds the segments to be taken off.
    void restore(PixelImage& image, const StatementRecord& record, std::size_t count);
    // The record changed from statement `first` on (its statements before are as painted):
    // brings the image back to what those draw and paints the rest of the record again. The
    // ring goes; checkpoints after `first` go, and are taken again as the rest is painted.
    void repaintFrom(PixelImage& image, const StatementRecord& record, std::size_t first);
    // The record (now `size` statements) changed from statement `first` on and the image was
    // painted again where that changed it: the ring and the checkpoints after `first` no longer
    // hold. Until the next checkpoint, an undo past the change replays from the last one
    // before it.
    void repaintedInPlace(std::size_t first, std::size_t size);
    // The image was cleared or resized: nothing remembered holds any more.
    void forget();
    // Drops the ring of overwritten pixels and keeps the checkpoints: taking segments off then
    // replays at most one interval, as after painting in bulk.
    void forgetRing();

    std::size_t painted() const { return painted_; }
    std::size_t checkpointBytes() const { return checkpointBytes_; }

private:
    // A pixel's index in 32 bits keeps the ring small; PixelImage holds no more pixels.
    struct Change {
        std::uint32_t index;
        ColourNumber old;
    };
    // A copy of the whole image, kept as runs of one colour when that is smaller, as it is for
    // line drawings by far.
    struct Checkpoint {
        std::size_t segments;
        std::vector<std::uint8_t> pixels;
        bool packed;
    };

    std::size_t interval(const PixelImage& image) const;
    std::uint64_t intervalCost(const PixelImage& image) const;
    void dropOldestSegment();
    // One more statement painted, which went over `cost` pixels.
    void tally(const PixelImage& image, std::uint64_t cost);
    void takeCheckpoint(const PixelImage& image);
    // Drops the checkpoints after statement `count`.
    void dropCheckpointsAfter(std::size_t count);
    void keepCheckpointsWithinBudget();
    // Paints the record's next statement without keeping what it overwrote.
    void paintUnrecorded(PixelImage& image, const RecordedStatement& statement,
                         const StatementDetails& details);
    void rewindRing(PixelImage& image, std::size_t count);
    // Brings the image back to the first `count` statements; a replay from a checkpoint fills
    // the ring again only when asked, as a repaint that forgets the ring need not.
    void bringBack(PixelImage& image, const StatementRecord& record, std::size_t count,
                   bool fillingTheRing);
    void replayFromCheckpoint(PixelImage& image, const StatementRecord& record, std::size_t count,
                              bool fillingTheRing);
    std::size_t firstTheRingHolds(const PixelImage& image, const StatementRecord& record,
                                  std::size_t from, std::size_t end) const;

    Limits limits_;
    std::size_t painted_ = 0;
    // The interval under way: its statements, and the pixels they went over. An undo into
    // its middle keeps the pixels counted, which then tell too many, never too few: the
    // interval may end early, and never goes over more than its cost.
    std::size_t sinceCheckpoint_ = 0;
    std::uint64_t costSinceCheckpoint_ = 0;
    // The ring: changes of segments [coveredFrom_, painted_), and where each one's begin,
    // counted from the first change ever made (dropped_ of them are gone from the front).
    std::deque<Change> changes_;
    std::deque<std::uint64_t> segmentStarts_;
    std::size_t coveredFrom_ = 0;
    std::uint64_t dropped_ = 0;
    std::vector<Checkpoint> checkpoints_;
    std::size_t checkpointBytes_ = 0;
    // Intervals are this many times doubled, each time the checkpoints were thinned out.
    unsigned thinned_ = 0;
};

// A drawing's image painted in bulk away from its sheet (an Open read on a thread of its own),
// with what its undo keeps, for the sheet that takes the drawing whole.
struct BulkPainting {
    PixelImage image;
    PixelMemory memory;
};

} // namespace drawing
