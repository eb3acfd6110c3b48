/*
 * Compares a grab of a widget with a figure by plotting the figure's own statements and looking up
 * the pixels they touch. Extra pixels on the canvas are not looked for.
 */
#pragma once

#include "test_support.h"

#include "drawing/format/figures.h"
#include "drawing/raster/shape_raster.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Whether the canvas shows every pixel the figure's statements plot in its colour, but where
// one of `handles` may cover them.
inline bool canvasShowsFigure(QWidget* view, const drawing::Figure& shown,
                              const std::vector<drawing::Point>& handles) {
    constexpr int kHandleReach = 4;
    const QImage image = view->grab().toImage();
    const auto nearHandle = [&](drawing::Point p) {
        return std::ranges::any_of(handles, [&](drawing::Point c) {
            return std::abs(c.x - p.x) <= kHandleReach && std::abs(c.y - p.y) <= kHandleReach;
        });
    };
    for (const drawing::Shape& s : drawing::figureStatements(shown)) {
        bool all = true;
        drawing::rasterizeShape(s, {0, 0, image.width(), image.height()}, [&](drawing::Point p) {
            // A miss is kept in `all` and acted on once the statement is plotted; after it, no
            // further pixels are looked up for that statement.
            all = all && (nearHandle(p) || image.pixelColor(p.x, p.y) == screenColour(s.colour));
        });
        if (!all) {
            return false;
        }
    }
    return true;
}
