// The edits' entries: each edit's tag, how its body is written and read, and which kind of
// entry comes next.

#include "journal_codec.h"

#include "journal_values.h"

#include "drawing/format/program_reader.h"
#include "drawing/format/circle_literals.h"

#include <array>
#include <type_traits>
#include <utility>

namespace drawing::journal {
namespace {

// Each edit's entry: its tag (never reused: journals of every version keep them) and how its
// body is written and read.
template <typename E> struct Codec;

template <> struct Codec<AppendStatement> {
    static constexpr std::uint8_t tag = kAppendStatementTag;
    // The tag is not put here: encode leaves it out for this edit, so encodeAppend has to write it
    // ahead of the statement, where appended() and next() look for it.
    static void write(std::string& out, const AppendStatement& e) { encodeAppend(out, e); }
    // The pen draws no comments, and an ellipse comes with its detail: an append of either is
    // no entry this editor wrote.
    static std::optional<AppendStatement> read(EntryReader& in) {
        const auto statement = in.statement();
        return statement && !statement->hasDetail() ? std::optional(AppendStatement{*statement})
                                                    : std::nullopt;
    }
};

// The detail travels as bytes behind the statement, so the entry can be read without any record's
// details at hand.
template <> struct Codec<AppendCurvedStatement> {
    static constexpr std::uint8_t tag = 19;
    static void write(std::string& out, const AppendCurvedStatement& e) {
        char bytes[kStatementBytes];
        // The buffer is filled while append's arguments are worked out, so it holds the statement
        // by the time append copies from it.
        out.append(bytes, placeStatement(bytes, e.statement));
        putName(out, e.detail);
    }
    static std::optional<AppendCurvedStatement> read(EntryReader& in) {
        const auto statement = in.statement();
        // The name is asked for after the statement has proved to be an ellipse. For another kind,
        // or a statement that could not be read, `detail` stays null and the entry is refused
        // without reading further.
        auto detail = statement && statement->kind == ShapeKind::Ellipse ? in.name() : std::nullopt;
        return detail && isCurveDetail(*detail)
                   ? std::optional(AppendCurvedStatement{*statement, std::move(*detail)})
                   : std::nullopt;
    }
};

template <> struct Codec<KeepDetails> {
    static constexpr std::uint8_t tag = 20;
    static void write(std::string& out, const KeepDetails& e) {
        put<std::uint64_t>(out, e.details.size());
        for (const std::string& detail : e.details) {
            putName(out, detail);
        }
    }
    // A figure's comment lines or an ellipse's literals; version 8 kept only the literals so.
    static std::optional<KeepDetails> read(EntryReader& in) {
        const bool commentsToo = in.version() >= kFirstVersionWithOneDetailsEdit;
        const auto count = in.take<std::uint64_t>();
        // Each detail needs at least the four bytes of a 32-bit length, so a count the remaining
        // bytes cannot hold is refused before the loop starts: with 10 bytes left, 10 / 4 = 2, and
        // a count of 3 fails. Dividing what is left, rather than multiplying the count, keeps a
        // huge count from wrapping round: 2^62 times 4 would come to 0 in 64 bits.
        if (!count || *count > in.left() / sizeof(std::uint32_t)) {
            return std::nullopt;
        }
        KeepDetails edit;
        for (std::uint64_t i = 0; i < *count; ++i) {
            auto detail = in.name();
            // One detail that is cut short or not accepted drops the whole edit, never just that
            // detail: leaving one out would shift the place of those after it.
            if (!detail ||
                !(isCurveDetail(*detail) || (commentsToo && isKeptCommentText(*detail)))) {
                return std::nullopt;
            }
            edit.details.push_back(std::move(*detail));
        }
        return edit;
    }
};

// The tag is the whole entry: no body is written, and so reading it cannot fail.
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
    // The fields go out in the order in which read takes them. Nothing in the bytes names a field,
    // so a change of order here needs the same change there, and a new field needs a version test
    // in read.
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
        // Each value is read only if the one before it was, so a null `record` stands for a
        // failure of any of the three. Past the check below, `numbered` and `file` can therefore
        // be used without tests of their own.
        auto record = file ? in.record() : std::nullopt;
        if (!record) {
            return std::nullopt;
        }
        // The pen starts as unknown, and the target and the form as OpenDrawing sets them by
        // itself. A journal too old to hold one of these leaves it so.
        OpenDrawing edit{std::move(*record), *numbered != 0, std::move(*file), std::nullopt};
        // A field is read only from versions that wrote it. Reading it from an older journal would
        // take the bytes of the next entry for it. Where the version does have the field, a
        // missing value refuses the entry instead of falling back to the default.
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
        // The target was written first, so it is read first, and the pen is tried only after it.
        // The one test of `pen` below then covers both.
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

// Version 8's entry of one figure's comment line, which is kept as every detail is now.
std::optional<KeepDetails> readOneDetail(EntryReader& in) {
    // From the version that keeps details in one edit on, this tag is refused without reading a
    // body. Below it, the single text becomes a KeepDetails of one element, so that replay has one
    // kind of edit to handle.
    auto text = in.version() < kFirstVersionWithOneDetailsEdit ? in.name() : std::nullopt;
    return text && isCommentText(*text) ? std::optional(KeepDetails{{std::move(*text)}})
                                        : std::nullopt;
}

// Only the offset: the places are those of the move it joins.
template <> struct Codec<JoinMove> {
    static constexpr std::uint8_t tag = 18;
    static void write(std::string& out, const JoinMove& e) { putPoint(out, e.offset); }
    static std::optional<JoinMove> read(EntryReader& in) {
        const auto offset = in.point();
        return offset ? std::optional(JoinMove{*offset}) : std::nullopt;
    }
};

template <std::size_t... I> constexpr bool tagsDiffer(std::index_sequence<I...>) {
    // The 4 counts the tags listed after the pack, which belong to no alternative of Edit. Naming
    // another there without raising it does not compile, as the array would have too many
    // initialisers.
    constexpr std::array<std::uint8_t, sizeof...(I) + 4> tags{
        Codec<std::variant_alternative_t<I, Edit>>::tag..., kSheetsTag, kSheetsWithChangesTag,
        kSheetsWithKeptChangesTag, kOneDetailTag};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Starting at i + 1 compares each pair once and no tag with itself: for three tags, 0 with
        // 1, 0 with 2, then 1 with 2.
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

// Tries the alternatives of Edit in turn until one has the tag: for 3 it passes over those before
// RedoStep and reads with that codec. The order of the alternatives does not matter to the
// journal, since the tag and not the index is stored.
template <std::size_t I = 0> std::optional<Edit> readEdit(std::uint8_t tag, EntryReader& in) {
    // Past the last alternative the tag is unknown. The test must be `if constexpr`, since
    // variant_alternative_t does not compile for an index out of range.
    if constexpr (I == std::variant_size_v<Edit>) {
        return std::nullopt;
    } else {
        using E = std::variant_alternative_t<I, Edit>;
        if (tag != Codec<E>::tag) {
            return readEdit<I + 1>(tag, in);
        }
        // Tags differ, so a body that fails to read ends the search: no other codec is tried on
        // its bytes.
        auto edit = Codec<E>::read(in);
        return edit ? std::optional<Edit>(std::move(*edit)) : std::nullopt;
    }
}

} // namespace

void encode(std::string& out, const Edit& edit) {
    std::visit(
        [&out](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            // An append's tag is left to encodeAppend, which writes tag and statement together.
            // Putting it here too would write it twice, and the reader would take the second one
            // for the statement's first byte.
            if constexpr (!std::is_same_v<E, AppendStatement>) {
                put<std::uint8_t>(out, Codec<E>::tag);
            }
            Codec<E>::write(out, e);
        },
        edit);
}

// Takes the next entry if it is a plain append and otherwise leaves the reader where it stood, so
// that a caller can try this first and then hand the same entry to next().
std::optional<RecordedStatement> EntryReader::appended() {
    // Emptiness is tested first, as front() needs a byte. The cast matters where char is signed: a
    // byte of 200 would read as -56 and match no tag.
    if (bytes_.empty() ||
        static_cast<std::uint8_t>(bytes_.front()) != Codec<AppendStatement>::tag) {
        return std::nullopt;
    }
    const std::string_view before = bytes_;
    bytes_.remove_prefix(1);
    auto statement = this->statement();
    if (!statement || statement->hasDetail()) {
        // The tag, and perhaps part of the statement, has been taken by now, so the saved view is
        // put back. The reset is for a statement that was read but names a detail: it must not be
        // returned.
        bytes_ = before;
        statement.reset();
    }
    return statement;
}

// Unlike appended(), this does not step back on failure: the tag, and perhaps some of the body,
// stays taken. Null comes both when no tag is left and when an entry cannot be read, so the result
// alone does not tell the two apart.
std::optional<Entry> EntryReader::next() {
    const auto tag = take<std::uint8_t>();
    if (!tag) {
        return std::nullopt;
    }
    // Sheets are an entry of their own and not an Edit, so readEdit would find no codec for these
    // tags. The tag is passed on because it tells sheets() which of the three forms follows.
    if (*tag == kSheetsTag || *tag == kSheetsWithChangesTag || *tag == kSheetsWithKeptChangesTag) {
        auto all = sheets(*tag);
        return all ? std::optional<Entry>(std::move(*all)) : std::nullopt;
    }
    // This tag is read but has no codec to write it: the entry comes back as a KeepDetails, which
    // encode writes under tag 20.
    if (*tag == kOneDetailTag) {
        auto kept = readOneDetail(*this);
        return kept ? std::optional<Entry>(Edit(std::move(*kept))) : std::nullopt;
    }
    auto edit = readEdit(*tag, *this);
    return edit ? std::optional<Entry>(std::move(*edit)) : std::nullopt;
}

} // namespace drawing::journal
