#pragma once

#include "drawing/format/program_reader.h"

#include <QString>

#include <variant>

// Reads a program file in pieces, never holding it whole: the drawing it holds, or why it
// does not open (in Russian, with the line in the file and what could not be read there).
std::variant<drawing::ReadDrawing, QString> readProgramFile(const QString& path);

// What a person reads about a file that does not open.
QString describeReadFailure(const drawing::ReadFailure& failure);
