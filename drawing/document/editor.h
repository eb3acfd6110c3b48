#pragma once

#include "design.h"
#include "edit.h"
#include "drawing_listener.h"
#include "edit_log.h"
#include "figure_memo.h"
#include "palette.h"
#include "pen.h"
#include "pointer_event.h"
#include "program_lines.h"
#include "replaced_drawings.h"
#include "selection.h"
#include "sheet.h"

#include "drawing/format/figures.h"
#include "drawing/format/program_format.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drawing {

// One drawing being edited: its sheet (record, image, file and steps to redo), the drawings
// that New and Open replaced, the palette and the pen, with the commands that the window's
// menu, swatches and canvas deliver. Every change is announced to the listeners. It starts
// with colour 12 selected and an empty, untitled, numbered drawing on a cleared image of the
// given size.
//
// History: one step is everything one gesture draws, from a press to the release of every
// button (or to the next command); New on a drawing with segments and Open are steps too.
class Editor : private PenTarget {
public:
    // The image is at least as large as BASIC's `screen`, within which fills spread.
    explicit Editor(std::int32_t imageWidth = kDesignCanvasWidth,
                    std::int32_t imageHeight = kDesignCanvasHeight,
                    const PixelMemory::Limits& limits = {},
                    PixelSize screen = {kScreen12Width, kScreen12Height});
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Listeners are told of changes from now on; they must outlive the editor or be removed.
    void addListener(DrawingListener& listener);
    void removeListener(DrawingListener& listener);
    // The log is told of every change to the drawing and its history from now on; null: none.
    void setEditLog(EditLog* log) { log_ = log; }
    // Texts are lettered with these from now on, which must outlive the editor; without them a
    // text writes nothing (figures.h).
    void useLettering(const lettering::Lettering& letters) {
        letters_ = &letters;
        memo_.forget();
    }
    const lettering::Lettering* lettering() const { return letters_; }

    // Applies one edit: the commands below make theirs and apply it here, and a restore
    // applies those the journal kept. The log, if any, is told first.
    void apply(Edit edit);
    // Applying edits kept by a journal: the drawing is painted without keeping the pixels
    // single steps overwrote (see PixelMemory), and when it ends the pen stands at the last
    // segment's end, with the polyline ended. What the replay recorded without painting is
    // painted as it ends, `painted` told how far that is (0 to 1) as it goes.
    void beginReplay() { replaying_ = true; }
    void finishReplay(const std::function<void(double)>& painted = {});
    // How many statements a replay recorded that wait to be painted as it ends.
    std::size_t unpainted() const { return sheet_.unpainted(); }
    // While replaying: applies an AppendStatement of each of these, in order, as apply would
    // one by one, with the run recorded in bulk and announced once; it is painted in bulk
    // when the replay ends, or before, when something needs its pixels (Sheet::recordInBulk).
    void replayAppends(std::span<const RecordedStatement> statements);
    // While replaying: applies these moves, one after another, as apply would, each its own
    // step; a run of the same places (nudges of one selection) is checked and done at once,
    // as one move of their sum, announced once.
    void replayMoves(std::span<const MoveStatements> moves);

    // The drawings in history order: those New and Open replaced (oldest first), the current
    // one, then those that redo brings back (next first); `current` is the current one's index.
    // Put-away sheets may keep their image packed: read their records, files and history,
    // never their image().
    struct SheetsInOrder {
        std::vector<const Sheet*> sheets;
        std::size_t current = 0;
    };
    SheetsInOrder sheetsInOrder() const;
    // Replaces the drawing and its whole history by these sheets, in the same order; the pen
    // then stands at the current drawing's last segment's end, with the polyline ended.
    void restoreSheets(std::vector<SheetContents> sheets, std::size_t current);
    // Takes other's drawing, history, file state and pen; other is left with an empty drawing.
    // Listeners are told as after an Open; the edit log is not told. A recovery replays a copy
    // into a scratch editor and adopts it only if it is worth keeping.
    void adopt(Editor& other);

