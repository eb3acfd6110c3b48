#pragma once

#include "drawing/raster/pixel_image.h"

#include <QImage>
#include <QString>

#include <optional>

// BASIC's whole screen as the program draws it, every kind of statement exactly: the editor's
// image, which always holds the whole screen, cut to the screen's size, in QBASIC's colours,
// whatever part of it the window shows.
QImage screenPicture(const drawing::PixelImage& image);

// Writes that picture as a PNG, whole or not at all, like Save; returns the reason on failure.
std::optional<QString> writeScreenPicture(const QString& path, const drawing::PixelImage& image);
