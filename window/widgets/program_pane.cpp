#include "window/widgets/program_pane.h"

#include "drawing/format/program_format.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Changes closer together than this are shown together: about the screen's own pace.
constexpr qint64 kCatchUpMs = 20;
// The pane starts at no more than this part of the screen's width: half.
constexpr int kLargestShareOfScreen = 2;
// A numbered statement with everyday coordinates, for the pane's first width.
constexpr drawing::Segment kTypicalSegment{{100, 100}, {500, 300}, 12};
constexpr std::uint64_t kTypicalLine = 2999;

// Rows beyond what a scroll bar counts stay reachable to the last one the bar can reach.
int clampedRow(std::uint64_t row) {
    return int(std::min<std::uint64_t>(row, std::numeric_limits<int>::max()));
}

} // namespace

// The program's text is plain ASCII: each character's glyph and advance are looked up once,
// so that a row is laid out by a table instead of shaped as free text.
ProgramPane::RowGlyphs::RowGlyphs(const QFont& font) : font_(QRawFont::fromFont(font)) {
    QString printable;
    for (char c = kFirst; c <= kLast; ++c) {
        printable += QLatin1Char(c);
    }
    const QList<quint32> indexes = font_.glyphIndexesForString(printable);
    const QList<QPointF> advances = font_.advancesForGlyphIndexes(indexes);
    for (qsizetype i = 0; i < indexes.size() && i < qsizetype(glyph_.size()); ++i) {
        glyph_[i] = indexes[i];
        advance_[i] = advances[i].x();
    }
}

const QGlyphRun& ProgramPane::RowGlyphs::run(std::string_view text) {
    indexes_.resize(qsizetype(text.size()));
    positions_.resize(qsizetype(text.size()));
    qreal x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t slot = slotOf(text[i]);
        indexes_[qsizetype(i)] = glyph_[slot];
        positions_[qsizetype(i)] = QPointF(x, 0);
        x += advance_[slot];
    }
    run_.setRawFont(font_);
    run_.setGlyphIndexes(indexes_);
    run_.setPositions(positions_);
    return run_;
}

int ProgramPane::RowGlyphs::width(std::string_view text) const {
    qreal x = 0;
    for (const char c : text) {
        x += advance_[slotOf(c)];
    }
    return int(std::ceil(x));
}

std::size_t ProgramPane::RowGlyphs::slotOf(char c) {
    return c >= kFirst && c <= kLast ? std::size_t(c - kFirst) : std::size_t('?' - kFirst);
}