    void pointerMoved(const PointerEvent& event);
    void pointerPressed(const PointerEvent& event);
    // The end of a gesture: every button that was held is up.
    void pointerReleased(const PointerEvent& event);
    // With statements selected, recolours them (a fill: its fill colour); otherwise the next
    // statements are drawn in that swatch's colour.
    void selectSwatch(int index);
    // The border colour the fill tool's fills stop at from now on: a chosen one, or none for
    // the automatic choice (of the colours around the clicked area, the one that gives the
    // smallest fill). Not a step: it draws nothing.
    void setFillBorder(std::optional<ColourNumber> border);
    std::optional<ColourNumber> fillBorder() const { return fillBorder_; }
    // Draws with another tool from now on; the polyline ends.
    void selectTool(Tool tool);
    // What Esc does, one thing at a time: cancels the gesture under way (a box or circle not
    // yet released is dropped; what a fan or a held click drew is taken back, with nothing left
    // to redo), else ends the polyline.
    void cancel();
    // Starts a new, untitled drawing; the colour and the numbering switch stay as they are.
    void newDrawing();
    // Replaces the drawing with one read from `fileName`, numbered as that file was; the
    // polyline ends and the anchor moves to the end of its last segment.
    void openDrawing(StatementRecord record, bool numbered, std::string fileName,
                     Target target = Target::QBasicScreen12, bool compact = false);
    // The same for a drawing read and painted away from the editor (ProgramOpening), taken in
    // one step: announced, kept for undo and told to the log as the other Open.
    void openDrawing(struct OpenedDrawing opened, std::string fileName);
    // What a drawing's sheet is made on: the image's size, BASIC's screen, undo's limits.
    const Sheet::Canvas& canvas() const { return canvas_; }
    // The drawing was written whole to `fileName`, as it stands.
    void markSaved(std::string fileName);
    // Does nothing while the target numbers every program anyway.
    void toggleNumbering();
    // Writes the drawing for another BASIC from now on, drawn again on its screen; a step.
    void changeTarget(Target target);
    // Switches the compact form (runs of segments as DRAW strings) on or off; no step.
    void toggleCompactForm();
    // Ends the polyline, as a right click does.
    void endLine();
    // Commits the curve under way (Enter); nothing without one.
    void finishCurve();
    // How far a curve's segments may stray from it, for the curve under way and those after.
    void setCurveTolerance(CurveTolerance tolerance);
    // The corners and inner radius (0: a plain polygon) the polygon tool's Shift drag draws.
    void setRegularShape(int corners, int innerPercent);
    // What a command does first, and what happens when the canvas loses the mouse: the
    // gesture in progress ends, and what it drew so far is its step; a box or circle not yet
    // released is not drawn.
    void endGesture();
    // Takes back the newest step, or puts back the one taken back last; nothing when there
    // is none. Undo during a drag that has drawn nothing yet drops that drag and nothing else.
    void undo();
    void redo();
    // Grid snap for every point a gesture places: the step in pixels, 0 for none.
    void setGridStep(std::int32_t step) { pen_.setGridStep(step); }
    // Makes the image at least this large; the drawing is repainted into it when it grows.
    void growImage(std::int32_t width, std::int32_t height);

