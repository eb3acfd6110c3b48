/*
 * Turns the values of journal entries into little-endian bytes and back. The put functions append
 * to a string, and the EntryReader methods take the same parts in the same order off the front of
 * bytes_, so a change to one side needs its match on the other. Larger values are built from
 * smaller ones, a record from statements and details, a recolour from places, colours and borders.
 * A reader answers nullopt when bytes run out or a value is refused, and may have consumed some by
 * then, so the entry cannot be read on from there. version_ decides which parts are expected.
 */
#include "journal_values.h"

#include "drawing/format/circle_literals.h"
#include "drawing/format/program_reader.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace drawing::journal {

// The length goes first, in four bytes, so the text needs no end mark and may hold any character:
// "hi" becomes 2, 0, 0, 0, 'h', 'i'.
void putName(std::string& out, std::string_view text) {
    put<std::uint32_t>(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// The comments outside the statements go as comment entries marked as such, before and after
// the statements: a journal of this version without them reads as before.
void putRecord(std::string& out, const StatementRecord& record) {
    // These entries have the same layout as statements; EntryReader::statements sorts them back
    // out by the mark together with their position.
    const auto putOutside = [&out](const std::vector<StatementDetails::Id>& ids, SegmentMark mark) {
        for (const StatementDetails::Id id : ids) {
            putStatement(out, RecordedStatement::of(Shape::comment(id), mark));
        }
    };
    // One count covers all three groups, since the reader meets them as a single run: 2 comments
    // above, 5 statements and 1 comment after End give 8.
    put<std::uint64_t>(out, record.size() + record.outsideComments());
    putOutside(record.aboveHeader(), AboveHeader);
    for (const RecordedStatement& s : record) {
        putStatement(out, s);
    }
    putOutside(record.afterEnd(), AfterEnd);
    const StatementDetails& details = record.details();
    put<std::uint64_t>(out, details.size());
    // The ids are not written: a detail's place in this order is its id, which the entries above
    // already name, so the order must stay.
    for (StatementDetails::Id id = 0; id < details.size(); ++id) {
        putName(out, details[id]);
    }
}

void putPoint(std::string& out, Point p) {
    put<std::int32_t>(out, p.x);
    put<std::int32_t>(out, p.y);
}

void putPen(std::string& out, const PenPlace& pen) {
    putPoint(out, pen.anchor);
    put<std::uint8_t>(out, pen.lineStarted ? 1 : 0);
}

void putPlaced(std::string& out, const std::vector<PlacedStatement>& all) {
    put<std::uint64_t>(out, all.size());
    for (const PlacedStatement& p : all) {
        put<std::uint64_t>(out, p.index);
        putStatement(out, p.statement);
    }
}

void putChange(std::string& out, const ChangeStatements& change) {
    putPlaced(out, change.removed);
    putPlaced(out, change.inserted);
}

void putPlaces(std::string& out, const StatementPlaces& places) {
    // This counts the bytes of the runs, not the places they stand for; EntryReader::places cuts
    // off just that many.
    put<std::uint64_t>(out, places.runs().size());
    out += places.runs();
}

void putMove(std::string& out, const MoveStatements& move) {
    putPlaces(out, move.places);
    putPoint(out, move.offset);
}

void putRecolour(std::string& out, const RecolourStatements& recolour) {
    putPlaces(out, recolour.places);
    put<std::uint8_t>(out, recolour.colour);
    // No count goes before these bytes. The reader takes as many as there are places, so `before`
    // must hold one colour for each place.
    out.append(recolour.before.begin(), recolour.before.end());
    put<std::uint64_t>(out, recolour.borders.size());
    for (const FollowedBorder& border : recolour.borders) {
        put<std::uint64_t>(out, border.place);
        put<std::uint8_t>(out, border.before);
    }
}

// A change as a drawing's history keeps it: its kind (an index into StatementChange), then its
// body as its edit's entry has it.
void putStatementChange(std::string& out, const StatementChange& change) {
    // The index itself is stored, so the order of StatementChange's alternatives is part of the
    // format: swapping two would make older entries read as the wrong kind.
    put<std::uint8_t>(out, static_cast<std::uint8_t>(change.index()));
    std::visit(
        [&out](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, ChangeStatements>) {
                putChange(out, c);
            } else if constexpr (std::is_same_v<C, MoveStatements>) {
                putMove(out, c);
            } else {
                // Whatever is neither of the two above lands here, so a new alternative needs its
                // own branch, and its own case in EntryReader::statementChange.
                putRecolour(out, c);
            }
        },
        change);
}

void putTarget(std::string& out, Target target) {
    put<std::uint8_t>(out, static_cast<std::uint8_t>(target));
}

std::optional<std::string> EntryReader::name() {
    const auto length = take<std::uint32_t>();
    // A length of 0 passes and gives an empty text, which is not a failure.
    if (!length || bytes_.size() < *length) {
        return std::nullopt;
    }
    std::string text(bytes_.substr(0, *length));
    bytes_.remove_prefix(*length);
    return text;
}

std::optional<Point> EntryReader::point() {
    // A take that fails consumes nothing, so when x is missing y is too, and testing y covers
    // both. With 6 bytes left, x takes 4 and y fails on the other 2.
    const auto x = take<std::int32_t>(), y = take<std::int32_t>();
    return y ? std::optional(Point{*x, *y}) : std::nullopt;
}

std::optional<PenPlace> EntryReader::pen() {
    const auto anchor = point();
    // The flag is read only after a whole anchor, so its presence alone proves that the anchor can
    // be dereferenced.
    const auto lineStarted = anchor ? take<std::uint8_t>() : std::nullopt;
    return lineStarted ? std::optional(PenPlace{*anchor, *lineStarted != 0}) : std::nullopt;
}

std::optional<Target> EntryReader::target() {
    const auto target = take<std::uint8_t>();
    // A newer version's target is refused, not misread.
    if (!target || *target > static_cast<std::uint8_t>(kLastTarget)) {
        return std::nullopt;
    }
    return Target{*target};
}

// Comments came with the details that keep their text, figures and ellipses after them.
std::uint8_t EntryReader::lastKind() const {
    const ShapeKind last = version_ >= kFirstVersionWithFigures   ? kLastShapeKind
                           : version_ >= kFirstVersionWithDetails ? ShapeKind::Comment
                                                                  : ShapeKind::Point;
    return static_cast<std::uint8_t>(last);
}

std::optional<RecordedStatement> EntryReader::statement() {
    // This version's statements, whole, nearly all a journal holds: read in one go.
    if (version_ >= kFirstVersionWithBorders && bytes_.size() >= kStatementBytes) {
        const char* const b = bytes_.data();
        const auto byte = [b](std::size_t at) { return static_cast<std::uint8_t>(b[at]); };
        // These offsets follow placeStatement and must change with it: four coordinates of 4 bytes
        // fill 0 to 15, then colour, marks, kind and border take a byte each.
        constexpr std::size_t kColourAt = 16, kMarksAt = 17, kKindAt = 18, kBorderAt = 19;
        if (byte(kKindAt) > lastKind()) {
            return std::nullopt;
        }
        const RecordedStatement s{
            {readLittleEndian<std::int32_t>(b), readLittleEndian<std::int32_t>(b + 4)},
            {readLittleEndian<std::int32_t>(b + 8), readLittleEndian<std::int32_t>(b + 12)},
            byte(kColourAt),
            byte(kMarksAt),
            ShapeKind{byte(kKindAt)},
            byte(kBorderAt)};
        bytes_.remove_prefix(kStatementBytes);
        return s;
    }
    const auto from = point(), to = point();
    // The test below leaves out colour because a missing colour leaves no byte for marks either.
    const auto colour = take<std::uint8_t>(), marks = take<std::uint8_t>();
    // A part the journal's version did not write takes no byte and counts as 0, so older
    // statements come out in the present form.
    const auto kind = version_ >= kFirstVersionWithKinds ? take<std::uint8_t>()
                                                         : std::optional<std::uint8_t>(0);
    const auto border = version_ >= kFirstVersionWithBorders ? take<std::uint8_t>()
                                                             : std::optional<std::uint8_t>(0);
    // Every kind this version draws; a newer one's is refused, not misread.
    if (!from || !to || !marks || !kind || !border ||
        *kind > lastKind()) {
        return std::nullopt;
    }
    return RecordedStatement{*from, *to, *colour, *marks, ShapeKind{*kind}, *border};
}

std::optional<StatementRecord> EntryReader::statements(bool ofRecord) {
    const auto count = take<std::uint64_t>();
    const std::size_t smallest = statementBytes(version_);
    // Dividing the bytes left cannot overflow as multiplying the count could, and it stops a false
    // count before the loop: with statements of 20 bytes, 45 bytes left admit 2 at most.
    if (!count || *count > bytes_.size() / smallest) {
        return std::nullopt;
    }
    // Without ofRecord nothing counts as outside, and each entry is appended where it stands,
    // whatever its mark.
    const auto outside = [ofRecord](const RecordedStatement& s, SegmentMark mark) {
        return ofRecord && s.isComment() && s.marks == mark;
    };
    StatementRecord record;
    // Comments marked as after End that a statement follows are none: they go in as they stand.
    std::vector<RecordedStatement> afterEnd;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto s = statement();
        if (!s) {
            return std::nullopt;
        }
        // The mark is not enough here: once any other entry has come, a comment marked this way is
        // appended like a statement.
        if (outside(*s, AboveHeader) && record.empty() && afterEnd.empty()) {
            record.addAboveHeader(s->detail());
        } else if (outside(*s, AfterEnd)) {
            // Held back until it is known whether a statement follows. For comment A, a line and
            // comment B, both comments marked AfterEnd, A goes into the record before the line and
            // only B is added as after End.
            afterEnd.push_back(*s);
        } else {
            record.append(afterEnd.begin(), afterEnd.end());
            afterEnd.clear();
            record.append(*s);
        }
    }
    for (const RecordedStatement& s : afterEnd) {
        record.addAfterEnd(s.detail());
    }
    return record;
}

