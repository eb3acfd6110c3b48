#include "window/files/atomic_save.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

// Qt may lose the system's reason for a failed write (a full disk reads "Unknown error"),
// so the caller takes errno right after the write.
QString writeFailureReason(int error, const QFileDevice& file) {
    if (error != 0) {
        return QString::fromLocal8Bit(std::strerror(error));
    }
    return file.errorString().isEmpty() ? QObject::tr("Файл записан не полностью.")
                                        : file.errorString();
}

} // namespace

std::optional<QString> saveAtomically(const QString& path,
                                      const std::function<bool(QIODevice& file)>& produce) {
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
    errno = 0;
    if (!produce(file)) {
        const int error = errno;
        file.cancelWriting();
        return writeFailureReason(error, file);
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}
