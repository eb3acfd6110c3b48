#pragma once

#include "drawing/document/program_opening.h"
#include "drawing/format/program_reader.h"

#include <QString>

#include <variant>

// Reads a program file in pieces, never holding it whole: the drawing it holds, or why it
// does not open (in Russian, with the line in the file and what could not be read there).
std::variant<drawing::ReadDrawing, QString>
readProgramFile(const QString& path, const drawing::lettering::Lettering* letters = nullptr);

// The same, read and painted by `opening` as it is read: the drawing, why it does not open, or
// that the opening was cancelled. Runs on any thread.
using OpenedFile = std::variant<drawing::OpenedDrawing, QString, drawing::OpeningCancelled>;
OpenedFile openProgramFile(const QString& path, drawing::ProgramOpening& opening);

// What a person reads about a file that does not open.
QString describeReadFailure(const drawing::ReadFailure& failure);
