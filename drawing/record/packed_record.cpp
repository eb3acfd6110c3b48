/*
 * Turns a record's statements into bytes and back, each told by its difference from one of the
 * four before it. The constructor feeds them in order to a Writer, which picks a short token for
 * each and holds back equal ones as a count; unpack runs a Reader over the bytes and rebuilds each
 * statement from its token. Both sides keep a ring of the last four statements and must use and
 * advance it alike, or what follows comes out wrong. The writer's finish must come after its last
 * add, and the number of statements is kept beside the bytes, which have no end mark.
 */
#include "packed_record.h"

#include <array>
#include <limits>

namespace drawing {

namespace {

// A statement is told against one of the few just before it (those before the first count as
// all zero): a fan's rays drawn in turns on two curves find their like two back.
constexpr std::size_t kReach = 4;

// A token's head: which statement before it is the one it is told against, whether its
// colour, marks, kind and border are that one's, and how each of its points is told. A head
// with the top bit set is no token but a count: the token before it comes again, 1 to 128 more
// times.
constexpr std::uint8_t kRepeat = 0x80;
// A count byte holds the number less one in its low seven bits: 3 more times is 0x82, 128 more
// times is 0xFF.
constexpr std::size_t kMostRepeats = 128;
// Bits 0 and 1 hold the distance back less one, bit 2 the same tail, bits 3 and 4 the first point,
// bits 5 and 6 the second.
constexpr unsigned kBackBits = 0, kSameTailBit = 2, kFromBits = 3, kToBits = 5;
constexpr std::uint8_t kTwoBits = 3;

// The values go into two bits of the head, so these four fill the room there is.
enum class FromHow : std::uint8_t {
    AsTheirs,      // the same first point as the one it is told against
    ByTheirs,      // that point and a difference
    AtPreviousEnd, // the second point of the statement just before: a polyline's next piece
    ByPreviousEnd, // that point and a difference
};
enum class ToHow : std::uint8_t {
    AsTheirs,  // the same second point as the one it is told against
    Nudged,    // that point and a difference of -8…7 each way, in one byte
    ByTheirs,  // that point and a difference
    ByOwnFrom, // its own first point and a difference
};
// Raised by this, a difference of -8 to 7 becomes 0 to 15 and fits half a byte.
constexpr std::int64_t kNudgeReach = 8;

// How one statement is told; two statements told alike are one token twice.
struct Token {
    // From 1, the statement just before, to kReach.
    std::uint8_t back = 1;
    bool sameTail = true;
    FromHow from = FromHow::AsTheirs;
    ToHow to = ToHow::AsTheirs;
    std::array<std::uint8_t, 4> tail{};
    std::int64_t fromDx = 0, fromDy = 0, toDx = 0, toDy = 0;