ProgramPane::ProgramPane(drawing::Editor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(editor), rows_(editor.fileLineCount()) {
    setObjectName("ProgramPane");
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    rowHeight_ = fontMetrics().height();
    digitWidth_ = fontMetrics().horizontalAdvance('0');
    glyphs_ = RowGlyphs(font());
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    catchUpTimer_.setSingleShot(true);
    connect(&catchUpTimer_, &QTimer::timeout, this, &ProgramPane::catchUp);
    updateScrollRanges();
    editor_.addListener(*this);
}

ProgramPane::~ProgramPane() {
    editor_.removeListener(*this);
}

QSize ProgramPane::sizeHint() const {
    return {firstWidth(), rowHeight_ * 20};
}

int ProgramPane::firstWidth() const {
    const std::string typicalRow = drawing::programFileLine(kTypicalSegment, kTypicalLine, true);
    const int width = glyphs_.width(typicalRow) + 2 * kRowMargin +
                      verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return std::min(width, screen()->availableGeometry().width() / kLargestShareOfScreen);
}

QString ProgramPane::rowText(std::uint64_t row) const {
    return QString::fromLatin1(editor_.programLines().text(row));
}

void ProgramPane::statementsAppended(std::size_t first, const drawing::PixelRect&) {
    // The old "End" row now holds the first new statement.
    rowsChanged(editor_.fileLineCount(), editor_.programLines().firstLineChangedFrom(first));
}

void ProgramPane::statementsRemoved(std::size_t remaining, const drawing::PixelRect&) {
    // The "End" row moved up to where the first removed statement was.
    const std::uint64_t firstChanged = editor_.programLines().firstLineChangedFrom(remaining);
    if (current_ && *current_ >= firstChanged) {
        current_.reset();
    }
    rowsChanged(editor_.fileLineCount(), firstChanged);
}

// Statements replaced in their own places (a move, a recolour) change their rows only, in the
// plain form; otherwise every row from the first changed on may be another.
void ProgramPane::statementsChanged(const drawing::StatementsChange& change) {
    const drawing::ProgramLines& lines = editor_.programLines();
    if (!editor_.compact() && !change.inserted.empty() &&
        std::ranges::equal(change.removed, change.inserted)) {
        rowsChanged(editor_.fileLineCount(), lines.lineOf(change.inserted.front()),
                    lines.lineOf(change.inserted.back()) + 1);
        return;
    }
    rowsChanged(editor_.fileLineCount(), lines.firstLineChangedFrom(change.first));
}

void ProgramPane::selectionChanged(const std::vector<std::size_t>&) {
    selectionToShow_ = true;
}

void ProgramPane::changeEnded() {
    if (std::exchange(selectionToShow_, false)) {
        showSelection();
    }
}

// A selection made elsewhere (on the canvas, by a command) brings its first row into view:
// the rows changed meanwhile are caught up first, unless that row is in view already, where
// they can wait for their timer. Only the rows that were or are highlighted are painted
// again; one row highlighted before and after stays so (a move or a recolour of one
// statement, which repainted its row already).
void ProgramPane::showSelection() {
    const Rows before = highlighted_;
    const std::vector<std::size_t>& selection = editor_.selection();
    if (!choosing_) {
        if (selection.empty()) {
            current_.reset();
        } else {
            current_ = anchor_ = editor_.programLines().lineOf(selection.front());
            const auto top = std::uint64_t(firstVisibleRow());
            if (*current_ < top || *current_ >= top + std::uint64_t(visibleRows())) {
                catchUp();
                scrollTo(*current_);
            }
        }
    }
    highlighted_ = highlightedRows();
    const bool sameOneRow = before.first + 1 == before.end &&
                            highlighted_.first == before.first && highlighted_.end == before.end;
    if (!sameOneRow) {
        updateRows(before.first, before.end);
        updateRows(highlighted_.first, highlighted_.end);
    }
}

// From the first selected statement's row to the last's, and the row chosen last. A compact
// run's PSet row draws the run's first segment too, on the row before its DRAW row.
ProgramPane::Rows ProgramPane::highlightedRows() const {
    Rows rows;
    const std::vector<std::size_t>& selection = editor_.selection();
    if (!selection.empty()) {
        const drawing::ProgramLines& lines = editor_.programLines();
        rows = {lines.lineOf(selection.front()), lines.lineOf(selection.back()) + 1};
        const auto before = rows.first > 0 ? lines.statementsOf(rows.first - 1) : std::nullopt;
        if (before && before->first <= selection.front() && selection.front() < before->end) {
            --rows.first;
        }
    }
    if (current_) {
        rows.first = std::min(rows.first, *current_);
        rows.end = std::max(rows.end, *current_ + 1);
    }
    return rows;
}

void ProgramPane::drawingReplaced() {
    current_.reset();
    widest_ = 0;
    rowsChanged(editor_.fileLineCount(), 0);
}

// Every line may be another: as after a new drawing, the selection staying as it is.
void ProgramPane::formChanged(bool) {
    current_.reset();
    widest_ = 0;
    rowsChanged(editor_.fileLineCount(), 0);
}

void ProgramPane::numberingChanged(bool) {
    widest_ = 0;
    updateWidestRange();
    viewport()->update();
}

// Rows from `firstChanged` on, or up to `endChanged`, have new text; the rest moved nowhere.
// A single change shows at once; changes that come faster than the screen shows them, as rays
// of a fan, are gathered and shown together, so that a shown pane adds little to a drag.
void ProgramPane::rowsChanged(std::uint64_t rows, std::uint64_t firstChanged,
                              std::optional<std::uint64_t> endChanged) {
    const std::uint64_t end = endChanged.value_or(std::max(rows, rows_));
    rows_ = rows;
    if (pending_) {
        pending_->first = std::min(pending_->first, firstChanged);
        pending_->end = std::max(pending_->end, end);
    } else {
        pending_ = Pending{firstChanged, end, showsLastRow(), firstVisibleRow()};
    }
    // A hidden pane only counts; it catches up when shown.
    if (!isVisible() || catchUpTimer_.isActive()) {
        return;
    }
    const qint64 since = sinceCatchUp_.isValid() ? sinceCatchUp_.elapsed() : kCatchUpMs;
    if (since >= kCatchUpMs) {
        catchUp();
    } else {
        catchUpTimer_.start(int(kCatchUpMs - since));
    }
}

// A catch-up before the timer's leaves it running, to find nothing or what came since: a
// timer started and stopped at every change would cost a change more than its rows.
void ProgramPane::catchUp() {
    if (!pending_) {
        return;
    }
    const Pending change = *std::exchange(pending_, std::nullopt);
    sinceCatchUp_.start();
    updateScrollRanges();
    // Scrolled away meanwhile: the user's place wins.
    if (change.followsEnd && firstVisibleRow() == change.top) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
    updateRows(change.first, change.end);
}

void ProgramPane::updateRows(std::uint64_t first, std::uint64_t end) {
    if (first >= end) {
        return;
    }
    const QRect top = rowRect(first);
    const QRect bottom = rowRect(end);
    if (top.top() < bottom.top()) {
        viewport()->update(QRect(0, top.top(), viewport()->width(), bottom.top() - top.top()));
    }
}

// The range grows in steps of half a page, so the view may scroll up to that far past "End".
// A scroll bar whose range changes relays out its area and repaints: done after every
// appended row, that alone would cost more than the commit that appended it.
void ProgramPane::updateScrollRanges() {
    QScrollBar* bar = verticalScrollBar();
    const std::uint64_t page = visibleRows();
    const std::uint64_t step = std::max<std::uint64_t>(1, page / 2);
    const std::uint64_t lastTop = rows_ > page ? (rows_ - page + step - 1) / step * step : 0;
    bar->setPageStep(int(page));
    bar->setRange(0, clampedRow(lastTop));
    updateWidestRange();
}

void ProgramPane::updateWidestRange() {
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(digitWidth_);
    bar->setRange(0, std::max(0, widest_ + 2 * kRowMargin - viewport()->width()));
}

// Whole rows only, so that the last line stands fully in view at the bottom.
int ProgramPane::visibleRows() const {
    return std::max(1, viewport()->height() / rowHeight_);
}

int ProgramPane::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

bool ProgramPane::showsLastRow() const {
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

QRect ProgramPane::rowRect(std::uint64_t row) const {
    const std::int64_t top = (std::int64_t(row) - firstVisibleRow()) * rowHeight_;
    const auto clamped = std::clamp<std::int64_t>(top, -rowHeight_, viewport()->height());
    return {0, int(clamped), viewport()->width(), rowHeight_};
}

void ProgramPane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().base());
    const std::uint64_t top = firstVisibleRow();
    const std::uint64_t from = top + std::max(0, area.top()) / rowHeight_;
    const std::uint64_t to = std::min<std::uint64_t>(rows_, top + area.bottom() / rowHeight_ + 1);
    const int x = kRowMargin - horizontalScrollBar()->value();
    int widest = widest_;
    const int ascent = fontMetrics().ascent();
    for (std::uint64_t row = from; row < to; ++row) {
        const QRect line(0, int(row - top) * rowHeight_, viewport()->width(), rowHeight_);
        const bool selected = rowSelected(row);
        if (selected) {
            painter.fillRect(line, palette().highlight());
        }
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        const std::string text = editor_.programLines().text(row);
        painter.drawGlyphRun(QPointF(x, line.top() + ascent), glyphs_.run(text));
        widest = std::max(widest, glyphs_.width(text));
    }
    // The horizontal range follows the widest row seen, once this paint is over.
    if (widest > widest_) {
        widest_ = widest;
        QMetaObject::invokeMethod(this, &ProgramPane::updateWidestRange, Qt::QueuedConnection);
    }
}

