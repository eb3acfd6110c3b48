#include "sheet.h"

#include "selection.h"

#include "drawing/raster/shape_raster.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace drawing {

namespace {

// A drawing's image: the canvas, or larger to hold the target's screen.
struct ImageShape {
    PixelSize size;
    PixelSize screen;
};

ImageShape imageShapeFor(const Sheet::Canvas& canvas, Target target) {
    const PixelSize screen =
        target == Target::QBasicScreen12 ? canvas.screen : targetScreen(target);
    return {
        {std::max(canvas.size.width, screen.width), std::max(canvas.size.height, screen.height)},
        screen};
}

bool hasShape(const PixelImage& image, const ImageShape& shape) {
    const PixelRect screen = image.screen();
    return image.width() == shape.size.width && image.height() == shape.size.height &&
           screen.right == shape.screen.width && screen.bottom == shape.screen.height;
}

} // namespace

PixelImage Sheet::imageFor(const Canvas& canvas, Target target) {
    const ImageShape shape = imageShapeFor(canvas, target);
    return PixelImage(shape.size.width, shape.size.height, shape.screen.width, shape.screen.height);
}

Sheet::Sheet(const Canvas& canvas, Point anchor, SheetFile file)
    : image_(imageFor(canvas, file.target)), pixels_(canvas.limits), file_(std::move(file)),
      opening_{0, anchor} {}

Sheet::Sheet(const Canvas& canvas, StatementRecord record, SheetFile file)
    : record_(std::move(record)), image_(imageFor(canvas, file.target)), pixels_(canvas.limits),
      file_(std::move(file)), opening_{record_.size(), cursorAfterOpening()} {
    repaint();
}

Sheet::Sheet(const Canvas& canvas, StatementRecord record, SheetFile file, BulkPainting painted)
    : record_(std::move(record)), image_(std::move(painted.image)),
      pixels_(std::move(painted.memory)),
      file_(std::move(file)), opening_{record_.size(), cursorAfterOpening()} {
    if (!hasShape(image_, imageShapeFor(canvas, file_.target)) ||
        pixels_.painted() != record_.size()) {
        image_ = imageFor(canvas, file_.target);
        pixels_ = PixelMemory(canvas.limits);
        repaint();
    }
}

// A drawing that comes whole continues from where BASIC's cursor is once it has run.
Point Sheet::cursorAfterOpening() const {
    return record_.cursorAfter(record_.size(), kDesignStartAnchor, targetScreen(file_.target));
}

// The contents hold no image, so it is painted from the record. Nothing here checks that the
// history matches the record; historyHolds answers that.
Sheet::Sheet(const Canvas& canvas, SheetContents contents)
    : record_(std::move(contents.record)), image_(imageFor(canvas, contents.file.target)),
      pixels_(canvas.limits), file_(std::move(contents.file)), opening_(contents.opening),
      redo_(std::move(contents.redo)), changes_(std::move(contents.changes)),
      undoneChanges_(std::move(contents.undoneChanges)),
      penWhenReplaced_(contents.penWhenReplaced) {
    repaint();
}

