/*
 * Asks for file paths and confirmations and shows failures through modal Qt dialogs, each built
 * for one call and gone when it returns, so no state is kept between calls. The three path
 * questions share one course: `prepare` sets the mode, the question adds its own filters and
 * suffix, and `runFileDialog` waits for the user and gives back one path or an empty string. Both
 * failure messages end in `reportFailure`. Nothing here reads or writes the files; that is left to
 * the caller.
 */
#include "window/files/save_dialogs.h"

#include "window/files/file_dialog_columns.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Cancelling and an accepted dialog with no selection both come back as an empty string, so
// callers need one `isEmpty` test.
QString runFileDialog(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// A save dialog that starts in a folder, or where Qt likes when there is none, with a name
// filled in or an empty one.
void startAt(QFileDialog& dialog, const QString& folder, const QString& name) {
    if (!folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
    dialog.selectFile(name);
}

} // namespace

// The position in this list is the link to `drawing::Target`: `askSavePath` turns the target into
// an index here and the chosen filter back into a target.
QStringList QtSaveDialogs::targetFilters() {
    return {QObject::tr("QBASIC, QuickBASIC, QB64 — SCREEN 12 (*.bas)"),
            QObject::tr("GW-BASIC, PC-BASIC — SCREEN 9 (*.bas)")};
}

// `target` is written only when a path was chosen; a cancel leaves the caller's value as it was.
QString QtSaveDialogs::askSavePath(QWidget* parent, const QString& folder, const QString& name,
                                   drawing::Target& target) {
    QFileDialog dialog(parent);
    prepare(dialog, "Dialog1", true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = targetFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(static_cast<int>(target)));
    // A name typed without an extension gets this one: "house" comes back as "house.bas", so the
    // caller checks for an existing file under the final name.
    dialog.setDefaultSuffix("bas");
    startAt(dialog, folder, name);
    const QString path = runFileDialog(dialog);
    if (!path.isEmpty()) {
        const auto chosen = filters.indexOf(dialog.selectedNameFilter());
        // Index 1 is the GW-BASIC filter; 0, and -1 for a filter not in the list, both give SCREEN
        // 12.
        target = chosen > 0 ? drawing::Target::GwBasicScreen9 : drawing::Target::QBasicScreen12;
    }
    return path;
}

bool QtSaveDialogs::confirmOverwrite(QWidget* parent, const QString& path) {
    return QMessageBox::question(parent, QObject::tr("Штрихомат"),
                                 QObject::tr("Файл «%1» уже существует.\nЗаменить его?")
                                     .arg(QDir::toNativeSeparators(path)),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

SaveDialogs::UnsavedWork QtSaveDialogs::askAboutUnsavedWork(QWidget* parent, const QString& why) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Штрихомат"),
                    QObject::tr("Рисунок не сохранён, и копия несохранённого рисунка не "
                                "записывается.\nСохранить его перед выходом?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName("UnsavedWorkQuestion");
    box.setInformativeText(why);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedWork::Save;
    case QMessageBox::Discard:
        return UnsavedWork::Discard;
    // Escape or closing the box lands here too, so dismissing the question never discards the
    // drawing.
    default:
        return UnsavedWork::Cancel;
    }
}

void QtSaveDialogs::reportSaveFailure(QWidget* parent, const QString& path, const QString& reason) {
    reportFailure(parent, QObject::tr("Не удалось сохранить файл «%1».\n%2"), path, reason);
}

QString QtSaveDialogs::askOpenPath(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent);
    prepare(dialog, "OpenDialog", false);
    dialog.setNameFilters({QObject::tr("Файлы QBASIC (*.bas)"), QObject::tr("Все файлы (*)")});
    if (!folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
    return runFileDialog(dialog);
}

void QtSaveDialogs::reportOpenFailure(QWidget* parent, const QString& path, const QString& reason) {
    // The reason is a sentence of its own under the file's name, though it may come as the end
    // of one ("в файле нет оператора SCREEN 12…").
    QString sentence = reason;
    // Indexing the first character needs a non-empty string.
    if (!sentence.isEmpty()) {
        sentence[0] = sentence[0].toUpper();
    }
    reportFailure(parent, QObject::tr("Не удалось открыть файл «%1».\n%2"), path, sentence);
}

void QtSaveDialogs::prepare(QFileDialog& dialog, const char* name, bool saving) {
    dialog.setObjectName(name);
    // Saving accepts a name that does not exist yet; opening accepts only an existing file.
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    fitDetailColumnsToTheirTexts(dialog);
}

void QtSaveDialogs::reportFailure(QWidget* parent, const QString& message, const QString& path,
                                  const QString& reason) {
    // Both values go in by one `arg` call: with chained calls, a path such as "a%2.bas" would have
    // its own "%2" replaced by the reason.
    QMessageBox::critical(parent, QObject::tr("Штрихомат"),
                          message.arg(QDir::toNativeSeparators(path), reason));
}

QString QtSaveDialogs::askExportPath(QWidget* parent, const QString& folder,
                                     const QString& name) {
    QFileDialog dialog(parent);
    // `DontConfirmOverwrite` is left unset, unlike in `askSavePath`, so the dialog itself asks
    // before an existing picture is chosen.
    prepare(dialog, "ExportDialog", true);
    dialog.setWindowTitle(QObject::tr("Экспортировать изображение"));
    dialog.setNameFilter(QObject::tr("Изображения PNG (*.png)"));
    dialog.setDefaultSuffix("png");
    startAt(dialog, folder, name);
    return runFileDialog(dialog);
}