    // The selection: the statements chosen with the selection tool or in the program pane, by
    // rising index. Only the selection tool keeps one: choosing another tool clears it, and
    // so do New, Open and undoing them. A change selects the statements it put in place (none
    // after a delete); undoing it with the selection tool, those it took.
    const std::vector<std::size_t>& selection() const { return selection_; }
    // Selects these statements, in any order; repeats and indices past the record are dropped.
    // The comments right before a statement belong to it and are selected with it.
    void select(std::vector<std::size_t> statements);
    void selectAll();
    void clearSelection() { select({}); }
    // How far from a statement's pixel a click still picks it, in canvas pixels.
    // It is also how near a polygon's first corner a click closes it, and how near a handle a
    // press takes it.
    void setPickTolerance(std::int32_t pixels) {
        pickTolerance_ = pixels;
        pen_.setHandleReach(pixels);
        pen_.setCloseTolerance(pixels);
    }
    // The newest statement with a pixel of its own within the pick tolerance of `at` (a line,
    // an outline, a point); failing that, the newest fill that reaches there on the picture now
    // (FillReach).
    std::optional<std::size_t> statementAt(Point at) const;
    // The same, without fills.
    std::optional<std::size_t> drawnAt(Point at) const;
    // The one statement that draws in the selection, which handles reshape; none when there
    // are more (its comments may be selected with it) or when it is a figure's.
    std::optional<std::size_t> reshapable() const;
    // The handle of the one statement selected (handlesOf) that a press at `at` drags.
    std::optional<std::size_t> handleAt(Point at) const;
    bool isSelected(std::size_t statement) const;
    // Every statement whose points (a fill's: where it starts) all lie in `box`.
    std::vector<std::size_t> statementsWithin(const PixelRect& box) const;
    // Commands on the selection, each one step; nothing happens while nothing is selected.
    void deleteSelection();
    void moveSelection(Point offset);
    // An arrow key's nudge of the selection. While the key is `held` (its auto-repeat), a nudge
    // joins the step that the run's nudges made so far, while that is the newest and nothing
    // else was done since: the whole run is one step, and a release ends it.
    void nudgeSelection(Point offset, bool held);
    // The selected fills stop at `border` from now on; the other statements stay as they are.
    void setSelectedFillsBorder(ColourNumber border);
    // Whether the selection holds a fill, whose border setSelectedFillsBorder changes.
    bool selectionHasFill() const;
    // To the program's end, where they are drawn last, or to its start, kept in their order.
    void bringSelectionToFront();
    void sendSelectionToBack();
    // Puts statements on top of the drawing as one step and selects them, with the selection
    // tool.
    void insertStatements(const std::vector<Shape>& shapes);
    // The same for statements and figures, as copy, paste and duplicate carry them.
    void insertDrawn(const std::vector<Drawn>& drawn);
    // The selection as copy and duplicate carry it: each figure whole, the rest statement by
    // statement.
    std::vector<Drawn> selectedDrawn() const;

    // Draws the polygon under way, as Enter or a double click does; nothing while it has too
    // few corners.
    void closeFigure();
    // Figures (figures.h): one drawn as one step, on top of the drawing; nothing when it has
    // too few points for its kind.
    void drawFigure(const Figure& figure);
    // The figure spanning from `first` written again as `with`, selected, as one step: only
    // while `was` is still there (what a text edited again replaces); false otherwise. A `with`
    // that draws nothing (a text emptied) takes the figure away.
    bool rewriteFigure(std::size_t first, const Figure& was, const Figure& with);
    // Whether the selection holds a figure, which ungroupSelection breaks up.
    bool selectionHasFigure() const;
    // The selected figures' statements become plain statements, their comment lines gone; one
    // step.
    void ungroupSelection();
    // The one figure selected, with nothing else that draws: its handles are its points.
    std::optional<FigureSpan> reshapableFigure() const;
    // The pixels the figure at `span` decides, each with the colour the picture would show
    // there without it.
    struct CoveredPixel {
        Point at;
        ColourNumber beneath = 0;

        friend bool operator==(const CoveredPixel&, const CoveredPixel&) = default;
    };
    std::vector<CoveredPixel> pixelsBeneath(const FigureSpan& span) const;
    // Where the handles of what is selected stand: the one statement's (handlesOf) or the one
    // figure's points; none otherwise.
    std::vector<Point> selectionHandles() const;
    // The same as the drag under way now leaves them: moved, or one of them reshaped.
    std::vector<Point> handlesAsDragged() const;
    // Draws statements on top of the drawing as one step, with the tool in hand.
    void drawStatements(const std::vector<Shape>& shapes);
    // The same for shapes and figures of another record, whose ellipses' details are among
    // `details`.
    void insertStatements(std::vector<Shape> shapes, const StatementDetails& details);
    void insertDrawn(std::vector<Drawn> drawn, const StatementDetails& details);
    // A drag with the selection tool under way, and the statements as releasing it now would
    // leave them (moved, or the one reshaped); none while framing.
    const std::optional<SelectionDrag>& selectionDrag() const { return drag_; }
    std::vector<Shape> draggedShapes() const;
    // What the dragged shapes' ellipses name: an arc's new end is a detail of the drag's own
    // until the release, the others the record's.
    const StatementDetails& draggedDetails() const;
    // The handles of the one statement selected that reshapes it: handlesOf, then for a circle
    // or an ellipse its radii's and its arc's start and end (CurveHandle).
    std::vector<Point> reshapeHandles() const;

