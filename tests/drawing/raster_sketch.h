#pragma once

// Small pictures of pixels for the raster's tests: one string a row, '.' for colour 0 and a
// hex digit for colours 1 to 15.

#include "drawing/raster/pixel_image.h"

#include <algorithm>
#include <string>
#include <vector>

namespace drawing::sketch {

inline char symbolOf(int colour) {
    return colour == 0 ? '.' : "0123456789abcdef"[colour];
}

inline ColourNumber colourOf(char symbol) {
    const std::string digits = "0123456789abcdef";
    return symbol == '.' ? 0 : static_cast<ColourNumber>(digits.find(symbol));
}

inline PixelImage imageOf(const std::vector<std::string>& rows) {
    PixelImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(static_cast<std::size_t>(y * image.width() + x),
                           colourOf(rows[std::size_t(y)][std::size_t(x)]));
        }
    }
    return image;
}

inline std::vector<std::string> rowsOf(const PixelImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            row += symbolOf(image.pixel({x, y}));
        }
        rows.push_back(row);
    }
    return rows;
}

// The pixels a rasteriser visits inside a width x height grid, as rows of '#' and '.'.
template <typename Rasterise>
std::vector<std::string> visitedRows(int width, int height, Rasterise&& rasterise) {
    std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
    rasterise(PixelRect{0, 0, width, height},
              [&](Point p) { rows[std::size_t(p.y)][std::size_t(p.x)] = '#'; });
    return rows;
}

inline bool lessInRows(Point a, Point b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Whether a list of pixels names none twice.
inline bool eachOnce(std::vector<Point> pixels) {
    std::sort(pixels.begin(), pixels.end(), lessInRows);
    return std::adjacent_find(pixels.begin(), pixels.end()) == pixels.end();
}

} // namespace drawing::sketch
