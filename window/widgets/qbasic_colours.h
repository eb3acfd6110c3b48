#pragma once

#include "drawing/record/colours.h"

#include <QColor>
#include <QList>

inline QColor toQColor(drawing::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The colour table that shows an image of QBASIC colour numbers in their screen colours.
inline QList<QRgb> qbasicColourTable() {
    QList<QRgb> table;
    for (const drawing::Rgb& rgb : drawing::kQBasicColours) {
        table.append(qRgb(rgb.red, rgb.green, rgb.blue));
    }
    return table;
}