namespace {

// Right and bottom are exclusive: left 2, right 5, top 0, bottom 4 make 12 pixels. Emptiness is
// tested first because a negative difference would turn into a huge unsigned number.
std::uint64_t pixelCount(const PixelRect& area) {
    return area.isEmpty() ? 0
                          : std::uint64_t(area.right - area.left) *
                                std::uint64_t(area.bottom - area.top);
}

// The places a move or a recolour changes; none for a whole change.
const StatementPlaces* placesOf(const StatementChange& change) {
    return std::visit(
        [](const auto& c) -> const StatementPlaces* {
            if constexpr (std::is_same_v<std::decay_t<decltype(c)>, ChangeStatements>) {
                return nullptr;
            } else {
                return &c.places;
            }
        },
        change);
}

// Whether every followed border is at one of the recoloured places, in rising order.
bool bordersAmongPlaces(const RecolourStatements& recolour) {
    auto border = recolour.borders.begin();
    recolour.places.forEach([&](std::size_t place) {
        if (border != recolour.borders.end() && border->place == place) {
            ++border;
        }
    });
    return border == recolour.borders.end();
}

// How many statements a change takes out and puts in.
struct ChangeCounts {
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

ChangeCounts countsOf(const StatementChange& change) {
    // Moves and recolours put statements back where they took them, so the record keeps its size.
    if (const StatementPlaces* places = placesOf(change)) {
        return {places->size(), places->size()};
    }
    const auto& whole = std::get<ChangeStatements>(change);
    return {whole.removed.size(), whole.inserted.size()};
}

} // namespace

bool Sheet::fits(std::size_t size, const StatementChange& change, bool undoing) {
    if (const StatementPlaces* places = placesOf(change)) {
        const auto* recolour = std::get_if<RecolourStatements>(&change);
        return !places->empty() && places->end() <= size &&
               (!recolour || (recolour->before.size() == places->size() &&
                              bordersAmongPlaces(*recolour)));
    }
    const auto& whole = std::get<ChangeStatements>(change);
    const auto& removed = undoing ? whole.inserted : whole.removed;
    const auto& inserted = undoing ? whole.removed : whole.inserted;
    return StatementRecord::changeFits(size, removed, inserted) &&
           !(removed.empty() && inserted.empty());
}

// Every comment in the history names a detail the record has.
bool Sheet::detailsHold(const SheetContents& contents) {
    const StatementRecord& record = contents.record;
    const auto known = [&](const RecordedStatement& s) { return record.knowsDetailOf(s); };
    const auto knownPlaced = [&](const PlacedStatement& p) { return known(p.statement); };
    const auto changeKnown = [&](const StatementChange& change) {
        const auto* whole = std::get_if<ChangeStatements>(&change);
        return !whole || (std::ranges::all_of(whole->removed, knownPlaced) &&
                          std::ranges::all_of(whole->inserted, knownPlaced));
    };
    return std::ranges::all_of(record, known) && std::ranges::all_of(contents.redo, known) &&
           std::ranges::all_of(contents.changes,
                               [&](const ChangeStep& s) { return changeKnown(s.change); }) &&
           std::ranges::all_of(contents.undoneChanges,
                               [&](const UndoneChange& u) { return changeKnown(u.change); });
}

bool Sheet::historyHolds(const SheetContents& contents) {
    if (!detailsHold(contents)) {
        return false;
    }
    std::size_t size = contents.record.size();
    for (auto step = contents.changes.rbegin(); step != contents.changes.rend(); ++step) {
        if (size < step->sizeAfter || !fits(step->sizeAfter, step->change, true)) {
            return false;
        }
        const ChangeCounts counts = countsOf(step->change);
        size = step->sizeAfter - counts.inserted + counts.removed;
    }
    if (size < contents.opening.segments) {
        return false;
    }
    size = contents.record.size();
    std::size_t redoLeft = contents.redo.size();
    for (auto undone = contents.undoneChanges.rbegin(); undone != contents.undoneChanges.rend();
         ++undone) {
        if (undone->redoSegments > redoLeft) {
            return false;
        }
        size += redoLeft - undone->redoSegments;
        redoLeft = undone->redoSegments;
        if (!fits(size, undone->change)) {
            return false;
        }
        const ChangeCounts counts = countsOf(undone->change);
        size = size - counts.removed + counts.inserted;
    }
    return true;
}

bool Sheet::modified() const {
    if (file_.name.empty()) {
        return statementCount() != 0;
    }
    return !file_.saved || file_.saved->segments != statementCount() ||
           file_.saved->changes != changes_.size() || file_.saved->numbered != file_.numbered ||
           file_.saved->target != file_.target || file_.saved->compact != file_.compact;
}

const StatementIndex& Sheet::index() const {
    // Made whole before it is kept: a build cut short by a failed allocation is not kept.
    if (!index_) {
        StatementIndex made;
        made.rebuild(record_, image_);
        index_ = std::move(made);
    }
    return *index_;
}

PixelRect Sheet::append(const RecordedStatement& statement, bool inBulk) {
    paintDeferred();
    if (index_) {
        index_->add(record_.slotCount(), statement, image_);
    }
    record_.append(statement);
    return (inBulk ? pixels_.paintInBulk(image_, statement.shape(), record_.details())
                   : pixels_.paint(image_, statement.shape(), record_.details()))
        .painted;
}

PixelRect Sheet::appendInBulk(std::span<const RecordedStatement> statements) {
    paintDeferred();
    // The index places each statement on the image as the statements before it left it.
    if (index_) {
        PixelRect touched;
        for (const RecordedStatement& statement : statements) {
            if (statement.has(StepStart)) {
                discardRedo();
            }
            touched = touched.united(append(statement, true));
        }
        return touched;
    }
    for (const RecordedStatement& statement : statements) {
        if (statement.has(StepStart)) {
            discardRedo();
        }
        record_.append(statement);
    }
    pixels_.paintInBulk(image_, record_);
    // Uniting what each statement reached would cost a pass of its own; a run this long is
    // shown again whole anyway.
    return statements.empty() ? PixelRect{} : image_.bounds();
}

// Needs a record that is not empty. The search stops at stepsFloor() even if the statement there
// carries no StepStart.
std::size_t Sheet::newestStepStart() const {
    std::size_t start = record_.size() - 1;
    while (start > stepsFloor() && !record_[start].has(StepStart)) {
        --start;
    }
    return start;
}

PixelRect Sheet::boundsOf(std::size_t first, std::size_t end) const {
    PixelRect touched;
    auto s = record_.from(first);
    for (std::size_t i = first; i < end; ++i, ++s) {
        touched = touched.united(image_.reach(s->shape()));
    }
    return touched;
}

PixelRect Sheet::recordInBulk(std::span<const RecordedStatement> statements) {
    if (index_) {
        return appendInBulk(statements);
    }
    for (const RecordedStatement& statement : statements) {
        if (statement.has(StepStart)) {
            discardRedo();
        }
        record_.append(statement);
    }
    deferred_ = deferred_ || !statements.empty();
    return statements.empty() ? PixelRect{} : image_.bounds();
}

// In pieces of a record's chunk where its slots are its places; at once where they are not.
void Sheet::paintDeferred(const std::function<void(double)>& painted) {
    if (!deferred_) {
        return;
    }
    deferred_ = false;
    const std::size_t first = pixels_.painted();
    const std::size_t count = record_.size() - first;
    if (record_.emptySlots() > 0) {
        pixels_.paintInBulk(image_, record_);
    }
    while (pixels_.painted() < record_.size()) {
        const std::span<const RecordedStatement> piece =
            record_.slotRun(pixels_.painted(), record_.size());
        pixels_.paintInBulk(image_, piece, record_.details());
        if (painted) {
            painted(double(pixels_.painted() - first) / double(count));
        }
    }
}

PixelRect Sheet::undo() {
    paintDeferred();
    const std::size_t start = newestStepStart();
    const PixelRect touched = boundsOf(start, record_.size());
    pixels_.restore(image_, record_, start);
    redo_.insert(redo_.begin(), record_.from(start), record_.end());
    if (index_) {
        for (auto s = record_.from(start); s != record_.end(); ++s) {
            index_->remove(s.slot(), *s, image_);
        }
    }
    record_.truncate(start);
    return touched;
}

// Needs a queue that is not empty. The first statement is taken whatever its marks, and the rest
// of its step follows up to the next StepStart.
PixelRect Sheet::redo() {
    PixelRect touched;
    do {
        touched = touched.united(append(redo_.front()));
        redo_.pop_front();
    } while (!redo_.empty() && !redo_.front().has(StepStart));
    return touched;
}

void Sheet::discardRedo() {
    redo_.clear();
    undoneChanges_.clear();
    // A step drawn drops no pixels: the spare, if any, stays.
    const std::size_t dropped = redoPixels_.pixels.capacity();
    if (dropped > sparePixels_.capacity() && dropped <= kMostSparePixels) {
        sparePixels_ = std::move(redoPixels_.pixels);
    }
    redoPixels_ = {};
    // The state that the file holds may have been among the steps now gone.
    if (file_.saved && (file_.saved->changes > changes_.size() ||
                        (file_.saved->changes == changes_.size() &&
                         file_.saved->segments > record_.size()))) {
        file_.saved.reset();
    }
}

Sheet::Changed Sheet::change(StatementChange change) {
    paintDeferred();
    KeptPixels kept;
    Changed changed = applyStep(change, false, kept);
    changes_.push_back({std::move(change), record_.size()});
    undoPixels_ = std::move(kept);
    return changed;
}

// The pixels kept for the sum are not the newest step's: its undo paints its rectangle again.
Sheet::Changed Sheet::moveInRun(std::span<const MoveStatements> moves) {
    Point sum;
    for (const MoveStatements& move : moves) {
        sum = {sum.x + move.offset.x, sum.y + move.offset.y};
    }
    // Statements still waiting to be painted need only their record changed.
    if (!deferred_ || moves.front().places.first() < pixels_.painted()) {
        paintDeferred();
    }
    Changed changed;
    if (sum != Point{0, 0} && deferred_) {
        spellOut(MoveStatements{moves.front().places, sum}, false, spelledScratch_);
        changed = changeRecord(spelledScratch_);
        changed.touched = image_.bounds();
        spelledScratch_ = {};
    } else if (sum != Point{0, 0}) {
        StatementChange all = MoveStatements{moves.front().places, sum};
        KeptPixels kept;
        changed = applyStep(all, false, kept);
    } else {
        moves.front().places.forEach([&](std::size_t place) {
            changed.placed.push_back(place);
            changed.removed.push_back(place);
        });
        changed.first = changed.placed.front();
    }
    for (const MoveStatements& move : moves) {
        changes_.push_back({move, record_.size()});
    }
    undoPixels_ = {};
    return changed;
}

// The pixels kept for undoing the step were those before its first move: undo now paints its
// rectangle again.
Sheet::Changed Sheet::moveNewestOn(Point offset) {
    paintDeferred();
    auto& newest = std::get<MoveStatements>(changes_.back().change);
    StatementChange further = MoveStatements{newest.places, offset};
    KeptPixels kept;
    const Changed changed = applyStep(further, false, kept);
    newest.offset = {newest.offset.x + offset.x, newest.offset.y + offset.y};
    undoPixels_ = {};
    return changed;
}

Sheet::Changed Sheet::undoChange() {
    paintDeferred();
    StatementChange back = std::move(changes_.back().change);
    changes_.pop_back();
    KeptPixels kept = std::exchange(undoPixels_, {});
    Changed changed = applyStep(back, true, kept);
    undoneChanges_.push_back({std::move(back), redo_.size()});
    redoPixels_ = std::move(kept);
    return changed;
}

void Sheet::giveBack(Changed told) {
    if (told.placed.capacity() + told.removed.capacity() <= kMostKeptScratch) {
        changedScratch_ = std::move(told);
    }
}

Sheet::Changed Sheet::redoChange() {
    paintDeferred();
    StatementChange again = std::move(undoneChanges_.back().change);
    undoneChanges_.pop_back();
    KeptPixels kept = std::exchange(redoPixels_, {});
    Changed changed = applyStep(again, false, kept);
    changes_.push_back({std::move(again), record_.size()});
    undoPixels_ = std::move(kept);
    return changed;
}

// A whole change is turned round where it lies and back again, so that undo copies none of it.
Sheet::Changed Sheet::applyStep(StatementChange& change, bool undoing, KeptPixels& kept) {
    if (auto* whole = std::get_if<ChangeStatements>(&change)) {
        if (undoing) {
            std::swap(whole->removed, whole->inserted);
        }
        Changed changed = applyChange(*whole, kept);
        if (undoing) {
            std::swap(whole->removed, whole->inserted);
        }
        return changed;
    }
    if (const auto* move = std::get_if<MoveStatements>(&change)) {
        spellOut(*move, undoing, spelledScratch_);
    } else {
        spellOut(std::get<RecolourStatements>(change), undoing, spelledScratch_);
    }
    Changed changed = applyChange(spelledScratch_, kept);
    if (spelledScratch_.removed.capacity() > kMostKeptScratch) {
        spelledScratch_ = {};
    }
    return changed;
}

void Sheet::spellOut(const MoveStatements& move, bool undoing, ChangeStatements& into) const {
    const Point offset = undoing ? Point{-move.offset.x, -move.offset.y} : move.offset;
    into.removed.clear();
    into.inserted.clear();
    into.removed.reserve(move.places.size());
    into.inserted.reserve(move.places.size());
    move.places.forEach([&](std::size_t place) {
        const RecordedStatement& s = record_[place];
        into.removed.push_back({place, s});
        into.inserted.push_back(
            {place, RecordedStatement::of(movedBy(s.shape(), offset), s.marks)});
    });
}

void Sheet::spellOut(const RecolourStatements& recolour, bool undoing,
                     ChangeStatements& into) const {
    into.removed.clear();
    into.inserted.clear();
    into.removed.reserve(recolour.places.size());
    into.inserted.reserve(recolour.places.size());
    std::size_t k = 0;
    auto border = recolour.borders.begin();
    recolour.places.forEach([&](std::size_t place) {
        const RecordedStatement& s = record_[place];
        into.removed.push_back({place, s});
        into.inserted.push_back({place, s});
        RecordedStatement& changed = into.inserted.back().statement;
        // A comment has no colour: it stays as it is.
        if (!s.isComment()) {
            changed.colour = undoing ? recolour.before[k] : recolour.colour;
        }
        // Only a fill has a border; a journal's border for anything else changes nothing.
        if (border != recolour.borders.end() && border->place == place) {
            if (s.kind == ShapeKind::Paint) {
                changed.border = undoing ? border->before : recolour.colour;
            }
            ++border;
        }
        ++k;
    });
}

namespace {

// Whether a change puts each statement it takes out back at the same place, as a figure
// written again over its own entries does.
bool writtenInPlace(const ChangeStatements& change) {
    return std::ranges::equal(change.removed, change.inserted, {}, &PlacedStatement::index,
                              &PlacedStatement::index);
}

// Whether two statements plot the same pixels in the same colour.
bool drawsTheSame(const RecordedStatement& a, const RecordedStatement& b) {
    return a.isComment() ? b.isComment() : !b.isComment() && a.shape() == b.shape();
}

// The statements a change took out and put in, each with whether its pixels need painting
// again: not when the change writes it again the same in its own place.
template <typename Visit> void forEachStatementOf(const ChangeStatements& change, Visit&& visit) {
    const bool inPlace = writtenInPlace(change);
    for (const auto* placed : {&change.removed, &change.inserted}) {
        for (std::size_t k = 0; k < placed->size(); ++k) {
            visit((*placed)[k].statement,
                  !inPlace ||
                      !drawsTheSame(change.removed[k].statement, change.inserted[k].statement));
        }
    }
}

} // namespace

// Without fills, each pixel shows the last statement that covers it: only the pixels of the
// statements the change took out and put in are painted again (repaintPixelsOf). A statement
// written again the same in its own place changes no pixel, as the order of those that cover
// each pixel stays what it was: it is left out. With fills, whose spread depends on
// everything before them, the statements before the first changed place are painted as they
// were and the rest again.
Sheet::Changed Sheet::applyChange(ChangeStatements& change, KeptPixels& kept) {
    Changed changed = changeRecord(change);
    bool removedFill = false;
    Redrawn redrawn;
    forEachStatementOf(change, [&](const RecordedStatement& s, bool redraws) {
        removedFill = removedFill || s.kind == ShapeKind::Paint;
        if (redraws) {
            const PixelRect reach = image_.reach(s.shape());
            changed.touched = changed.touched.united(reach);
            ++redrawn.statements;
            redrawn.pixels += outlineCost(s.kind, reach);
        }
    });
    if (record_.fills() == 0 && !removedFill) {
        if (!kept.pixels.empty() && kept.area == changed.touched) {
            image_.swapPixels(kept.area, kept.pixels);
        } else {
            const std::uint64_t count = pixelCount(changed.touched);
            kept = count > 0 && count <= kMostKeptPixels
                       ? KeptPixels{changed.touched,
                                    image_.pixelsIn(changed.touched, std::move(sparePixels_))}
                       : KeptPixels{};
            repaintPixelsOf(change, redrawn, changed.touched);
        }
        pixels_.repaintedInPlace(changed.first, record_.size());
        return changed;
    }
    kept = {};
    for (auto s = record_.from(changed.first); s != record_.end(); ++s) {
        if (s->kind == ShapeKind::Paint) {
            changed.touched = changed.touched.united(image_.screen());
            break;
        }
    }
    pixels_.repaintFrom(image_, record_, changed.first);
    return changed;
}

Sheet::Changed Sheet::changeRecord(ChangeStatements& change) {
    const auto firstIndex = [](const std::vector<PlacedStatement>& placed) {
        return placed.empty() ? SIZE_MAX : placed.front().index;
    };
    Changed changed = std::exchange(changedScratch_, {});
    changed.first = std::min(firstIndex(change.removed), firstIndex(change.inserted));
    changed.touched = {};
    changed.placed.clear();
    changed.removed.clear();
    changed.placed.reserve(change.inserted.size());
    for (const PlacedStatement& p : change.inserted) {
        changed.placed.push_back(p.index);
    }
    changed.removed.reserve(change.removed.size());
    for (const PlacedStatement& p : change.removed) {
        changed.removed.push_back(p.index);
    }
    StatementRecord::SlotsChanged& slots = slotsScratch_;
    record_.change(change.removed, change.inserted, slots);
    // Taking statements out of a crowded cell of the index one by one costs the cell each
    // time: a change of a good part of the drawing makes the index again when next asked.
    if (index_ && (change.removed.size() + change.inserted.size()) * kIndexKeptUpTo >
                      record_.size() + change.removed.size()) {
        index_.reset();
    }
    if (index_) {
        for (std::size_t i = 0; i < change.removed.size(); ++i) {
            index_->remove(slots.emptied[i], change.removed[i].statement, image_);
        }
        index_->renumber({}, slots.added);
        for (std::size_t i = 0; i < change.inserted.size(); ++i) {
            index_->add(slots.filled[i], change.inserted[i].statement, image_);
        }
    }
    if (slots.emptied.capacity() + slots.filled.capacity() + slots.added.capacity() >
        kMostKeptScratch) {
        slotsScratch_ = {};
    }
    // Packing renumbers every slot, once more statements were taken out than are left.
    if (record_.packingDue()) {
        record_.pack();
        index_.reset();
    }
    return changed;
}

// The statements near lie far apart in the record: all are asked for at once, so that their
// loads overlap instead of waiting one after another.
template <typename Keep, typename Paint>
void Sheet::paintStatementsNear(const PixelRect& area, Keep&& keep, Paint&& paint) {
    std::vector<std::uint32_t>& near = repaintScratch_.near;
    index().collectNear(area, near, keep);
    std::vector<const RecordedStatement*>& statements = repaintScratch_.statements;
    statements.clear();
    for (const std::uint32_t slot : near) {
        statements.push_back(&record_.atSlot(slot));
        __builtin_prefetch(statements.back());
    }
    for (const RecordedStatement* statement : statements) {
        if (statement->mayMeet(area)) {
            const Shape shape = statement->shape();
            rasterizeStatement(shape, record_.details(), image_.screenSize(), area,
                               [&](Point p) { paint(p, shape.colour); });
        }
    }
}

// Flattened, as it was while it was this file's only painter: the rasteriser inlined into it.
[[gnu::flatten]] void Sheet::repaintWithin(const PixelRect& area) {
    if (area.isEmpty()) {
        return;
    }
    const auto width = static_cast<std::size_t>(image_.width());
    const auto at = [&](Point p) {
        return static_cast<std::size_t>(p.y) * width + static_cast<std::size_t>(p.x);
    };
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            image_.setPixel(at({x, y}), 0);
        }
    }
    paintStatementsNear(
        area, [](const PixelRect&) { return true; },
        [&](Point p, ColourNumber colour) { image_.setPixel(at(p), colour); });
}

