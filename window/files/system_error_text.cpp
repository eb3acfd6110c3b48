/*
 * Turns a failed file operation into one sentence in the program's own language. An errno value is
 * looked up in a fixed table of codes and Russian source texts, and a code outside the table is
 * reported by its number. When the caller has no errno, the code is sought by matching the
 * device's error string against the system's wording of each table entry. Only if that finds
 * nothing does Qt's coarser error category choose the sentence.
 */
#include "window/files/system_error_text.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <array>
#include <cerrno>

namespace {

struct KnownError {
    int code;
    // The untranslated source text, which is also the lookup key: the table is constant, so
    // translation has to wait until a message is asked for.
    const char* text;
};

// The failures a person can do something about when opening, reading and writing files.
constexpr std::array kKnownErrors{
    KnownError{ENOENT, QT_TRANSLATE_NOOP("SystemError", "Нет такого файла или папки.")},
    KnownError{ENOSPC, QT_TRANSLATE_NOOP("SystemError", "Нет места на диске.")},
    KnownError{EDQUOT, QT_TRANSLATE_NOOP("SystemError", "Исчерпана дисковая квота.")},
    KnownError{EACCES, QT_TRANSLATE_NOOP("SystemError", "Нет прав на доступ к файлу или папке.")},
    KnownError{EPERM, QT_TRANSLATE_NOOP("SystemError", "Операция не разрешена.")},
    KnownError{EROFS, QT_TRANSLATE_NOOP("SystemError", "Диск доступен только для чтения.")},
    KnownError{EISDIR, QT_TRANSLATE_NOOP("SystemError", "Это папка, а не файл.")},
    KnownError{EEXIST, QT_TRANSLATE_NOOP("SystemError", "На этом месте уже есть файл.")},
    KnownError{ENOTDIR, QT_TRANSLATE_NOOP("SystemError", "Часть пути — не папка.")},
    KnownError{ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemError", "Слишком длинное имя файла.")},
    KnownError{ELOOP, QT_TRANSLATE_NOOP("SystemError", "Слишком много символических ссылок.")},
    KnownError{EFBIG, QT_TRANSLATE_NOOP("SystemError", "Файл слишком велик.")},
    KnownError{EIO, QT_TRANSLATE_NOOP("SystemError", "Ошибка ввода-вывода на диске.")},
    KnownError{EBUSY, QT_TRANSLATE_NOOP("SystemError", "Файл или устройство занято.")},
    KnownError{ETXTBSY, QT_TRANSLATE_NOOP("SystemError", "Файл занят.")},
    KnownError{EMFILE, QT_TRANSLATE_NOOP("SystemError", "Открыто слишком много файлов.")},
    KnownError{ENFILE, QT_TRANSLATE_NOOP("SystemError", "Открыто слишком много файлов.")},
    KnownError{ENOMEM, QT_TRANSLATE_NOOP("SystemError", "Не хватает памяти.")},
    KnownError{ENXIO, QT_TRANSLATE_NOOP("SystemError", "Нет такого устройства.")},
    KnownError{ENODEV, QT_TRANSLATE_NOOP("SystemError", "Нет такого устройства.")},
    KnownError{EXDEV, QT_TRANSLATE_NOOP("SystemError", "Файл нельзя переместить на другой диск.")},
};

QString translated(const char* text) {
    // The context must be the one given to QT_TRANSLATE_NOOP where the text is written; under
    // another context the lookup misses and the Russian source text comes back.
    return QCoreApplication::translate("SystemError", text);
}

// Qt words a failure with qt_error_string(errno), so its text leads back to the code.
int codeOfSystemText(const QString& text) {
    for (const KnownError& known : kKnownErrors) {
        if (text == qt_error_string(known.code)) {
            return known.code;
        }
    }
    // Zero can stand for "no match" because no errno constant in the table is zero.
    return 0;
}

QString fileDeviceErrorText(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::ReadError:
        return translated(QT_TRANSLATE_NOOP("SystemError", "Файл не читается."));
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return translated(QT_TRANSLATE_NOOP("SystemError", "Файл не записывается."));
    case QFileDevice::OpenError:
        return translated(QT_TRANSLATE_NOOP("SystemError", "Файл не открывается."));
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
        return translated(QT_TRANSLATE_NOOP("SystemError", "Файл не удалось заменить."));
    case QFileDevice::RemoveError:
        return translated(QT_TRANSLATE_NOOP("SystemError", "Файл не удалось удалить."));
    case QFileDevice::PermissionsError:
        return translated(QT_TRANSLATE_NOOP("SystemError", "Нет прав на доступ к файлу."));
    // Categories without a sentence of their own, NoError among them, still give a text, so the
    // result is never empty here.
    default:
        return translated(QT_TRANSLATE_NOOP("SystemError", "Файл недоступен."));
    }
}

} // namespace

QString systemErrorText(int error) {
    for (const KnownError& known : kKnownErrors) {
        if (known.code == error) {
            return translated(known.text);
        }
    }
    // The number goes in after translation, so a translated sentence must keep its %1.
    return QCoreApplication::translate("SystemError", "Системная ошибка номер %1.").arg(error);
}

QString fileErrorText(const QFileDevice& file, int error) {
    // With errno 0 and an error string equal to qt_error_string(ENOSPC), for example, `error`
    // becomes ENOSPC and the disk-full sentence is returned.
    if (error == 0) {
        error = codeOfSystemText(file.errorString());
    }
    // A nonzero code missing from the table gives the numbered message, not the category's.
    return error != 0 ? systemErrorText(error) : fileDeviceErrorText(file.error());
}
