// Figures: drawn, moved, recoloured, reshaped and broken up whole, their comment lines written
// again from what made them.

#include "editor.h"

#include "arc_handles.h"
#include "followed_borders.h"

#include "drawing/format/program_reader.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace drawing {

// Nothing for a figure that writes no statements, such as a curve all of one pixel or a text of
// blanks only.
std::vector<RecordedStatement> Editor::figureEntries(const Figure& figure) {
    const std::vector<Shape> statements = figureStatements(figure, letters_);
    if (statements.empty()) {
        return {};
    }
    // The texts go into the record's detail store before any entry is made, because a comment
    // entry holds only the id of its text. The ids run on from the store's size as it is now, and
    // the count is read before the lines are moved away.
    KeepDetails lines{figureCommentLines(figure)};
    const std::size_t first = record().details().size();
    const std::size_t count = lines.details.size();
    apply(std::move(lines));
    // A full store keeps only some of the texts, or none. The figure is then given up whole, so
    // that no entry names an id the store doesn't have.
    if (record().details().size() != first + count) {
        return {};
    }
    std::vector<RecordedStatement> entries;
    for (std::size_t id = first; id < first + count; ++id) {
        entries.push_back(RecordedStatement::of(
            Shape::comment(static_cast<StatementDetails::Id>(id), ShapeKind::Figure)));
    }
    // The marks go on the statements and not on the comment lines. InFigure is what
    // ungroupSelection later looks for and clears.
    const std::uint8_t marks = figureKindRow(figure.kind).movesAnchor ? InFigure | MovesAnchor
                                                                      : InFigure;
    for (const Shape& shape : statements) {
        entries.push_back(RecordedStatement::of(shape, marks));
    }
    return entries;
}

void Editor::closeFigure() {
    const Command command(*this);
    const Pen before = pen_;
    pen_.closeFigure();
    announcePenIfMoved(before);
}

void Editor::drawFigure(const Figure& figure) {
    const Command command(*this);
    // Refused before putOnTop, which would end the gesture under way even with nothing to add.
    if (!figureIsWhole(figure)) {
        return;
    }
    putOnTop({figure});
}

// Replaces the figure that starts at `first`, provided it still reads back as `was`. A place past
// the end, a place inside a figure and a figure changed since all give false, with the record and
// the selection untouched.
bool Editor::rewriteFigure(std::size_t first, const Figure& was, const Figure& with) {
    const Command command(*this);
    const auto span = first < record().size() ? record().figureAt(first) : std::nullopt;
    if (!span || span->first != first || figureOf(record(), *span) != was) {
        return false;
    }
    // setSelection takes its list as it comes, without the sorting that select does, so the places
    // must already be in rising order. A figure from 4 up to but not including 7 gives 4, 5, 6.
    std::vector<std::size_t> whole(span->end - span->first);
    std::iota(whole.begin(), whole.end(), span->first);
    setSelection(std::move(whole));
    // A figure without statements yields no entries, and rewriteSelection drops its whole edit
    // when a part comes back empty. The old figure would stay, so it is deleted here instead.
    if (figureStatements(with, letters_).empty()) {
        deleteSelection();
    } else {
        replaceSelectedFigure(with);
    }
    return true;
}

void Editor::insertDrawn(const std::vector<Drawn>& drawn) {
    const Command command(*this);
    if (!drawn.empty()) {
        selectTool(Tool::Select);
        putOnTop(drawn);
    }
}

// Gathers everything into one edit. Each entry's place counts those gathered before it: on a
// record of 10, three entries go to 10, 11 and 12.
void Editor::putOnTop(const std::vector<Drawn>& drawn) {
    // Ended before any place is counted, since the places below start from the record's size.
    endGesture();
    ChangeStatements edit;
    const auto add = [&](const RecordedStatement& s) {
        edit.inserted.push_back({record().size() + edit.inserted.size(), s});
    };
    for (const Drawn& one : drawn) {
        if (const auto* shape = std::get_if<Shape>(&one)) {
            add(RecordedStatement::of(*shape));
        } else if (const auto& figure = std::get<Figure>(one); figureIsWhole(figure)) {
            for (const RecordedStatement& s : figureEntries(figure)) {
                add(s);
            }
        }
    }
    if (!edit.inserted.empty()) {
        change(std::move(edit));
    }
}

std::vector<Drawn> Editor::selectedDrawn() const {
    return drawnOf(record(), selection_);
}

bool Editor::selectionHasFigure() const {
    return std::ranges::any_of(selection_,
                               [&](std::size_t i) { return record()[i].isFigureLine(); });
}

