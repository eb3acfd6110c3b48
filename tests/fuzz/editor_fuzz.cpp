// Feeds the drawing core arbitrary sequences of pointer events (moves, presses and releases
// with any button and modifier values, coordinates from -100,000 to 100,000), swatch clicks,
// tool choices (the curve's, the polygon's and the ellipse's too; the model draws ellipses by
// plain_raster.h's walk), the fill tool's border, Esc, commands on
// selected statements (delete, move, recolour, to the front or back, paste, the fills' border,
// ungroup, a figure's corner dragged; on a few or on a run of many), polygons closed by a click
// or Enter, regular polygons and stars dragged with Shift, their corners and inner radius
// chosen, texts placed and edited again (their handles dragged as a figure's corners), New,
// numbering toggles, undo, redo and Saves to memory, and checks it against the plain model
// after every step. At the end the canvas must equal a fresh canvas that replays the recorded
// statements. The tally of BASIC's limits that follows the announcements must agree with a
// count from scratch at every step. Every command that announces anything ends with one
// changeEnded, after all it announced.
#include "plain_model.h"

#include "drawing/document/arc_handles.h"
#include "drawing/document/editor.h"
#include "drawing/document/limits_meter.h"
#include "drawing/figures/curve_points.h"
#include "drawing/figures/regular_polygon.h"
#include "drawing/format/basic_limits.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
#include "drawing/lettering/lettering.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A canvas larger than BASIC's screen, as a large window shows it: fills stop at the screen.
constexpr std::int32_t kImageWidth = 97;
constexpr std::int32_t kImageHeight = 61;
constexpr drawing::PixelSize kScreen{80, 50};

drawing::Shape shapeOf(const model::PlainSegment& s) {
    const drawing::Point first{std::int32_t(s.x1), std::int32_t(s.y1)};
    const drawing::Point second{std::int32_t(s.x2), std::int32_t(s.y2)};
    const auto colour = drawing::ColourNumber(s.colour);
    return {drawing::ShapeKind(s.kind), first, second, colour, drawing::ColourNumber(s.border)};
}

// An ellipse by the plain account of BASIC's walk, over the whole image as the canvas draws it.
void paintPlainEllipse(drawing::PixelImage& image, const model::PlainSegment& s) {
    plain::walkCurvedCircle(
        model::plainCurveOf(s), kScreen.width, kScreen.height, [&](std::int64_t x, std::int64_t y) {
            if (x >= 0 && y >= 0 && x < kImageWidth && y < kImageHeight) {
                image.setPixel(std::size_t(y * kImageWidth + x), drawing::ColourNumber(s.colour));
            }
        });
}

drawing::PixelImage replayed(const std::vector<model::PlainSegment>& statements) {
    drawing::PixelImage image(kImageWidth, kImageHeight, kScreen.width, kScreen.height);
    for (const model::PlainSegment& s : statements) {
        if (s.kind == model::kEllipseKind) {
            paintPlainEllipse(image, s);
        } else {
            image.paint(shapeOf(s));
        }
    }
    return image;
}

// The model's picture on the screen alone, for its choice of a fill's border.
std::vector<std::uint8_t> screenOf(const std::vector<model::PlainSegment>& statements) {
    const drawing::PixelImage image = replayed(statements);
    std::vector<std::uint8_t> screen;
    for (std::int32_t y = 0; y < kScreen.height; ++y) {
        for (std::int32_t x = 0; x < kScreen.width; ++x) {
            screen.push_back(image.pixel({x, y}));
        }
    }
    return screen;
}