// A pixel shows the last statement that plots it. The statements a change took out or put in
// are the only ones whose pixels can show anything else now, so those alone are made black and
// painted again, in record order, by every statement that plots any of them; the index turns
// away, by their boxes, the statements that reach none. Where that saves little (a change of
// a good part of the drawing, a rectangle too large to mark pixel by pixel, or one that its
// statements' pixels fill much of, as a short segment's does) the rectangle is painted again
// whole.
void Sheet::repaintPixelsOf(const ChangeStatements& change, Redrawn redrawn,
                            const PixelRect& area) {
    // Pixels the statements may plot fill more than this share of the rectangle: it is painted
    // again whole.
    constexpr std::uint64_t kPlottedShareForWhole = 4;
    if (area.isEmpty()) {
        return;
    }
    if (pixelCount(area) > kMostKeptPixels ||
        redrawn.statements * kIndexKeptUpTo > record_.size() ||
        redrawn.pixels * kPlottedShareForWhole >= pixelCount(area)) {
        repaintWithin(area);
        return;
    }
    ChangedPixels& pixels = repaintScratch_.pixels;
    pixels.reset(area);
    forEachStatementOf(change, [&](const RecordedStatement& s, bool redraws) {
        if (redraws) {
            rasterizeStatement(s.shape(), record_.details(), image_.screenSize(), area,
                               [&](Point p) { pixels.mark(p); });
        }
    });
    repaintMarked(pixels);
    // Beyond this many pixels, the marks are given back rather than kept for the next change.
    constexpr std::uint64_t kMostKeptMarks = std::uint64_t{1} << 16;
    if (pixelCount(area) > kMostKeptMarks) {
        pixels = {};
    }
}

