#include "program_file_writer.h"

#include "drawing/format/program_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

// Qt may lose the system's reason for a failed write (a full disk reads "Unknown error"),
// so the caller takes errno right after the call.
QString writeFailureReason(int error, const QFileDevice& file) {
    if (error != 0) {
        return QString::fromLocal8Bit(std::strerror(error));
    }
    return file.errorString().isEmpty() ? QObject::tr("Файл записан не полностью.")
                                        : file.errorString();
}

} // namespace

std::optional<QString> writeProgramFile(const QString& path,
                                        const drawing::SegmentRecord& record, bool numbered) {
    const QFileInfo target(path);
    if (target.isDir()) {
        return QObject::tr("Это папка, а не файл.");
    }
    // Replacing a device or a pipe with a regular file would break whatever uses it.
    if (target.exists() && !target.isFile()) {
        return QObject::tr("Это не обычный файл.");
    }
    QSaveFile file(path);
    // Unbuffered, so that a write that fails (a full disk) fails here and is never followed by
    // a commit that reports success over an empty file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    int error = 0;
    const bool written =
        drawing::produceProgramFile(record, numbered, [&](std::string_view piece) {
            const auto size = static_cast<qint64>(piece.size());
            errno = 0;
            const bool whole = file.write(piece.data(), size) == size;
            error = errno;
            return whole;
        });
    if (!written) {
        file.cancelWriting();
        return writeFailureReason(error, file);
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}
