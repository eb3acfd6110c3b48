#pragma once

#include "drawing/format/figures.h"
#include "drawing/format/program_reader.h"
#include "drawing/record/shape.h"

#include <QString>

#include <optional>
#include <vector>

class QMimeData;

// Statements travel through the clipboard as their text, one a line without numbers and with
// "\n" line ends: pasted into a BASIC editor they read as the saved file's lines do, and any
// BASIC text of the statements Open reads pastes back. A type of the editor's own carries the
// same text and the window the statements came from, so that a paste into the same drawing
// lands beside them rather than over them.
inline constexpr char kStatementsMimeType[] = "application/x-shtrihomat-statements";

// A figure travels as the file keeps it, its comment lines and its statements, so that a paste
// gives the figure back (drawing/format/figures.h); a plain comment stays with its drawing. An
// ellipse's literals are among `details`, its record's.
// A text is lettered with `letters`.
QString statementsText(const std::vector<drawing::Drawn>& drawn,
                       const drawing::StatementDetails& details,
                       const drawing::lettering::Lettering* letters = nullptr);
// The clipboard's contents for these statements, copied from the window `source` names.
QMimeData* statementsMimeData(const std::vector<drawing::Drawn>& drawn,
                              const drawing::StatementDetails& details, const QString& source,
                              const drawing::lettering::Lettering* letters = nullptr);

struct PastedStatements {
    std::vector<drawing::Drawn> drawn;
    // What the shapes' ellipses name.
    drawing::StatementDetails details;
    // Copied from the window `source` names.
    bool fromSource = false;
};
// What the clipboard's contents paste as, or why they do not (the line named).
std::variant<PastedStatements, drawing::ReadFailure>
pastedStatements(const QMimeData& data, const QString& source,
                 const drawing::lettering::Lettering* letters = nullptr);