// Takes out the figures' comment lines and keeps their statements as plain ones. Only InFigure is
// cleared, so a statement's other marks, MovesAnchor among them, stay.
void Editor::ungroupSelection() {
    const Command command(*this);
    ChangeStatements edit;
    std::size_t lines = 0;
    for (const std::size_t i : selection_) {
        const RecordedStatement& s = record()[i];
        if (s.isFigureLine()) {
            edit.removed.push_back({i, s});
            ++lines;
        } else if (s.has(InFigure)) {
            RecordedStatement plain = s;
            plain.marks = static_cast<std::uint8_t>(plain.marks & ~InFigure);
            edit.removed.push_back({i, s});
            // Removed places count in the record as it was, inserted ones in the record as it will
            // be, so each statement moves up by the lines taken out before it. With a comment line
            // at 4 and statements at 5 and 6, the entries 4, 5, 6 go out and the statements come
            // back at 4 and 5. This relies on the selection being in rising order.
            edit.inserted.push_back({i - lines, plain});
        }
    }
    if (lines > 0) {
        change(std::move(edit));
    }
}

// Splits the selection into whole figures and single entries. With a figure on 5 to 7, the
// selection 2, 5, 6, 7, 9 gives three parts: 2, the figure, and 9. One selected entry of a figure
// is enough to bring in its full span.
std::vector<Editor::SelectedPart> Editor::selectedParts() const {
    std::vector<SelectedPart> parts;
    std::size_t passed = 0;
    for (const std::size_t i : selection_) {
        if (i < passed) {
            continue;
        }
        if (const auto span = record().figureAt(i)) {
            parts.push_back({span->first, span->end, figureOf(record(), *span)});
            passed = span->end;
        } else {
            parts.push_back({i, i + 1, std::nullopt});
        }
    }
    return parts;
}

// Every part is taken out and put back, changed or not, so that the selection stays whole.
void Editor::rewriteSelection(
    const std::function<std::vector<RecordedStatement>(const SelectedPart&)>& remake) {
    ChangeStatements edit;
    std::ptrdiff_t shift = 0;
    bool changes = false;
    for (const SelectedPart& part : selectedParts()) {
        const std::vector<RecordedStatement> with = remake(part);
        // One part that can't be remade, for want of room for its texts, say, drops the edit for
        // all of them, so the selection is never half rewritten.
        if (with.empty()) {
            return;
        }
        changes = changes || !sameEntries(part, with);
        for (std::size_t i = part.first; i < part.end; ++i) {
            edit.removed.push_back({i, record()[i]});
        }
        // `shift` is how much longer the parts before this one have become. If three entries at 4
        // are remade as five, a part that stood at 9 goes back in at 11.
        const auto at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(part.first) + shift);
        for (std::size_t k = 0; k < with.size(); ++k) {
            edit.inserted.push_back({at + k, with[k]});
        }
        shift += static_cast<std::ptrdiff_t>(with.size()) -
                 static_cast<std::ptrdiff_t>(part.end - part.first);
    }
    if (changes) {
        change(std::move(edit));
    }
}

// The same statements, and comment lines of the same texts: a move pressed against the edge
// of the coordinates, say.
bool Editor::sameEntries(const SelectedPart& part,
                         const std::vector<RecordedStatement>& with) const {
    if (with.size() != part.end - part.first) {
        return false;
    }
    for (std::size_t k = 0; k < with.size(); ++k) {
        const RecordedStatement& old = record()[part.first + k];
        // figureEntries stores its texts anew each time, so an unchanged comment line still comes
        // back under another id. The texts are compared instead of the entries.
        const bool same = old.isComment() ? with[k].isComment() && with[k].kind == old.kind &&
                                                record().textOf(with[k]) == record().textOf(old)
                                          : with[k] == old;
        if (!same) {
            return false;
        }
    }
    return true;
}

// A figure is moved as a figure and written out again, so that its comment lines tell its new
// place. A single entry has its shape moved and keeps its marks.
void Editor::moveWithFigures(Point offset) {
    rewriteSelection([&](const SelectedPart& part) -> std::vector<RecordedStatement> {
        if (part.figure) {
            return figureEntries(figureMovedBy(*part.figure, offset));
        }
        const RecordedStatement& s = record()[part.first];
        return {RecordedStatement::of(movedBy(s.shape(), offset), s.marks)};
    });
}

