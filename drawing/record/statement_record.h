#pragma once

#include "chunked_array.h"
#include "curve.h"
#include "geometry.h"
#include "live_slots.h"
#include "shape.h"
#include "statement_details.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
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
    // On a comment: it stands on its statement's line, after it ("LINE ... ' roof").
    Trailing = 8,
    // One of the statements a figure writes, which follow its lines (ShapeKind::Figure).
    InFigure = 16,
    // On a comment as a journal keeps it: it stands above the program's header, or after its
    // End (StatementRecord::aboveHeader, afterEnd).
    AboveHeader = 32,
    AfterEnd = 64,
};

// One statement of the record in 20 bytes: its geometry, its marks, its kind and a fill's
// border colour share the padding. A circle keeps its radius in `to.x`. Its points and
// colours are read according to its kind, so that a new kind changes neither the history nor
// the journal, which keep entries whole. What a kind keeps beyond that is a detail of the
// record's (StatementDetails), named by its id in a field the kind does not use.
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
    // A comment or a figure's line: text that draws nothing.
    bool isComment() const { return kind == ShapeKind::Comment || kind == ShapeKind::Figure; }
    bool isFigureLine() const { return kind == ShapeKind::Figure; }
    bool hasDetail() const { return shape().hasDetail(); }
    // The id of a comment's text or an ellipse's curve among the record's details.
    StatementDetails::Id detail() const { return shape().detail(); }
    // Where BASIC's graphics cursor stands once it is drawn: a line's or box's second point,
    // the centre or point of the others. A drawing that comes whole continues from there. A
    // comment moves nothing: ask the record (cursorAfter), which passes over it.
    Point endPoint() const {
        return kind == ShapeKind::Line || kind == ShapeKind::Box || kind == ShapeKind::FilledBox
                   ? to
                   : from;
    }
    // Whether BASIC's graphics cursor goes to its end point on a screen of `screen`'s size:
    // BASIC skips a comment, and a PAINT that starts off the screen does nothing at all.
    bool movesCursorOn(PixelSize screen) const {
        if (isComment()) {
            return false;
        }
        return kind != ShapeKind::Paint ||
               (from.x >= 0 && from.y >= 0 && from.x < screen.width && from.y < screen.height);
    }
    // Whether any pixel it plots may lie in `area`, by its points and radius alone: as quick
    // as reading them. A fill's reach depends on the picture: it is not asked. A comment
    // plots nothing.
    bool mayMeet(const PixelRect& area) const {
        if (isComment()) {
            return false;
        }
        const bool two = kind == ShapeKind::Line || kind == ShapeKind::Box ||
                         kind == ShapeKind::FilledBox;
        // No aspect, angle or radius line takes an ellipse past its radius (the reader and the
        // tool write none that would).
        const std::int64_t reach = shape().isCurved() ? to.x : 0;
        const Point other = two ? to : from;
        return std::min<std::int64_t>(from.x, other.x) - reach < area.right &&
               std::max<std::int64_t>(from.x, other.x) + reach >= area.left &&
               std::min<std::int64_t>(from.y, other.y) - reach < area.bottom &&
               std::max<std::int64_t>(from.y, other.y) + reach >= area.top;
    }
    // Where the pen's anchor stands once this segment is drawn; for a comment, ask the record
    // (anchorAfter), which passes over it.
    Point anchorAfter() const { return has(MovesAnchor) ? to : from; }

    friend bool operator==(const RecordedStatement&, const RecordedStatement&) = default;
};
static_assert(sizeof(RecordedStatement) == 20, "ten million segments must stay small");

// Where one figure stands in the record: its lines from `first`, then the statements it writes
// (marked InFigure), up to `end`.
struct FigureSpan {
    std::size_t first = 0;
    std::size_t lines = 0;
    std::size_t end = 0;

    std::size_t members() const { return end - first - lines; }
    friend bool operator==(const FigureSpan&, const FigureSpan&) = default;
};

// A statement at its place in the record.
struct PlacedStatement {
    std::size_t index = 0;
    RecordedStatement statement;

    friend bool operator==(const PlacedStatement&, const PlacedStatement&) = default;
};

// The drawing's only record: its statements in the order they were drawn, each in a slot of
// a chunked array, which grows without moving them. A statement taken out of the middle leaves its slot
// empty, and one put back in between goes into an empty slot there when there is one: deleting
// one statement and undoing it then cost the logarithm of the size, not the size, and every
// other statement keeps its slot, so that what knows statements by slot (the index of where
// they lie) needs no renumbering. Places count the statements, slots count the empty ones too;
// while none is empty they are the same and cost nothing to tell apart.
class StatementRecord {
public:
    // Steps over the statements in order, passing over empty slots.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RecordedStatement;
        using difference_type = std::ptrdiff_t;
        using pointer = const RecordedStatement*;
        using reference = const RecordedStatement&;

