#pragma once

#include "changed_pixels.h"
#include "design.h"
#include "edit.h"
#include "pixel_memory.h"
#include "statement_index.h"

#include "drawing/raster/pixel_image.h"
#include "drawing/record/packed_record.h"
#include "drawing/record/statement_record.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drawing {

// Where a drawing belongs: its file (empty while untitled), the numbering and the BASIC it is
// saved for, and what it held when last saved or opened.
struct SheetFile {
    // A state of the drawing's history is told by its statements and the changes it holds.
    struct Saved {
        std::size_t segments;
        bool numbered;
        Target target = Target::QBasicScreen12;
        std::size_t changes = 0;
        bool compact = false;
    };

    std::string name;
    bool numbered = true;
    Target target = Target::QBasicScreen12;
    bool compact = false;
    // Empty when no reachable state of the drawing is what its file holds.
    std::optional<Saved> saved;
};

// One drawing and its history of steps: its record, the image that shows it, its file, and
// the steps taken back that can be redone. Every change keeps the record and the image in
// step, so the image always shows exactly what the record draws.
//
// A step is a run of segments that starts with a StepStart mark, or a change of statements
// anywhere in the record. The segments a drawing opened with are not steps: taking them back
// is undoing the opening itself.
class Sheet {
public:
    // Keeps what a statement drawn next names (KeepDetails): the record's details
    // only ever grow.
    StatementDetails::Id addDetail(std::string_view bytes) { return record_.addDetail(bytes); }
    // Where a drawing begins: the segments it came with, and where the pen stood then.
    struct Opening {
        std::size_t segments = 0;
        Point anchor = kDesignStartAnchor;
    };

    // The image is `size`, or larger to hold BASIC's whole `screen`, within which fills spread:
    // `screen` is SCREEN 12's; a drawing for another target has that target's screen.
    struct Canvas {
        PixelSize size;
        PixelSize screen;
        PixelMemory::Limits limits;
    };

    Sheet(const Canvas& canvas, Point anchor, SheetFile file);
    // A drawing that comes whole, as from a file: the pen will stand at its last segment's end.
    Sheet(const Canvas& canvas, StatementRecord record, SheetFile file);
    // The same, painted already (every statement of the record, in bulk); painted again when
    // the canvas has changed since.
    Sheet(const Canvas& canvas, StatementRecord record, SheetFile file, BulkPainting painted);
    // A fresh image for a drawing of `target` on `canvas`, cleared.
    static PixelImage imageFor(const Canvas& canvas, Target target);
    // A drawing brought back whole with its history, as a compacted journal keeps it; its
    // history must hold (historyHolds).
    Sheet(const Canvas& canvas, struct SheetContents contents);
    // Whether a history read from outside leads, step by step, from the drawing's opening to
    // the end of what redo brings back: every change fits the record it is undone or redone
    // on, and the steps between them are statements drawn.
    static bool historyHolds(const struct SheetContents& contents);

    // Empty while the drawing is put away packed: ask statementCount(), or readRecord().
    const StatementRecord& record() const { return record_; }
    std::size_t statementCount() const {
        return packedRecord_ ? packedRecord_->size() : record_.size();
    }
    // The comments outside its statements (StatementRecord::outsideComments), packed or not.
    std::size_t outsideComments() const {
        return packedRecord_ ? packedRecord_->outsideComments() : record_.outsideComments();
    }
    // Hands `read` the record, unpacked for the while if it is kept packed.
    template <typename Read> void readRecord(Read read) const {
        if (packedRecord_) {
            read(packedRecord_->unpack());
        } else {
            read(record_);
        }
    }
    const StatementDetails& details() const {
        return packedRecord_ ? packedRecord_->details() : record_.details();
    }
    const PixelImage& image() const { return image_; }
    // Where the record's statements lie on the image: made when first asked for, since a
    // drawing opened only to be drawn on or saved never needs it, then kept up with every
    // change.
    const StatementIndex& index() const;
    const Opening& opening() const { return opening_; }
    const SheetFile& file() const { return file_; }
    SheetFile& file() { return file_; }
    // Whether Save would now write something other than what the file holds. An untitled
    // drawing is modified once it has segments.
    bool modified() const;

    // A change of statements anywhere, applied: the statements from `first` on may differ, and
    // the image changed within `touched`.
    struct Changed {
        std::size_t first = 0;
        PixelRect touched;
        // Where the statements it put in stand now.
        std::vector<std::size_t> placed;
        // Where those it took out stood before it.
        std::vector<std::size_t> removed;
    };
    // A change step done, kept for undo; `sizeAfter` is the record's size right after it.
    struct ChangeStep {
        StatementChange change;
        std::size_t sizeAfter = 0;
    };
    // A change step undone, kept for redo; `redoSegments` is how many segments of undone
    // appending steps were kept for redo when it was undone.
    struct UndoneChange {
        StatementChange change;
        std::size_t redoSegments = 0;
    };