// The core's run of a curve, for the model's curves.
std::vector<std::pair<std::int64_t, std::int64_t>> tessellated(const model::PlainEditor::PlainCurve& c) {
    drawing::CubicCurve curve;
    for (int i = 0; i < 4; ++i) {
        curve.points[std::size_t(i)] = {std::int32_t(c.x[i]), std::int32_t(c.y[i])};
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> run;
    for (const drawing::Point p : drawing::curvePoints(curve, drawing::CurveTolerance::HalfPixel)) {
        run.push_back({p.x, p.y});
    }
    return run;
}

// The core's corners of a regular polygon, for the model's regular figures.
drawing::RegularPolygon regularOf(std::int64_t cx, std::int64_t cy, std::int64_t x, std::int64_t y,
                                  int corners, int inner) {
    return {{std::int32_t(cx), std::int32_t(cy)}, {std::int32_t(x), std::int32_t(y)}, corners,
            inner};
}
std::vector<std::pair<std::int64_t, std::int64_t>>
regularCorners(std::int64_t cx, std::int64_t cy, std::int64_t x, std::int64_t y, int corners,
               int inner) {
    std::vector<std::pair<std::int64_t, std::int64_t>> all;
    for (const drawing::Point p :
         drawing::regularPolygonCorners(regularOf(cx, cy, x, y, corners, inner))) {
        all.push_back({p.x, p.y});
    }
    return all;
}
std::pair<std::int64_t, std::int64_t> regularInnerCorner(std::int64_t cx, std::int64_t cy,
                                                         std::int64_t x, std::int64_t y,
                                                         int corners, int inner) {
    const drawing::Point p =
        drawing::regularPolygonInnerCorner(regularOf(cx, cy, x, y, corners, inner));
    return {p.x, p.y};
}

// A tool as the input chooses it: a drawing tool's number, the curve's, the polygon's or the
// ellipse's.
int toolOf(std::uint8_t byte) {
    const int pick = byte % 9;
    if (pick == 8) {
        return model::kEllipseTool;
    }
    return pick == 6 ? model::Curve : pick == 7 ? model::Polygon : pick;
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return used_ >= size_; }
    std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }
    // A small value, as buttons and modifiers come, or now and then any value at all.
    int flags() {
        const std::uint8_t b = byte();
        return b < 0xf0 ? b % 8 : static_cast<int>(b) - 0x100;
    }
    std::int32_t coordinate() {
        const std::uint32_t raw = byte() | (byte() << 8) | (std::uint32_t(byte()) << 16);
        return static_cast<std::int32_t>(raw % 200001) - 100000;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};
// The faces texts are lettered with, read once for the run, as the window reads its own.
const drawing::lettering::Lettering& letters() {
    static const drawing::lettering::Lettering faces;
    return faces;
}

// The core's strokes of a text, for the model's texts.
model::PlainEditor::Strokes lettered(const model::PlainText& text, std::int64_t x, std::int64_t y) {
    const drawing::lettering::LetteringSettings settings{
        drawing::lettering::Face(text.face), text.height, text.angle, text.spacing};
    const drawing::lettering::LetteredText strokes =
        letters().letter(text.words, settings, {std::int32_t(x), std::int32_t(y)});
    model::PlainEditor::Strokes all;
    for (std::size_t s = 0; s < strokes.strokes(); ++s) {
        auto& stroke = all.emplace_back();
        for (const drawing::Point p : strokes.stroke(s)) {
            stroke.push_back({p.x, p.y});
        }
    }
    return all;
}

// With the polygon tool chosen, the corners and inner radius its Shift drag draws: any
// number, which both take as the nearest allowed.
void chooseRegularShape(drawing::Editor& editor, model::PlainEditor& plain, Input& input) {
    const int corners = input.byte() % 30;
    const int inner = static_cast<int>(input.byte() % 110) - 5;
    editor.setRegularShape(corners, inner);
    plain.chooseRegularShape(corners, inner);
}

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "the drawing core and the model disagree: %s\n", what);
        std::abort();
    }
}

