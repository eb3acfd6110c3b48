/*
 * Reads a file through one reused buffer, so the memory needed does not grow with the file.
 */
#include "window/files/read_in_pieces.h"

#include "window/files/system_error_text.h"

#include <QFile>

#include <memory>

namespace {

constexpr qint64 kPieceSize = 256 * 1024;

} // namespace

std::optional<QString> readInPieces(const QString& path,
                                    const std::function<bool(std::string_view piece)>& feed) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return fileErrorText(file, 0);
    }
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceSize);
    for (;;) {
        const qint64 got = file.read(piece.get(), kPieceSize);
        if (got < 0) {
            return fileErrorText(file, 0);
        }
        // Zero bytes means the end, so an empty file never reaches `feed`. The next read
        // overwrites the buffer: `feed` must copy what it keeps.
        if (got == 0 || !feed(std::string_view(piece.get(), std::size_t(got)))) {
            return std::nullopt;
        }
    }
}
