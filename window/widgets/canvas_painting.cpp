#include "window/widgets/canvas_painting.h"

#include "window/widgets/qbasic_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// From this zoom on, a faint grid parts the canvas pixels.
constexpr int kGridZoom = 8;
// QBASIC's dark grey: dim on black, and still one of the screen's own colours.
constexpr drawing::ColourNumber kScreenEdgeColour = 8;
// The grid's dots: QBASIC's dark grey on black, two logical pixels across at most.
constexpr drawing::ColourNumber kGridDotColour = 8;
constexpr double kGridDotLogicalSize = 2;

const std::array<QRgb, drawing::kQBasicColourCount>& screenColours() {
    static const std::array<QRgb, drawing::kQBasicColourCount> table = [] {
        std::array<QRgb, drawing::kQBasicColourCount> colours{};
        for (int i = 0; i < drawing::kQBasicColourCount; ++i) {
            const drawing::Rgb rgb = drawing::kQBasicColours[i];
            colours[i] = qRgb(rgb.red, rgb.green, rgb.blue);
        }
        return colours;
    }();
    return table;
}

// A grid line: the pixel's colour a little towards white, faint on black and on colours.
QRgb gridded(QRgb colour) {
    const auto lift = [](int channel) { return channel + (255 - channel) / 6; };
    return qRgb(lift(qRed(colour)), lift(qGreen(colour)), lift(qBlue(colour)));
}

} // namespace

// Each device pixel takes the colour of the canvas pixel the mapping gives it: rows that show
// the same canvas row are copied, and the grid lifts each canvas pixel's first row and column.
void paintCanvasImage(QPainter& painter, const CanvasMapping& map, const drawing::PixelImage& image,
                      const QImage& underlay, std::int32_t gridDots, const QRect& area) {
    if (area.isEmpty()) {
        return;
    }
    const bool grid = map.zoom() >= kGridZoom;
    // A grid dot covers the first device pixels of its node's canvas pixel.
    const int dotSize =
        std::max(1, int(std::lround(std::min(map.pixelSize(), kGridDotLogicalSize * map.scale()))));
    const auto onDot = [&](int device, int scrolled) {
        const auto canvas = map.canvasCoordinate(device, scrolled);
        return gridDots > 0 && canvas % gridDots == 0 &&
               map.canvasCoordinate(device - dotSize, scrolled) < canvas;
    };
    // Canvas columns grow with device columns: those inside the image, and those under the
    // picture, are each one run of the area's columns, from the first at or past the origin.
    std::vector<int> columns(area.width());
    int begin = 0;
    int imageEnd = 0;
    int underEnd = 0;
    std::vector<int> gridColumns;
    std::vector<int> dotColumns;
    for (int i = 0; i < area.width(); ++i) {
        const int x = area.left() + i;
        const auto canvasX = map.canvasCoordinate(x, map.scrolled().x());
        columns[i] = int(std::clamp<std::int64_t>(canvasX, 0, INT32_MAX));
        begin = canvasX < 0 ? i + 1 : begin;
        imageEnd = canvasX < image.width() ? i + 1 : imageEnd;
        underEnd = canvasX < underlay.width() ? i + 1 : underEnd;
        if (grid && map.canvasCoordinate(x - 1, map.scrolled().x()) != canvasX) {
            gridColumns.push_back(i);
        } else if (onDot(x, map.scrolled().x())) {
            dotColumns.push_back(i);
        }
    }
    const auto& colours = screenColours();
    const QRgb dot = colours[kGridDotColour];
    QImage tile(area.size(), QImage::Format_RGB32);
    std::int64_t previousRow = -1;
    bool previousGridRow = true;
    bool previousDotRow = false;
    for (int j = 0; j < area.height(); ++j) {
        const int y = area.top() + j;
        const auto canvasY = map.canvasCoordinate(y, map.scrolled().y());
        const bool gridRow = grid && map.canvasCoordinate(y - 1, map.scrolled().y()) != canvasY;
        const bool dotRow = !gridRow && onDot(y, map.scrolled().y());
        auto* out = reinterpret_cast<QRgb*>(tile.scanLine(j));
        if (canvasY == previousRow && !gridRow && !previousGridRow && dotRow == previousDotRow) {
            std::memcpy(out, tile.constScanLine(j - 1), std::size_t(area.width()) * sizeof(QRgb));
            continue;
        }
        const bool inside = canvasY >= 0 && canvasY < image.height();
        const std::uint8_t* row = inside ? image.bits() + canvasY * image.width() : nullptr;
        const int drawn = row ? std::max(imageEnd, begin) : begin;
        const bool underneath = canvasY >= 0 && canvasY < underlay.height();
        const auto* under =
            underneath ? reinterpret_cast<const QRgb*>(underlay.constScanLine(int(canvasY)))
                       : nullptr;
        // Where both the image and the picture reach, the picture shows where the image is
        // black; past the image's edge it shows alone.
        const int both = under ? std::clamp(underEnd, begin, drawn) : begin;
        std::fill(out, out + begin, colours[0]);
        for (int i = begin; i < both; ++i) {
            const std::uint8_t index = row[columns[i]];
            out[i] = index != 0 ? colours[index] : under[columns[i]];
        }
        for (int i = both; i < drawn; ++i) {
            out[i] = colours[row[columns[i]]];
        }
        const int pictured = under ? std::max(underEnd, drawn) : drawn;
        for (int i = drawn; i < pictured; ++i) {
            out[i] = under[columns[i]];
        }
        std::fill(out + pictured, out + area.width(), colours[0]);
        const auto black = [&](int i) { return i < begin || i >= drawn || row[columns[i]] == 0; };
        if (gridRow) {
            std::transform(out, out + area.width(), out, gridded);
        }
        for (const int i : gridColumns) {
            out[i] = gridded(out[i]);
        }
        if (dotRow) {
            for (const int i : dotColumns) {
                out[i] = black(i) ? dot : gridded(out[i]);
            }
        }
        previousRow = canvasY;
        previousGridRow = gridRow;
        previousDotRow = dotRow;
    }
    painter.drawImage(area.topLeft(), tile);
}

