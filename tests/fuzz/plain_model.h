#pragma once

// A second, deliberately plain account of the editor, written from its state table and not
// from the drawing core's code: no shared helpers, strings built the obvious way, and a
// history that keeps a whole copy of the drawing before and after every step. The fuzz
// target checks the core against it after every step.

#include <cstdint>
#include <string>
#include <vector>

namespace model {

struct PlainSegment {
    std::int64_t x1, y1, x2, y2;
    int colour;
};

class PlainEditor {
public:
    // Start-up: swatch 11 chosen (colour 12), an empty drawing.
    PlainEditor() { clear(); }

    void mouseMove(int button, int shift, std::int64_t x, std::int64_t y) {
        beforeEvent = drawing();
        bandX2 = x;
        bandY2 = y;
        pointerX = x;
        pointerY = y;
        if (button == 1 && shift == 1) {
            commit();
        }
        noteStepEnd();
    }

    // Any press ends the gesture before it; a left press starts a new one.
    void mouseDown(int button, int shift, std::int64_t x, std::int64_t y) {
        stepOpen = false;
        beforeEvent = drawing();
        // A press happens where it is, moved there or not.
        bandX2 = x;
        bandY2 = y;
        pointerX = x;
        pointerY = y;
        if (button == 1) {
            if (shift == 1) {
                return;
            }
            if (!lineStarted) {
                bandX1 = x;
                bandY1 = y - 1;
                lineStarted = true;
            }
            commit();
            bandX1 = bandX2;
            bandY1 = bandY2;
            noteStepEnd();
        } else if (button == 2) {
            lineStarted = false;
        }
    }

    // Every button is up: the gesture, and its step, are over.
    void mouseUp(int buttons) {
        if (buttons == 0) {
            stepOpen = false;
        }
    }

    void swatchClick(int index) {
        stepOpen = false;
        if (index >= 0 && index <= 14) {
            currentColor = index + 1;
        }
    }

    // New on a drawing with segments is a step of its own; on an empty one it only ends the
    // polyline and keeps what could be redone.
    void newDrawing() {
        stepOpen = false;
        if (segments.empty()) {
            lineStarted = false;
            return;
        }
        Step step{drawing(), {}, true};
        clear();
        step.after = drawing();
        undoable.push_back(step);
        redoable.clear();
    }

    void toggleNumbering() {
        stepOpen = false;
        numbered = !numbered;
    }

    void undo() {
        stepOpen = false;
        if (undoable.empty()) {
            return;
        }
        Step step = undoable.back();
        undoable.pop_back();
        // Each drawing keeps the numbering it was last given.
        step.after.numbered = numbered;
        restore(step.before, step.replacesDrawing);
        redoable.push_back(step);
    }

    void redo() {
        stepOpen = false;
        if (redoable.empty()) {
            return;
        }
        Step step = redoable.back();
        redoable.pop_back();
        step.before.numbered = numbered;
        restore(step.after, step.replacesDrawing);
        undoable.push_back(step);
    }

    bool canUndo() const { return !undoable.empty(); }
    bool canRedo() const { return !redoable.empty(); }

    std::string savedFile() const {
        std::string file;
        std::vector<std::string> all = lines;
        all.push_back("End");
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (numbered) {
                file += std::to_string((i + 1) * 10) + " ";
            }
            file += all[i] + "\r\n";
        }
        return file;
    }

    // What the count readout shows: the lines Save would write, "End" included.
    std::size_t fileLines() const { return lines.size() + 1; }

    bool lineStarted = false;
    std::int64_t bandX1 = 128, bandY1 = 240, bandX2 = 296, bandY2 = 216;
    int currentColor = 12;
    bool numbered = true;
    std::int64_t pointerX = 0, pointerY = 0;
    std::vector<std::string> lines;
    std::vector<PlainSegment> segments;

private:
    // What undo and redo bring back: the drawing and the pen's anchor and polyline, and for
    // New the numbering switch too. The colour and the pointer stay as they are.
    struct Drawing {
        std::vector<PlainSegment> segments;
        std::vector<std::string> lines;
        std::int64_t anchorX = 0, anchorY = 0;
        bool lineStarted = false;
        bool numbered = true;
    };
    struct Step {
        Drawing before;
        Drawing after;
        bool replacesDrawing;
    };

    Drawing drawing() const { return {segments, lines, bandX1, bandY1, lineStarted, numbered}; }
    void restore(const Drawing& d, bool withNumbering) {
        segments = d.segments;
        lines = d.lines;
        bandX1 = d.anchorX;
        bandY1 = d.anchorY;
        lineStarted = d.lineStarted;
        if (withNumbering) {
            numbered = d.numbered;
        }
    }
    void clear() {
        lineStarted = false;
        segments.clear();
        lines = {"Screen 12", "X=0:Y=0"};
    }

    // The first segment of a gesture opens a step, which starts from the drawing as it was
    // before the event that drew it.
    void commit() {
        if (!stepOpen) {
            stepOpen = true;
            undoable.push_back({beforeEvent, {}, false});
            redoable.clear();
        }
        segments.push_back({bandX1, bandY1, bandX2, bandY2, currentColor});
        lines.push_back("Line (" + std::to_string(bandX1) + "+X," + std::to_string(bandY1) +
                        "+Y)-(" + std::to_string(bandX2) + "+X," + std::to_string(bandY2) + "+Y)," +
                        std::to_string(currentColor));
    }
    // The step in progress ends, so far, where this event left the drawing.
    void noteStepEnd() {
        if (stepOpen) {
            undoable.back().after = drawing();
        }
    }

    Drawing beforeEvent;
    bool stepOpen = false;
    std::vector<Step> undoable;
    std::vector<Step> redoable;
};

} // namespace model
