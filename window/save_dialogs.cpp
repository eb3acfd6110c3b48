/*
 * Asks where to save in a file dialog and reports failures in a modal message box; Qt's Russian
 * texts are installed just before the first path is asked for.
 */
#include "save_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

void QtSaveDialogs::loadQtTranslations() {
    if (translationsTried_) {
        return;
    }
    // Set before the attempt, so that a failed load is not tried again at each dialog.
    translationsTried_ = true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

QString QtSaveDialogs::askSavePath(QWidget* parent) {
    loadQtTranslations();
    QFileDialog dialog(parent);
    dialog.setObjectName("Dialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QObject::tr("Файлы QBASIC (*.bas)"));
    dialog.setDefaultSuffix("bas");
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles().value(0);
}

void QtSaveDialogs::reportSaveFailure(QWidget* parent, const QString& path, const QString& reason) {
    // Both values go into one arg call: chained calls would replace a "%2" inside the path with
    // the reason.
    QMessageBox::critical(parent, QObject::tr("Штрихомат"),
                          QObject::tr("Не удалось сохранить файл «%1».\n%2")
                              .arg(QDir::toNativeSeparators(path), reason));
}
