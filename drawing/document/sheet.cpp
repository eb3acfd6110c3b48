#include "sheet.h"

#include <algorithm>
#include <utility>

namespace drawing {

namespace {

PixelImage imageFor(const Sheet::Canvas& canvas, Target target) {
    const PixelSize screen =
        target == Target::QBasicScreen12 ? canvas.screen : targetScreen(target);
    return PixelImage(std::max(canvas.size.width, screen.width),
                      std::max(canvas.size.height, screen.height), screen.width, screen.height);
}

} // namespace

Sheet::Sheet(const Canvas& canvas, Point anchor, SheetFile file)
    : image_(imageFor(canvas, file.target)), pixels_(canvas.limits), file_(std::move(file)),
      opening_{0, anchor} {}

Sheet::Sheet(const Canvas& canvas, StatementRecord record, SheetFile file)
    : record_(std::move(record)), image_(imageFor(canvas, file.target)), pixels_(canvas.limits),
      file_(std::move(file)),
      opening_{record_.size(), record_.empty() ? kDesignStartAnchor : record_.back().endPoint()} {
    repaint();
}

Sheet::Sheet(const Canvas& canvas, SheetContents contents)
    : record_(std::move(contents.record)), image_(imageFor(canvas, contents.file.target)),
      pixels_(canvas.limits), file_(std::move(contents.file)), opening_(contents.opening),
      redo_(std::move(contents.redo)), penWhenReplaced_(contents.penWhenReplaced) {
    repaint();
}

bool Sheet::modified() const {
    if (file_.name.empty()) {
        return !record_.empty();
    }
    return !file_.saved || file_.saved->segments != record_.size() ||
           file_.saved->numbered != file_.numbered || file_.saved->target != file_.target;
}

PixelRect Sheet::append(const RecordedStatement& statement, bool inBulk) {
    record_.append(statement);
    return (inBulk ? pixels_.paintInBulk(image_, statement.shape())
                   : pixels_.paint(image_, statement.shape()))
        .painted;
}

std::size_t Sheet::newestStepStart() const {
    std::size_t start = record_.size() - 1;
    while (start > opening_.segments && !record_[start].has(StepStart)) {
        --start;
    }
    return start;
}

PixelRect Sheet::boundsOf(std::size_t first, std::size_t end) const {
    PixelRect touched;
    for (std::size_t i = first; i < end; ++i) {
        touched = touched.united(image_.reach(record_[i].shape()));
    }
    return touched;
}

PixelRect Sheet::undo() {
    const std::size_t start = newestStepStart();
    const PixelRect touched = boundsOf(start, record_.size());
    pixels_.restore(image_, record_, start);
    redo_.insert(redo_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(start),
                 record_.end());
    record_.truncate(start);
    return touched;
}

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
    // The state that the file holds may have been among the steps now gone.
    if (file_.saved && file_.saved->segments > record_.size()) {
        file_.saved.reset();
    }
}

PenPlace Sheet::penBeforeNewestStep() const {
    const std::size_t start = newestStepStart();
    const Point anchor =
        start == opening_.segments ? opening_.anchor : record_[start - 1].anchorAfter();
    return {anchor, record_[start].has(LineStartedBefore)};
}

// A click in the step means a polyline is in progress after it; a fan alone leaves the
// polyline as it found it, and any other statement ends it.
PenPlace Sheet::penAfterNewestStep() const {
    const std::size_t start = newestStepStart();
    bool lineStarted = record_[start].has(LineStartedBefore);
    for (std::size_t i = start; i < record_.size(); ++i) {
        lineStarted = record_[i].kind == ShapeKind::Line && (lineStarted || record_[i].has(MovesAnchor));
    }
    return {record_.back().anchorAfter(), lineStarted};
}

// A picture of noise packs larger than it is: it stays as it is.
void Sheet::putAway() {
    pixels_.forgetRing();
    std::vector<std::uint8_t> runs = image_.packedRuns();
    if (runs.size() < image_.pixels().size()) {
        packedImage_ = std::move(runs);
        image_.release();
    }
}

void Sheet::bringBack() {
    if (!packedImage_.empty()) {
        image_.unpackRuns(packedImage_);
        std::vector<std::uint8_t>().swap(packedImage_);
    }
}

bool Sheet::grow(std::int32_t width, std::int32_t height) {
    if (width <= image_.width() && height <= image_.height()) {
        return false;
    }
    image_.resize(std::max(width, image_.width()), std::max(height, image_.height()));
    repaint();
    return true;
}

void Sheet::repaint() {
    image_.clear();
    pixels_.forget();
    pixels_.paintInBulk(image_, record_);
}

} // namespace drawing