void compare(const drawing::Editor& editor, const model::PlainEditor& plain) {
    const drawing::Pen& pen = editor.pen();
    const drawing::RubberBand& band = pen.rubberBand();
    require(pen.lineStarted() == plain.lineStarted, "polyline in progress");
    require(band.anchor.x == plain.bandX1 && band.anchor.y == plain.bandY1, "anchor");
    require(band.end.x == plain.bandX2 && band.end.y == plain.bandY2, "band end");
    require(static_cast<int>(pen.tool()) == plain.tool, "tool");
    require(pen.shapeUnderWay().has_value() == plain.shapeUnderWay, "shape under way");
    const std::optional<drawing::Figure> figure = pen.figureUnderWay();
    const std::vector<std::int64_t> corners = plain.figureUnderWay();
    require(figure.has_value() == !corners.empty(), "polygon under way");
    if (figure) {
        require(figure->colour == plain.currentColor, "the polygon's colour");
        require(figure->points.size() * 2 == corners.size(), "the polygon's corners");
        for (std::size_t k = 0; k < figure->points.size(); ++k) {
            require(figure->points[k].x == corners[2 * k] &&
                        figure->points[k].y == corners[2 * k + 1],
                    "a corner of the polygon under way");
        }
    }
    require(!plain.shapeUnderWay || *pen.shapeUnderWay() == shapeOf(plain.shape),
            "the shape under way");
    const auto& curve = pen.curveUnderWay();
    require(curve.has_value() == plain.curveUnderWay, "curve under way");
    if (curve) {
        for (std::size_t i = 0; i < 4; ++i) {
            require(curve->curve().points[i].x == plain.curve.x[i] &&
                        curve->curve().points[i].y == plain.curve.y[i],
                    "the curve under way");
        }
        require(curve->dragged().has_value() == (plain.curveDragged >= 0) &&
                    (!curve->dragged() || int(*curve->dragged()) == plain.curveDragged),
                "the curve's handle dragged");
    }
    require(editor.palette().currentColour() == plain.currentColor, "current colour");
    require(editor.numbered() == plain.numbered, "numbering");
    require(editor.canUndo() == plain.canUndo(), "something to undo");
    require(editor.canRedo() == plain.canRedo(), "something to redo");
    require(pen.pointer().x == plain.pointerX && pen.pointer().y == plain.pointerY,
            "pointer readout");
    require(editor.fileLineCount() == plain.fileLines(), "statement count");
    require(drawing::kProgramHeader.size() + editor.record().size() == plain.lines.size(),
            "number of lines");
    const std::size_t last = plain.lines.size() - 1;
    require(drawing::programFileLine(editor.record(), last, false) == plain.lines[last],
            "last line");
}

// The canvas shows exactly what the model's program draws, replayed from scratch.
void requireImageShowsProgram(const drawing::Editor& editor, const model::PlainEditor& plain) {
    require(editor.image() == replayed(plain.segments),
            "canvas against a replay of the recorded statements");
}

// Against a count from scratch of the whole program.
void compareLimits(const drawing::Editor& editor, const drawing::ProgramLimits& limits) {
    const drawing::StatementRecord& record = editor.record();
    require(limits.segments() == record.size(), "segments the limits count");
    const bool pastMemory =
        drawing::tokenisedProgramBytes(record) > drawing::kPcBasicProgramBytes;
    require(limits.passesPcBasicMemory() == (editor.numbered() && pastMemory),
            "PC-BASIC's memory warning");
    require(limits.passesLineNumbers() ==
                (editor.numbered() && drawing::lineNumbersPassQBasic(record.size())),
            "QBASIC's line number warning");
}

// A few characters of both alphabets, a line break, a backslash and a character no face draws
// among them; any face, a small height or the largest, a quarter turn or any angle, a spacing.
model::PlainText textOf(Input& input) {
    static constexpr std::u32string_view kCharacters = U"AbZ z,.\\\nЖжЁёЙйэЯ°";
    model::PlainText text;
    const std::size_t length = input.byte() % 7;
    for (std::size_t i = 0; i < length; ++i) {
        text.words += kCharacters[input.byte() % kCharacters.size()];
    }
    text.face = input.byte() % 5;
    const std::uint8_t height = input.byte();
    text.height = height == 255 ? 200 : 8 + height % 24;
    const std::uint8_t angle = input.byte();
    text.angle = angle < 128 ? (angle % 4) * 9000 : (angle * 283) % 36000;
    text.spacing = input.byte() % 9 - 2;
    return text;
}

drawing::Figure textFigure(const model::PlainText& text, drawing::Point at,
                           drawing::ColourNumber colour) {
    drawing::Figure figure{drawing::FigureKind::Text, colour, {at}};
    figure.text = text.words;
    figure.lettering = {drawing::lettering::Face(text.face), text.height, text.angle,
                        text.spacing};
    return figure;
}

