// What the picture would show without a figure, where the figure shows: what the text tool
// paints over a text it edits again, so that its old letters are gone while the new ones are
// typed, without a step.

#include "editor.h"

#include "drawing/raster/shape_raster.h"

namespace drawing {

namespace {

// The pixels of `area`, row after row.
class AreaPixels {
public:
    explicit AreaPixels(const PixelRect& area)
        : area_(area), width_(std::size_t(area.right - area.left)),
          colours_(width_ * std::size_t(area.bottom - area.top)), marks_(colours_.size()) {}

    std::size_t at(Point p) const {
        return std::size_t(p.y - area_.top) * width_ + std::size_t(p.x - area_.left);
    }
    std::vector<ColourNumber>& colours() { return colours_; }
    std::vector<std::uint8_t>& marks() { return marks_; }

private:
    PixelRect area_;
    std::size_t width_;
    std::vector<ColourNumber> colours_;
    std::vector<std::uint8_t> marks_;
};

// What each pixel of the area is to the figure and to the statements around it.
enum PixelMark : std::uint8_t { kFigures = 1, kOthers = 2 };

} // namespace

// Each pixel shows the last statement that covers it. A fill's spread is not followed: under
// the figure, where no other statement draws, a picture with fills is taken to show what it
// shows at the nearest pixel of the same row that the figure leaves, as a fill behind it does.
std::vector<Editor::CoveredPixel> Editor::pixelsBeneath(const FigureSpan& span) const {
    const StatementRecord& statements = record();
    const PixelImage& shown = image();
    PixelRect area;
    for (std::size_t i = span.first; i < span.end && i < statements.size(); ++i) {
        area = area.united(shown.reach(statements[i].shape()));
    }
    area = area.intersected(shown.bounds());
    if (area.isEmpty()) {
        return {};
    }
    AreaPixels pixels(area);
    const auto plot = [&](std::size_t index, std::uint8_t mark) {
        const Shape shape = statements[index].shape();
        rasterizeStatement(shape, statements.details(), shown.screenSize(), area, [&](Point p) {
            pixels.marks()[pixels.at(p)] |= mark;
            if (mark == kOthers) {
                pixels.colours()[pixels.at(p)] = shape.colour;
            }
        });
    };
    for (std::size_t i = span.first; i < span.end; ++i) {
        plot(i, kFigures);
    }
    std::vector<std::uint32_t> near;
    sheet_.index().collectNear(area, near);
    for (const std::uint32_t slot : near) {
        const std::size_t index = statements.indexOfSlot(slot);
        if ((index < span.first || index >= span.end) && statements.atSlot(slot).mayMeet(area)) {
            plot(index, kOthers);
        }
    }
    const bool fills = statements.fills() > 0;
    std::vector<CoveredPixel> covered;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const std::size_t at = pixels.at({x, y});
            if (!(pixels.marks()[at] & kFigures)) {
                continue;
            }
            ColourNumber beneath = pixels.colours()[at];
            if (fills && !(pixels.marks()[at] & kOthers)) {
                std::int32_t left = x;
                while (left > area.left && (pixels.marks()[pixels.at({left, y})] & kFigures)) {
                    --left;
                }
                beneath = shown.pixel({left, y});
            }
            if (beneath != shown.pixel({x, y})) {
                covered.push_back({{x, y}, beneath});
            }
        }
    }
    return covered;
}

} // namespace drawing
