#pragma once

#include "drawing/document/edit.h"
#include "drawing/document/sheet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawing::journal {

// Appends an edit's entry: its tag, then its body.
void encode(std::string& out, const Edit& edit);

// The whole history at once, as Editor::sheetsInOrder gives it.
void encodeSheets(std::string& out, const std::vector<const Sheet*>& sheets, std::size_t current);

// How many bytes encodeSheets writes for them, without writing them: as quick as counting
// the changes the histories hold.
std::uint64_t encodedSheetsBytes(const std::vector<const Sheet*>& sheets);

struct Sheets {
    std::vector<SheetContents> sheets;
    std::size_t current = 0;
};
using Entry = std::variant<Edit, Sheets>;

// Reads entries off the front of a block's payload, as written by journal `version`.
class EntryReader {
public:
    EntryReader(std::string_view payload, std::uint32_t version)
        : bytes_(payload), version_(version) {}

    bool atEnd() const { return bytes_.empty(); }
    // How many of the payload's bytes are still to be read.
    std::size_t left() const { return bytes_.size(); }
    // The next entry; nothing when it is cut short, of an unknown kind or makes no sense.
    std::optional<Entry> next();
    // The next entry's statement when it appends one (nearly every entry of a journal), read
    // without making an Entry of it; otherwise, or when it does not read, nothing is taken.
    std::optional<RecordedStatement> appended();

    // The readers of an entry's parts; any read past the payload's end fails.
    template <typename Number> std::optional<Number> take();
    std::optional<std::string> name();
    std::optional<RecordedStatement> statement();
    std::optional<PenPlace> pen();
    std::optional<Target> target();
    std::optional<Point> point();
    // Statements; as a record's (`ofRecord`), its comments above the header and after End
    // among them are told by their marks and kept apart, as putRecord wrote them.
    std::optional<StatementRecord> statements(bool ofRecord = false);
    std::optional<StatementRecord> record();
    std::optional<std::vector<PlacedStatement>> placed();
    std::optional<ChangeStatements> change();
    std::optional<StatementPlaces> places();
    std::optional<MoveStatements> move();
    std::optional<RecolourStatements> recolour();
    std::optional<std::vector<FollowedBorder>> followedBorders();
    // A change of the kind its first byte tells, or, unless `ofAnyKind`, a whole one.
    std::optional<StatementChange> statementChange(bool ofAnyKind);
    std::uint32_t version() const { return version_; }

private:
    std::uint8_t lastKind() const;
    std::optional<Sheets> sheets(std::uint8_t tag);
    std::optional<SheetContents> sheet();
    bool sheetChanges(SheetContents& contents, bool ofAnyKind);

    std::string_view bytes_;
    std::uint32_t version_;
};

} // namespace drawing::journal
