#pragma once

#include "drawing/record/colours.h"
#include "drawing/record/geometry.h"

namespace drawing {

// The fifteen swatches of the status strip and the pen's current colour.
// Swatch i offers colour number i + 1; black, the background, is not offered.
class Palette {
public:
    static constexpr int kSwatchCount = 15;

    static Rgb swatchColour(int index) { return displayColour(colourOfSwatch(index)); }
    static ColourNumber colourOfSwatch(int index) { return static_cast<ColourNumber>(index + 1); }

    // Makes the clicked swatch's colour current; an index that names no swatch changes nothing.
    // Returns whether it did.
    bool select(int index) {
        if (index < 0 || index >= kSwatchCount) {
            return false;
        }
        current_ = colourOfSwatch(index);
        return true;
    }
    ColourNumber currentColour() const { return current_; }

private:
    // Drawing starts with swatch 11 selected: colour 12, light red.
    ColourNumber current_ = colourOfSwatch(11);
};

} // namespace drawing
