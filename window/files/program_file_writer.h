#pragma once

#include "drawing/format/program_format.h"
#include "drawing/record/statement_record.h"

#include <QString>

#include <optional>

class FileCloser;

// Writes the program file of a drawing whole or not at all: the bytes go to a temporary file
// beside the target, which replaces it only once every byte is written and on the disk. On
// failure the target keeps its old content, no temporary file is left, and the reason is
// returned. The file it replaces is let go by `closer` when there is one, at once otherwise.
std::optional<QString> writeProgramFile(const QString& path, const drawing::StatementRecord& record,
                                        bool numbered,
                                        drawing::Target target = drawing::Target::QBasicScreen12,
                                        bool compact = false, FileCloser* closer = nullptr,
                                        bool figureComments = true);
