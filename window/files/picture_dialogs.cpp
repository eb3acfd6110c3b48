/*
 * Asks for a picture through Qt's file dialog and reports one that cannot be read in a message
 * box.
 */
#include "window/files/picture_dialogs.h"

#include "window/files/file_dialog_columns.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>

QString QtPictureDialogs::askPicturePath(QWidget* parent, const QString& folder) {
    QStringList patterns;
    // The filter follows the image plugins present at run time: "png" and "jpg" become "*.png
    // *.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns.append("*." + QString::fromLatin1(format));
    }
    QFileDialog dialog(parent);
    dialog.setObjectName("PictureDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    fitDetailColumnsToTheirTexts(dialog);
    dialog.setNameFilter(QObject::tr("Изображения (%1)").arg(patterns.join(' ')));
    if (!folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
    // Cancelling and accepting with nothing selected both give the empty string that callers take
    // as no choice.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

void QtPictureDialogs::reportUnreadablePicture(QWidget* parent, const QString& path,
                                               const QString& reason) {
    // The path is shown with the platform's own separators; the reason goes on a line below.
    QMessageBox::warning(parent, QObject::tr("Штрихомат"),
                         QObject::tr("Не удалось прочитать изображение «%1».\n%2")
                             .arg(QDir::toNativeSeparators(path), reason));
}
