#pragma once

#include "geometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>

namespace drawing {

// What the history needs to know of a recorded segment besides its geometry.
enum SegmentMark : std::uint8_t {
    // The first segment that a step (one gesture, from press to release) drew.
    StepStart = 1,
    // A click's segment: the pen's anchor moved to its end. A fan's ray leaves it at its start.
    MovesAnchor = 2,
    // On a step's first segment: a polyline was in progress when the step began.
    LineStartedBefore = 4,
};

// What a recorded statement draws. Its points and colour are read according to its kind, so
// that a new kind changes neither the history nor the journal, which keep entries whole.
enum class StatementKind : std::uint8_t {
    Segment = 0,
};

// One statement of the record in 20 bytes: its geometry, its marks and its kind share the
// padding.
struct RecordedSegment {
    Point from;
    Point to;
    ColourNumber colour = 0;
    std::uint8_t marks = 0;
    StatementKind kind = StatementKind::Segment;

    Segment segment() const { return {from, to, colour}; }
    bool has(SegmentMark mark) const { return (marks & mark) != 0; }
    // Where the pen's anchor stands once this segment is drawn.
    Point anchorAfter() const { return has(MovesAnchor) ? to : from; }

    friend bool operator==(const RecordedSegment&, const RecordedSegment&) = default;
};
static_assert(sizeof(RecordedSegment) == 20, "ten million segments must stay small");

// The drawing's only record: its segments in the order they were drawn. A deque grows
// without moving them, and truncating or swapping costs what is removed, never the size.
class SegmentRecord {
public:
    using const_iterator = std::deque<RecordedSegment>::const_iterator;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const RecordedSegment& operator[](std::size_t index) const { return entries_[index]; }
    const RecordedSegment& back() const { return entries_.back(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    void append(const RecordedSegment& segment) { entries_.push_back(segment); }
    template <std::input_iterator It> void append(It first, It last) {
        entries_.insert(entries_.end(), first, last);
    }
    // Keeps the first `count` segments.
    void truncate(std::size_t count) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(count), entries_.end());
    }
    void swap(SegmentRecord& other) noexcept { entries_.swap(other.entries_); }

    friend bool operator==(const SegmentRecord&, const SegmentRecord&) = default;

private:
    std::deque<RecordedSegment> entries_;
};

} // namespace drawing
