#pragma once

#include "drawing/document/editor.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <optional>

// The program as Save would write it now, one row a line, numbering as switched and "End"
// last. It makes and paints the text of the visible rows only, from the scroll position and a
// fixed row height, so that a change costs what is visible, never what the program holds.
// While the view shows the last line, it keeps showing it as the program grows; scrolled
// away, it stays where the user left it. A selected row's segment is announced, so the
// canvas can mark what that statement drew.
class ProgramPane : public QAbstractScrollArea, public drawing::DrawingListener {
    Q_OBJECT

public:
    explicit ProgramPane(drawing::Editor& editor, QWidget* parent = nullptr);
    ~ProgramPane() override;

    QSize sizeHint() const override;
    std::uint64_t rowCount() const { return rows_; }
    int rowHeight() const { return rowHeight_; }
    std::optional<std::uint64_t> selectedRow() const { return selected_; }
    // The row's text as painted.
    QString rowText(std::uint64_t row) const;
    void selectRow(std::optional<std::uint64_t> row);

    void segmentsAppended(std::size_t first, const drawing::PixelRect& touched) override;
    void segmentsRemoved(std::size_t remaining, const drawing::PixelRect& touched) override;
    void drawingReplaced() override;
    void numberingChanged(bool numbered) override;

signals:
    // The segment that the selected row draws, or none when no segment's row is selected.
    void segmentSelected(const std::optional<drawing::Segment>& segment);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rowsChanged(std::uint64_t rows, std::uint64_t firstChanged);
    void updateScrollRanges();
    void updateWidestRange();
    int visibleRows() const;
    int firstVisibleRow() const;
    bool showsLastRow() const;
    QRect rowRect(std::uint64_t row) const;
    void updateRowsFrom(std::uint64_t row);
    void scrollTo(std::uint64_t row);
    void announceSelection();

    drawing::Editor& editor_;
    std::uint64_t rows_;
    std::optional<std::uint64_t> selected_;
    int rowHeight_;
    int widest_ = 0;
    bool stale_ = false;
};
