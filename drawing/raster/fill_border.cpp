/*
 * Finds the border by trial: a flood over the clicked region collects the colours it meets, then
 * each of them serves as the border of a real fill on a scratch copy, and the count of painted
 * pixels decides. The picture itself is only read.
 */
#include "fill_border.h"

#include "paint_fill.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace drawing {
namespace {

constexpr std::size_t kColourNumbers = 256;

// The colours 4-adjacent to the region of `start`'s colour that holds `start`, on the screen.
std::bitset<kColourNumbers> coloursAround(const PixelImage& image, Point start) {
    const std::int32_t width = image.screen().right;
    const std::int32_t height = image.screen().bottom;
    const std::vector<ColourNumber>& pixels = image.pixels();
    // Rows lie the image's width apart, even where the screen covers only part of it.
    const auto indexOf = [stride = image.width()](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
               static_cast<std::size_t>(x);
    };
    const ColourNumber own = pixels[indexOf(start.x, start.y)];
    std::bitset<kColourNumbers> around;
    std::vector<bool> seen(pixels.size(), false);
    std::vector<Point> pending{start};
    seen[indexOf(start.x, start.y)] = true;
    while (!pending.empty()) {
        const Point p = pending.back();
        pending.pop_back();
        for (const Point n :
             {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
            if (n.x < 0 || n.y < 0 || n.x >= width || n.y >= height) {
                continue;
            }
            const std::size_t index = indexOf(n.x, n.y);
            if (pixels[index] != own) {
                around.set(pixels[index]);
            } else if (!seen[index]) {
                // Marked when pushed, not when popped, so a pixel reached from several neighbours
                // is stacked once.
                seen[index] = true;
                pending.push_back(n);
            }
        }
    }
    return around;
}

} // namespace

ColourNumber smallestFillBorder(const PixelImage& image, Point clicked, ColourNumber fill) {
    // Must come first: coloursAround indexes the clicked pixel unchecked.
    if (!image.screen().contains(clicked)) {
        return fill;
    }
    const std::bitset<kColourNumbers> candidates = coloursAround(image, clicked);
    ColourNumber best = fill;
    std::uint64_t fewest = std::numeric_limits<std::uint64_t>::max();
    std::vector<ColourNumber> trial;
    for (std::size_t colour = 0; colour < kColourNumbers; ++colour) {
        if (!candidates.test(colour)) {
            continue;
        }
        // fillArea paints in place, so each trial needs the original pixels again.
        trial = image.pixels();
        const auto border = static_cast<ColourNumber>(colour);
        const FillOutcome outcome =
            fillArea(image.screenGrid(trial.data()), clicked, fill, border, IgnoreChanges{});
        // Colours are tried in ascending order and only a smaller count wins: if 3 and 7 both
        // paint 50 pixels, 3 stays.
        if (outcome.paintedPixels < fewest) {
            fewest = outcome.paintedPixels;
            best = border;
        }
    }
    return best;
}

} // namespace drawing
