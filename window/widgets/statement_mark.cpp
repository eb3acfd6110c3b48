#include "window/widgets/statement_mark.h"

#include "window/widgets/pixel_overlay.h"

#include "drawing/raster/paint_fill.h"

#include <QList>

#include <algorithm>
#include <array>

namespace {

// A fill's reach is found by a fill of its own over a copy of the screen: walls, open pixels
// and the pixels it reached.
constexpr std::uint8_t kOpen = 0;
constexpr std::uint8_t kWall = 1;
constexpr std::uint8_t kReached = 2;

drawing::PixelRect grown(const drawing::PixelRect& r, std::int32_t by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

} // namespace

void StatementMark::set(const std::optional<drawing::Shape>& shape,
                        const drawing::PixelImage& image) {
    shape_ = shape;
    reach_.clear();
    reachBounds_ = reachExamined_ = {};
    if (shape_ && shape_->kind == drawing::ShapeKind::Paint) {
        takeFillReach(image);
    }
}

bool StatementMark::pictureChanged(const drawing::PixelRect& touched,
                                   const drawing::PixelImage& image) {
    if (!shape_ || shape_->kind != drawing::ShapeKind::Paint ||
        touched.intersected(reachExamined_).isEmpty()) {
        return false;
    }
    takeFillReach(image);
    return true;
}

void StatementMark::takeFillReach(const drawing::PixelImage& image) {
    const drawing::PixelRect screen = image.screen();
    const drawing::Point start = shape_->first;
    reachWidth_ = screen.right;
    reach_.assign(std::size_t(screen.right) * std::size_t(screen.bottom), kOpen);
    reachBounds_ = reachExamined_ = {};
    if (!screen.contains(start)) {
        return;
    }
    const drawing::ColourNumber startColour = image.pixel(start);
    const bool onBorder = startColour == shape_->border;
    for (std::int32_t y = 0; y < screen.bottom; ++y) {
        const std::uint8_t* row = image.bits() + std::size_t(y) * std::size_t(image.width());
        std::uint8_t* out = reach_.data() + std::size_t(y) * std::size_t(reachWidth_);
        for (std::int32_t x = 0; x < screen.right; ++x) {
            const bool wall = onBorder ? row[x] != startColour : row[x] == shape_->border;
            out[x] = wall ? kWall : kOpen;
        }
    }
    const drawing::FillOutcome outcome =
        drawing::fillArea(drawing::PixelGrid{reach_.data(), screen.right, screen.bottom},
                          start, kReached, kWall, drawing::IgnoreChanges{});
    reachBounds_ = outcome.painted;
    reachExamined_ = outcome.examined;
}

bool StatementMark::reaches(std::int32_t x, std::int32_t y) const {
    return reachBounds_.contains({x, y}) &&
           reach_[std::size_t(y) * std::size_t(reachWidth_) + std::size_t(x)] == kReached;
}

drawing::PixelRect StatementMark::statementBounds(const drawing::PixelRect& clip) const {
    if (!shape_) {
        return {};
    }
    return shape_->kind == drawing::ShapeKind::Paint ? reachBounds_.intersected(clip)
                                                     : drawing::shapeBounds(*shape_, clip);
}

drawing::PixelRect StatementMark::bounds(const drawing::PixelRect& clip) const {
    const drawing::PixelRect own = statementBounds(grown(clip, 1));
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
                if (reaches(x, y)) {
                    addOwn({x, y});
                }
            }
        }
    } else {
        drawing::rasterizeShape(*shape_, own.intersected(flagged), addOwn);
    }
    std::array<QList<QRect>, 2> tones;
    for (const drawing::Point p : pixels) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::int32_t x = p.x + dx;
                const std::int32_t y = p.y + dy;
                if (!ring.contains({x, y}) || flag(x, y) != 0) {
                    continue;
                }
                flag(x, y) = kTaken;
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