void Editor::recolourWithFigures(ColourNumber colour) {
    const std::vector<FollowedBorder> borders =
        bordersFollowingRecolour(record(), selection_, colour);
    // Settled before rewriteSelection, since remaking a figure puts its comment texts in the store
    // even when the outcome is the same.
    const bool changes =
        !borders.empty() || std::ranges::any_of(selectedParts(), [&](const auto& p) {
            return p.figure ? p.figure->colour != colour
                            : !record()[p.first].isComment() && record()[p.first].colour != colour;
        });
    if (!changes) {
        return;
    }
    rewriteSelection([&](const SelectedPart& part) -> std::vector<RecordedStatement> {
        if (part.figure) {
            return figureEntries(figureRecoloured(*part.figure, colour));
        }
        RecordedStatement s = record()[part.first];
        if (!s.isComment()) {
            s.colour = colour;
            // Borders are matched by the place in the record before the edit, which is what
            // part.first holds.
            if (std::ranges::any_of(
                    borders, [&](const FollowedBorder& b) { return b.place == part.first; })) {
                s.border = colour;
            }
        }
        return {s};
    });
}

// Asked at every paint of the selection: a large selection of plain statements is answered
// at its first.
std::optional<FigureSpan> Editor::reshapableFigure() const {
    // A figure has its comment lines: a record without comments has none.
    if (record().comments() == 0) {
        return std::nullopt;
    }
    // Exactly one figure may be selected, with loose comments beside it. A second figure or a
    // statement outside the figure gives nothing.
    std::optional<FigureSpan> one;
    for (const std::size_t i : selection_) {
        if (one && i < one->end) {
            continue;
        }
        if (const auto span = record().figureAt(i)) {
            if (one) {
                return std::nullopt;
            }
            one = span;
        } else if (!record()[i].isComment()) {
            return std::nullopt;
        }
    }
    return one;
}

std::vector<Point> Editor::selectionHandles() const {
    // The two cases can't both hold, as reshapable refuses a statement that belongs to a figure.
    if (reshapable()) {
        return reshapeHandles();
    }
    if (const auto span = reshapableFigure()) {
        if (const auto figure = figureOf(record(), *span)) {
            return memo_.handles(*figure, letters_);
        }
    }
    return {};
}

std::vector<Point> Editor::handlesAsDragged() const {
    if (const auto one = reshapable()) {
        const std::vector<Shape> dragged = draggedShapes();
        // No shapes come back when nothing is dragged or a frame is being drawn, and the handles
        // then stand where the record has them.
        if (dragged.empty()) {
            return reshapeHandles();
        }
        // The dragged shapes follow the selection, its comments too.
        const auto at =
            std::size_t(std::ranges::lower_bound(selection_, *one) - selection_.begin());
        // draggedShapes gives one shape for each selected entry, so the statement's position in
        // the selection is its position there: with 3, 4, 7 selected, statement 7 is dragged[2].
        // The details must be the dragged ones, because a reshaped arc keeps its text in a store
        // of its own until release.
        return handlesWithCurve(dragged[at], draggedDetails());
    }
    if (const auto figure = reshapedFigure()) {
        return memo_.handles(*figure, letters_);
    }
    std::vector<Point> handles = selectionHandles();
    if (drag_ && drag_->kind == SelectionDrag::Kind::Moving) {
        const Point offset = drag_->offset();
        for (Point& p : handles) {
            // The sums saturate, so a handle dragged beyond the 32-bit range stops at its edge
            // instead of wrapping round.
            p = {saturatedSum(p.x, offset.x), saturatedSum(p.y, offset.y)};
        }
    }
    return handles;
}

// Worked out afresh from the recorded figure and the pointer's present place. Nothing adds up
// during the drag, and the record stays as it is until finishDrag.
std::optional<Figure> Editor::reshapedFigure() const {
    if (!drag_ || drag_->kind != SelectionDrag::Kind::Reshaping) {
        return std::nullopt;
    }
    const auto span = reshapableFigure();
    const auto figure = span ? figureOf(record(), *span) : std::nullopt;
    return figure ? std::optional(figureReshapedBy(*figure, drag_->handle, drag_->to))
                  : std::nullopt;
}

// Every figure in the selection would become `with`, so callers see to it that just one is
// selected. The entries beside it go back unchanged, at shifted places if the figure's length
// differs.
void Editor::replaceSelectedFigure(const Figure& with) {
    rewriteSelection([&](const SelectedPart& part) -> std::vector<RecordedStatement> {
        if (part.figure) {
            return figureEntries(with);
        }
        return {record()[part.first]};
    });
}

} // namespace drawing