void ProgramPane::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    catchUp();
}

void ProgramPane::resizeEvent(QResizeEvent* event) {
    catchUp();
    const bool followsEnd = showsLastRow();
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
    if (followsEnd) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
}

// Moves what is already painted and paints only the rows that came into view.
void ProgramPane::scrollContentsBy(int dx, int dy) {
    if (std::abs(dy) >= visibleRows() + 1) {
        viewport()->update();
        return;
    }
    viewport()->scroll(dx, dy * rowHeight_);
}

void ProgramPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const std::uint64_t row =
        firstVisibleRow() + std::uint64_t(std::max(0, int(event->position().y())) / rowHeight_);
    if (row >= rows_) {
        selectRow(std::nullopt);
    } else if (event->modifiers() & Qt::ShiftModifier) {
        choose(row, Choice::Extend);
    } else if (event->modifiers() & Qt::ControlModifier) {
        choose(row, Choice::Toggle);
    } else {
        choose(row, Choice::Only);
    }
}

// A quick second click comes as a double click: it chooses as any click does.
void ProgramPane::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ProgramPane::keyPressEvent(QKeyEvent* event) {
    const std::int64_t last = std::int64_t(rows_) - 1;
    const std::int64_t current = current_ ? std::int64_t(*current_) : -1;
    std::int64_t next = current;
    switch (event->key()) {
    case Qt::Key_Up: next = current < 0 ? last : current - 1; break;
    case Qt::Key_Down: next = current + 1; break;
    case Qt::Key_PageUp: next = current - visibleRows(); break;
    case Qt::Key_PageDown: next = current + visibleRows(); break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = last; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    next = std::clamp<std::int64_t>(next, 0, last);
    choose(std::uint64_t(next),
           event->modifiers() & Qt::ShiftModifier ? Choice::Extend : Choice::Only);
    scrollTo(std::uint64_t(next));
}

void ProgramPane::scrollTo(std::uint64_t row) {
    QScrollBar* bar = verticalScrollBar();
    const std::uint64_t top = firstVisibleRow();
    if (row < top) {
        bar->setValue(clampedRow(row));
    } else if (row >= top + visibleRows()) {
        bar->setValue(clampedRow(row - visibleRows() + 1));
    }
}

void ProgramPane::selectRow(std::optional<std::uint64_t> row) {
    if (row) {
        choose(*row, Choice::Only);
        return;
    }
    current_.reset();
    choosing_ = true;
    editor_.clearSelection();
    choosing_ = false;
    viewport()->update();
}

// The rows between the anchor and `row` select the statements they hold (a compact form's
// DRAW row, all its segments); rows that draw nothing are chosen, and select nothing.
void ProgramPane::choose(std::uint64_t row, Choice choice) {
    const drawing::ProgramLines& lines = editor_.programLines();
    std::vector<std::size_t> chosen;
    if (choice == Choice::Extend) {
        for (std::uint64_t r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r) {
            if (const auto held = lines.statementsOf(r)) {
                for (std::size_t s = held->first; s < held->end; ++s) {
                    chosen.push_back(s);
                }
            }
        }
    } else {
        if (choice == Choice::Toggle) {
            chosen = editor_.selection();
        }
        if (const auto held = lines.statementsOf(row)) {
            // A row whose statements are all chosen is taken out; otherwise it is added.
            const auto inRow = [&](std::size_t s) { return s >= held->first && s < held->end; };
            const bool allChosen = std::size_t(std::count_if(chosen.begin(), chosen.end(),
                                                             inRow)) == held->end - held->first;
            std::erase_if(chosen, inRow);
            if (!allChosen) {
                for (std::size_t s = held->first; s < held->end; ++s) {
                    chosen.push_back(s);
                }
            }
        }
        anchor_ = row;
    }
    current_ = row;
    choosing_ = true;
    if (!chosen.empty()) {
        editor_.selectTool(drawing::Tool::Select);
    }
    editor_.select(std::move(chosen));
    choosing_ = false;
    viewport()->update();
}

// A row is highlighted while any statement it draws is selected.
bool ProgramPane::rowSelected(std::uint64_t row) const {
    const auto held = editor_.programLines().statementsOf(row);
    if (!held) {
        return current_ == row;
    }
    const std::vector<std::size_t>& selection = editor_.selection();
    const auto at = std::lower_bound(selection.begin(), selection.end(), held->first);
    return at != selection.end() && *at < held->end;
}
