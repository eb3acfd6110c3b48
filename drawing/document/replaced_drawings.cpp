#include "replaced_drawings.h"

#include <utility>

namespace drawing {

void ReplacedDrawings::replace(Sheet& current, Sheet replacement) {
    later_.clear();
    putAwayOn(earlier_, std::move(current));
    current = std::move(replacement);
}

void ReplacedDrawings::clear() {
    earlier_.clear();
    later_.clear();
}

void ReplacedDrawings::swap(std::vector<Sheet>& from, std::vector<Sheet>& to, Sheet& current,
                            const PixelSize& canvas) {
    putAwayOn(to, std::move(current));
    current = std::move(from.back());
    from.pop_back();
    current.bringBack();
    // The window may have grown while this drawing was put away.
    current.grow(canvas.width, canvas.height);
}

// The drawings next to the current one keep their images unpacked, so that undo and redo of
// New or Open swap two images instead of packing and unpacking a screen each time; the ones
// further away are packed.
void ReplacedDrawings::putAwayOn(std::vector<Sheet>& pile, Sheet sheet) {
    sheet.putAway();
    if (!pile.empty()) {
        pile.back().packImage();
    }
    pile.push_back(std::move(sheet));
}

} // namespace drawing