// A dotted line just past BASIC's screen, along its right and bottom edges; its dots are
// counted from the canvas's origin, so that partial repaints continue the pattern.
void paintScreenEdge(QPainter& painter, const CanvasMapping& map, const drawing::PixelRect& screen,
                     const QRect& area) {
    const int left = int(map.firstDevice(0, map.scrolled().x()));
    const int top = int(map.firstDevice(0, map.scrolled().y()));
    const int right = int(map.firstDevice(screen.right, map.scrolled().x()));
    const int bottom = int(map.firstDevice(screen.bottom, map.scrolled().y()));
    // As thick as a logical pixel and dotted in steps of two, so that it reads alike at every
    // screen scale.
    const int width = std::max(1, int(map.scale()));
    const int dot = std::max(2, int(std::lround(2 * map.scale())));
    const QColor colour = toQColor(drawing::displayColour(kScreenEdgeColour));
    const auto dotted = [&](const QRect& line, bool vertical) {
        const QRect shown = line.intersected(area);
        const int start = vertical ? top : left;
        const int from = vertical ? shown.top() : shown.left();
        const int to = vertical ? shown.bottom() : shown.right();
        for (int at = from; at <= to; ++at) {
            if ((at - start) / dot % 2 == 0) {
                painter.fillRect(vertical ? QRect(shown.left(), at, shown.width(), 1)
                                          : QRect(at, shown.top(), 1, shown.height()),
                                 colour);
            }
        }
    };
    dotted(QRect(right, top, width, bottom - top), true);
    dotted(QRect(left, bottom, right - left + width, width), false);
}