// The text tool: a text placed on the screen or anywhere and entered, as its Enter draws it;
// or a text drawn before edited again with the selection tool (emptied, too), as a double click
// on it and Enter do: then the text there is the model's, and is selected whole when written
// again.
void letter(drawing::Editor& editor, model::PlainEditor& plain, Input& input) {
    const bool again = input.byte() % 3 == 0;
    const model::PlainText text = textOf(input);
    const std::uint8_t place = input.byte();
    // The model knows no drags of the selection tool: a drawing tool is taken back after it.
    const int toolAfter = toolOf(input.byte());
    if (!again) {
        drawing::Point at{std::int32_t(place % 100) - 10, std::int32_t(input.byte() % 70)};
        if (place >= 200) {
            at = {input.coordinate(), input.coordinate()};
        }
        editor.selectTool(drawing::Tool::Text);
        plain.chooseTool(model::Text);
        editor.drawFigure(textFigure(text, at, editor.palette().currentColour()));
        plain.drawText(text, at.x, at.y);
        return;
    }
    editor.selectTool(drawing::Tool::Select);
    plain.chooseTool(model::Select);
    const std::vector<std::size_t> places = plain.textPlaces();
    if (places.empty()) {
        editor.selectTool(drawing::Tool(toolAfter));
        plain.chooseTool(toolAfter);
        return;
    }
    const std::size_t first = places[place % places.size()];
    const auto span = editor.record().figureAt(first);
    require(span && span->first == first, "a text where the model has one");
    const auto was = drawing::figureOf(editor.record(), *span);
    const model::PlainSegment& entry = plain.segments[first];
    require(was && was->kind == drawing::FigureKind::Text && was->text == entry.lettered->words &&
                was->colour == entry.figureColour && was->points.front().x == entry.corners[0] &&
                was->points.front().y == entry.corners[1] &&
                was->lettering == textFigure(*entry.lettered, {}, 0).lettering,
            "the text the model has there");
    const int figure = entry.figure;
    require(editor.rewriteFigure(first, *was, textFigure(text, was->points.front(), was->colour)),
            "a text edited again");
    plain.rewriteText(first, text);
    require(editor.selection() == plain.entriesOf(figure), "the text written again, selected");
    editor.selectTool(drawing::Tool(toolAfter));
    plain.chooseTool(toolAfter);
}

// A text's handles as the model places them, within a pixel.
void requireTextHandles(const drawing::Editor& editor, const model::PlainEditor& plain) {
    const auto span = editor.reshapableFigure();
    if (!span || span->first >= plain.segments.size() || !plain.segments[span->first].lettered) {
        return;
    }
    const std::vector<drawing::Point> handles = editor.selectionHandles();
    const std::vector<std::int64_t> expected = plain.textHandles(plain.segments[span->first]);
    require(handles.size() * 2 == expected.size(), "a text's handles");
    for (std::size_t k = 0; k < handles.size(); ++k) {
        require(std::abs(handles[k].x - expected[2 * k]) <= 1 &&
                    std::abs(handles[k].y - expected[2 * k + 1]) <= 1,
                "where a text's handle stands");
    }
}

// The one circle or ellipse selected: one of its handles dragged to `to`, Ctrl and Shift held
// after the press now and then (a circle's radius, a pie's line). The press is where the core
// shows the handle; the model presses where its own account puts it.
void reshapeCurve(drawing::Editor& editor, std::size_t handle, drawing::Point to) {
    const std::vector<drawing::Point> handles = editor.reshapeHandles();
    constexpr std::size_t count = drawing::kEndHandle + 1;
    if (handles.size() != count) {
        return;
    }
    const drawing::Point at = handles[handle % count];
    const int held = (handle / 5) % 2 != 0 ? drawing::CtrlKey | drawing::ShiftKey : 0;
    editor.pointerPressed({drawing::LeftButton, 0, at});
    editor.pointerMoved({drawing::LeftButton, held, to});
    editor.pointerReleased({0, held, to});
}

