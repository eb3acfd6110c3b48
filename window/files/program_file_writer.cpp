#include "window/files/program_file_writer.h"

#include "window/files/atomic_save.h"

#include "drawing/format/program_file.h"

#include <QIODevice>

#include <cerrno>

std::optional<QString> writeProgramFile(const QString& path,
                                        const drawing::SegmentRecord& record, bool numbered) {
    return saveAtomically(path, [&](QIODevice& file) {
        return drawing::produceProgramFile(record, numbered, [&](std::string_view piece) {
            const auto size = static_cast<qint64>(piece.size());
            // The reason of the write that fails, not of some earlier call.
            errno = 0;
            return file.write(piece.data(), size) == size;
        });
    });
}