    // Whether Save numbers the lines: as switched, or always when the target needs it.
    bool numbered() const { return numberedFor(target()); }
    // The same were the drawing written for `target`.
    bool numberedFor(Target target) const {
        return sheet_.file().numbered || targetNeedsNumbers(target);
    }
    Target target() const { return sheet_.file().target; }
    bool compact() const { return sheet_.file().compact; }
    // The lines Save would write now, for the target and the form.
    const ProgramLines& programLines() const { return lines_; }
    // The drawing's file, empty while untitled.
    const std::string& fileName() const { return sheet_.file().name; }
    bool modified() const { return sheet_.modified(); }
    bool canUndo() const { return sheet_.canUndo() || replaced_.canUndo(); }
    bool canRedo() const { return sheet_.canRedo() || replaced_.canRedo(); }
    // Whether quitting now would lose work that no file holds: the drawing is modified, or a
    // drawing or step that undo or redo can reach is.
    bool wouldLoseWork() const;
    const StatementRecord& record() const { return sheet_.record(); }
    const PixelImage& image() const { return sheet_.image(); }
    const Palette& palette() const { return palette_; }
    const Pen& pen() const { return pen_; }
    // How many lines Save would write now, "End" included.
    std::uint64_t fileLineCount() const;

private:
    bool commit(const Shape& statement, bool movesAnchor, bool lineStartedBefore) override;
    void commitFigure(const Figure& figure) override { drawFigure(figure); }
    void dropFigureUnderWay();
    // Each edit's apply; an append step's undo is Sheet::undo, a replacement's is
    // ReplacedDrawings::undo.
    void perform(AppendStatement& edit);
    void perform(AppendCurvedStatement& edit);
    void perform(KeepDetails& edit);
    void perform(StartNewDrawing& edit);
    void perform(OpenDrawing& edit);
    void perform(ToggleNumbering& edit);
    void perform(ToggleCompactForm& edit);
    void perform(MarkSaved& edit);
    void perform(UndoStep& edit);
    void perform(RedoStep& edit);
    void perform(CancelStep& edit);
    void perform(ChangeTarget& edit);
    void perform(ChangeStatements& edit);
    void perform(MoveStatements& edit);
    void perform(RecolourStatements& edit);
    void perform(JoinMove& edit);
    // The newest step, when it is a move that `offset` more would still bring back exactly, on
    // a drawing whose file does not hold it as it stands.
    const MoveStatements* joinableMove(Point offset) const;
    // Whether these moves, of the same places, are each exact on the record as the ones
    // before them leave it, and fit it.
    bool movesRunExactly(std::span<const MoveStatements> moves) const;
    // A change taken back or done again (Sheet::undoChange, Sheet::redoChange), announced.
    void stepChange(Sheet::Changed (Sheet::*step)());
    // The newest run of statements appended taken back, or the next one put back, announced.
    void undoAppended();
    void redoAppended();
    // What a step taken back or done again announces last: the file's state, the pen, the
    // history.
    void announceStepped(const Pen& penBefore, bool wasModified);
    // A change of statements that fits the record, as a new step.
    void performChange(StatementChange edit);
    // Applies a change of statements with `apply` (giving what changed), announced.
    template <typename Apply> void announceChangeOf(Apply apply);
    // Applies a change as a new step, unless it changes nothing.
    void change(Edit change);
    // The anchor a change leaves, the change, the selection it leaves and the history.
    void announceChanged(Sheet::Changed changed, bool wasModified);
    // Replaces the selected statements by `with`, one for each, in their places, as a step.
    void replaceSelected(const std::vector<Shape>& with);
    // Each part of the selection (a figure whole, or one statement) replaced by what `remake`
    // makes of it, as one step: what a move or a recolour of figures does, since their comment
    // lines change with them.
    struct SelectedPart {
        std::size_t first = 0;
        std::size_t end = 0;
        std::optional<Figure> figure;
    };
    std::vector<SelectedPart> selectedParts() const;
    bool sameEntries(const SelectedPart& part, const std::vector<RecordedStatement>& with) const;
    void rewriteSelection(
        const std::function<std::vector<RecordedStatement>(const SelectedPart&)>& remake);
    // The entries of a figure: its comment lines, their texts kept in the record's details
    // (KeepDetails), then its statements.
    std::vector<RecordedStatement> figureEntries(const Figure& figure);
    // The figure the reshaping drag now makes of the one selected.
    std::optional<Figure> reshapedFigure() const;
    // Statements and figures put on top of the drawing as one step.
    void putOnTop(const std::vector<Drawn>& drawn);
    void moveWithFigures(Point offset);
    void recolourWithFigures(ColourNumber colour);
    void replaceSelectedFigure(const Figure& with);
    void recolourSelection(ColourNumber colour);
    void setSelection(std::vector<std::size_t> statements);
    // `statements` (rising), each figure among them whole, and the comments right before each
    // that draws (or its figure).
    std::vector<std::size_t> withTheirComments(const std::vector<std::size_t>& statements) const;
    // How many comments end the record after its last statement that draws, none of them
    // selected: they belong to no statement and stay last.
    std::size_t closingComments() const;
    void pressToSelect(const PointerEvent& event);
    std::optional<std::size_t> newestAt(Point at, bool fills) const;
    void finishDrag();
    void dropDrag();
    void append(const RecordedStatement& segment);
    void announceAppended(std::size_t first, const PixelRect& touched, bool wasModified);
    // A new step: what was undone can no longer be redone.
    void discardRedo();
    void replaceBy(Sheet replacement, const PenPlace& penBefore);
    struct FormBefore {
        bool numbered;
        Target target;
        bool compact;
    };
    FormBefore formNow() const { return {numbered(), target(), compact()}; }
    void announceReplaced(const Pen& penBefore, FormBefore before);
    void announceHistory();
    void placePenAtLastSegment();
    PenPlace penPlace() const { return {pen_.rubberBand().anchor, pen_.lineStarted()}; }
    template <typename Call> void announce(Call call) {
        told_ = true;
        for (DrawingListener* listener : listeners_) {
            call(*listener);
        }
    }
    // Held by every command for its length: the outermost one, as it returns, tells the
    // listeners that the change ended, if it announced anything (a command a listener gives
    // while told so ends with it).
    class Command {
    public:
        explicit Command(Editor& editor) : editor_(editor) { ++editor_.commandDepth_; }
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
        ~Command() {
            if (editor_.commandDepth_ == 1) {
                editor_.endChange();
            }
            --editor_.commandDepth_;
        }

