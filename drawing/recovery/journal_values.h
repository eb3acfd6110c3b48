#pragma once

// The values a journal's entries are made of (statements, names, places, changes...), as both
// the edits' entries and a compacted history's write and read them.

#include "journal_codec.h"
#include "journal_format.h"

#include <string>
#include <vector>

namespace drawing::journal {

// The entries that hold the whole history at once (journal_sheets.cpp). Tags are never reused:
// journals of every version keep them, and the edits' own tags are told apart from these.
inline constexpr std::uint8_t kSheetsTag = 8;

// The whole history, with the changes of statements each drawing's history holds, all kept
// whole; the entry before them (kSheetsTag) is still read.
inline constexpr std::uint8_t kSheetsWithChangesTag = 13;

// The whole history, each change kept as the history keeps it (a move or a recolour by what
// undoes it); the two entries before it are still read.
inline constexpr std::uint8_t kSheetsWithKeptChangesTag = 16;

// Version 8 kept a figure's comment lines one entry each, which reads as the edit that keeps
// every detail now.
inline constexpr std::uint8_t kOneDetailTag = 17;

// A followed border's bytes: the fill's place and its border before.
constexpr std::size_t kFollowedBorderBytes = sizeof(std::uint64_t) + sizeof(ColourNumber);

template <typename Number> char* place(char* out, Number value) {
    return placeLittleEndian(out, value);
}

template <typename Number> void put(std::string& out, Number value) {
    putLittleEndian(out, value);
}

inline char* placeStatement(char* out, const RecordedStatement& s) {
    out = place(out, s.from.x);
    out = place(out, s.from.y);
    out = place(out, s.to.x);
    out = place(out, s.to.y);
    out = place(out, s.colour);
    out = place(out, s.marks);
    out = place(out, static_cast<std::uint8_t>(s.kind));
    return place(out, s.border);
}

// A stroke's append, nearly every edit: its tag and its statement in one append, without
// looking up the kind of edit.
inline constexpr std::uint8_t kAppendStatementTag = 1;
inline void encodeAppend(std::string& out, const AppendStatement& edit) {
    char bytes[1 + kStatementBytes];
    out.append(bytes, placeStatement(place(bytes, kAppendStatementTag), edit.statement));
}

inline void putStatement(std::string& out, const RecordedStatement& s) {
    char bytes[kStatementBytes];
    out.append(bytes, placeStatement(bytes, s));
}

template <typename Statements> void putStatements(std::string& out, const Statements& all) {
    put<std::uint64_t>(out, all.size());
    for (const RecordedStatement& s : all) {
        putStatement(out, s);
    }
}

// The writers of an entry's parts, each appending to `out` what its reader in EntryReader takes.
void putName(std::string& out, std::string_view text);
// A record's statements, then its details: the ids its entries name stay theirs.
void putRecord(std::string& out, const StatementRecord& record);
void putPoint(std::string& out, Point p);
void putPen(std::string& out, const PenPlace& pen);
void putTarget(std::string& out, Target target);
void putPlaced(std::string& out, const std::vector<PlacedStatement>& all);
void putChange(std::string& out, const ChangeStatements& change);
void putPlaces(std::string& out, const StatementPlaces& places);
void putMove(std::string& out, const MoveStatements& move);
void putRecolour(std::string& out, const RecolourStatements& recolour);
// A change as a drawing's history keeps it: its kind (an index into StatementChange), then its
// body as its edit's entry has it.
void putStatementChange(std::string& out, const StatementChange& change);

template <typename Number> std::optional<Number> EntryReader::take() {
    if (bytes_.size() < sizeof(Number)) {
        return std::nullopt;
    }
    const auto number = readLittleEndian<Number>(bytes_.data());
    bytes_.remove_prefix(sizeof(Number));
    return number;
}

} // namespace drawing::journal
