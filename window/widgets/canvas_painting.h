#pragma once

#include "window/widgets/canvas_mapping.h"

#include "drawing/raster/pixel_image.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>

// What the canvas shows under its overlays, painted in the view's device pixels as the
// mapping places them (0, 0 being the view's first whole device pixel); `area` is what needs
// painting.

// The image's pixels in the screen's colours, over a picture to trace (`underlay`, RGB32, a
// null image for none) that shows where the image is black; from the grid's zoom on, a faint
// grid between the canvas pixels, and a dot at every node of `gridDots` canvas pixels (0 for
// none).
void paintCanvasImage(QPainter& painter, const CanvasMapping& map, const drawing::PixelImage& image,
                      const QImage& underlay, std::int32_t gridDots, const QRect& area);

// A dotted line just past BASIC's `screen`, along its right and bottom edges.
void paintScreenEdge(QPainter& painter, const CanvasMapping& map, const drawing::PixelRect& screen,
                     const QRect& area);
