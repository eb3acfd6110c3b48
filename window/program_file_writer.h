#pragma once

#include <QString>

#include <optional>
#include <string_view>

// Writes the program file whole or not at all: the bytes go to a temporary file beside the
// target, which replaces it only when every byte has been written. On failure the target
// keeps its old content, no temporary file is left, and the reason is returned.
std::optional<QString> writeProgramFile(const QString& path, std::string_view bytes);
