#include "window/files/program_file_writer.h"

#include "window/files/atomic_save.h"

#include "drawing/format/program_file.h"

#include <QFileDevice>

#include <cerrno>
#include <fcntl.h>

namespace {

// The disk starts on each piece as soon as it is written, while the next one is being made,
// so that the sync before the file replaces the old one has little left to wait for. Only a
// head start: the sync is what makes the file durable.
void startWritingToDisk(QIODevice& file, qint64 offset, qint64 size) {
#ifdef SYNC_FILE_RANGE_WRITE
    if (auto* device = qobject_cast<QFileDevice*>(&file); device && device->handle() >= 0) {
        sync_file_range(device->handle(), offset, size, SYNC_FILE_RANGE_WRITE);
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(offset);
    Q_UNUSED(size);
#endif
}

} // namespace

std::optional<QString> writeProgramFile(const QString& path,
                                        const drawing::SegmentRecord& record, bool numbered) {
    return saveAtomically(path, [&](QIODevice& file) {
        qint64 written = 0;
        return drawing::produceProgramFile(record, numbered, [&](std::string_view piece) {
            const auto size = static_cast<qint64>(piece.size());
            // The reason of the write that fails, not of some earlier call.
            errno = 0;
            if (file.write(piece.data(), size) != size) {
                return false;
            }
            startWritingToDisk(file, written, size);
            written += size;
            return true;
        });
    });
}