void Sheet::repaintMarked(const ChangedPixels& pixels) {
    const auto width = static_cast<std::size_t>(image_.width());
    const auto at = [&](Point p) {
        return static_cast<std::size_t>(p.y) * width + static_cast<std::size_t>(p.x);
    };
    for (const Point p : pixels.marked()) {
        image_.setPixel(at(p), 0);
    }
    paintStatementsNear(
        pixels.area(), [&](const PixelRect& box) { return pixels.anyWithin(box); },
        [&](Point p, ColourNumber colour) {
            if (pixels.marked(p)) {
                image_.setPixel(at(p), colour);
            }
        });
}

Point Sheet::anchorFor(std::size_t index) const {
    if (index == 0 || (index == opening_.segments && changes_.empty())) {
        return opening_.anchor;
    }
    return record_.anchorAfter(index, opening_.anchor);
}

PenPlace Sheet::penBeforeNewestStep() const {
    const std::size_t start = newestStepStart();
    const Point anchor = anchorFor(start);
    return {anchor, record_[start].has(LineStartedBefore)};
}

// A click in the step means a polyline is in progress after it; a fan alone leaves the
// polyline as it found it, and any other statement ends it.
PenPlace Sheet::penAfterNewestStep() const {
    const std::size_t start = newestStepStart();
    bool lineStarted = record_[start].has(LineStartedBefore);
    for (std::size_t i = start; i < record_.size(); ++i) {
        if (!record_[i].isComment()) {
            lineStarted = record_[i].kind == ShapeKind::Line &&
                          (lineStarted || record_[i].has(MovesAnchor));
        }
    }
    return {record_.anchorAfter(record_.size(), opening_.anchor), lineStarted};
}

