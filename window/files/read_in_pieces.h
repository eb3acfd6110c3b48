#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

// Reads the file at `path` a few hundred kilobytes at a time, never holding it whole, and hands
// each piece to `feed` until the file ends or `feed` returns false. Returns why the file could
// not be opened or read, in the program's words; nothing when it was read.
std::optional<QString> readInPieces(const QString& path,
                                    const std::function<bool(std::string_view piece)>& feed);
