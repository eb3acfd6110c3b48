#include "statement_index.h"

#include <algorithm>

namespace drawing {

void StatementIndex::resize(const PixelImage& image) {
    bounds_ = image.bounds();
    levels_ = 1;
    while ((kFinestCell << (levels_ - 1)) < std::max(bounds_.right, bounds_.bottom)) {
        ++levels_;
    }
    cells_.clear();
    fills_.clear();
}

StatementIndex::Place StatementIndex::placeOf(const RecordedStatement& statement,
                                              const PixelImage& image) const {
    if (statement.kind == ShapeKind::Paint) {
        return {0, true, true};
    }
    const PixelRect box = image.reach(statement.shape());
    if (box.isEmpty()) {
        return {0, false, false};
    }
    const std::int32_t size = std::max(box.right - box.left, box.bottom - box.top);
    int level = 0;
    while (level + 1 < levels_ && (kFinestCell << level) < size) {
        ++level;
    }
    const std::int32_t cell = kFinestCell << level;
    return {keyOf(level, box.left / cell, box.top / cell), false, true};
}

void StatementIndex::rebuild(const StatementRecord& record, const PixelImage& image) {
    resize(image);
    std::size_t index = 0;
    for (const RecordedStatement& statement : record) {
        add(index++, statement, image);
    }
}

void StatementIndex::add(std::size_t index, const RecordedStatement& statement,
                         const PixelImage& image) {
    const Place place = placeOf(statement, image);
    if (!place.kept) {
        return;
    }
    const auto id = static_cast<std::uint32_t>(index);
    const auto into = [id](auto& list) {
        if (list.empty() || list.back() < id) {
            list.push_back(id);
        } else {
            list.insert(std::lower_bound(list.begin(), list.end(), id), id);
        }
    };
    if (place.fill) {
        into(fills_);
    } else {
        into(cells_[place.key]);
    }
}

void StatementIndex::remove(std::size_t index, const RecordedStatement& statement,
                            const PixelImage& image) {
    const Place place = placeOf(statement, image);
    if (!place.kept) {
        return;
    }
    const auto id = static_cast<std::uint32_t>(index);
    const auto outOf = [id](auto& list) {
        if (!list.empty() && list.back() == id) {
            list.pop_back();
        } else {
            const auto at = std::lower_bound(list.begin(), list.end(), id);
            if (at != list.end() && *at == id) {
                list.erase(at);
            }
        }
    };
    if (place.fill) {
        outOf(fills_);
        return;
    }
    const auto cell = cells_.find(place.key);
    if (cell != cells_.end()) {
        outOf(cell->second);
        if (cell->second.empty()) {
            cells_.erase(cell);
        }
    }
}

void StatementIndex::renumber(const std::vector<std::size_t>& removed,
                              const std::vector<std::size_t>& inserted) {
    if (removed.empty() && inserted.empty()) {
        return;
    }
    // An inserted statement at place p (in the record after) stands before the statements that
    // were at p - j or later once the removed ones went, j being the inserted ones before it.
    std::vector<std::size_t> before(inserted.size());
    for (std::size_t j = 0; j < inserted.size(); ++j) {
        before[j] = inserted[j] - j;
    }
    const auto renumbered = [&](std::uint32_t id) {
        const std::size_t kept =
            id - static_cast<std::size_t>(std::lower_bound(removed.begin(), removed.end(),
                                                           std::size_t{id}) -
                                          removed.begin());
        return static_cast<std::uint32_t>(
            kept + static_cast<std::size_t>(std::upper_bound(before.begin(), before.end(), kept) -
                                            before.begin()));
    };
    // Statements before every place keep theirs: only the cells' newer ends change.
    const std::size_t first = std::min(removed.empty() ? SIZE_MAX : removed.front(),
                                       inserted.empty() ? SIZE_MAX : inserted.front());
    const auto renumberList = [&](auto& list) {
        for (auto at = std::lower_bound(list.begin(), list.end(), first); at != list.end(); ++at) {
            *at = renumbered(*at);
        }
    };
    for (auto& [key, cell] : cells_) {
        renumberList(cell);
    }
    renumberList(fills_);
}

} // namespace drawing
