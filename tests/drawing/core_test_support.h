#pragma once

#include "drawing/document/editor.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"
#include "drawing/raster/pixel_image.h"
#include "drawing/record/statement_record.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace drawing {

// The faces texts are lettered with, read once for the tests of a process; read-only after, as
// the window's are.
inline const lettering::Lettering& testLettering() {
    static const lettering::Lettering letters;
    return letters;
}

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
        image.paint(statement.shape(), record.details());
    }
    return image;
}

// How many figures the record holds, each whole: its comment lines read back as a figure
// and followed by exactly the statements it writes, marked as its own; no statement marked as
// a figure's stands anywhere else. -1 when one does not hold.
inline int wholeFigures(const StatementRecord& record) {
    int figures = 0;
    for (std::size_t i = 0; i < record.size();) {
        const auto span = record.figureAt(i);
        if (!span) {
            ++i;
            continue;
        }
        const auto figure = figureOf(record, *span);
        if (span->first != i || !figure) {
            return -1;
        }
        const std::vector<Shape> written = figureStatements(*figure, &testLettering());
        if (written.size() != span->members()) {
            return -1;
        }
        for (std::size_t k = 0; k < written.size(); ++k) {
            if (!(record[span->first + span->lines + k].shape() == written[k])) {
                return -1;
            }
        }
        ++figures;
        i = span->end;
    }
    return figures;
}

// The shapes of the editor's statements, in order.
inline std::vector<Shape> recordedShapes(const Editor& editor) {
    std::vector<Shape> shapes;
    for (const RecordedStatement& s : editor.record()) {
        shapes.push_back(s.shape());
    }
    return shapes;
}

// The editor's image must always show exactly what its record draws.
inline bool imageShowsRecord(const Editor& editor) {
    const PixelImage& image = editor.image();
    return image == rendered(editor.record(), image.width(), image.height(),
                             {image.screen().right, image.screen().bottom});
}

// Writes down every announcement as a short line.
class AnnouncementLog : public DrawingListener {
public:
    AnnouncementLog() = default;
    // With `ends`, the end of each command's announcements is logged too, as "ended".
    explicit AnnouncementLog(bool ends) : ends_(ends) {}
    void statementsAppended(std::size_t first, const PixelRect& r) override {
        add("appended " + std::to_string(first) + " " + rect(r));
    }
    void statementsRemoved(std::size_t remaining, const PixelRect& r) override {
        add("removed to " + std::to_string(remaining) + " " + rect(r));
    }
    void statementsChanged(const StatementsChange& change) override {
        add("changed from " + std::to_string(change.first) + " " + rect(change.touched));
    }
    void selectionChanged(const std::vector<std::size_t>& selection) override {
        std::string line = "selected";
        for (const std::size_t i : selection) {
            line += " " + std::to_string(i);
        }
        add(line);
    }
    void drawingReplaced() override { add("replaced"); }
    void penChanged(const Pen& pen) override {
        add("pen " + std::to_string(pen.pointer().x) + "," + std::to_string(pen.pointer().y) +
            (pen.lineStarted() ? " line" : ""));
    }
    void colourChanged(ColourNumber colour) override { add("colour " + std::to_string(colour)); }
    void lineCountChanged(std::uint64_t lines) override { add("lines " + std::to_string(lines)); }
    void numberingChanged(bool on) override { add(on ? "numbered" : "unnumbered"); }
    void fileStateChanged(const std::string& name, bool modified) override {
        add("file '" + name + "'" + (modified ? " modified" : ""));
    }

    void changeEnded() override {
        if (ends_) {
            add("ended");
        }
    }

    std::vector<std::string> taken() { return std::exchange(lines_, {}); }

private:
    static std::string rect(const PixelRect& r) {
        return r.isEmpty() ? "-" : std::to_string(r.left) + "," + std::to_string(r.top) + ":" +
                                     std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    bool ends_ = false;
    std::vector<std::string> lines_;
};

// The drawing a program opens to; an empty one, and a failure, when it is refused.
inline ReadDrawing opened(const std::string& text) {
    ReadResult read = readProgramText(text, &testLettering());
    EXPECT_TRUE(std::holds_alternative<ReadDrawing>(read)) << text;
    return std::holds_alternative<ReadDrawing>(read) ? std::move(std::get<ReadDrawing>(read))
                                                     : ReadDrawing{};
}

// A program of one figure as Save writes it unnumbered for SCREEN 12, with lines `before` and
// `after` it.
inline std::string programOf(const Figure& figure, const std::string& before = {},
                             const std::string& after = {}) {
    std::string text = "Screen 12\r\nX=0:Y=0\r\n" + before;
    for (const std::string& line : figureCommentLines(figure)) {
        text += line + "\r\n";
    }
    for (const Shape& s : figureStatements(figure, &testLettering())) {
        text += programFileLine(s, 0, false) + "\r\n";
    }
    return text + after + "End\r\n";
}

// Saved numbered or not, for either target, in either form, the record opens again to itself
// and saves to the same bytes.
inline void expectEveryFormOpensToItself(const StatementRecord& record) {
    for (const bool numbered : {false, true}) {
        for (const Target target : {Target::QBasicScreen12, Target::GwBasicScreen9}) {
            for (const bool compact : {false, true}) {
                const std::string saved = programFileText(record, numbered, target, compact);
                ReadDrawing again = opened(saved);
                EXPECT_EQ(again.record, record) << saved;
                EXPECT_EQ(programFileText(again.record, numbered, target, compact), saved);
            }
        }
    }
}

} // namespace drawing
