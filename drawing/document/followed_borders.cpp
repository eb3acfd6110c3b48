/*
 * Picks the fills whose border must change with a recolour, in one walk over the record with two
 * tallies per colour: statements drawn so far, and those of them that are selected. A border
 * follows when the two are equal and above zero. Both walks count on `selected` rising.
 */
#include "followed_borders.h"

#include <array>
#include <limits>

namespace drawing {
namespace {

constexpr ColourNumber kScreenBlack = 0;

bool mayFollow(const RecordedStatement& s, ColourNumber colour) {
    return s.kind == ShapeKind::Paint && s.border != colour && s.border != kScreenBlack;
}

} // namespace

std::vector<FollowedBorder> bordersFollowingRecolour(const StatementRecord& record,
                                                     const std::vector<std::size_t>& selected,
                                                     ColourNumber colour) {
    std::vector<FollowedBorder> borders;
    std::size_t last = 0;
    bool any = false;
    for (const std::size_t i : selected) {
        if (mayFollow(record[i], colour)) {
            last = i;
            any = true;
        }
    }
    if (!any) {
        return borders;
    }
    // How many statements of each colour lie before the place reached, in all and selected.
    constexpr std::size_t kColours = std::numeric_limits<ColourNumber>::max() + 1;
    std::array<std::size_t, kColours> drawn{};
    std::array<std::size_t, kColours> recoloured{};
    auto next = selected.begin();
    std::size_t place = 0;
    for (auto s = record.begin(); place <= last; ++s, ++place) {
        const bool isSelected = next != selected.end() && *next == place;
        // With one line of colour 12 drawn before and selected, the tallies are 1 and 1, so the
        // border follows; a second, unselected one makes them 2 and 1, and it stays.
        if (isSelected && mayFollow(*s, colour) && drawn[s->border] > 0 &&
            drawn[s->border] == recoloured[s->border]) {
            borders.push_back({place, s->border});
        }
        // Counted after the test, so that a fill's own colour never walls it in.
        ++drawn[s->colour];
        if (isSelected) {
            ++recoloured[s->colour];
            ++next;
        }
    }
    return borders;
}

} // namespace drawing
