#include "window/files/save_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace {

QString runFileDialog(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// A save dialog that starts at a folder and a name, or where Qt likes when there is none.
void startAt(QFileDialog& dialog, const QString& suggested) {
    if (!suggested.isEmpty()) {
        dialog.setDirectory(QFileInfo(suggested).absolutePath());
        dialog.selectFile(QFileInfo(suggested).fileName());
    }
}

} // namespace

void QtSaveDialogs::loadQtTranslations() {
    if (translationsTried_) {
        return;
    }
    translationsTried_ = true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

QString QtSaveDialogs::askSavePath(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent);
    prepare(dialog, "Dialog1", true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QObject::tr("Файлы QBASIC (*.bas)"));
    dialog.setDefaultSuffix("bas");
    startAt(dialog, suggested);
    return runFileDialog(dialog);
}

bool QtSaveDialogs::confirmOverwrite(QWidget* parent, const QString& path) {
    loadQtTranslations();
    return QMessageBox::question(parent, QObject::tr("Штрихомат"),
                                 QObject::tr("Файл «%1» уже существует.\nЗаменить его?")
                                     .arg(QDir::toNativeSeparators(path)),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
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
    reportFailure(parent, QObject::tr("Не удалось открыть файл «%1».\n%2"), path, reason);
}

void QtSaveDialogs::prepare(QFileDialog& dialog, const char* name, bool saving) {
    loadQtTranslations();
    dialog.setObjectName(name);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
}

// The message box's own buttons speak Russian too, even when no dialog came before it.
void QtSaveDialogs::reportFailure(QWidget* parent, const QString& message, const QString& path,
                                  const QString& reason) {
    loadQtTranslations();
    QMessageBox::critical(parent, QObject::tr("Штрихомат"),
                          message.arg(QDir::toNativeSeparators(path), reason));
}

QString QtSaveDialogs::askExportPath(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent);
    prepare(dialog, "ExportDialog", true);
    dialog.setNameFilter(QObject::tr("Изображения PNG (*.png)"));
    dialog.setDefaultSuffix("png");
    startAt(dialog, suggested);
    return runFileDialog(dialog);
}
