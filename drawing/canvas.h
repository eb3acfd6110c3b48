#pragma once

#include "geometry.h"

namespace drawing {

// Where the pen paints: a persistent image that keeps every committed segment until cleared.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void paintSegment(const Segment& segment) = 0;
    virtual void clear() = 0;
};

} // namespace drawing
