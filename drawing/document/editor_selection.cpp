// The selection: what is chosen, what a click or a frame picks, and the selection tool's drags.

#include "editor.h"

#include "arc_handles.h"

#include "drawing/raster/fill_reach.h"
#include "drawing/raster/shape_raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace drawing {

void Editor::select(std::vector<std::size_t> statements) {
    const Command command(*this);
    std::sort(statements.begin(), statements.end());
    statements.erase(std::unique(statements.begin(), statements.end()), statements.end());
    std::erase_if(statements, [&](std::size_t i) { return i >= record().size(); });
    setSelection(withTheirComments(statements));
}

std::vector<std::size_t> Editor::withTheirComments(const std::vector<std::size_t>& statements) const {
    if (record().comments() == 0) {
        return statements;
    }
    std::vector<std::size_t> joined;
    joined.reserve(statements.size());
    // A figure's entries are each found once, however many of them are asked for.
    std::size_t passed = 0;
    for (const std::size_t i : statements) {
        if (i < passed) {
            continue;
        }
        const std::optional<FigureSpan> figure = record().figureAt(i);
        const std::size_t first = figure ? figure->first : i;
        const std::size_t end = figure ? figure->end : i + 1;
        if (figure || !record()[i].isComment()) {
            const std::size_t before = joined.size();
            for (std::size_t c = first; c > 0 && record()[c - 1].isComment(); --c) {
                joined.push_back(c - 1);
            }
            std::reverse(joined.begin() + std::ptrdiff_t(before), joined.end());
        }
        for (std::size_t k = first; k < end; ++k) {
            joined.push_back(k);
        }
        passed = end;
    }
    std::sort(joined.begin(), joined.end());
    joined.erase(std::unique(joined.begin(), joined.end()), joined.end());
    return joined;
}

std::size_t Editor::closingComments() const {
    std::size_t closing = 0;
    for (std::size_t i = record().size(); i > 0 && record()[i - 1].isComment() && !isSelected(i - 1);
         --i) {
        ++closing;
    }
    return closing;
}

std::optional<std::size_t> Editor::reshapable() const {
    std::optional<std::size_t> drawn;
    for (const std::size_t i : selection_) {
        if (!record()[i].isComment()) {
            if (drawn) {
                return std::nullopt;
            }
            drawn = i;
        }
    }
    // A figure that writes a single statement (a curve drawn out straight, a text of one
    // stroke) is reshaped by its own handles, as a figure of more is.
    if (drawn && record().figureAt(*drawn)) {
        return std::nullopt;
    }
    return drawn;
}

