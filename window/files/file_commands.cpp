/*
 * Joins the editor, the dialogs, the recent files and the notice line into opening, saving and
 * exporting. Opening an existing file ends in openFile, which has it read on another thread and
 * replaces the editor's drawing only when a whole one has come back. Save and Save As meet in
 * writeTo, which touches the editor's target, file name and recent files only after the write
 * succeeded. A non-null opening_ marks an opening under way, and open, openFile and openRecent
 * then do nothing.
 */
#include "window/files/file_commands.h"

#include "window/app/opening_wait.h"
#include "window/files/file_opening.h"
#include "window/files/picture_export.h"
#include "window/files/program_file_reader.h"
#include "window/files/program_file_writer.h"
#include "window/files/recent_files.h"
#include "window/widgets/notice.h"

#include <QFileInfo>
#include <QLocale>

FileCommands::FileCommands(drawing::Editor& editor, SaveDialogs& dialogs, RecentFiles& recent,
                           QWidget& window, Notice& notice)
    : editor_(editor), dialogs_(dialogs), recent_(recent), window_(window), notice_(notice),
      progressDelay_(OpeningWait::kProgressDelay) {}

// Defined here, where FileOpening is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
FileCommands::~FileCommands() = default;

void FileCommands::open() {
    if (opening_) {
        return;
    }
    editor_.endGesture();
    const QString path = dialogs_.askOpenPath(&window_, startingFolder());
    if (!path.isEmpty()) {
        openFile(path);
    }
}

// One opening at a time: while it runs, the window takes no input that could start another.
bool FileCommands::openFile(const QString& path) {
    if (opening_) {
        return false;
    }
    editor_.endGesture();
    OpenedFile opened = readInBackground(path);
    // Three outcomes: a text is a reason to report, a drawing replaces the editor's, and a
    // cancelled opening returns false below without a message, since the user asked for it.
    if (auto* reason = std::get_if<QString>(&opened)) {
        dialogs_.reportOpenFailure(&window_, path, *reason);
        return false;
    }
    auto* drawing = std::get_if<drawing::OpenedDrawing>(&opened);
    if (drawing == nullptr) {
        return false;
    }
    // Absolute, so that a later Save and the recent files do not depend on the working directory
    // of the moment.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    editor_.openDrawing(std::move(*drawing), absolute.toStdString());
    recent_.add(absolute);
    if (afterOpen_) {
        afterOpen_();
    }
    return true;
}

// Fills opening_ for as long as the reading lasts, which is what turns other openings away. A
// cancel wins even over a reading that has finished: its result is dropped.
OpenedFile FileCommands::readInBackground(const QString& path) {
    opening_ = std::make_unique<FileOpening>(editor_.canvas(), path, editor_.lettering());
    OpeningWait wait(window_, *opening_, tr("Открывается «%1»…").arg(QFileInfo(path).fileName()),
                     progressDelay_);
    wait.run();
    // Cancelled, or the window closed meanwhile: whatever the opening had done goes.
    OpenedFile opened = opening_->isFinished() && !wait.cancelled() ? opening_->takeResult()
                                                                    : drawing::OpeningCancelled{};
    // The destructor cancels and joins the thread, so no reading outlives this call, and the next
    // opening is let in.
    opening_.reset();
    return opened;
}

void FileCommands::openRecent(const QString& path) {
    if (opening_) {
        return;
    }
    editor_.endGesture();
    // A broken link has gone as much as a file has.
    if (!QFileInfo::exists(path)) {
        recent_.remove(path);
        notice_.showMessage(tr("Файла «%1» больше нет; он убран из последних файлов")
                                .arg(QFileInfo(path).fileName()));
        return;
    }
    openFile(path);
}

bool FileCommands::openOrStartFile(const QString& path) {
    const QFileInfo file(path);
    // exists() follows links and is false for a broken one. Such a link still goes to openFile,
    // which reports why it fails, instead of starting an empty drawing under its name.
    if (file.exists() || file.isSymLink()) {
        return openFile(path);
    }
    // Nothing is written or added to the recent files yet; the numbering and target in force carry
    // over to the empty drawing.
    editor_.openDrawing({}, editor_.numbered(), file.absoluteFilePath().toStdString(),
                        editor_.target());
    return true;
}

