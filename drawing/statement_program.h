#pragma once

#include "canvas.h"
#include "geometry.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace drawing {

// The drawing's only record: the lines of the QBASIC program that redraws it, without the
// closing "End". It always opens with the two header lines; each recorded segment adds one
// LINE statement. Segments are kept as compact records and their text is produced on demand,
// so a drawing of millions of segments stays small; a deque grows without moving them.
class StatementProgram {
public:
    static constexpr std::array<std::string_view, 2> kHeader{"Screen 12", "X=0:Y=0"};

    // Back to the two header lines alone.
    void reset() { segments_.clear(); }
    void appendSegment(const Segment& segment) { segments_.push_back(segment); }

    std::size_t count() const { return kHeader.size() + segments_.size(); }
    // Line `index` of the program, 0 <= index < count().
    std::string item(std::size_t index) const;

    const std::deque<Segment>& segments() const { return segments_; }

private:
    std::deque<Segment> segments_;
};

// Paints every recorded segment onto a cleared canvas, in the order it was drawn: the canvas
// then shows what the program redraws.
void replay(const StatementProgram& program, Canvas& canvas);

} // namespace drawing
