#include "window/files/picture_export.h"

#include "window/files/atomic_save.h"
#include "window/widgets/qbasic_colours.h"

#include "drawing/format/program_format.h"
#include "drawing/raster/pixel_image.h"

#include <QImageWriter>

QImage screenPicture(const drawing::StatementRecord& record) {
    drawing::PixelImage pixels(drawing::kScreen12Width, drawing::kScreen12Height);
    for (const drawing::RecordedStatement& segment : record) {
        pixels.paintSegment(segment.segment());
    }
    const QImage view(pixels.bits(), pixels.width(), pixels.height(), pixels.width(),
                      QImage::Format_Indexed8);
    QImage picture = view.copy(); // the view borrows the pixels, which end here
    picture.setColorTable(qbasicColourTable());
    return picture;
}

std::optional<QString> writeScreenPicture(const QString& path,
                                          const drawing::StatementRecord& record) {
    const QImage picture = screenPicture(record);
    return saveAtomically(path, [&](QIODevice& file) {
        QImageWriter writer(&file, "png");
        return writer.write(picture);
    });
}
