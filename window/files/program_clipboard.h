#pragma once

#include "drawing/format/program_format.h"
#include "drawing/record/statement_record.h"

#include <QString>

// The program as Save would write it, with "\n" line ends, which is how text travels through
// the clipboard here: pasted into a BASIC editor, it reads as the saved file does.
QString programClipboardText(const drawing::StatementRecord& record, bool numbered,
                             drawing::Target target = drawing::Target::QBasicScreen12,
                             bool compact = false, bool figureComments = true);

// Puts that text on the system clipboard.
void copyProgramToClipboard(const drawing::StatementRecord& record, bool numbered,
                            drawing::Target target, bool compact, bool figureComments);
