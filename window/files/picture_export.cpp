/*
 * Cuts the screen out of the editor's indexed image, gives it QBASIC's colours and writes it as a
 * PNG through saveAtomically.
 */
#include "window/files/picture_export.h"

#include "window/files/atomic_save.h"
#include "window/widgets/qbasic_colours.h"

#include <QImageWriter>

QImage screenPicture(const drawing::PixelImage& image) {
    const drawing::PixelRect screen = image.screen();
    // The view starts at the image's first pixel and steps a whole image width, one byte per
    // pixel, from row to row.
    const QImage view(image.bits(), screen.right, screen.bottom, image.width(),
                      QImage::Format_Indexed8);
    QImage picture = view.copy(); // the view borrows the editor's pixels, which change
    picture.setColorTable(qbasicColourTable());
    return picture;
}

std::optional<QString> writeScreenPicture(const QString& path, const drawing::PixelImage& image) {
    const QImage picture = screenPicture(image);
    return saveAtomically(path, [&](QIODevice& file) {
        QImageWriter writer(&file, "png");
        return writer.write(picture);
    });
}