// Statements and, from the version that has them, the details they name: every comment's is
// there and reads as a comment would.
std::optional<StatementRecord> EntryReader::record() {
    auto record = statements(true);
    if (!record || version_ < kFirstVersionWithDetails) {
        return record;
    }
    const auto count = take<std::uint64_t>();
    // Each takes its length's four bytes at least: a count past that is no journal's.
    if (!count || *count > bytes_.size() / sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto text = name();
        if (!text || !(isKeptCommentText(*text) || isCurveDetail(*text))) {
            return std::nullopt;
        }
        record->addDetail(*text);
    }
    // The ids can be checked only now, because the statements come before the details they name.
    const auto known = [&](StatementDetails::Id id) { return record->details().holds(id); };
    if (!std::ranges::all_of(*record, [&](const RecordedStatement& s) {
            return record->knowsDetailOf(s) &&
                   (!s.isComment() || isKeptCommentText(record->details()[s.detail()]));
        }) ||
        !std::ranges::all_of(record->aboveHeader(), known) ||
        !std::ranges::all_of(record->afterEnd(), known)) {
        return std::nullopt;
    }
    return record;
}

std::optional<std::vector<PlacedStatement>> EntryReader::placed() {
    const auto count = take<std::uint64_t>();
    // Each item has 8 bytes of index before its statement, 28 in all where a statement takes 20.
    if (!count || *count > bytes_.size() / (sizeof(std::uint64_t) + statementBytes(version_))) {
        return std::nullopt;
    }
    std::vector<PlacedStatement> all;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto index = take<std::uint64_t>();
        const auto s = index ? statement() : std::nullopt;
        if (!s) {
            return std::nullopt;
        }
        all.push_back({static_cast<std::size_t>(*index), *s});
    }
    return all;
}

