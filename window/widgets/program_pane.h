#pragma once

#include "drawing/document/editor.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QRawFont>
#include <QTimer>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The program as Save would write it now, one row a line, numbering as switched and "End"
// last. It makes and paints the text of the visible rows only, from the scroll position and a
// fixed row height, so that a change costs what is visible, never what the program holds.
// While the view shows the last line, it keeps showing it as the program grows; scrolled
// away, it stays where the user left it. Its selection is the editor's: the rows of the
// selected statements are highlighted, and choosing rows (a click, Ctrl+click to add or take
// one, Shift+click or Shift+arrows to extend from the row chosen last) selects their
// statements with the selection tool. A row that draws nothing can be current, selecting
// nothing.
class ProgramPane : public QAbstractScrollArea, public drawing::DrawingListener {
    Q_OBJECT

public:
    // The room on either side of a row's text, in logical pixels.
    static constexpr int kRowMargin = 4;

    explicit ProgramPane(drawing::Editor& editor, QWidget* parent = nullptr);
    ~ProgramPane() override;

    // As wide as a numbered row of everyday coordinates needs, up to half the screen: the
    // width the pane starts at. It never widens by itself: longer rows scroll sideways.
    QSize sizeHint() const override;
    std::uint64_t rowCount() const { return rows_; }
    int rowHeight() const { return rowHeight_; }
    // The row chosen last, by the keys or the mouse, or the first selected statement's.
    std::optional<std::uint64_t> selectedRow() const { return current_; }
    // The row's text as painted.
    QString rowText(std::uint64_t row) const;
    // Chooses one row, selecting its statement, if any; none chooses nothing.
    void selectRow(std::optional<std::uint64_t> row);

    void statementsAppended(std::size_t first, const drawing::PixelRect& touched) override;
    void statementsRemoved(std::size_t remaining, const drawing::PixelRect& touched) override;
    void statementsChanged(const drawing::StatementsChange& change) override;
    void selectionChanged(const std::vector<std::size_t>& selection) override;
    void drawingReplaced() override;
    void numberingChanged(bool numbered) override;
    void formChanged(bool compact) override;
    void changeEnded() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class RowGlyphs {
    public:
        RowGlyphs() = default;
        explicit RowGlyphs(const QFont& font);
        // The row's glyphs from x = 0 on its baseline; valid until the next call.
        const QGlyphRun& run(std::string_view text);
        int width(std::string_view text) const;

    private:
        static constexpr char kFirst = ' ';
        static constexpr char kLast = '~';
        static std::size_t slotOf(char c);

        QRawFont font_;
        std::array<quint32, kLast - kFirst + 1> glyph_{};
        std::array<qreal, kLast - kFirst + 1> advance_{};
        QList<quint32> indexes_;
        QList<QPointF> positions_;
        QGlyphRun run_;
    };

    // Rows first…end-1 changed; whether the view showed the last row before they did, and
    // where it stood.
    struct Pending {
        std::uint64_t first;
        std::uint64_t end;
        bool followsEnd;
        int top;
    };

    // Rows first…end-1; none when first is not before end.
    struct Rows {
        std::uint64_t first = UINT64_MAX;
        std::uint64_t end = 0;
    };
    Rows highlightedRows() const;
    void showSelection();
    // Rows from `firstChanged` to `endChanged` (none: to the last) have new text.
    void rowsChanged(std::uint64_t rows, std::uint64_t firstChanged,
                     std::optional<std::uint64_t> endChanged = std::nullopt);
    void catchUp();
    void updateScrollRanges();
    void updateWidestRange();
    int firstWidth() const;
    int visibleRows() const;
    int firstVisibleRow() const;
    bool showsLastRow() const;
    QRect rowRect(std::uint64_t row) const;
    // Repaints rows first…end-1 where they are in view.
    void updateRows(std::uint64_t first, std::uint64_t end);
    void scrollTo(std::uint64_t row);
    // How a choice of `row` changes the selection.
    enum class Choice { Only, Toggle, Extend };
    void choose(std::uint64_t row, Choice choice);
    bool rowSelected(std::uint64_t row) const;

    drawing::Editor& editor_;
    std::uint64_t rows_;
    std::optional<std::uint64_t> current_;
    // Where Shift extends from: the row chosen last without it.
    std::uint64_t anchor_ = 0;
    // Set while the pane itself changes the selection.
    bool choosing_ = false;
    int rowHeight_;
    // A step sideways: one character of the pane's fixed font.
    int digitWidth_;
    RowGlyphs glyphs_;
    // The rows that may be painted highlighted, as the selection last told.
    Rows highlighted_;
    // The selection changed in the change under way: shown when it ends.
    bool selectionToShow_ = false;
    // The widest row painted so far: how far the view scrolls sideways.
    int widest_ = 0;
    std::optional<Pending> pending_;
    QTimer catchUpTimer_;
    QElapsedTimer sinceCatchUp_;
};
