// The compacted journal's entry: every drawing of the history at once, with what each one's
// history holds.

#include "journal_codec.h"

#include "journal_values.h"

#include <type_traits>
#include <utility>

namespace drawing::journal {

// The order of the fields is the format: sheet() and sheetChanges() read them back in this order,
// and encodedSheetsBytes adds up the same ones. A field added, dropped or resized here has to
// change in all of them, and journals already written must still read.
void encodeSheets(std::string& out, const std::vector<const Sheet*>& sheets, std::size_t current) {
    put<std::uint8_t>(out, kSheetsWithKeptChangesTag);
    put<std::uint64_t>(out, sheets.size());
    put<std::uint64_t>(out, current);
    for (const Sheet* sheet : sheets) {
        const SheetFile& file = sheet->file();
        putName(out, file.name);
        put<std::uint8_t>(out, file.numbered ? 1 : 0);
        put<std::uint8_t>(out, file.saved ? 1 : 0);
        // A drawing without a saved state still writes every saved field, as zeros or a default
        // target, so that these fields take the same room in every sheet. The saved flag before
        // them tells the reader whether they count.
        put<std::uint64_t>(out, file.saved ? file.saved->segments : 0);
        put<std::uint8_t>(out, file.saved && file.saved->numbered ? 1 : 0);
        put<std::uint64_t>(out, sheet->opening().segments);
        putPoint(out, sheet->opening().anchor);
        putPen(out, sheet->penWhenReplaced());
        sheet->readRecord([&](const StatementRecord& record) { putRecord(out, record); });
        putStatements(out, sheet->redoSteps());
        putTarget(out, file.target);
        putTarget(out, file.saved ? file.saved->target : Target::QBasicScreen12);
        put<std::uint8_t>(out, file.compact ? 1 : 0);
        put<std::uint8_t>(out, file.saved && file.saved->compact ? 1 : 0);
        // Stands apart from the other saved fields because it belongs to the part that
        // sheetChanges() reads, which entries tagged kSheetsTag do not have.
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

// The bytes putStatementChange writes for one change, found from the sizes of its parts. A change
// with 1 statement removed and 2 inserted takes 1 for its kind, 16 for two counts and 3 * 28 for
// the statements with their places: 101.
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
                               // The runs are charged one byte an element, after their count. Runs
                               // of 6 with the point of the move make 8 + 6 + 8, and the kind
                               // brings it to 23.
                               return kCount + c.places.runs().size() + kPoint;
                           } else {
                               // Taken by whatever is neither of the kinds above, so a further
                               // kind of change needs a branch of its own.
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
    // Comes to 84 bytes, the part of a sheet that does not depend on what it holds. The two counts
    // after the pen are those of the record's statements and of the redo steps; the last three are
    // the saved changes, the change steps and the undone changes. The count of the details is
    // added below instead.
    constexpr std::uint64_t kFixed = 4 /* name's length */ + kFlag + kFlag + kCount + kFlag +
                                     kCount + kPoint + kPen + kCount + kCount + 2 /* targets */ +
                                     kFlag + kFlag + kCount + kCount + kCount;
    std::uint64_t bytes = kTag + 2 * kCount;
    for (const Sheet* sheet : sheets) {
        const StatementDetails& details = sheet->details();
        // Comments outside the program count as statements here because the record is written with
        // them among its own. A name of 5 letters, 3 statements, 1 redo step and no outside
        // comments or details make 84 + 5 + 4 * 20 + 8 = 177 bytes before the changes.
        bytes +=
            kFixed + sheet->file().name.size() +
            (std::uint64_t{sheet->statementCount()} + sheet->outsideComments() +
             sheet->redoSteps().size()) *
                kStatementBytes +
            kCount + details.size() * std::uint64_t{4} + details.bytes();
        for (const Sheet::ChangeStep& step : sheet->changeSteps()) {
            // The count is the step's sizeAfter, written ahead of its change; for an undone change
            // it is redoSegments.
            bytes += kCount + changeBytes(step.change);
        }
        for (const Sheet::UndoneChange& undone : sheet->undoneChanges()) {
            bytes += kCount + changeBytes(undone.change);
        }
    }
    return bytes;
}

// What a drawing's history holds of changes, each whole or, with `ofAnyKind`, of any kind the
// history keeps. The whole history is checked before it is trusted (Sheet::historyHolds).
bool EntryReader::sheetChanges(SheetContents& contents, bool ofAnyKind) {
    const auto savedChanges = take<std::uint64_t>();
    const auto count = savedChanges ? take<std::uint64_t>() : std::nullopt;
    // Each change takes more than one byte, so a count above the bytes left cannot be true and is
    // turned down before the loop starts.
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
    // The number is read whether or not the drawing was saved, to keep the reader in step, and is
    // dropped when there is no saved state to hold it.
    if (contents.file.saved) {
        contents.file.saved->changes = static_cast<std::size_t>(*savedChanges);
    }
    return true;
}

std::optional<SheetContents> EntryReader::sheet() {
    SheetContents contents;
    // Each read runs only if the one before it succeeded, so a failure anywhere leaves redo empty.
    // The single test of redo therefore covers every value dereferenced further down.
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
        // The 0 is the count of saved changes, which sheetChanges() fills in afterwards. It stays
        // 0 for an entry that carries no changes.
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
    // current has to name one of the sheets, which also rules out an entry with none: with a count
    // of 0, even current 0 is refused.
    if (!current || *current >= *count || *count > bytes_.size()) {
        return std::nullopt;
    }
    Sheets all;
    all.current = static_cast<std::size_t>(*current);
    for (std::uint64_t i = 0; i < *count; ++i) {
        auto contents = sheet();
        // The order matters: the changes have to be in contents before historyHolds judges the
        // history as a whole. One sheet that fails discards the entire entry, so no partial
        // history is returned.
        if (!contents ||
            (withChanges && !sheetChanges(*contents, tag == kSheetsWithKeptChangesTag)) ||
            !Sheet::historyHolds(*contents)) {
            return std::nullopt;
        }
        all.sheets.push_back(std::move(*contents));
    }
    return all;
}

} // namespace drawing::journal
