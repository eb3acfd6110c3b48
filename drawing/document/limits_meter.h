#pragma once

#include "drawing_listener.h"
#include "editor.h"

#include "drawing/format/basic_limits.h"

#include <functional>

namespace drawing {

// Keeps the tally of BASIC's limits in step with an editor's drawing, from its announcements,
// at a cost per change that does not grow with the drawing; `changed` is called after each
// change of the tally, so that a view can show it.
class LimitsMeter : private DrawingListener {
public:
    LimitsMeter(Editor& editor, std::function<void()> changed = {});
    ~LimitsMeter() override;
    LimitsMeter(const LimitsMeter&) = delete;
    LimitsMeter& operator=(const LimitsMeter&) = delete;

    const ProgramLimits& limits() const { return limits_; }

private:
    void statementsAppended(std::size_t first, const PixelRect& touched) override;
    void statementsRemoved(std::size_t remaining, const PixelRect& touched) override;
    void statementsChanged(const StatementsChange& change) override;
    void drawingReplaced() override;
    void numberingChanged(bool numbered) override;
    void formChanged(bool compact) override;
    void tell();
    void measureForm();

    Editor& editor_;
    std::function<void()> changed_;
    ProgramLimits limits_;
};

} // namespace drawing
