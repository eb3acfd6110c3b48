#include "window/files/file_commands.h"

#include "window/widgets/notice.h"
#include "window/files/picture_export.h"
#include "window/files/program_file_reader.h"
#include "window/files/program_file_writer.h"

#include <QFileInfo>
#include <QLocale>

FileCommands::FileCommands(drawing::Editor& editor, SaveDialogs& dialogs, QWidget& window,
                           Notice& notice)
    : editor_(editor), dialogs_(dialogs), window_(window), notice_(notice) {}

void FileCommands::open() {
    editor_.endGesture();
    const QString start = startingPath();
    const QString folder = start.isEmpty() ? QString() : QFileInfo(start).absolutePath();
    const QString path = dialogs_.askOpenPath(&window_, folder);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

bool FileCommands::openFile(const QString& path) {
    auto read = readProgramFile(path);
    if (const auto* reason = std::get_if<QString>(&read)) {
        dialogs_.reportOpenFailure(&window_, path, *reason);
        return false;
    }
    auto& drawing = std::get<drawing::ReadDrawing>(read);
    editor_.openDrawing(std::move(drawing.record), drawing.numbered,
                        QFileInfo(path).absoluteFilePath().toStdString());
    return true;
}

void FileCommands::save() {
    editor_.endGesture();
    const QString path = chooseSavePath();
    if (path.isEmpty()) {
        return;
    }
    if (const auto failure = writeProgramFile(path, editor_.record(), editor_.numbered())) {
        dialogs_.reportSaveFailure(&window_, path, *failure);
        return;
    }
    editor_.markSaved(path.toStdString());
    lastSaved_ = path;
    notice_.showMessage(tr("Сохранено в «%1», строк: %2")
                            .arg(QFileInfo(path).fileName(),
                                 QLocale(QLocale::Russian).toString(editor_.fileLineCount())));
}

void FileCommands::exportImage() {
    editor_.endGesture();
    const QString start = startingPath();
    const QFileInfo program(start);
    const QString suggested =
        start.isEmpty() ? QString()
                        : program.absolutePath() + '/' + program.completeBaseName() + ".png";
    const QString path = dialogs_.askExportPath(&window_, suggested);
    if (path.isEmpty()) {
        return;
    }
    if (const auto failure = writeScreenPicture(path, editor_.record())) {
        dialogs_.reportSaveFailure(&window_, path, *failure);
        return;
    }
    notice_.showMessage(tr("Изображение сохранено в «%1»").arg(QFileInfo(path).fileName()));
}

QString FileCommands::startingPath() const {
    return editor_.fileName().empty() ? lastSaved_ : QString::fromStdString(editor_.fileName());
}

// Asks again when the user declines to replace another file. The drawing's own file is
// replaced without a question: it is where the drawing came from.
QString FileCommands::chooseSavePath() {
    QString suggested = startingPath();
    for (;;) {
        const QString path = dialogs_.askSavePath(&window_, suggested);
        if (path.isEmpty() || !QFileInfo(path).isFile() || isDrawingsOwnFile(path) ||
            dialogs_.confirmOverwrite(&window_, path)) {
            return path;
        }
        suggested = path;
    }
}

bool FileCommands::isDrawingsOwnFile(const QString& path) const {
    if (editor_.fileName().empty()) {
        return false;
    }
    const QString own = QFileInfo(QString::fromStdString(editor_.fileName())).canonicalFilePath();
    return !own.isEmpty() && own == QFileInfo(path).canonicalFilePath();
}
