#include "journal_codec.h"

#include "journal_format.h"

#include "drawing/format/program_reader.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

namespace drawing::journal {
namespace {

// A followed border's bytes: the fill's place and its border before.
constexpr std::size_t kFollowedBorderBytes = sizeof(std::uint64_t) + sizeof(ColourNumber);

template <typename Number> char* place(char* out, Number value) {
    return placeLittleEndian(out, value);
}

template <typename Number> void put(std::string& out, Number value) {
    putLittleEndian(out, value);
}

char* placeStatement(char* out, const RecordedStatement& s) {
    out = place(out, s.from.x);
    out = place(out, s.from.y);
    out = place(out, s.to.x);
    out = place(out, s.to.y);
    out = place(out, s.colour);
    out = place(out, s.marks);
    out = place(out, static_cast<std::uint8_t>(s.kind));
    return place(out, s.border);
}

void putStatement(std::string& out, const RecordedStatement& s) {
    char bytes[kStatementBytes];
    out.append(bytes, placeStatement(bytes, s));
}

template <typename Statements> void putStatements(std::string& out, const Statements& all) {
    put<std::uint64_t>(out, all.size());
    for (const RecordedStatement& s : all) {
        putStatement(out, s);
    }
}

void putName(std::string& out, std::string_view text) {
    put<std::uint32_t>(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A record's statements, then its details: the ids its entries name stay theirs.
void putRecord(std::string& out, const StatementRecord& record) {
    putStatements(out, record);
    const StatementDetails& details = record.details();
    put<std::uint64_t>(out, details.size());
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
    put<std::uint8_t>(out, static_cast<std::uint8_t>(change.index()));
    std::visit(
        [&out](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, ChangeStatements>) {
                putChange(out, c);
            } else if constexpr (std::is_same_v<C, MoveStatements>) {
                putMove(out, c);
            } else {
                putRecolour(out, c);
            }
        },
        change);
}

void putTarget(std::string& out, Target target) {
    put<std::uint8_t>(out, static_cast<std::uint8_t>(target));
}

// Each edit's entry: its tag (never reused: journals of every version keep them) and how its
// body is written and read.
template <typename E> struct Codec;

template <> struct Codec<AppendStatement> {
    static constexpr std::uint8_t tag = 1;
    // The drawing path: the whole entry in one append.
    static void write(std::string& out, const AppendStatement& e) {
        char bytes[1 + kStatementBytes];
        out.append(bytes, placeStatement(place(bytes, tag), e.statement));
    }
    // The pen draws no comments: an append of one is no entry this editor wrote.
    static std::optional<AppendStatement> read(EntryReader& in) {
        const auto statement = in.statement();
        return statement && !statement->isComment() ? std::optional(AppendStatement{*statement})
                                                    : std::nullopt;
    }
};

template <> struct Codec<UndoStep> {
    static constexpr std::uint8_t tag = 2;
    static void write(std::string&, const UndoStep&) {}
    static std::optional<UndoStep> read(EntryReader&) { return UndoStep{}; }
};

template <> struct Codec<RedoStep> {
    static constexpr std::uint8_t tag = 3;
    static void write(std::string&, const RedoStep&) {}
    static std::optional<RedoStep> read(EntryReader&) { return RedoStep{}; }
};

template <> struct Codec<ToggleNumbering> {
    static constexpr std::uint8_t tag = 4;
    static void write(std::string&, const ToggleNumbering&) {}
    static std::optional<ToggleNumbering> read(EntryReader&) { return ToggleNumbering{}; }
};

template <> struct Codec<StartNewDrawing> {
    static constexpr std::uint8_t tag = 5;
    static void write(std::string& out, const StartNewDrawing& e) { putPen(out, e.penBefore); }
    static std::optional<StartNewDrawing> read(EntryReader& in) {
        const auto pen = in.pen();
        return pen ? std::optional(StartNewDrawing{*pen}) : std::nullopt;
    }
};

template <> struct Codec<OpenDrawing> {
    static constexpr std::uint8_t tag = 6;
    static void write(std::string& out, const OpenDrawing& e) {
        put<std::uint8_t>(out, e.numbered ? 1 : 0);
        putName(out, e.file);
        putRecord(out, e.record);
        // The live editor always knows the pen; only a replay of version 1 may not.
        putPen(out, e.penBefore.value_or(PenPlace{}));
        putTarget(out, e.target);
        put<std::uint8_t>(out, e.compact ? 1 : 0);
    }
    static std::optional<OpenDrawing> read(EntryReader& in) {
        const auto numbered = in.take<std::uint8_t>();
        auto file = numbered ? in.name() : std::nullopt;
        auto record = file ? in.record() : std::nullopt;
        if (!record) {
            return std::nullopt;
        }
        OpenDrawing edit{std::move(*record), *numbered != 0, std::move(*file), std::nullopt};
        if (in.version() >= kFirstVersionWithKinds) {
            edit.penBefore = in.pen();
            if (!edit.penBefore) {
                return std::nullopt;
            }
        }
        if (in.version() >= kFirstVersionWithTargets) {
            const auto target = in.target();
            if (!target) {
                return std::nullopt;
            }
            edit.target = *target;
        }
        if (in.version() >= kFirstVersionWithForms) {
            const auto compact = in.take<std::uint8_t>();
            if (!compact) {
                return std::nullopt;
            }
            edit.compact = *compact != 0;
        }
        return edit;
    }
};

template <> struct Codec<MarkSaved> {
    static constexpr std::uint8_t tag = 7;
    static void write(std::string& out, const MarkSaved& e) { putName(out, e.file); }
    static std::optional<MarkSaved> read(EntryReader& in) {
        auto file = in.name();
        return file ? std::optional(MarkSaved{std::move(*file)}) : std::nullopt;
    }
};

constexpr std::uint8_t kSheetsTag = 8;

template <> struct Codec<CancelStep> {
    static constexpr std::uint8_t tag = 9;
    static void write(std::string&, const CancelStep&) {}
    static std::optional<CancelStep> read(EntryReader&) { return CancelStep{}; }
};

template <> struct Codec<ChangeTarget> {
    static constexpr std::uint8_t tag = 10;
    static void write(std::string& out, const ChangeTarget& e) {
        putTarget(out, e.target);
        putPen(out, e.penBefore);
    }
    static std::optional<ChangeTarget> read(EntryReader& in) {
        const auto target = in.target();
        const auto pen = target ? in.pen() : std::nullopt;
        return pen ? std::optional(ChangeTarget{*target, *pen}) : std::nullopt;
    }
};

// Tag 11 is this edit's own.
template <> struct Codec<ToggleCompactForm> {
    static constexpr std::uint8_t tag = 11;
    static void write(std::string&, const ToggleCompactForm&) {}
    static std::optional<ToggleCompactForm> read(EntryReader&) { return ToggleCompactForm{}; }
};

template <> struct Codec<ChangeStatements> {
    static constexpr std::uint8_t tag = 12;
    static void write(std::string& out, const ChangeStatements& e) { putChange(out, e); }
    static std::optional<ChangeStatements> read(EntryReader& in) { return in.change(); }
};

// The whole history, with the changes of statements each drawing's history holds, all kept
// whole; the entry before them (kSheetsTag) is still read.
constexpr std::uint8_t kSheetsWithChangesTag = 13;

template <> struct Codec<MoveStatements> {
    static constexpr std::uint8_t tag = 14;
    static void write(std::string& out, const MoveStatements& e) { putMove(out, e); }
    static std::optional<MoveStatements> read(EntryReader& in) { return in.move(); }
};

template <> struct Codec<RecolourStatements> {
    static constexpr std::uint8_t tag = 15;
    static void write(std::string& out, const RecolourStatements& e) { putRecolour(out, e); }
    static std::optional<RecolourStatements> read(EntryReader& in) { return in.recolour(); }
};

// The whole history, each change kept as the history keeps it (a move or a recolour by what
// undoes it); the two entries before it are still read.
constexpr std::uint8_t kSheetsWithKeptChangesTag = 16;

template <std::size_t... I> constexpr bool tagsDiffer(std::index_sequence<I...>) {
    constexpr std::array<std::uint8_t, sizeof...(I) + 3> tags{
        Codec<std::variant_alternative_t<I, Edit>>::tag..., kSheetsTag, kSheetsWithChangesTag,
        kSheetsWithKeptChangesTag};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        for (std::size_t j = i + 1; j < tags.size(); ++j) {
            if (tags[i] == tags[j]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(tagsDiffer(std::make_index_sequence<std::variant_size_v<Edit>>{}),
              "every kind of entry needs a tag of its own");

template <std::size_t I = 0> std::optional<Edit> readEdit(std::uint8_t tag, EntryReader& in) {
    if constexpr (I == std::variant_size_v<Edit>) {
        return std::nullopt;
    } else {
        using E = std::variant_alternative_t<I, Edit>;
        if (tag != Codec<E>::tag) {
            return readEdit<I + 1>(tag, in);
        }
        auto edit = Codec<E>::read(in);
        return edit ? std::optional<Edit>(std::move(*edit)) : std::nullopt;
    }
}

} // namespace

void encode(std::string& out, const Edit& edit) {
    std::visit(
        [&out](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (!std::is_same_v<E, AppendStatement>) {
                put<std::uint8_t>(out, Codec<E>::tag);
            }
            Codec<E>::write(out, e);
        },
        edit);
}

void encodeSheets(std::string& out, const std::vector<const Sheet*>& sheets, std::size_t current) {
    put<std::uint8_t>(out, kSheetsWithKeptChangesTag);
    put<std::uint64_t>(out, sheets.size());
    put<std::uint64_t>(out, current);
    for (const Sheet* sheet : sheets) {
        const SheetFile& file = sheet->file();
        putName(out, file.name);
        put<std::uint8_t>(out, file.numbered ? 1 : 0);
        put<std::uint8_t>(out, file.saved ? 1 : 0);
        put<std::uint64_t>(out, file.saved ? file.saved->segments : 0);
        put<std::uint8_t>(out, file.saved && file.saved->numbered ? 1 : 0);
        put<std::uint64_t>(out, sheet->opening().segments);
        putPoint(out, sheet->opening().anchor);
        putPen(out, sheet->penWhenReplaced());
        putRecord(out, sheet->record());
        putStatements(out, sheet->redoSteps());
        putTarget(out, file.target);
        putTarget(out, file.saved ? file.saved->target : Target::QBasicScreen12);
        put<std::uint8_t>(out, file.compact ? 1 : 0);
        put<std::uint8_t>(out, file.saved && file.saved->compact ? 1 : 0);
        put<std::uint64_t>(out, file.saved ? file.saved->changes : 0);
        put<std::uint64_t>(out, sheet->changeSteps().size());
        for (const Sheet::ChangeStep& step : sheet->changeSteps()) {
            put<std::uint64_t>(out, step.sizeAfter);
            putStatementChange(out, step.change);
        }
        put<std::uint64_t>(out, sheet->undoneChanges().size());
        for (const Sheet::UndoneChange& undone : sheet->undoneChanges()) {
            put<std::uint64_t>(out, undone.redoSegments);
            putStatementChange(out, undone.change);
        }
    }
}

namespace {

std::uint64_t changeBytes(const StatementChange& change) {
    constexpr std::uint64_t kPlacedBytes = sizeof(std::uint64_t) + kStatementBytes;
    constexpr std::uint64_t kKind = 1, kCount = sizeof(std::uint64_t), kPoint = 8, kColour = 1;
    return kKind + std::visit(
                       [](const auto& c) -> std::uint64_t {
                           using C = std::decay_t<decltype(c)>;
                           if constexpr (std::is_same_v<C, ChangeStatements>) {
                               return 2 * kCount +
                                      (c.removed.size() + c.inserted.size()) * kPlacedBytes;
                           } else if constexpr (std::is_same_v<C, MoveStatements>) {
                               return kCount + c.places.runs().size() + kPoint;
                           } else {
                               return kCount + c.places.runs().size() + kColour + c.before.size() +
                                      kCount + c.borders.size() * kFollowedBorderBytes;
                           }
                       },
                       change);
}

} // namespace

// Follows encodeSheets field by field.
std::uint64_t encodedSheetsBytes(const std::vector<const Sheet*>& sheets) {
    constexpr std::uint64_t kTag = 1, kCount = 8, kFlag = 1, kPoint = 8, kPen = kPoint + 1;
    constexpr std::uint64_t kFixed = 4 /* name's length */ + kFlag + kFlag + kCount + kFlag +
                                     kCount + kPoint + kPen + kCount + kCount + 2 /* targets */ +
                                     kFlag + kFlag + kCount + kCount + kCount;
    std::uint64_t bytes = kTag + 2 * kCount;
    for (const Sheet* sheet : sheets) {
        const StatementDetails& details = sheet->record().details();
        bytes +=
            kFixed + sheet->file().name.size() +
            (std::uint64_t{sheet->record().size()} + sheet->redoSteps().size()) * kStatementBytes +
            kCount + details.size() * std::uint64_t{4} + details.bytes();
        for (const Sheet::ChangeStep& step : sheet->changeSteps()) {
            bytes += kCount + changeBytes(step.change);
        }
        for (const Sheet::UndoneChange& undone : sheet->undoneChanges()) {
            bytes += kCount + changeBytes(undone.change);
        }
    }
    return bytes;
}

template <typename Number> std::optional<Number> EntryReader::take() {
    if (bytes_.size() < sizeof(Number)) {
        return std::nullopt;
    }
    const auto number = readLittleEndian<Number>(bytes_.data());
    bytes_.remove_prefix(sizeof(Number));
    return number;
}

std::optional<std::string> EntryReader::name() {
    const auto length = take<std::uint32_t>();
    if (!length || bytes_.size() < *length) {
        return std::nullopt;
    }
    std::string text(bytes_.substr(0, *length));
    bytes_.remove_prefix(*length);
    return text;
}

std::optional<Point> EntryReader::point() {
    const auto x = take<std::int32_t>(), y = take<std::int32_t>();
    return y ? std::optional(Point{*x, *y}) : std::nullopt;
}

std::optional<PenPlace> EntryReader::pen() {
    const auto anchor = point();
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

// Comments came with the details that keep their text.
std::uint8_t EntryReader::lastKind() const {
    return static_cast<std::uint8_t>(version_ >= kFirstVersionWithDetails ? kLastShapeKind
                                                                          : ShapeKind::Point);
}

std::optional<RecordedStatement> EntryReader::statement() {
    // This version's statements, whole, nearly all a journal holds: read in one go.
    if (version_ >= kFirstVersionWithBorders && bytes_.size() >= kStatementBytes) {
        const char* const b = bytes_.data();
        const auto byte = [b](std::size_t at) { return static_cast<std::uint8_t>(b[at]); };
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
    const auto colour = take<std::uint8_t>(), marks = take<std::uint8_t>();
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

std::optional<StatementRecord> EntryReader::statements() {
    const auto count = take<std::uint64_t>();
    const std::size_t smallest = statementBytes(version_);
    if (!count || *count > bytes_.size() / smallest) {
        return std::nullopt;
    }
    StatementRecord record;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto s = statement();
        if (!s) {
            return std::nullopt;
        }
        record.append(*s);
    }
    return record;
}

// Statements and, from the version that has them, the details they name: every comment's is
// there and reads as a comment would.
std::optional<StatementRecord> EntryReader::record() {
    auto record = statements();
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
        if (!text || !isCommentText(*text)) {
            return std::nullopt;
        }
        record->addDetail(*text);
    }
    if (!std::ranges::all_of(*record, [&](const RecordedStatement& s) {
            return record->knowsDetailOf(s);
        })) {
        return std::nullopt;
    }
    return record;
}

std::optional<std::vector<PlacedStatement>> EntryReader::placed() {
    const auto count = take<std::uint64_t>();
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
    if (!colour || places->size() > bytes_.size()) {
        return std::nullopt;
    }
    std::vector<ColourNumber> before(bytes_.begin(), bytes_.begin() + places->size());
    bytes_.remove_prefix(places->size());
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
    const auto kind = ofAnyKind ? take<std::uint8_t>() : std::optional<std::uint8_t>(0);
    const auto as = [](auto change) {
        return change ? std::optional<StatementChange>(std::move(*change)) : std::nullopt;
    };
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

// What a drawing's history holds of changes, each whole or, with `ofAnyKind`, of any kind the
// history keeps. The whole history is checked before it is trusted (Sheet::historyHolds).
bool EntryReader::sheetChanges(SheetContents& contents, bool ofAnyKind) {
    const auto savedChanges = take<std::uint64_t>();
    const auto count = savedChanges ? take<std::uint64_t>() : std::nullopt;
    if (!count || *count > bytes_.size()) {
        return false;
    }
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto sizeAfter = take<std::uint64_t>();
        auto change = sizeAfter ? statementChange(ofAnyKind) : std::nullopt;
        if (!change) {
            return false;
        }
        contents.changes.push_back({std::move(*change), static_cast<std::size_t>(*sizeAfter)});
    }
    const auto undone = take<std::uint64_t>();
    if (!undone || *undone > bytes_.size()) {
        return false;
    }
    for (std::uint64_t i = 0; i < *undone; ++i) {
        const auto redoSegments = take<std::uint64_t>();
        auto change = redoSegments ? statementChange(ofAnyKind) : std::nullopt;
        if (!change) {
            return false;
        }
        contents.undoneChanges.push_back(
            {std::move(*change), static_cast<std::size_t>(*redoSegments)});
    }
    if (contents.file.saved) {
        contents.file.saved->changes = static_cast<std::size_t>(*savedChanges);
    }
    return true;
}

std::optional<SheetContents> EntryReader::sheet() {
    SheetContents contents;
    auto file = name();
    const auto numbered = file ? take<std::uint8_t>() : std::nullopt;
    const auto saved = numbered ? take<std::uint8_t>() : std::nullopt;
    const auto savedSegments = saved ? take<std::uint64_t>() : std::nullopt;
    const auto savedNumbered = savedSegments ? take<std::uint8_t>() : std::nullopt;
    const auto openingSegments = savedNumbered ? take<std::uint64_t>() : std::nullopt;
    const auto openingAnchor = openingSegments ? point() : std::nullopt;
    const auto penWhenReplaced = openingAnchor ? pen() : std::nullopt;
    auto record = penWhenReplaced ? this->record() : std::nullopt;
    auto redo = record ? statements() : std::nullopt;
    if (!redo) {
        return std::nullopt;
    }
    // Every drawing of an earlier version was SCREEN 12's.
    Target savedTarget = Target::QBasicScreen12;
    if (version_ >= kFirstVersionWithTargets) {
        const auto target = this->target();
        const auto targetSaved = target ? this->target() : std::nullopt;
        if (!targetSaved) {
            return std::nullopt;
        }
        contents.file.target = *target;
        savedTarget = *targetSaved;
    }
    // ...and none was compact.
    bool savedCompact = false;
    if (version_ >= kFirstVersionWithForms) {
        const auto compact = take<std::uint8_t>();
        const auto compactSaved = compact ? take<std::uint8_t>() : std::nullopt;
        if (!compactSaved) {
            return std::nullopt;
        }
        contents.file.compact = *compact != 0;
        savedCompact = *compactSaved != 0;
    }
    contents.record = std::move(*record);
    contents.redo.assign(redo->begin(), redo->end());
    contents.opening = {static_cast<std::size_t>(*openingSegments), *openingAnchor};
    contents.file.name = std::move(*file);
    contents.file.numbered = *numbered != 0;
    if (*saved != 0) {
        contents.file.saved = SheetFile::Saved{static_cast<std::size_t>(*savedSegments),
                                               *savedNumbered != 0, savedTarget, 0, savedCompact};
    }
    contents.penWhenReplaced = *penWhenReplaced;
    return contents;
}

std::optional<Sheets> EntryReader::sheets(std::uint8_t tag) {
    const bool withChanges = tag != kSheetsTag;
    const auto count = take<std::uint64_t>();
    const auto current = count ? take<std::uint64_t>() : std::nullopt;
    if (!current || *current >= *count || *count > bytes_.size()) {
        return std::nullopt;
    }
    Sheets all;
    all.current = static_cast<std::size_t>(*current);
    for (std::uint64_t i = 0; i < *count; ++i) {
        auto contents = sheet();
        if (!contents ||
            (withChanges && !sheetChanges(*contents, tag == kSheetsWithKeptChangesTag)) ||
            !Sheet::historyHolds(*contents)) {
            return std::nullopt;
        }
        all.sheets.push_back(std::move(*contents));
    }
    return all;
}

std::optional<RecordedStatement> EntryReader::appended() {
    if (bytes_.empty() ||
        static_cast<std::uint8_t>(bytes_.front()) != Codec<AppendStatement>::tag) {
        return std::nullopt;
    }
    const std::string_view before = bytes_;
    bytes_.remove_prefix(1);
    auto statement = this->statement();
    if (!statement || statement->isComment()) {
        bytes_ = before;
        statement.reset();
    }
    return statement;
}

std::optional<Entry> EntryReader::next() {
    const auto tag = take<std::uint8_t>();
    if (!tag) {
        return std::nullopt;
    }
    if (*tag == kSheetsTag || *tag == kSheetsWithChangesTag || *tag == kSheetsWithKeptChangesTag) {
        auto all = sheets(*tag);
        return all ? std::optional<Entry>(std::move(*all)) : std::nullopt;
    }
    auto edit = readEdit(*tag, *this);
    return edit ? std::optional<Entry>(std::move(*edit)) : std::nullopt;
}

} // namespace drawing::journal