        const_iterator() = default;
        reference operator*() const { return record_->slots_[slot_]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            ++slot_;
            record_->skipEmpty(slot_);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        // The statement's slot, which stays its own while it is in the record.
        std::size_t slot() const { return slot_; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.slot_ == b.slot_;
        }

    private:
        friend class StatementRecord;
        const_iterator(const StatementRecord* record, std::size_t slot)
            : record_(record), slot_(slot) {
            record_->skipEmpty(slot_);
        }
        const StatementRecord* record_ = nullptr;
        std::size_t slot_ = 0;
    };

    StatementRecord() = default;
    // A record that starts with these details, as a packed one kept them.
    explicit StatementRecord(StatementDetails details) : details_(std::move(details)) {}

    std::size_t size() const { return slots_.size() - empty_; }
    // How many of them are fills, whose pixels depend on the picture they spread over, and how
    // many draw in black, the background's colour.
    std::size_t fills() const { return fills_; }
    std::size_t blackOnes() const { return black_; }
    // Statements with a coordinate or radius past 16 bits (-32,768…32,767), where BASIC's
    // integers end: none in nearly every drawing, so that what looks for them can skip it.
    std::size_t wideOnes() const { return wide_; }
    bool empty() const { return size() == 0; }
    // How many entries are comments, which draw nothing.
    std::size_t comments() const { return comments_; }
    // How many of them stand on the line of the statement after them (Trailing): none in
    // nearly every drawing, so that what lays out lines can skip looking for them.
    std::size_t trailingComments() const { return trailing_; }
    // What its statements keep beyond their entries; never shrinks while the record lives.
    const StatementDetails& details() const { return details_; }
    StatementDetails::Id addDetail(std::string_view bytes) { return details_.add(bytes); }
    // Whether the detail `s` names, if any, is among the record's: an entry from outside (a
    // journal) may name one it does not have.
    bool knowsDetailOf(const RecordedStatement& s) const {
        return !s.hasDetail() ||
               (details_.holds(s.detail()) &&
                (s.isComment() || curveOfDetail(details_[s.detail()]).has_value()));
    }
    // A comment's text as written; an ellipse's literals after its colour.
    std::string_view textOf(const RecordedStatement& s) const {
        return s.isComment() ? details_[s.detail()] : literalsOfDetail(details_[s.detail()]);
    }
    // The figure the statement at `index` belongs to, a line of it or a statement it writes:
    // found in the figure's own size, whatever the record's.
    std::optional<FigureSpan> figureAt(std::size_t index) const;
    // Makes a comment a figure's line or back, or marks a statement as a figure's or no
    // longer: what it draws stays the same. The reader decides so once a figure's statements
    // are read.
    void retag(std::size_t index, ShapeKind kind, std::uint8_t marks);
    // The comments that stand outside the program's statements, by their details' ids: those
    // above its header (a title above SCREEN) and those after its End. They belong to no
    // statement, so that no change of statements moves them; only a record that replaces
    // this one whole has others.
    const std::vector<StatementDetails::Id>& aboveHeader() const { return aboveHeader_; }
    const std::vector<StatementDetails::Id>& afterEnd() const { return afterEnd_; }
    void addAboveHeader(StatementDetails::Id comment) { aboveHeader_.push_back(comment); }
    void addAfterEnd(StatementDetails::Id comment) { afterEnd_.push_back(comment); }
    // How many lines they take, one each.
    std::size_t outsideComments() const { return aboveHeader_.size() + afterEnd_.size(); }
    // Where BASIC's graphics cursor stands after the first `count` statements on a screen of
    // `screen`'s size, and the pen's anchor, comments passed over (and, for the cursor, fills
    // off the screen); `start` when no statement before moved them.
    Point cursorAfter(std::size_t count, Point start, PixelSize screen) const;
    Point anchorAfter(std::size_t count, Point start) const;
    const RecordedStatement& operator[](std::size_t index) const { return slots_[slotOf(index)]; }
    const RecordedStatement& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, slots_.size()}; }
    // The statement at `index` and those after it.
    const_iterator from(std::size_t index) const {
        return {this, index == size() ? slots_.size() : slotOf(index)};
    }

    // Slots, empty ones included; a statement's slot stays its own until the record is
    // replaced or packed, or a statement comes in before it where no slot was empty.
    std::size_t slotCount() const { return slots_.size(); }
    std::size_t emptySlots() const { return empty_; }
    std::size_t slotOf(std::size_t index) const {
        return empty_ == 0 ? index : live_.select(index);
    }
    std::size_t indexOfSlot(std::size_t slot) const {
        return empty_ == 0 ? slot : live_.rank(slot);
    }
    const RecordedStatement& atSlot(std::size_t slot) const { return slots_[slot]; }
    // The statements of slots `from` on that lie together in memory, up to slot `end`: they
    // stay where they are while statements are appended after them, so that another thread
    // may read them meanwhile (handed over with a lock).
    std::span<const RecordedStatement> slotRun(std::size_t from, std::size_t end) const {
        return slots_.run(from, end);
    }

    void append(const RecordedStatement& segment) {
        slots_.push_back(segment);
        if (live_.size() > 0) {
            live_.append(true);
        }
        count(segment, 1);
    }
    template <std::input_iterator It> void append(It first, It last) {
        for (; first != last; ++first) {
            append(*first);
        }
    }
    // Keeps the first `count` segments.
    void truncate(std::size_t count);
    void swap(StatementRecord& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(empty_, other.empty_);
        std::swap(live_, other.live_);
        std::swap(fills_, other.fills_);
        std::swap(black_, other.black_);
        std::swap(wide_, other.wide_);
        std::swap(comments_, other.comments_);
        std::swap(trailing_, other.trailing_);
        details_.swap(other.details_);
        aboveHeader_.swap(other.aboveHeader_);
        afterEnd_.swap(other.afterEnd_);
    }
    // Whether a change fits a record of `size` statements: it removes statements the record
    // holds and inserts at places the record after it has, each list rising.
    static bool changeFits(std::size_t size, const std::vector<PlacedStatement>& removed,
                           const std::vector<PlacedStatement>& inserted);
    bool accepts(const std::vector<PlacedStatement>& removed,
                 const std::vector<PlacedStatement>& inserted) const {
        return changeFits(size(), removed, inserted);
    }
    // The slots a change emptied and filled, and those it put in between others, moving every
    // later slot up by one (in the slots after it, rising): what knew statements by slot
    // follows these.
    struct SlotsChanged {
        std::vector<std::size_t> emptied;
        std::vector<std::size_t> filled;
        std::vector<std::size_t> added;
    };
    // Removes the statements at `removed`'s places, then inserts `inserted` at theirs; the
    // removed ones' statements are set to what was removed. Costs what it changes times the
    // logarithm of the size, unless a statement comes in where no slot is empty before the
    // one at its place: then once the size, however many come in so.
    SlotsChanged change(std::vector<PlacedStatement>& removed,
                        const std::vector<PlacedStatement>& inserted);
    // The same, told in `changed`, whose lists are emptied first and keep their room: a
    // change of one statement at a time then allocates nothing for them.
    void change(std::vector<PlacedStatement>& removed, const std::vector<PlacedStatement>& inserted,
                SlotsChanged& changed);
    // Whether so many slots are empty that packing the record is due: more than it holds.
    bool packingDue() const { return empty_ > kFewEmpty && empty_ > size(); }
    // Drops the empty slots: every statement's slot becomes its place.
    void pack();

    friend bool operator==(const StatementRecord& a, const StatementRecord& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()) &&
               a.details_ == b.details_ && a.aboveHeader_ == b.aboveHeader_ &&
               a.afterEnd_ == b.afterEnd_;
    }

