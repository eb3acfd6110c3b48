#include "sheet.h"

#include <algorithm>
#include <utility>

namespace drawing {

bool Sheet::modified() const {
    if (file_.name.empty()) {
        return !record_.empty();
    }
    return !file_.saved || file_.saved->segments != record_.size() ||
           file_.saved->numbered != file_.numbered;
}

Sheet::Sheet(std::int32_t width, std::int32_t height, SegmentRecord record, SheetFile file)
    : record_(std::move(record)), image_(width, height), file_(std::move(file)),
      opening_{record_.size(), record_.empty() ? kDesignStartAnchor : record_.back().to} {
    repaint();
}

PixelRect Sheet::append(const RecordedSegment& segment) {
    record_.append(segment);
    image_.paintSegment(segment.segment());
    return segmentBounds(segment.segment(), image_.bounds());
}

PixelRect Sheet::truncate(std::size_t count) {
    PixelRect touched;
    for (std::size_t i = count; i < record_.size(); ++i) {
        touched = touched.united(segmentBounds(record_[i].segment(), image_.bounds()));
    }
    record_.truncate(count);
    repaint();
    return touched;
}

bool Sheet::grow(std::int32_t width, std::int32_t height) {
    if (width <= image_.width() && height <= image_.height()) {
        return false;
    }
    image_.resize(std::max(width, image_.width()), std::max(height, image_.height()));
    repaint();
    return true;
}

void Sheet::swap(Sheet& other) noexcept {
    record_.swap(other.record_);
    image_.swap(other.image_);
    std::swap(file_, other.file_);
    std::swap(opening_, other.opening_);
}

void Sheet::repaint() {
    image_.clear();
    for (const RecordedSegment& segment : record_) {
        image_.paintSegment(segment.segment());
    }
}

} // namespace drawing