    // Records and paints one statement; returns the pixels it may have changed. In bulk (a
    // drawing restored whole), the pixels it overwrote are not kept: see PixelMemory.
    PixelRect append(const RecordedStatement& statement, bool inBulk = false);
    // The same for a run of statements restored whole, each a step of its own where it starts
    // one (what was undone before it can no longer be redone): recorded first, then painted in
    // one pass, as an opened drawing is. Returns the pixels they may have changed.
    PixelRect appendInBulk(std::span<const RecordedStatement> statements);
    // The same, for a restore, recorded without painting them: they are painted in bulk once,
    // by paintDeferred or first by whatever needs the pixels, so that moves of them restored
    // meanwhile only change the record. While any wait, the image and the index are not to be
    // read. A sheet that keeps an index paints them at once.
    PixelRect recordInBulk(std::span<const RecordedStatement> statements);
    // Paints the statements recordInBulk left, a piece at a time, telling `painted` after each
    // how far it is, from 0 to 1.
    void paintDeferred(const std::function<void(double)>& painted = {});
    // How many statements wait to be painted.
    std::size_t unpainted() const { return deferred_ ? record_.size() - pixels_.painted() : 0; }

    // A change that fits the record (fits) and changes something: the record and the image
    // follow, and the change is the newest step, a whole change's removed statements set to
    // what was removed.
    Changed change(StatementChange change);
    // The newest step, a move, moves its statements on by `offset` and stays one step, of the
    // sum; that sum must bring every statement back exactly.
    Changed moveNewestOn(Point offset);
    // Moves of the same places, each exact after the ones before it, done as one move of
    // their sum (nothing, when that is none) and kept as a step each.
    Changed moveInRun(std::span<const MoveStatements> moves);
    // Whether `change` can be done (`undoing`: taken back) on a record of `size` statements.
    static bool fits(std::size_t size, const StatementChange& change, bool undoing = false);

    bool canUndo() const { return record_.size() > stepsFloor() || !changes_.empty(); }
    bool canRedo() const { return !redo_.empty() || !undoneChanges_.empty(); }
    // Whether the newest step, or the next to redo, is a change rather than statements drawn.
    bool newestIsChange() const {
        return !changes_.empty() && record_.size() == changes_.back().sizeAfter;
    }
    bool nextRedoIsChange() const {
        return !undoneChanges_.empty() && undoneChanges_.back().redoSegments == redo_.size();
    }
    // Takes the newest step back when it is a change, or puts back the next one to redo.
    Changed undoChange();
    Changed redoChange();
    // What a change told, given back once it is announced: the next change fills its lists
    // again instead of allocating them.
    void giveBack(Changed told);
    // Takes the newest step off, keeping it for redo; returns the pixels that changed.
    PixelRect undo();
    // Puts back the step undone last; returns the pixels that changed.
    PixelRect redo();
    // A new step was taken: what was undone can no longer be redone.
    void discardRedo();
    // Where the pen's anchor stands for a step that starts at statement `index` of the record:
    // the drawing's opening anchor at its start, else where the statement before left it.
    // A change leaves the pen where a step starting at the record's end would find it.
    Point anchorFor(std::size_t index) const;
    // Where the pen stood just before the newest step, and just after it; canUndo() holds.
    PenPlace penBeforeNewestStep() const;
    PenPlace penAfterNewestStep() const;
    // Where the pen stood when this drawing was replaced by another (New, Open), so that
    // undoing the replacement puts it back.
    PenPlace& penWhenReplaced() { return penWhenReplaced_; }
    const PenPlace& penWhenReplaced() const { return penWhenReplaced_; }
    // The steps taken back, the next to redo first.
    const std::deque<RecordedStatement>& redoSteps() const { return redo_; }
    const std::vector<ChangeStep>& changeSteps() const { return changes_; }
    const std::vector<UndoneChange>& undoneChanges() const { return undoneChanges_; }
    // Another drawing takes this one's place until undo or redo brings it back: the pixels
    // kept for undoing single steps go (checkpoints stay: the first undo after it comes back
    // replays at most one interval), and so does the index. The image stays as it is, so that
    // going back and forth between two drawings (undo and redo of New) packs nothing.
    void putAway();
    // Keeps a put-away drawing packed: its image in runs, when that is smaller, and its record
    // (PackedRecord), so that drawings further back in the history than undo's next step cost
    // a small part of what they hold. Returns whether it packed anything now.
    bool pack();
    // Undo or redo brings it back: the image and the record as they were put away.
    void bringBack();

    // Makes the image at least this large, repainting the record into it if it grew.
    // Returns whether it did.
    bool grow(std::int32_t width, std::int32_t height);

private:
    static bool detailsHold(const struct SheetContents& contents);
    // A change's rectangle as it is on the other side of the change: where the change is taken
    // back or done again, these pixels are put back instead of painting the rectangle again
    // from every statement that reaches into it. Empty when not known.
    struct KeptPixels {
        PixelRect area;
        std::vector<ColourNumber> pixels;
    };
    // A larger rectangle (a change all over a huge image) is painted again instead: two of
    // these are a few megabytes.
    static constexpr std::uint64_t kMostKeptPixels = std::uint64_t{1} << 22;
    // The pixels of a dropped redo are kept for the next change's only up to this many: a
    // large rectangle's would be memory held for nothing.
    static constexpr std::size_t kMostSparePixels = std::size_t{1} << 16;
    // Beyond this many statements, what a change's scratch holds is given back after it.
    static constexpr std::size_t kMostKeptScratch = 4096;
    // A change of more than one statement in this many is not followed in the index: it is
    // made again, once, when next needed.
    static constexpr std::size_t kIndexKeptUpTo = 8;

