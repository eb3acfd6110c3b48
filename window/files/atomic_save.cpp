#include "window/files/atomic_save.h"

#include "window/files/system_error_text.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

std::optional<QString> saveAtomically(const QString& path,
                                      const std::function<bool(QIODevice& file)>& produce) {
    const QFileInfo target(path);
    if (target.isDir()) {
        return systemErrorText(EISDIR);
    }
    // Replacing a device or a pipe with a regular file would break whatever uses it.
    if (target.exists() && !target.isFile()) {
        return QObject::tr("Это не обычный файл.");
    }
    QSaveFile file(path);
    // Unbuffered, so that a write that fails (a full disk) fails here and is never followed by
    // a commit that reports success over an empty file.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return fileErrorText(file, errno);
    }
    // Qt may lose the system's reason for a failed write (a full disk reads "Unknown error"),
    // so errno is taken right after it.
    errno = 0;
    if (!produce(file)) {
        const int error = errno;
        file.cancelWriting();
        if (error == 0 && file.error() == QFileDevice::NoError) {
            return QObject::tr("Файл записан не полностью.");
        }
        return fileErrorText(file, error);
    }
    errno = 0;
    if (!file.commit()) {
        return fileErrorText(file, errno);
    }
    return std::nullopt;
}