private:
    // Empty slots cost little while there are this few.
    static constexpr std::size_t kFewEmpty = 4096;

    static bool isFill(const RecordedStatement& s) { return s.kind == ShapeKind::Paint; }
    static bool isBlack(const RecordedStatement& s) { return s.colour == 0 && !s.isComment(); }
    static bool isWide(const RecordedStatement& s) {
        if (s.isComment()) {
            return false;
        }
        constexpr std::int32_t kSmallest = -32'768, kLargest = 32'767;
        const auto wide = [](std::int32_t n) { return n < kSmallest || n > kLargest; };
        // An ellipse's `to.y` is its detail's id.
        return wide(s.from.x) || wide(s.from.y) || wide(s.to.x) ||
               (s.kind != ShapeKind::Ellipse && wide(s.to.y));
    }
    void count(const RecordedStatement& s, int sign) {
        if (sign > 0) {
            fills_ += isFill(s);
            black_ += isBlack(s);
            wide_ += isWide(s);
            if (s.isComment()) [[unlikely]] {
                ++comments_;
                trailing_ += s.has(Trailing);
            }
        } else {
            fills_ -= isFill(s);
            black_ -= isBlack(s);
            wide_ -= isWide(s);
            if (s.isComment()) [[unlikely]] {
                --comments_;
                trailing_ -= s.has(Trailing);
            }
        }
    }
    void skipEmpty(std::size_t& slot) const {
        if (empty_ > 0) {
            while (slot < slots_.size() && !live_.live(slot)) {
                ++slot;
            }
        }
    }
    template <typename Moves, typename Where>
    Point pointAfter(std::size_t count, Point start, Moves moves, Where where) const;
    void emptySlot(std::size_t slot);
    // The slot for a statement coming in at `index`: the end, an empty slot right before the
    // statement now there, or a new one put in before it.
    std::size_t fillSlotAt(std::size_t index, const RecordedStatement& statement,
                           SlotsChanged& changed);
    // The same for statements coming in, rising, by one pass over the slots: what a change
    // that puts many in between others costs once, not once each.
    void insertByMerging(std::span<const PlacedStatement> inserted, SlotsChanged& changed);

    ChunkedArray<RecordedStatement> slots_;
    std::size_t empty_ = 0;
    // Which slots hold a statement: made when a slot is first emptied, then kept in step, so
    // that deleting and undoing again and again does not make it again each time.
    LiveSlots live_;
    std::size_t fills_ = 0;
    std::size_t black_ = 0;
    std::size_t wide_ = 0;
    std::size_t comments_ = 0;
    std::size_t trailing_ = 0;
    StatementDetails details_;
    std::vector<StatementDetails::Id> aboveHeader_;
    std::vector<StatementDetails::Id> afterEnd_;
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

} // namespace drawing