void FileCommands::save() {
    if (editor_.fileName().empty()) {
        saveAs();
        return;
    }
    editor_.endGesture();
    writeTo(QString::fromStdString(editor_.fileName()), editor_.target());
}

void FileCommands::saveAs() {
    editor_.endGesture();
    const QString own = QString::fromStdString(editor_.fileName());
    // A copy that the dialog may change; the editor keeps its own target if the user cancels or
    // the write fails.
    drawing::Target target = editor_.target();
    const QString path = chooseSavePath(
        startingFolder(), own.isEmpty() ? QString() : QFileInfo(own).fileName(), target);
    if (!path.isEmpty()) {
        writeTo(path, target);
    }
}

// Another file type is another target: the drawing is written for it from now on, once the
// file is written. A Save that fails leaves the drawing as it was, its target too.
void FileCommands::writeTo(const QString& path, drawing::Target target) {
    // A curve still being bent is part of the drawing the person sees.
    editor_.finishCurve();
    if (const auto failure =
            writeProgramFile(path, editor_.record(), editor_.numberedFor(target), target,
                             editor_.compact(), &closer_, figureComments_)) {
        dialogs_.reportSaveFailure(&window_, path, *failure);
        return;
    }
    editor_.changeTarget(target);
    editor_.markSaved(path.toStdString());
    recent_.add(path);
    notice_.showMessage(tr("Сохранено в «%1», строк: %2")
                            .arg(QFileInfo(path).fileName(),
                                 QLocale().toString(qulonglong(editor_.fileLineCount()))));
}

void FileCommands::exportImage() {
    editor_.finishCurve();
    editor_.endGesture();
    const QString own = QString::fromStdString(editor_.fileName());
    // Only the last suffix is replaced: "house.v2.bas" suggests "house.v2.png". An untitled
    // drawing suggests no name.
    const QString name = own.isEmpty() ? QString() : QFileInfo(own).completeBaseName() + ".png";
    const QString path = dialogs_.askExportPath(&window_, startingFolder(), name);
    if (path.isEmpty()) {
        return;
    }
    if (const auto failure = writeScreenPicture(path, editor_.image())) {
        dialogs_.reportSaveFailure(&window_, path, *failure);
        return;
    }
    notice_.showMessage(tr("Изображение сохранено в «%1»").arg(QFileInfo(path).fileName()));
}

QString FileCommands::startingFolder() const {
    const QString own = QString::fromStdString(editor_.fileName());
    const QString file = own.isEmpty() ? recent_.paths().value(0) : own;
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

// Asks again when the user declines to replace another file. The drawing's own file is
// replaced without a question: it is where the drawing came from.
QString FileCommands::chooseSavePath(QString folder, QString name, drawing::Target& target) {
    // Declining to overwrite "/a/b.bas" asks again in "/a" with "b.bas" filled in. A path that is
    // no regular file is returned without a question, so a write that cannot succeed there is
    // reported by writeTo.
    for (;;) {
        const QString path = dialogs_.askSavePath(&window_, folder, name, target);
        if (path.isEmpty() || !QFileInfo(path).isFile() || isDrawingsOwnFile(path) ||
            dialogs_.confirmOverwrite(&window_, path)) {
            return path;
        }
        folder = QFileInfo(path).absolutePath();
        name = QFileInfo(path).fileName();
    }
}

bool FileCommands::isDrawingsOwnFile(const QString& path) const {
    if (editor_.fileName().empty()) {
        return false;
    }
    // Canonical paths see through links and "..", so another spelling of the same file still
    // matches. They are empty for a file that does not exist, hence the check: two missing files
    // must not pass for the same one.
    const QString own = QFileInfo(QString::fromStdString(editor_.fileName())).canonicalFilePath();
    return !own.isEmpty() && own == QFileInfo(path).canonicalFilePath();
}