    private:
        Editor& editor_;
    };
    void endChange();
    void announcePenIfMoved(const Pen& before);
    void announceFileState();

    Sheet::Canvas canvas_;
    Sheet sheet_;
    ReplacedDrawings replaced_;
    bool stepOpen_ = false;
    // A held arrow key's run of nudges made the newest step, and nothing was applied since.
    bool nudgeRunOpen_ = false;
    bool replaying_ = false;
    bool couldUndo_ = false;
    bool couldRedo_ = false;
    Palette palette_;
    Pen pen_{palette_, *this};
    ProgramLines lines_{*this};
    std::vector<DrawingListener*> listeners_{&lines_};
    // Commands under way, one inside another, and whether they announced anything yet.
    int commandDepth_ = 0;
    bool told_ = false;
    EditLog* log_ = nullptr;
    const lettering::Lettering* letters_ = nullptr;
    mutable FigureMemo memo_;
    std::vector<std::size_t> selection_;
    std::optional<SelectionDrag> drag_;
    // While a curve's radius or its arc's start or end is dragged: the shape it makes, an
    // ellipse's detail in arcDetails_.
    std::optional<Shape> reshapedArc_;
    // Follows the drag of a curve's radius or its arc's start or end, if it is one.
    void reshapeArc();
    std::vector<Point> handlesWithCurve(const Shape& shape, const StatementDetails& details) const;
    // Whether a press at one is within reach of the other.
    bool near(Point a, Point b) const;
    StatementDetails arcDetails_;
    std::int32_t pickTolerance_ = 3;
    std::optional<ColourNumber> fillBorder_;
};

template <typename Apply> void Editor::announceChangeOf(Apply apply) {
    discardRedo();
    const bool wasModified = modified();
    announceChanged(apply(), wasModified);
}

} // namespace drawing
