#pragma once

#include "sheet.h"

#include <algorithm>
#include <vector>

namespace drawing {

// The steps that replaced one drawing by another (New, Open, a change of target): each is kept
// as the drawing it put away, whole with its own history, which undoing the step brings back;
// those undone are kept the same way for redo. A put-away drawing may be packed: read its
// record through readRecord() or statementCount(), its file and history, never its image().
class ReplacedDrawings {
public:
    bool canUndo() const { return !earlier_.empty(); }
    bool canRedo() const { return !later_.empty(); }
    // The drawings the steps done put away, oldest first, and those the steps undone brought
    // back from, the next to redo last.
    const std::vector<Sheet>& earlier() const { return earlier_; }
    const std::vector<Sheet>& later() const { return later_; }

    // A new step: `current` gives way to `replacement` and is kept for its undo; what was
    // undone can no longer be redone.
    void replace(Sheet& current, Sheet replacement);
    // Takes the newest step back (canUndo), or does the next one again (canRedo): `current`
    // is kept for the other way, and the drawing put away comes back, grown to `canvas`.
    void undo(Sheet& current, const PixelSize& canvas) { swap(earlier_, later_, current, canvas); }
    void redo(Sheet& current, const PixelSize& canvas) { swap(later_, earlier_, current, canvas); }
    void discardRedo() { later_.clear(); }

    // A history read back whole: emptied, then given its drawings, each pile in the order its
    // accessor has them.
    void clear();
    void keepEarlier(Sheet sheet) { putAwayOn(earlier_, std::move(sheet)); }
    void keepLater(Sheet sheet) { putAwayOn(later_, std::move(sheet)); }

    template <typename Test> bool any(Test test) const {
        return std::any_of(earlier_.begin(), earlier_.end(), test) ||
               std::any_of(later_.begin(), later_.end(), test);
    }

private:
    static void putAwayOn(std::vector<Sheet>& pile, Sheet sheet);
    static void swap(std::vector<Sheet>& from, std::vector<Sheet>& to, Sheet& current,
                     const PixelSize& canvas);

    std::vector<Sheet> earlier_;
    std::vector<Sheet> later_;
};

} // namespace drawing