// With the selection tool: some statements selected (a few anywhere, or every one from a
// place on, as Select all chooses them), one command on them, then back to a drawing tool; or
// statements drawn on top with that drawing tool in hand, as a finished text draws them.
void edit(drawing::Editor& editor, model::PlainEditor& plain, Input& input) {
    const std::size_t count = input.byte() % 6;
    std::vector<std::size_t> chosen;
    if (count == 5) {
        for (std::size_t i = input.byte(); i < editor.record().size(); ++i) {
            chosen.push_back(i);
        }
    } else {
        chosen.resize(count);
        for (std::size_t& i : chosen) {
            i = input.byte();
        }
    }
    const auto command = model::PlainEdit(input.byte() % 10);
    const std::int64_t dx = static_cast<std::int8_t>(input.byte());
    const std::int64_t dy = static_cast<std::int8_t>(input.byte());
    const int swatch = static_cast<int>(input.byte() % 17) - 1;
    std::vector<model::PlainSegment> pasted(input.byte() % 3);
    for (model::PlainSegment& s : pasted) {
        const int kind = input.byte() % 6;
        s = {input.coordinate(), input.coordinate(), input.coordinate(), input.coordinate(),
             input.byte() % 16, kind, input.byte() % 16};
        if (kind == model::Circle) {
            s.x2 = s.x2 < 0 ? -s.x2 : s.x2;
        }
        if (kind >= model::Circle) {
            s.y2 = 0;
        }
        if (kind >= model::Fill) {
            s.x2 = 0;
        }
        if (kind != model::Fill) {
            s.border = 0;
        }
    }
    const int toolAfter = toolOf(input.byte());
    const std::size_t handle = input.byte();
    const drawing::Point reshapedTo{input.coordinate(), input.coordinate()};
    // A move by an arrow key held down: the press and one of its auto-repeat.
    const bool held = command == model::Move && (input.byte() & 1) != 0;
    editor.selectTool(drawing::Tool::Select);
    editor.select(chosen);
    switch (command) {
    case model::Delete: editor.deleteSelection(); break;
    case model::Move:
        editor.nudgeSelection({std::int32_t(dx), std::int32_t(dy)}, false);
        if (held) {
            editor.nudgeSelection({std::int32_t(dx), std::int32_t(dy)}, true);
        }
        break;
    case model::Recolour: editor.selectSwatch(swatch); break;
    case model::ToFront: editor.bringSelectionToFront(); break;
    case model::ToBack: editor.sendSelectionToBack(); break;
    case model::FillBorder:
        editor.setSelectedFillsBorder(drawing::ColourNumber((swatch + 1) % 16));
        break;
    case model::Paste:
    case model::DrawOnTop: {
        std::vector<drawing::Shape> shapes;
        for (const model::PlainSegment& s : pasted) {
            shapes.push_back(shapeOf(s));
        }
        if (command == model::Paste) {
            editor.insertStatements(shapes);
        } else {
            editor.selectTool(drawing::Tool(toolAfter));
            editor.drawStatements(shapes);
        }
        break;
    }
    case model::Ungroup: editor.ungroupSelection(); break;
    case model::Reshape: {
        if (const auto one = editor.reshapable(); one && editor.record()[*one].shape().isCurved()) {
            reshapeCurve(editor, handle, reshapedTo);
            break;
        }
        // A corner of the one figure selected, dragged.
        const std::vector<drawing::Point> corners = editor.selectionHandles();
        if (!editor.reshapableFigure() || corners.empty()) {
            break;
        }
        requireTextHandles(editor, plain);
        const drawing::Point corner = corners[handle % corners.size()];
        editor.pointerPressed({drawing::LeftButton, 0, corner});
        editor.pointerMoved({drawing::LeftButton, 0, reshapedTo});
        editor.pointerReleased({0, 0, reshapedTo});
        break;
    }
    }
    editor.selectTool(drawing::Tool(toolAfter));
    if (command == model::Reshape) {
        plain.edit(chosen, command, reshapedTo.x, reshapedTo.y, swatch, pasted, toolAfter,
                   handle);
    } else if (held) {
        plain.heldMove(chosen, dx, dy, toolAfter);
    } else {
        plain.edit(chosen, command, dx, dy, swatch, pasted, toolAfter);
    }
}

// Whether what a command announced was closed by one changeEnded, the last thing told.
class ChangeEnds : public drawing::DrawingListener {
public:
    explicit ChangeEnds(drawing::Editor& editor) { editor.addListener(*this); }
    void statementsAppended(std::size_t, const drawing::PixelRect&) override { told(); }
    void statementsRemoved(std::size_t, const drawing::PixelRect&) override { told(); }
    void statementsChanged(const drawing::StatementsChange&) override { told(); }
    void selectionChanged(const std::vector<std::size_t>&) override { told(); }
    void selectionDragged() override { told(); }
    void drawingReplaced() override { told(); }
    void penChanged(const drawing::Pen&) override { told(); }
    void colourChanged(drawing::ColourNumber) override { told(); }
    void fillBorderChanged(std::optional<drawing::ColourNumber>) override { told(); }
    void fillOffTheScreen(drawing::Point) override { told(); }
    void toolChanged(drawing::Tool) override { told(); }
    void lineCountChanged(std::uint64_t) override { told(); }
    void numberingChanged(bool) override { told(); }
    void fileStateChanged(const std::string&, bool) override { told(); }
    void historyChanged(bool, bool) override { told(); }
    void changeEnded() override {
        require(open_, "a change ended that announced nothing");
        open_ = false;
    }
    void requireClosed() const { require(!open_, "a command's announcements left unended"); }

private:
    void told() { open_ = true; }
    bool open_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A small pixel memory, so that undo reaches past its ring into checkpoints often.
    drawing::Editor editor(kImageWidth, kImageHeight,
                           {.ringPixels = 300,
                            .ringSegments = 8,
                            .checkpointBytesPerSegment = 1 << 20,
                            .minInterval = 16,
                            .intervalCostPerPixel = 1},
                           kScreen);
    model::PlainEditor plain;
    plain.render = screenOf;
    plain.tessellate = tessellated;
    plain.regularCorners = regularCorners;
    plain.regularInnerCorner = regularInnerCorner;
    editor.useLettering(letters());
    plain.letter = lettered;
    plain.screenWidth = kScreen.width;
    plain.screenHeight = kScreen.height;
    // The limits' running tally, kept as the window keeps it.
    drawing::LimitsMeter meter(editor);
    const ChangeEnds ends(editor);
    compare(editor, plain);

