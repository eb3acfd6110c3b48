#pragma once

#include "drawing/document/editor.h"
#include "drawing/raster/pixel_image.h"
#include "drawing/record/statement_record.h"

#include <initializer_list>

namespace drawing {

inline StatementRecord recordOf(std::initializer_list<Segment> segments) {
    StatementRecord record;
    for (const Segment& s : segments) {
        record.append({s.from, s.to, s.colour, 0});
    }
    return record;
}

// What the record's program draws on a fresh image of this size, whose top-left part of
// `screen` is BASIC's screen (all of it by default).
inline PixelImage rendered(const StatementRecord& record, std::int32_t width, std::int32_t height,
                           PixelSize screen = {}) {
    PixelImage image(width, height, screen.width > 0 ? screen.width : width,
                     screen.height > 0 ? screen.height : height);
    for (const RecordedStatement& statement : record) {
        image.paint(statement.shape());
    }
    return image;
}

// The editor's image must always show exactly what its record draws.
inline bool imageShowsRecord(const Editor& editor) {
    const PixelImage& image = editor.image();
    return image == rendered(editor.record(), image.width(), image.height(),
                             {image.screen().right, image.screen().bottom});
}

} // namespace drawing
