#include "program_file_writer.h"

#include <QFileInfo>
#include <QSaveFile>

std::optional<QString> writeProgramFile(const QString& path, std::string_view bytes) {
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
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}
