#include "merged_lines.h"

#include <algorithm>

namespace drawing {

bool sharesNextLine(const StatementRecord& record, std::size_t index) {
    if (index + 1 >= record.size()) {
        return false;
    }
    return sharesLine(record[index], record[index + 1]);
}

void MergedLines::follow(const StatementRecord& record, std::size_t unchanged) {
    if (record.trailingComments() == 0) {
        comments_.clear();
        return;
    }
    // The comment before the first changed statement may lose its statement or gain one.
    const std::size_t from = unchanged == 0 ? 0 : unchanged - 1;
    comments_.erase(std::ranges::lower_bound(comments_, from), comments_.end());
    std::size_t index = from;
    for (auto s = record.from(std::min(from, record.size())); s != record.end(); ++s, ++index) {
        const auto next = std::next(s);
        if (next != record.end() && sharesLine(*s, *next)) {
            comments_.push_back(index);
        }
    }
}

// The comments kept move by what was taken out and put in before them; whether a comment shares
// its statement's line changes only beside a changed place, so only those are asked again.
void MergedLines::followChange(const StatementRecord& record, std::span<const std::size_t> removed,
                               std::span<const std::size_t> inserted) {
    if (record.trailingComments() == 0) {
        comments_.clear();
        return;
    }
    std::size_t put = 0;
    // A place after the removal, where what was put in before it is not yet counted.
    const auto placeAfter = [&inserted, &put](std::size_t place) {
        for (; put < inserted.size() && inserted[put] <= place + put; ++put) {
        }
        return place + put;
    };
    std::vector<std::size_t> asked;
    std::size_t taken = 0;
    std::size_t gone = 0; // removed[0…gone-1] stood before the comment at hand
    for (const std::size_t comment : comments_) {
        for (; gone < removed.size() && removed[gone] < comment; ++gone) {
        }
        if (gone < removed.size() && removed[gone] == comment) {
            continue;
        }
        asked.push_back(placeAfter(comment - gone));
    }
    put = 0;
    for (const std::size_t place : removed) {
        const std::size_t after = placeAfter(place - taken++);
        if (after > 0) {
            asked.push_back(after - 1);
        }
        asked.push_back(after);
    }
    for (const std::size_t place : inserted) {
        if (place > 0) {
            asked.push_back(place - 1);
        }
        asked.push_back(place);
    }
    std::ranges::sort(asked);
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    std::erase_if(asked, [&record](std::size_t place) { return !sharesNextLine(record, place); });
    comments_ = std::move(asked);
}

std::uint64_t MergedLines::lineOf(std::size_t statement) const {
    const auto before = std::ranges::lower_bound(comments_, statement);
    return statement - static_cast<std::size_t>(before - comments_.begin());
}

MergedLines::Span MergedLines::statementsOf(std::uint64_t line) const {
    // The k-th comment's line is its place less k, rising with k: a statement comes between any
    // two of them.
    std::size_t low = 0;
    std::size_t high = comments_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (comments_[middle] - middle < line) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const auto first = static_cast<std::size_t>(line + low);
    const bool merged = low < comments_.size() && comments_[low] == first;
    return {first, first + (merged ? 2 : 1)};
}

} // namespace drawing
