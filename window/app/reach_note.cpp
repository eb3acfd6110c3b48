/*
 * Measures the pixel rectangle of a statement and compares it with BASIC's screen and with what
 * the canvas shows. Two flags gather the outcome over the whole record, and each one set adds its
 * own line to the note.
 */
#include "window/app/reach_note.h"

#include "window/widgets/canvas_widget.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace {

// The pixels a statement's points and reach span; a fill by where it starts, since it stays
// within BASIC's screen anyway.
drawing::PixelRect reachOf(const drawing::Shape& shape) {
    // The corners may come in either order, and the right and bottom edges lie one past the last
    // pixel: (5, 9) and (2, 3) give 2, 3, 6, 10.
    const auto span = [](drawing::Point a, drawing::Point b) {
        // The last pixel of 32 bits stands for itself and everything past it.
        const auto past = [](std::int32_t v) { return v == INT32_MAX ? v : v + 1; };
        return drawing::PixelRect{std::min(a.x, b.x), std::min(a.y, b.y), past(std::max(a.x, b.x)),
                                  past(std::max(a.y, b.y))};
    };
    switch (shape.kind) {
    case drawing::ShapeKind::Circle:
    case drawing::ShapeKind::Ellipse: {
        // Sums are made in 64 bits, then held to one below the 32-bit maximum so that the + 1 for
        // the far edge cannot overflow. A centre at x 10 with radius 20 spans -10 to 31.
        const auto clamped = [](std::int64_t v) {
            return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX - 1));
        };
        const std::int64_t r = shape.radius();
        return {clamped(shape.first.x - r), clamped(shape.first.y - r),
                clamped(shape.first.x + r) + 1, clamped(shape.first.y + r) + 1};
    }
    case drawing::ShapeKind::Paint:
    case drawing::ShapeKind::Point:
        return span(shape.first, shape.first);
    default:
        return span(shape.first, shape.second);
    }
}

} // namespace

QString reachNote(const drawing::StatementRecord& record, const CanvasWidget& canvas,
                  const drawing::PixelRect& screen) {
    bool hiddenOnScreen = false;
    bool pastScreen = false;
    for (const drawing::RecordedStatement& statement : record) {
        if (statement.isComment()) {
            continue;
        }
        const drawing::PixelRect reach = reachOf(statement.shape());
        const drawing::PixelRect onScreen = reach.intersected(screen);
        // A reach that the screen cuts has some part beyond it.
        pastScreen = pastScreen || !(onScreen == reach);
        // Only the part on the screen is asked about; a statement wholly outside has none, and
        // counts just as past the screen.
        hiddenOnScreen = hiddenOnScreen || (!onScreen.isEmpty() && !canvas.shows(onScreen));
        // Neither flag is ever cleared, so further statements could change nothing.
        if (pastScreen && hiddenOnScreen) {
            break;
        }
    }
    QStringList notes;
    if (hiddenOnScreen) {
        notes.append(QCoreApplication::translate(
            "MainWindow", "Часть рисунка не видна: Ctrl+9 покажет весь экран QBASIC"));
    }
    if (pastScreen) {
        notes.append(QCoreApplication::translate(
            "MainWindow", "Часть рисунка лежит за краем экрана BASIC: её не покажет ни холст, "
                          "ни BASIC"));
    }
    return notes.join('\n');
}
