/*
 * Works out and paints the ring of pixels around one statement's own. set() keeps what painting
 * will need, an ellipse's detail or the pixels a fill reaches, so that bounds() and paint() ask
 * for neither record nor picture. Both look one pixel beyond the part asked for, since a
 * statement's pixel just outside it can have ring pixels inside. Rectangles leave out their right
 * and bottom edges.
 */
#include "window/widgets/statement_mark.h"

#include "window/widgets/pixel_overlay.h"

#include <QList>

#include <algorithm>
#include <array>

namespace {

drawing::PixelRect grown(const drawing::PixelRect& r, std::int32_t by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

} // namespace

void StatementMark::set(const std::optional<drawing::Shape>& shape,
                        const drawing::PixelImage& image,
                        const drawing::StatementDetails& details) {
    shape_ = shape;
    screen_ = image.screenSize();
    curve_ = {};
    if (shape_ && shape_->kind == drawing::ShapeKind::Ellipse) {
        // curve_ holds this one detail, so the shape's index into `details` gives way to its index
        // here; the old index is read first, for add's argument.
        shape_->second.y = static_cast<std::int32_t>(curve_.add(details[shape_->detail()]));
    }
    reach_ = shape_ && shape_->kind == drawing::ShapeKind::Paint
                 ? drawing::FillReach(*shape_, image)
                 : drawing::FillReach();
}

bool StatementMark::pictureChanged(const drawing::PixelRect& touched,
                                   const drawing::PixelImage& image) {
    // A line or an ellipse does not depend on the picture. For a fill, true means it was taken
    // again, even if it reaches the same pixels.
    if (!shape_ || shape_->kind != drawing::ShapeKind::Paint ||
        touched.intersected(reach_.examined()).isEmpty()) {
        return false;
    }
    reach_ = drawing::FillReach(*shape_, image);
    return true;
}

drawing::PixelRect StatementMark::statementBounds(const drawing::PixelRect& clip) const {
    if (!shape_) {
        return {};
    }
    return shape_->kind == drawing::ShapeKind::Paint ? reach_.bounds().intersected(clip)
                                                     : drawing::shapeBounds(*shape_, clip);
}

drawing::PixelRect StatementMark::bounds(const drawing::PixelRect& clip) const {
    const drawing::PixelRect own = statementBounds(grown(clip, 1));
    // Nothing must stay nothing: 0, 0, 0, 0 grown by 1 would be -1, -1, 1, 1, a mark of four
    // pixels.
    return own.isEmpty() ? own : grown(own, 1).intersected(clip);
}

// The ring: every shown pixel not the statement's that touches one of the statement's, side
// or corner, found from the statement's own pixels, so that a long thin statement costs its
// length. Its tone alternates like a checker board, so that one of the two shows on any colour.
void StatementMark::paint(QPainter& painter, const CanvasMapping& mapping,
                          const QRect& area) const {
    const drawing::PixelRect shown = mapping.canvasRect(area);
    const drawing::PixelRect own = statementBounds(grown(shown, 1));
    const drawing::PixelRect ring = grown(own, 1).intersected(shown);
    if (own.isEmpty() || ring.isEmpty()) {
        return;
    }
    // One byte a pixel of the ring's rectangle and one around it: the statement's, or a pixel
    // of the ring already taken.
    constexpr std::uint8_t kOwn = 1;
    constexpr std::uint8_t kTaken = 2;
    // The margin holds own pixels that touch the ring's edge from outside. With `flagged` starting
    // at (2, 4) and 5 wide, pixel (4, 5) has flag 1 * 5 + 2 = 7.
    const drawing::PixelRect flagged = grown(ring, 1);
    const std::int32_t width = flagged.right - flagged.left;
    std::vector<std::uint8_t> flags(std::size_t(width) * std::size_t(flagged.bottom - flagged.top));
    const auto flag = [&](std::int32_t x, std::int32_t y) -> std::uint8_t& {
        return flags[std::size_t(y - flagged.top) * std::size_t(width) +
                     std::size_t(x - flagged.left)];
    };
    std::vector<drawing::Point> pixels;
    const auto addOwn = [&](drawing::Point p) {
        if (flagged.contains(p)) {
            flag(p.x, p.y) = kOwn;
            pixels.push_back(p);
        }
    };
    if (shape_->kind == drawing::ShapeKind::Paint) {
        for (std::int32_t y = own.top; y < own.bottom; ++y) {
            for (std::int32_t x = own.left; x < own.right; ++x) {
                if (reach_.reaches({x, y})) {
                    addOwn({x, y});
                }
            }
        }
    } else {
        drawing::rasterizeStatement(*shape_, curve_, screen_, own.intersected(flagged), addOwn);
    }
    std::array<QList<QRect>, 2> tones;
    // This waits until the own pixels are all flagged: in a single pass, a pixel could be taken
    // for the ring before it proved to be the statement's.
    for (const drawing::Point p : pixels) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::int32_t x = p.x + dx;
                const std::int32_t y = p.y + dy;
                if (!ring.contains({x, y}) || flag(x, y) != 0) {
                    continue;
                }
                flag(x, y) = kTaken;
                // The tone follows canvas coordinates, so areas painted apart join up; `& 1` gives
                // 0 or 1 for negative sums too, where % could give -1.
                tones[std::size_t((x + y) & 1)].append(
                    mapping.deviceRect({x, y, x + 1, y + 1}).intersected(area));
            }
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRects(tones[0]);
    painter.setBrush(Qt::black);
    painter.drawRects(tones[1]);
}