// A picture of noise packs larger than it is: it stays as it is.
void Sheet::putAway() {
    paintDeferred();
    pixels_.forgetRing();
    undoPixels_ = {};
    redoPixels_ = {};
    index_.reset();
}

bool Sheet::pack() {
    if (packedRecord_) {
        return false;
    }
    packedRecord_.emplace(std::move(record_));
    std::vector<std::uint8_t> runs = image_.packedRuns();
    if (runs.size() < image_.pixels().size()) {
        packedImage_ = std::move(runs);
        image_.release();
    }
    return true;
}

void Sheet::bringBack() {
    if (packedRecord_) {
        record_ = packedRecord_->unpack();
        packedRecord_.reset();
    }
    if (!packedImage_.empty()) {
        image_.unpackRuns(packedImage_);
        std::vector<std::uint8_t>().swap(packedImage_);
    }
}

// Never shrinks either side: an image of 640 by 480 asked for 800 by 300 becomes 800 by 480.
// Returns whether it had to grow.
bool Sheet::grow(std::int32_t width, std::int32_t height) {
    if (width <= image_.width() && height <= image_.height()) {
        return false;
    }
    image_.resize(std::max(width, image_.width()), std::max(height, image_.height()));
    repaint();
    return true;
}

void Sheet::repaint() {
    deferred_ = false;
    undoPixels_ = {};
    redoPixels_ = {};
    index_.reset();
    image_.clear();
    pixels_.forget();
    pixels_.paintInBulk(image_, record_);
}

} // namespace drawing