std::optional<ChangeStatements> EntryReader::change() {
    auto removed = placed();
    // The inserted list starts where the removed one ends, so it can be found only if the first
    // was read whole.
    auto inserted = removed ? placed() : std::nullopt;
    if (!inserted) {
        return std::nullopt;
    }
    return ChangeStatements{std::move(*removed), std::move(*inserted)};
}

std::optional<StatementPlaces> EntryReader::places() {
    const auto length = take<std::uint64_t>();
    if (!length || *length > bytes_.size()) {
        return std::nullopt;
    }
    auto places = StatementPlaces::ofRuns(std::string(bytes_.substr(0, *length)));
    bytes_.remove_prefix(*length);
    return places;
}

std::optional<MoveStatements> EntryReader::move() {
    auto places = this->places();
    const auto offset = places ? point() : std::nullopt;
    if (!offset) {
        return std::nullopt;
    }
    return MoveStatements{std::move(*places), *offset};
}

std::optional<RecolourStatements> EntryReader::recolour() {
    auto places = this->places();
    const auto colour = places ? take<std::uint8_t>() : std::nullopt;
    // The places' count says how many earlier colours follow, 3 places taking 3 bytes, so it is
    // held against the bytes left before the iterator below moves that far.
    if (!colour || places->size() > bytes_.size()) {
        return std::nullopt;
    }
    std::vector<ColourNumber> before(bytes_.begin(), bytes_.begin() + places->size());
    bytes_.remove_prefix(places->size());
    // Older entries have no such list and get an empty one; a nullopt here would mean a failed
    // read and refuse the entry.
    auto borders = version_ >= kFirstVersionWithFollowedBorders
                       ? followedBorders()
                       : std::optional<std::vector<FollowedBorder>>(std::in_place);
    if (!borders) {
        return std::nullopt;
    }
    return RecolourStatements{std::move(*places), *colour, std::move(before), std::move(*borders)};
}

std::optional<std::vector<FollowedBorder>> EntryReader::followedBorders() {
    const auto count = take<std::uint64_t>();
    if (!count || *count > bytes_.size() / kFollowedBorderBytes) {
        return std::nullopt;
    }
    std::vector<FollowedBorder> borders;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto place = take<std::uint64_t>();
        const auto before = place ? take<std::uint8_t>() : std::nullopt;
        if (!before) {
            return std::nullopt;
        }
        borders.push_back({static_cast<std::size_t>(*place), *before});
    }
    return borders;
}

std::optional<StatementChange> EntryReader::statementChange(bool ofAnyKind) {
    // Without ofAnyKind no kind byte is taken, and the body is read as kind 0, a ChangeStatements.
    const auto kind = ofAnyKind ? take<std::uint8_t>() : std::optional<std::uint8_t>(0);
    const auto as = [](auto change) {
        return change ? std::optional<StatementChange>(std::move(*change)) : std::nullopt;
    };
    // A missing kind byte becomes the number of alternatives, one past the last index, and so ends
    // in default.
    switch (kind.value_or(std::variant_size_v<StatementChange>)) {
    case 0:
        return as(change());
    case 1:
        return as(move());
    case 2:
        return as(recolour());
    default:
        return std::nullopt;
    }
}

} // namespace drawing::journal