void Editor::selectAll() {
    const Command command(*this);
    std::vector<std::size_t> all(record().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    setSelection(std::move(all));
}

void Editor::setSelection(std::vector<std::size_t> statements) {
    if (statements != selection_) {
        // Another selection ends a held key's run: its nudges move other statements.
        nudgeRunOpen_ = false;
        selection_ = std::move(statements);
        announce([&](DrawingListener& l) { l.selectionChanged(selection_); });
    }
}

bool Editor::isSelected(std::size_t statement) const {
    return std::binary_search(selection_.begin(), selection_.end(), statement);
}

namespace {

// Whether any pixel of `area` holds for `test`.
template <typename Test> bool anyPixelIn(const PixelRect& area, Test&& test) {
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            if (test(Point{x, y})) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<std::size_t> Editor::statementAt(Point at) const {
    const std::optional<std::size_t> drawn = newestAt(at, false);
    return drawn ? drawn : newestAt(at, true);
}

std::optional<std::size_t> Editor::drawnAt(Point at) const {
    return newestAt(at, false);
}

std::optional<std::size_t> Editor::newestAt(Point at, bool fills) const {
    const std::int32_t t = pickTolerance_;
    const PixelRect near{saturatedSum(at.x, -std::int64_t{t}), saturatedSum(at.y, -std::int64_t{t}),
                         saturatedSum(at.x, t + std::int64_t{1}),
                         saturatedSum(at.y, t + std::int64_t{1})};
    const PixelImage& picture = image();
    const PixelRect clip = near.intersected(picture.bounds());
    if (clip.isEmpty()) {
        return std::nullopt;
    }
    const StatementRecord& all = record();
    // While nothing draws in black, every pixel a statement plots shows a colour: a click
    // where the picture is all black finds nothing, without looking at any statement.
    if (all.blackOnes() == 0 && !anyPixelIn(clip, [&](Point p) { return picture.pixel(p) != 0; })) {
        return std::nullopt;
    }
    // The index knows statements by their slots in the record.
    const std::optional<std::size_t> slot = sheet_.index().newestNear(clip, [&](std::size_t i) {
        const RecordedStatement& statement = all.atSlot(i);
        bool hit = false;
        if (statement.kind == ShapeKind::Paint) {
            if (!fills) {
                return false;
            }
            const Shape shape = statement.shape();
            // Its reach is found only where a pixel shows its colour: a pixel it reached that
            // shows another has a newer statement over it, picked before.
            hit = anyPixelIn(clip, [&](Point p) { return picture.pixel(p) == shape.colour; }) &&
                  anyPixelIn(clip, [reach = FillReach(shape, picture)](Point p) {
                      return reach.reaches(p);
                  });
        } else if (!fills && statement.mayMeet(clip)) {
            rasterizeStatement(statement.shape(), all.details(), picture.screenSize(), clip,
                               [&](Point) { hit = true; });
        }
        return hit;
    });
    return slot ? std::optional(all.indexOfSlot(*slot)) : std::nullopt;
}

std::vector<std::size_t> Editor::statementsWithin(const PixelRect& box) const {
    std::vector<std::size_t> within;
    const StatementRecord& all = record();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::vector<Point> points = pointsOf(all[i].shape());
        // A comment has no points: it is framed with the statement it belongs to (select).
        if (!points.empty() &&
            std::all_of(points.begin(), points.end(), [&](Point p) { return box.contains(p); })) {
            within.push_back(i);
        }
    }
    return within;
}

bool Editor::near(Point a, Point b) const {
    return std::abs(std::int64_t{a.x} - b.x) <= pickTolerance_ &&
           std::abs(std::int64_t{a.y} - b.y) <= pickTolerance_;
}

std::optional<std::size_t> Editor::handleAt(Point at) const {
    const std::vector<Point> handles = selectionHandles();
    const auto one = reshapable();
    if (one && record()[*one].shape().isCurved() && handles.size() > kEndHandle) {
        // An arc's end before a radius's, where both are within reach: its radius handles
        // stand clear of its ends where a side is free.
        for (const std::size_t k :
             {kCentreHandle, kStartHandle, kEndHandle, kAcrossHandle, kDownHandle}) {
            if (near(handles[k], at)) {
                return k;
            }
        }
        return std::nullopt;
    }
    for (std::size_t k = 0; k < handles.size(); ++k) {
        if (near(handles[k], at)) {
            return k;
        }
    }
    return std::nullopt;
}

void Editor::pressToSelect(const PointerEvent& event) {
    const Point at = event.position;
    const bool toggling = (event.modifiers & (ShiftKey | CtrlKey)) != 0;
    if (const auto handle = toggling ? std::nullopt : handleAt(at)) {
        drag_ = SelectionDrag{SelectionDrag::Kind::Reshaping, at, at, *handle, false};
        announce([](DrawingListener& l) { l.selectionDragged(); });
        return;
    }
    const std::optional<std::size_t> picked = statementAt(at);
    if (toggling && picked) {
        std::vector<std::size_t> toggled = selection_;
        if (isSelected(*picked)) {
            // Its comments go with it.
            const std::vector<std::size_t> own = withTheirComments({*picked});
            std::erase_if(toggled, [&](std::size_t i) { return std::ranges::binary_search(own, i); });
            setSelection(std::move(toggled));
        } else {
            toggled.push_back(*picked);
            select(std::move(toggled));
        }
        return;
    }
    // A statement's own pixels are taken before a fill that merely covers the place, which a
    // drag moves only once selected: elsewhere on a fill a drag draws a frame, and a click
    // there picks the fill when the frame ends where it began (finishDrag).
    const std::optional<std::size_t> drawn = drawnAt(at);
    const bool onSelection = picked && isSelected(*picked);
    if (drawn || onSelection) {
        if (drawn && !isSelected(*drawn)) {
            select({*drawn});
        }
        drag_ = SelectionDrag{SelectionDrag::Kind::Moving, at, at, 0, false};
    } else {
        if (!toggling) {
            clearSelection();
        }
        drag_ = SelectionDrag{SelectionDrag::Kind::Framing, at, at, 0, toggling};
    }
    announce([](DrawingListener& l) { l.selectionDragged(); });
}

std::vector<Point> Editor::reshapeHandles() const {
    const auto one = reshapable();
    if (!one) {
        return {};
    }
    return handlesWithCurve(record()[*one].shape(), record().details());
}

std::vector<Point> Editor::handlesWithCurve(const Shape& shape,
                                            const StatementDetails& details) const {
    std::vector<Point> handles = handlesOf(shape);
    auto radii = radiusHandlesOf(shape, details, image().screenSize());
    const auto arc = arcHandlesOf(shape, details, image().screenSize());
    if (!radii || !arc) {
        return handles;
    }
    // A radius handle where an arc's end stands goes to the other side of the centre, so that
    // a press can take either.
    const auto taken = [&](Point p) {
        return std::ranges::any_of(*arc, [&](Point end) { return near(end, p); });
    };
    for (Point& radius : *radii) {
        const Point opposite{
            saturatedSum(2 * std::int64_t{shape.first.x}, -std::int64_t{radius.x}),
            saturatedSum(2 * std::int64_t{shape.first.y}, -std::int64_t{radius.y})};
        if (taken(radius) && !taken(opposite)) {
            radius = opposite;
        }
    }
    handles.insert(handles.end(), radii->begin(), radii->end());
    handles.insert(handles.end(), arc->begin(), arc->end());
    return handles;
}

void Editor::reshapeArc() {
    reshapedArc_.reset();
    const auto one = reshapable();
    if (!drag_ || drag_->kind != SelectionDrag::Kind::Reshaping || !one) {
        return;
    }
    const Shape shape = record()[*one].shape();
    if (!shape.isCurved() || drag_->handle == kCentreHandle) {
        return;
    }
    const StatementDetails& details = record().details();
    const PixelSize screen = image().screenSize();
    const std::optional<ReshapedCurve> curve =
        drag_->handle < kStartHandle
            ? reshapedRadius(shape, details, screen, drag_->handle == kDownHandle, drag_->to,
                             drag_->round)
            : reshapedArc(shape, details, screen, drag_->handle == kEndHandle, drag_->to,
                          drag_->pie);
    // Dragged back to what it was, it changes nothing, and its release is no step.
    const bool asItWas =
        curve && curve->shape.kind == shape.kind && curve->shape.first == shape.first &&
        curve->shape.radius() == shape.radius() &&
        (shape.kind != ShapeKind::Ellipse || curve->detail == details[shape.detail()]);
    if (curve && !asItWas) {
        arcDetails_ = {};
        reshapedArc_ = curve->shape;
        if (!curve->detail.empty()) {
            reshapedArc_->second.y = static_cast<std::int32_t>(arcDetails_.add(curve->detail));
        }
    }
}

const StatementDetails& Editor::draggedDetails() const {
    return reshapedArc_ ? arcDetails_ : record().details();
}

void Editor::finishDrag() {
    const SelectionDrag drag = *drag_;
    const std::optional<Figure> figure = reshapedFigure();
    std::vector<Shape> reshaped =
        drag.kind == SelectionDrag::Kind::Reshaping ? draggedShapes() : std::vector<Shape>{};
    const auto span = figure ? reshapableFigure() : std::nullopt;
    const bool figureChanged = span && figureOf(record(), *span) != figure;
    // An ellipse's new curve: the record keeps its detail first.
    std::optional<std::string> arcDetail;
    if (reshapedArc_ && reshapedArc_->kind == ShapeKind::Ellipse) {
        arcDetail = std::string(arcDetails_[reshapedArc_->detail()]);
    }
    dropDrag();
    if (arcDetail) {
        reshaped.front().second.y = static_cast<std::int32_t>(record().details().size());
        apply(KeepDetails{{std::move(*arcDetail)}});
    }
    switch (drag.kind) {
    case SelectionDrag::Kind::Moving:
        moveSelection(drag.offset());
        break;
    case SelectionDrag::Kind::Reshaping:
        if (figureChanged) {
            replaceSelectedFigure(*figure);
        } else if (!figure) {
            replaceSelected(reshaped);
        }
        break;
    case SelectionDrag::Kind::Framing: {
        if (drag.from == drag.to && !drag.adding) {
            if (const auto fill = statementAt(drag.from)) {
                select({*fill});
                break;
            }
        }
        std::vector<std::size_t> framed = statementsWithin(drag.frame());
        if (drag.adding) {
            framed.insert(framed.end(), selection_.begin(), selection_.end());
        }
        select(std::move(framed));
        break;
    }
    }
}

void Editor::dropDrag() {
    reshapedArc_.reset();
    if (drag_) {
        drag_.reset();
        announce([](DrawingListener& l) { l.selectionDragged(); });
    }
}

std::vector<Shape> Editor::draggedShapes() const {
    std::vector<Shape> shapes;
    if (!drag_ || drag_->kind == SelectionDrag::Kind::Framing) {
        return shapes;
    }
    if (const auto figure = reshapedFigure()) {
        return memo_.statements(*figure, letters_);
    }
    for (const std::size_t i : selection_) {
        const Shape shape = record()[i].shape();
        if (drag_->kind == SelectionDrag::Kind::Moving) {
            shapes.push_back(movedBy(shape, drag_->offset()));
        } else if (drag_->handle >= handlesOf(shape).size()) {
            // A curve's radius or arc end, where BASIC can draw it: the shape stays as it was
            // elsewhere.
            shapes.push_back(reshapedArc_.value_or(shape));
        } else {
            shapes.push_back(reshapedBy(shape, drag_->handle, drag_->to));
        }
    }
    return shapes;
}

} // namespace drawing
