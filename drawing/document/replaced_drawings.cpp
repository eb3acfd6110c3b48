#include "replaced_drawings.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace drawing {

namespace {

// A packed drawing frees a screen's image and its record's chunks. Once it has freed a large
// image, the C library serves the next ones from its heap rather than from pages of their own,
// and what is freed in the middle of the heap stays with the process: ten rounds of drawing
// and New would hold several screens' worth it no longer uses. Hand those pages back.
void giveBackFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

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
// further away are packed, their records too.
void ReplacedDrawings::putAwayOn(std::vector<Sheet>& pile, Sheet sheet) {
    sheet.putAway();
    if (!pile.empty() && pile.back().pack()) {
        giveBackFreedPages();
    }
    pile.push_back(std::move(sheet));
}

} // namespace drawing
