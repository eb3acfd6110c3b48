#pragma once

#include "pixel_memory.h"
#include "statement_places.h"

#include "drawing/format/program_format.h"
#include "drawing/record/geometry.h"
#include "drawing/record/statement_record.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace drawing {

// Where the pen stands: its anchor, and whether a polyline is in progress from it.
struct PenPlace {
    Point anchor;
    bool lineStarted = false;

    friend bool operator==(const PenPlace&, const PenPlace&) = default;
};

// The edits: every change to a drawing or to its history is one of these values. The editor
// applies them in one place; the recovery journal writes the same values and a restore hands
// them back to be applied again, so a new kind of edit is one more alternative here, its
// apply and undo in the editor, and its encoding in the journal.

// One statement of the gesture in progress; its StepStart mark begins a new undo step.
struct AppendStatement {
    RecordedStatement statement;
};

// An ellipse, arc or pie the pen drew: the record keeps `detail` (its curve) first, and the
// statement names it by the id it gets there.
struct AppendCurvedStatement {
    RecordedStatement statement;
    std::string detail;
};

// The record's store of details takes `details`, each at the next id, for statements that come
// in next and name them by those ids: a figure's comment lines, the literals of an ellipse
// pasted or made an arc.
// No step: the store keeps every text while the drawing lives, so that undo and redo find what
// their entries name.
struct KeepDetails {
    std::vector<std::string> details;

    friend bool operator==(const KeepDetails&, const KeepDetails&) = default;
};

// A new, untitled drawing; `penBefore` is where the pen stood, so that undoing it puts the
// pen back.
struct StartNewDrawing {
    PenPlace penBefore;
};

// A drawing read from a file replaces the current one. A journal of an older version did not
// keep the pen: then the pen stays wherever the replay has put it. `painted` is the record's
// image when it was painted as the file was read; it is no part of the edit's journal entry.
struct OpenDrawing {
    StatementRecord record;
    bool numbered = true;
    std::string file;
    std::optional<PenPlace> penBefore;
    Target target = Target::QBasicScreen12;
    bool compact = false;
    std::optional<BulkPainting> painted = std::nullopt;
};

struct ToggleNumbering {};

// Save writes the compact form (runs of segments as DRAW strings) from now on, or no longer.
// Like the numbering, it changes how the program is written, never what it draws: no step.
struct ToggleCompactForm {};

// The drawing was written whole to `file`, as it stands.
struct MarkSaved {
    std::string file;
};

struct UndoStep {};
struct RedoStep {};

// The gesture under way was cancelled: the step it drew so far is taken back, and nothing is
// left to redo.
struct CancelStep {};

// The drawing is written for another BASIC from now on: it is drawn again on that BASIC's
// screen (a fill may spread differently), as a step that undo takes back.
struct ChangeTarget {
    Target target = Target::QBasicScreen12;
    PenPlace penBefore;
};

// Statements changed anywhere in the drawing, as one step: those `removed` go (indices in the
// record before, rising), then those `inserted` come in (indices in the record after, rising).
// A reshape removes and inserts at the same places; bringing to the front removes them and
// inserts them at the end. Its undo is the same change the other way round.
struct ChangeStatements {
    std::vector<PlacedStatement> removed;
    std::vector<PlacedStatement> inserted;

    ChangeStatements reversed() const { return {inserted, removed}; }
    friend bool operator==(const ChangeStatements&, const ChangeStatements&) = default;
};

// The statements at `places` moved by `offset`, as one step: kept by what undoes it, not by
// the statements before and after, so that nudging a large selection costs its places alone.
// Undone by the opposite offset: made only when that brings every statement back exactly.
struct MoveStatements {
    StatementPlaces places;
    Point offset;

    friend bool operator==(const MoveStatements&, const MoveStatements&) = default;
};

// A held arrow key's next nudge: the newest step, a move, moves its statements on by `offset`
// and stays one step, of the two offsets' sum, so that a key's whole run is undone at once.
// Made only where that sum still moves every statement back exactly.
struct JoinMove {
    Point offset;

    friend bool operator==(const JoinMove&, const JoinMove&) = default;
};

// A fill among those recoloured whose border follows the colour too, and its border before.
struct FollowedBorder {
    std::size_t place = 0;
    ColourNumber before = 0;

    friend bool operator==(const FollowedBorder&, const FollowedBorder&) = default;
};

// The statements at `places` given `colour` (a fill: its fill colour), as one step; `before`
// holds each one's colour before, which undo gives back: a byte a statement. The fills in
// `borders` (rising places, each one of `places`) stop at `colour` from then on as well.
struct RecolourStatements {
    StatementPlaces places;
    ColourNumber colour = 0;
    std::vector<ColourNumber> before;
    std::vector<FollowedBorder> borders;

    friend bool operator==(const RecolourStatements&, const RecolourStatements&) = default;
};

// A change of statements as a drawing's history keeps it.
using StatementChange = std::variant<ChangeStatements, MoveStatements, RecolourStatements>;

using Edit =
    std::variant<AppendStatement, StartNewDrawing, OpenDrawing, ToggleNumbering, MarkSaved,
                 UndoStep, RedoStep, CancelStep, ChangeTarget, ChangeStatements, ToggleCompactForm,
                 MoveStatements, RecolourStatements, JoinMove, AppendCurvedStatement, KeepDetails>;

} // namespace drawing
