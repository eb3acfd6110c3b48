#pragma once

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// Writes a file whole or not at all: `produce` writes the bytes to a temporary file beside the
// target, which replaces it only once every byte is written and on the disk. On failure (or
// when `produce` returns false) the target keeps its old content, no temporary file is left,
// and the reason is returned.
std::optional<QString> saveAtomically(const QString& path,
                                      const std::function<bool(QIODevice& file)>& produce);