    // Compares the fields a token does not use as well, so told must leave those at their defaults
    // for equal tokens to be found equal.
    friend bool operator==(const Token&, const Token&) = default;
};

using Ring = std::array<RecordedStatement, kReach>;

// The order here is that of the four bytes when packed; Reader::add takes them apart by the same
// positions.
std::array<std::uint8_t, 4> tailOf(const RecordedStatement& s) {
    return {s.colour, s.marks, static_cast<std::uint8_t>(s.kind), s.border};
}

// Moves the sign to the lowest bit, so that small differences either way give small numbers: 0,
// -1, 1, -2 become 0, 1, 2, 3. The shift by 63 gives all ones for a negative number, which flips
// the other bits.
std::uint64_t zigzag(std::int64_t n) {
    return (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63);
}
// Undoes zigzag: 3 gives 1 from the shift and -1 from the low bit, and 1 ^ -1 is -2.
std::int64_t unzigzag(std::uint64_t n) {
    return static_cast<std::int64_t>(n >> 1) ^ -static_cast<std::int64_t>(n & 1);
}
// Seven bits go in a byte, so after zigzag a difference of -64 to 63 takes one byte and 64 takes
// two. Must agree with putVarint, as the choice of token rests on it.
std::size_t varintBytes(std::uint64_t n) {
    std::size_t bytes = 1;
    for (; n >= 0x80; n >>= 7) {
        ++bytes;
    }
    return bytes;
}
// Lowest seven bits first, with the top bit set on each byte but the last: 300 becomes 0xAC, 0x02.
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t n) {
    for (; n >= 0x80; n >>= 7) {
        out.push_back(static_cast<std::uint8_t>(n | 0x80));
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    // The token that repeats the one before costs nothing more, and is tried first; else the
    // shortest.
    void add(const RecordedStatement& s) {
        // Equal tokens have the same distance back, so trying the last one's distance is enough to
        // find a repeat.
        Token best = told(s, last_.back);
        if (!written_ || best != last_) {
            std::size_t bestBytes = bytesOf(best);
            for (std::uint8_t back = 1; back <= kReach; ++back) {
                if (back == last_.back) {
                    continue;
                }
                const Token other = told(s, back);
                const std::size_t otherBytes = bytesOf(other);
                // Strictly shorter, so that on a tie the last token's distance stays, which gives
                // the next statement a better chance to repeat.
                if (otherBytes < bestBytes) {
                    best = other;
                    bestBytes = otherBytes;
                }
            }
        }
        if (written_ && best == last_) {
            // A full count is written and a new one begun for the same token: the reader keeps its
            // token through a count, so 300 repeats come back from counts of 128, 128 and 44.
            if (repeats_ == kMostRepeats) {
                flushRepeats();
            }
            ++repeats_;
        } else {
            // Waiting repeats belong to the token before, so they must be written ahead of the new
            // one.
            flushRepeats();
            put(best);
            last_ = best;
            written_ = true;
        }
        // Comes after the token is made, as it overwrites the statement four back, which the token
        // may be told against.
        ring_[count_++ % kReach] = s;
    }
    void finish() { flushRepeats(); }

private:
    // count_ marks the next place to write, so 1 back is the newest. Before the first statement, 1
    // back is place 3, still all zero.
    const RecordedStatement& before(std::size_t back) const {
        return ring_[(count_ + kReach - back) % kReach];
    }

    // Changes nothing, so that add can weigh several distances. Exact matches are looked for
    // first, as they need no bytes beyond the head. In a polyline (0,0)-(10,0)-(20,0)-(30,0), each
    // later piece told against the one before it gives AtPreviousEnd and ByTheirs with 10, 0: one
    // token, repeated.
    Token told(const RecordedStatement& s, std::uint8_t back) const {
        const RecordedStatement& theirs = before(back);
        const Point previousEnd = before(1).to;
        Token t;
        t.back = back;
        t.sameTail = tailOf(s) == tailOf(theirs);
        t.tail = t.sameTail ? std::array<std::uint8_t, 4>{} : tailOf(s);
        if (s.from == theirs.from) {
            t.from = FromHow::AsTheirs;
        } else if (s.from == previousEnd) {
            t.from = FromHow::AtPreviousEnd;
        } else {
            const std::int64_t theirsCost = differenceBytes(s.from, theirs.from);
            const bool byTheirs = theirsCost <= differenceBytes(s.from, previousEnd);
            const Point base = byTheirs ? theirs.from : previousEnd;
            t.from = byTheirs ? FromHow::ByTheirs : FromHow::ByPreviousEnd;
            // Widened before subtracting, because the difference of two 32-bit coordinates may
            // need 33 bits.
            t.fromDx = std::int64_t{s.from.x} - base.x;
            t.fromDy = std::int64_t{s.from.y} - base.y;
        }
        const std::int64_t dx = std::int64_t{s.to.x} - theirs.to.x;
        const std::int64_t dy = std::int64_t{s.to.y} - theirs.to.y;
        if (dx == 0 && dy == 0) {
            t.to = ToHow::AsTheirs;
        } else if (dx >= -kNudgeReach && dx < kNudgeReach && dy >= -kNudgeReach &&
                   dy < kNudgeReach) {
            t.to = ToHow::Nudged;
            t.toDx = dx;
            t.toDy = dy;
        } else {
            // Whichever base makes the shorter difference; a tie goes to the other statement's
            // end.
            const bool byTheirs = differenceBytes(s.to, theirs.to) <= differenceBytes(s.to, s.from);
            const Point base = byTheirs ? theirs.to : s.from;
            t.to = byTheirs ? ToHow::ByTheirs : ToHow::ByOwnFrom;
            t.toDx = std::int64_t{s.to.x} - base.x;
            t.toDy = std::int64_t{s.to.y} - base.y;
        }
        return t;
    }
    static std::int64_t differenceBytes(Point a, Point b) {
        return varintBytes(zigzag(std::int64_t{a.x} - b.x)) +
               varintBytes(zigzag(std::int64_t{a.y} - b.y));
    }
    // Must count what put writes, branch for branch, or add no longer picks the shortest.
    static std::size_t bytesOf(const Token& t) {
        std::size_t bytes = 1 + (t.sameTail ? 0 : t.tail.size());
        if (t.from == FromHow::ByTheirs || t.from == FromHow::ByPreviousEnd) {
            bytes += varintBytes(zigzag(t.fromDx)) + varintBytes(zigzag(t.fromDy));
        }
        if (t.to == ToHow::Nudged) {
            bytes += 1;
        } else if (t.to != ToHow::AsTheirs) {
            bytes += varintBytes(zigzag(t.toDx)) + varintBytes(zigzag(t.toDy));
        }
        return bytes;
    }

    void put(const Token& t) {
        // Back 1, same tail, AtPreviousEnd and ByTheirs give 0 | 4 | 16 | 64 = 0x54. The largest
        // head is 0x7F, so none can be taken for a count.
        out_.push_back(static_cast<std::uint8_t>(
            (t.back - 1) << kBackBits | (t.sameTail ? 1 : 0) << kSameTailBit |
            static_cast<unsigned>(t.from) << kFromBits | static_cast<unsigned>(t.to) << kToBits));
        if (!t.sameTail) {
            out_.insert(out_.end(), t.tail.begin(), t.tail.end());
        }
        if (t.from == FromHow::ByTheirs || t.from == FromHow::ByPreviousEnd) {
            putVarint(out_, zigzag(t.fromDx));
            putVarint(out_, zigzag(t.fromDy));
        }
        if (t.to == ToHow::Nudged) {
            // The x difference is in the low half, the y in the high: a nudge of 1, -2 is 9 | 6 <<
            // 4 = 0x69.
            out_.push_back(
                static_cast<std::uint8_t>((t.toDx + kNudgeReach) | (t.toDy + kNudgeReach) << 4));
        } else if (t.to != ToHow::AsTheirs) {
            putVarint(out_, zigzag(t.toDx));
            putVarint(out_, zigzag(t.toDy));
        }
    }
    void flushRepeats() {
        if (repeats_ > 0) {
            out_.push_back(static_cast<std::uint8_t>(kRepeat | (repeats_ - 1)));
            repeats_ = 0;
        }
    }

    std::vector<std::uint8_t>& out_;
    Ring ring_{};
    std::size_t count_ = 0;
    Token last_;
    // Without it, a first statement equal to the all-zero ones before it would match the default
    // last_ and be counted as a repeat of a token that was not written.
    bool written_ = false;
    // Repeats of last_ not yet in out_, at most kMostRepeats.
    std::size_t repeats_ = 0;
};

class Reader {
public:
    Reader(const std::vector<std::uint8_t>& in, StatementRecord& into) : in_(in), into_(into) {}

    // `count` must be the number of statements that went into the bytes: the loop ends by the size
    // of the record, not by the end of the bytes.
    void readAll(std::size_t count) {
        while (into_.size() < count) {
            const std::uint8_t head = in_[at_++];
            if ((head & kRepeat) != 0) {
                // Runs up to and including the stored number, which is one less than the repeats.
                // The ring moves on between them, so the same token can give a new statement each
                // time.
                for (std::size_t k = 0; k <= (head & ~kRepeat); ++k) {
                    add(last_);
                }
            } else {
                last_ = token(head);
                add(last_);
            }
        }
    }

private:
    // Reads in the order put writes: tail, first point, second point. What the head says is not
    // there stays at its default.
    Token token(std::uint8_t head) {
        Token t;
        t.back = static_cast<std::uint8_t>((head >> kBackBits & kTwoBits) + 1);
        t.sameTail = (head >> kSameTailBit & 1) != 0;
        t.from = static_cast<FromHow>(head >> kFromBits & kTwoBits);
        t.to = static_cast<ToHow>(head >> kToBits & kTwoBits);
        if (!t.sameTail) {
            for (std::uint8_t& byte : t.tail) {
                byte = in_[at_++];
            }
        }
        if (t.from == FromHow::ByTheirs || t.from == FromHow::ByPreviousEnd) {
            t.fromDx = unzigzag(varint());
            t.fromDy = unzigzag(varint());
        }
        if (t.to == ToHow::Nudged) {
            const std::uint8_t nudge = in_[at_++];
            t.toDx = std::int64_t{nudge & 0x0F} - kNudgeReach;
            t.toDy = std::int64_t{nudge >> 4} - kNudgeReach;
        } else if (t.to != ToHow::AsTheirs) {
            t.toDx = unzigzag(varint());
            t.toDy = unzigzag(varint());
        }
        return t;
    }
    std::uint64_t varint() {
        std::uint64_t n = 0;
        for (unsigned shift = 0;; shift += 7) {
            const std::uint8_t byte = in_[at_++];
            n |= std::uint64_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) {
                return n;
            }
        }
    }
    // Added in 64 bits and then narrowed: the sum is the coordinate the writer began with, so it
    // fits again.
    static Point offsetBy(Point p, std::int64_t dx, std::int64_t dy) {
        return {static_cast<std::int32_t>(p.x + dx), static_cast<std::int32_t>(p.y + dy)};
    }

    void add(const Token& t) {
        const RecordedStatement& theirs = ring_[(count_ + kReach - t.back) % kReach];
        const Point previousEnd = ring_[(count_ + kReach - 1) % kReach].to;
        RecordedStatement s;
        const std::array<std::uint8_t, 4> tail = t.sameTail ? tailOf(theirs) : t.tail;
        s.colour = tail[0];
        s.marks = tail[1];
        s.kind = static_cast<ShapeKind>(tail[2]);
        s.border = tail[3];
        switch (t.from) {
        case FromHow::AsTheirs:
            s.from = theirs.from;
            break;
        case FromHow::ByTheirs:
            s.from = offsetBy(theirs.from, t.fromDx, t.fromDy);
            break;
        case FromHow::AtPreviousEnd:
            s.from = previousEnd;
            break;
        case FromHow::ByPreviousEnd:
            s.from = offsetBy(previousEnd, t.fromDx, t.fromDy);
            break;
        }
        // Has to follow the choice of s.from, which ByOwnFrom counts from.
        switch (t.to) {
        case ToHow::AsTheirs:
            s.to = theirs.to;
            break;
        case ToHow::Nudged:
        case ToHow::ByTheirs:
            s.to = offsetBy(theirs.to, t.toDx, t.toDy);
            break;
        case ToHow::ByOwnFrom:
            s.to = offsetBy(s.from, t.toDx, t.toDy);
            break;
        }
        into_.append(s);
        // Must stay after the last use of `theirs`, which refers into the ring and, at 4 back, is
        // the very entry overwritten here.
        ring_[count_++ % kReach] = s;
    }

    const std::vector<std::uint8_t>& in_;
    StatementRecord& into_;
    std::size_t at_ = 0;
    Ring ring_{};
    std::size_t count_ = 0;
    Token last_;
};

} // namespace

PackedRecord::PackedRecord(StatementRecord&& record)
    : size_(record.size()), details_(record.details()), aboveHeader_(record.aboveHeader()),
      afterEnd_(record.afterEnd()) {
    Writer writer(bytes_);
    for (const RecordedStatement& s : record) {
        writer.add(s);
    }
    // Without this, a record that ends in a run would lose the repeats still waiting.
    writer.finish();
    bytes_.shrink_to_fit();
    record = StatementRecord();
}

// Leaves the packed form as it is, so it can be unpacked again.
StatementRecord PackedRecord::unpack() const {
    StatementRecord record(details_);
    Reader(bytes_, record).readAll(size_);
    for (const StatementDetails::Id id : aboveHeader_) {
        record.addAboveHeader(id);
    }
    for (const StatementDetails::Id id : afterEnd_) {
        record.addAfterEnd(id);
    }
    return record;
}

} // namespace drawing
