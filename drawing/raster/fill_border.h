#pragma once

#include "pixel_image.h"

#include "drawing/record/geometry.h"

namespace drawing {

// The border colour a fill tool's click uses: of the colours that touch the clicked area (the
// clicked pixel's 4-connected region of its own colour), the one whose fill paints the fewest
// pixels; on a tie, the lowest colour number. An area that touches no other colour is the
// whole screen, and the fill colour is then the border: the click paints the screen, as a
// paint bucket on an empty picture does. Off the screen, the fill colour as well (such a fill
// paints nothing).
ColourNumber smallestFillBorder(const PixelImage& image, Point clicked, ColourNumber fill);

} // namespace drawing