    void repaint();
    // The record's part of a change, applied: what changed, but for the pixels.
    Changed changeRecord(ChangeStatements& change);
    // `kept` comes with the pixels of the state after the change, if known, and leaves with
    // those of the state before it, if the change was painted within its rectangle.
    Changed applyChange(ChangeStatements& change, KeptPixels& kept);
    // The same for a change as the history keeps it, done or taken back; a move or a recolour
    // is spelled out whole for the while it is applied.
    Changed applyStep(StatementChange& change, bool undoing, KeptPixels& kept);
    void spellOut(const MoveStatements& move, bool undoing, ChangeStatements& into) const;
    void spellOut(const RecolourStatements& recolour, bool undoing, ChangeStatements& into) const;
    // Paints `area` again from black with every statement that reaches into it; right only
    // while the record holds no fill.
    void repaintWithin(const PixelRect& area);
    // How many statements a change took out or put in but for those it wrote again the same
    // in their place, and about how many pixels they plot.
    struct Redrawn {
        std::size_t statements = 0;
        std::uint64_t pixels = 0;
    };
    // The same for the pixels alone that those statements plot within `area`, which holds
    // them all: no other pixel can have changed.
    void repaintPixelsOf(const ChangeStatements& change, Redrawn redrawn, const PixelRect& area);
    // Paints the marked pixels again from black with every statement that plots any of them.
    void repaintMarked(const ChangedPixels& pixels);
    // Paints, in record order, every statement the index finds near `area` whose box `keep`
    // accepts, each of its pixels there through `paint(pixel, colour)`.
    template <typename Keep, typename Paint>
    void paintStatementsNear(const PixelRect& area, Keep&& keep, Paint&& paint);
    // Statements below this are not steps of their own: those the drawing opened with, or
    // those before the newest change.
    std::size_t stepsFloor() const {
        return changes_.empty() ? opening_.segments : changes_.back().sizeAfter;
    }
    std::size_t newestStepStart() const;
    Point cursorAfterOpening() const;
    PixelRect boundsOf(std::size_t first, std::size_t end) const;

    StatementRecord record_;
    PixelImage image_;
    // Empty until asked for, and again once the whole image is painted anew or put away.
    mutable std::optional<StatementIndex> index_;
    // The image's runs while put away and packed; empty otherwise.
    std::vector<std::uint8_t> packedImage_;
    // The record while put away and packed, record_ then empty.
    std::optional<PackedRecord> packedRecord_;
    PixelMemory pixels_;
    // Statements recorded in bulk wait to be painted (recordInBulk), from pixels_.painted() on.
    bool deferred_ = false;
    SheetFile file_;
    Opening opening_;
    // Steps taken back, the next to redo first, each in the order it was drawn.
    std::deque<RecordedStatement> redo_;
    std::vector<ChangeStep> changes_;
    // Changes taken back, the next to redo last.
    std::vector<UndoneChange> undoneChanges_;
    PenPlace penWhenReplaced_;
    // For the newest change step and for the next change to redo: the image is what the record
    // draws, so a step's pixels hold whenever it is undone or redone. Two rectangles at most.
    KeptPixels undoPixels_;
    KeptPixels redoPixels_;
    // What a clipped repaint collects, kept from one change to the next so that painting a
    // change's rectangle again allocates nothing.
    struct RepaintScratch {
        std::vector<std::uint32_t> near;
        std::vector<const RecordedStatement*> statements;
        ChangedPixels pixels;
    } repaintScratch_;
    // A move or a recolour spelled out, kept from one change to the next so that changing a
    // few statements allocates nothing; a large one's is given back.
    ChangeStatements spelledScratch_;
    // The record's slots a change emptied and filled, kept in the same way; what the last
    // change told (giveBack), and the pixels kept for a redo that can no longer be.
    StatementRecord::SlotsChanged slotsScratch_;
    Changed changedScratch_;
    std::vector<ColourNumber> sparePixels_;
};

// All that a drawing in the history is, for writing it out and bringing it back whole: the
// record's first `opening.segments` came with it, `redo` holds the steps taken back, the next
// to redo first.
struct SheetContents {
    StatementRecord record;
    Sheet::Opening opening;
    SheetFile file;
    std::deque<RecordedStatement> redo;
    PenPlace penWhenReplaced;
    std::vector<Sheet::ChangeStep> changes;
    std::vector<Sheet::UndoneChange> undoneChanges;
};

} // namespace drawing
