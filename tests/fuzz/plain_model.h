#pragma once

// A second, deliberately plain account of the editor, written from its state table and not
// from the drawing core's code: no shared helpers, strings built the obvious way. The fuzz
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
    // Start-up: swatch 11 chosen (colour 12), then New.
    PlainEditor() { newDrawing(); }

    void mouseMove(int button, int shift, std::int64_t x, std::int64_t y) {
        bandX2 = x;
        bandY2 = y;
        pointerX = x;
        pointerY = y;
        if (button == 1 && shift == 1) {
            commit();
        }
    }

    void mouseDown(int button, int shift, std::int64_t x, std::int64_t y) {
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
        } else if (button == 2) {
            lineStarted = false;
        }
    }

    void swatchClick(int index) {
        if (index >= 0 && index <= 14) {
            currentColor = index + 1;
        }
    }

    void newDrawing() {
        lineStarted = false;
        segments.clear();
        lines = {"Screen 12", "X=0:Y=0"};
    }

    void toggleNumbering() { numbered = !numbered; }

    // What the count readout shows: the lines Save would write, "End" included.
    std::size_t fileLines() const { return lines.size() + 1; }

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

    bool lineStarted = false;
    std::int64_t bandX1 = 128, bandY1 = 240, bandX2 = 296, bandY2 = 216;
    int currentColor = 12;
    bool numbered = true;
    std::int64_t pointerX = 0, pointerY = 0;
    std::vector<std::string> lines;
    std::vector<PlainSegment> segments;

private:
    void commit() {
        segments.push_back({bandX1, bandY1, bandX2, bandY2, currentColor});
        lines.push_back("Line (" + std::to_string(bandX1) + "+X," + std::to_string(bandY1) +
                        "+Y)-(" + std::to_string(bandX2) + "+X," + std::to_string(bandY2) + "+Y)," +
                        std::to_string(currentColor));
    }
};

} // namespace model
