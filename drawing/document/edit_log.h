#pragma once

#include "sheet.h"

#include "drawing/record/segment_record.h"

#include <string>

namespace drawing {

// Everything the editor does to its drawing and history, in order, told as it happens, so that
// it can be done again on a fresh editor (a recovery copy keeps it). Pointer moves that draw
// nothing, the colour and the pointer are no part of it.
class EditLog {
public:
    virtual ~EditLog() = default;
    virtual void appended(const RecordedSegment& segment) = 0;
    virtual void undone() = 0;
    virtual void redone() = 0;
    // A New step; `pen` is where the pen stood before it.
    virtual void newDrawing(const PenPlace& pen) = 0;
    virtual void opened(const SegmentRecord& record, bool numbered, const std::string& file) = 0;
    virtual void saved(const std::string& file) = 0;
    virtual void numberingToggled() = 0;
};

} // namespace drawing
