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

// What the record's program draws on a fresh image of this size.
inline PixelImage rendered(const StatementRecord& record, std::int32_t width, std::int32_t height) {
    PixelImage image(width, height);
    for (const RecordedStatement& segment : record) {
        image.paintSegment(segment.segment());
    }
    return image;
}

// The editor's image must always show exactly what its record draws.
inline bool imageShowsRecord(const Editor& editor) {
    return editor.image() ==
           rendered(editor.record(), editor.image().width(), editor.image().height());
}

} // namespace drawing