    Input input(data, size);
    while (!input.empty()) {
        switch (input.byte() % 17) {
        case 0:
        case 1: {
            const int buttons = input.flags(), modifiers = input.flags();
            const drawing::Point at{input.coordinate(), input.coordinate()};
            editor.pointerMoved({buttons, modifiers, at});
            plain.mouseMove(buttons, modifiers, at.x, at.y);
            break;
        }
        case 2: {
            const int button = input.flags(), modifiers = input.flags();
            const drawing::Point at{input.coordinate(), input.coordinate()};
            editor.pointerPressed({button, modifiers, at});
            plain.mouseDown(button, modifiers, at.x, at.y);
            break;
        }
        case 3: {
            const int index = static_cast<int>(input.byte()) - 8;
            editor.selectSwatch(index);
            plain.swatchClick(index);
            break;
        }
        case 4:
            editor.newDrawing();
            plain.newDrawing();
            break;
        case 5:
            editor.toggleNumbering();
            plain.toggleNumbering();
            break;
        case 6:
            require(drawing::programFileText(editor.record(), editor.numbered()) ==
                        plain.savedFile(),
                    "saved file");
            break;
        case 7: {
            const int buttons = input.flags(), modifiers = input.flags();
            editor.pointerReleased({buttons, modifiers, {input.coordinate(), input.coordinate()}});
            plain.mouseUp(buttons);
            break;
        }
        case 8:
            editor.undo();
            plain.undo();
            requireImageShowsProgram(editor, plain);
            break;
        case 9:
            editor.redo();
            plain.redo();
            requireImageShowsProgram(editor, plain);
            break;
        case 10: {
            const int tool = toolOf(input.byte());
            editor.selectTool(drawing::Tool(tool));
            plain.chooseTool(tool);
            if (tool == model::Polygon) {
                chooseRegularShape(editor, plain, input);
            }
            break;
        }
        case 11:
            editor.cancel();
            plain.escape();
            requireImageShowsProgram(editor, plain);
            break;
        case 12: {
            // Grid snap off, or a step of 2 to 23.
            const int step = input.byte() % 24;
            editor.setGridStep(step < 2 ? 0 : step);
            plain.gridStep = step < 2 ? 0 : step;
            break;
        }
        case 13:
            edit(editor, plain, input);
            requireImageShowsProgram(editor, plain);
            break;
        case 14: {
            // The automatic border, or a colour chosen by hand.
            const int border = static_cast<int>(input.byte() % 17) - 1;
            editor.setFillBorder(border < 0 ? std::nullopt
                                            : std::optional(drawing::ColourNumber(border)));
            plain.chooseFillBorder(border);
            break;
        }
        case 15:
            // Enter, or a double click, with a polygon under way.
            editor.closeFigure();
            plain.closeFigure();
            requireImageShowsProgram(editor, plain);
            break;
        case 16:
            letter(editor, plain, input);
            requireImageShowsProgram(editor, plain);
            break;
        }
        compare(editor, plain);
        compareLimits(editor, meter.limits());
        ends.requireClosed();
    }

    for (std::size_t i = 0; i < plain.lines.size(); ++i) {
        require(drawing::programFileLine(editor.record(), i, false) == plain.lines[i],
                "a line of the program");
    }
    requireImageShowsProgram(editor, plain);
    return 0;
}
