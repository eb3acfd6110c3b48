#pragma once

#include "geometry.h"
#include "shape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <vector>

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

// One statement of the record in 20 bytes: its geometry, its marks, its kind and a fill's
// border colour share the padding. A circle keeps its radius in `to.x`. Its points and
// colours are read according to its kind, so that a new kind changes neither the history nor
// the journal, which keep entries whole.
struct RecordedStatement {
    Point from;
    Point to;
    ColourNumber colour = 0;
    std::uint8_t marks = 0;
    ShapeKind kind = ShapeKind::Line;
    ColourNumber border = 0;

    static RecordedStatement of(const Shape& shape, std::uint8_t marks = 0) {
        return {shape.first, shape.second, shape.colour, marks, shape.kind, shape.border};
    }
    Shape shape() const { return {kind, from, to, colour, border}; }
    Segment segment() const { return {from, to, colour}; }
    bool has(SegmentMark mark) const { return (marks & mark) != 0; }
    // Where BASIC's graphics cursor stands once it is drawn: a line's or box's second point,
    // the centre or point of the others. A drawing that comes whole continues from there.
    Point endPoint() const {
        return kind == ShapeKind::Line || kind == ShapeKind::Box || kind == ShapeKind::FilledBox
                   ? to
                   : from;
    }
    // Whether any pixel it plots may lie in `area`, by its points and radius alone: as quick
    // as reading them. A fill's reach depends on the picture: it is not asked.
    bool mayMeet(const PixelRect& area) const {
        const bool two = kind == ShapeKind::Line || kind == ShapeKind::Box ||
                         kind == ShapeKind::FilledBox;
        const std::int64_t reach = kind == ShapeKind::Circle ? to.x : 0;
        const Point other = two ? to : from;
        return std::min<std::int64_t>(from.x, other.x) - reach < area.right &&
               std::max<std::int64_t>(from.x, other.x) + reach >= area.left &&
               std::min<std::int64_t>(from.y, other.y) - reach < area.bottom &&
               std::max<std::int64_t>(from.y, other.y) + reach >= area.top;
    }
    // Where the pen's anchor stands once this segment is drawn.
    Point anchorAfter() const { return has(MovesAnchor) ? to : from; }

    friend bool operator==(const RecordedStatement&, const RecordedStatement&) = default;
};
static_assert(sizeof(RecordedStatement) == 20, "ten million segments must stay small");

// A statement at its place in the record.
struct PlacedStatement {
    std::size_t index = 0;
    RecordedStatement statement;

    friend bool operator==(const PlacedStatement&, const PlacedStatement&) = default;
};

// The drawing's only record: its segments in the order they were drawn. A deque grows
// without moving them, and truncating or swapping costs what is removed, never the size.
class StatementRecord {
public:
    using const_iterator = std::deque<RecordedStatement>::const_iterator;

    std::size_t size() const { return entries_.size(); }
    // How many of them are fills, whose pixels depend on the picture they spread over, and how
    // many draw in black, the background's colour.
    std::size_t fills() const { return fills_; }
    std::size_t blackOnes() const { return black_; }
    bool empty() const { return entries_.empty(); }
    const RecordedStatement& operator[](std::size_t index) const { return entries_[index]; }
    const RecordedStatement& back() const { return entries_.back(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    void append(const RecordedStatement& segment) {
        entries_.push_back(segment);
        count(segment, 1);
    }
    template <std::input_iterator It> void append(It first, It last) {
        for (; first != last; ++first) {
            append(*first);
        }
    }
    // Keeps the first `count` segments.
    void truncate(std::size_t count) {
        const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(count);
        std::for_each(from, entries_.end(),
                      [this](const RecordedStatement& s) { this->count(s, -1); });
        entries_.erase(from, entries_.end());
    }
    void swap(StatementRecord& other) noexcept {
        entries_.swap(other.entries_);
        std::swap(fills_, other.fills_);
        std::swap(black_, other.black_);
    }
    // Whether a change fits a record of `size` statements: it removes statements the record
    // holds and inserts at places the record after it has, each list rising.
    static bool changeFits(std::size_t size, const std::vector<PlacedStatement>& removed,
                           const std::vector<PlacedStatement>& inserted);
    bool accepts(const std::vector<PlacedStatement>& removed,
                 const std::vector<PlacedStatement>& inserted) const {
        return changeFits(size(), removed, inserted);
    }
    // Removes the statements at `removed`'s places, then inserts `inserted` at theirs; the
    // removed ones' statements are set to what was removed. Statements changed in place cost
    // what they are; anything else costs the record's size once.
    void change(std::vector<PlacedStatement>& removed,
                const std::vector<PlacedStatement>& inserted);

    friend bool operator==(const StatementRecord&, const StatementRecord&) = default;

private:
    static bool isFill(const RecordedStatement& s) { return s.kind == ShapeKind::Paint; }
    static bool isBlack(const RecordedStatement& s) { return s.colour == 0; }
    void count(const RecordedStatement& s, int sign) {
        if (sign > 0) {
            fills_ += isFill(s);
            black_ += isBlack(s);
        } else {
            fills_ -= isFill(s);
            black_ -= isBlack(s);
        }
    }

    std::deque<RecordedStatement> entries_;
    std::size_t fills_ = 0;
    std::size_t black_ = 0;
};

inline bool StatementRecord::changeFits(std::size_t size,
                                        const std::vector<PlacedStatement>& removed,
                                        const std::vector<PlacedStatement>& inserted) {
    const auto rising = [](const std::vector<PlacedStatement>& all, std::size_t end) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].index >= end || (i > 0 && all[i].index <= all[i - 1].index)) {
                return false;
            }
        }
        return true;
    };
    return removed.size() <= size && rising(removed, size) &&
           rising(inserted, size - removed.size() + inserted.size());
}

inline void StatementRecord::change(std::vector<PlacedStatement>& removed,
                                    const std::vector<PlacedStatement>& inserted) {
    for (const PlacedStatement& p : inserted) {
        count(p.statement, 1);
    }
    const bool inPlace =
        removed.size() == inserted.size() &&
        std::equal(removed.begin(), removed.end(), inserted.begin(),
                   [](const PlacedStatement& a, const PlacedStatement& b) {
                       return a.index == b.index;
                   });
    if (inPlace) {
        for (std::size_t i = 0; i < removed.size(); ++i) {
            RecordedStatement& entry = entries_[removed[i].index];
            removed[i].statement = entry;
            count(entry, -1);
            entry = inserted[i].statement;
        }
        return;
    }
    // A few statements: the deque moves the shorter side of each place.
    constexpr std::size_t kFewPlaces = 8;
    if (removed.size() + inserted.size() <= kFewPlaces) {
        for (auto r = removed.rbegin(); r != removed.rend(); ++r) {
            const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(r->index);
            r->statement = *at;
            count(*at, -1);
            entries_.erase(at);
        }
        for (const PlacedStatement& i : inserted) {
            entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i.index), i.statement);
        }
        return;
    }
    // Many: one pass, so that a change of many statements costs what one does.
    std::deque<RecordedStatement> after;
    auto nextRemoved = removed.begin();
    auto nextInserted = inserted.begin();
    const auto insertDue = [&] {
        while (nextInserted != inserted.end() && nextInserted->index == after.size()) {
            after.push_back(nextInserted++->statement);
        }
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        insertDue();
        if (nextRemoved != removed.end() && nextRemoved->index == i) {
            count(entries_[i], -1);
            nextRemoved++->statement = entries_[i];
        } else {
            after.push_back(entries_[i]);
        }
    }
    insertDue();
    entries_.swap(after);
}

} // namespace drawing
