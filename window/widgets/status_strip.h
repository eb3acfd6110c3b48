#pragma once

#include "drawing/document/editor.h"
#include "drawing/document/limits_meter.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <optional>

class ColourSwatch;

// The strip under the canvas: the fifteen colour swatches, a two-tone separator, the pointer
// readout and the statement count, at the places the window design gives them. It follows
// the editor's announcements; a swatch click goes to the editor. The count turns to a warning
// colour, with a tooltip that says why and what to do, once the program passes a limit of
// the BASIC that will run it. Beside the pointer readout, a note tells the size of the box or
// circle under way (or of one whose radius is dragged), the segments of the curve or polygon
// under way (and a regular polygon's corners and inner radius), the length and angle of the
// band, or for a while after a fill the border colour at which it stopped.
class StatusStrip : public QWidget, public drawing::DrawingListener {
    Q_OBJECT

public:
    explicit StatusStrip(drawing::Editor& editor, QWidget* parent = nullptr);
    ~StatusStrip() override;

    // Wide enough for every swatch and both readouts, the count as it reads now.
    QSize minimumSizeHint() const override;

    void penChanged(const drawing::Pen& pen) override;
    void colourChanged(drawing::ColourNumber colour) override;
    void lineCountChanged(std::uint64_t lines) override;
    void statementsAppended(std::size_t first, const drawing::PixelRect& touched) override;
    void statementsRemoved(std::size_t remaining, const drawing::PixelRect& touched) override;
    void fillOffTheScreen(drawing::Point at) override;
    void drawingReplaced() override;
    void selectionDragged() override;

private:
    static void showText(QLabel* label, const QString& text);
    void showNote(const QString& text);
    void placeNote();
    static QString shapeSize(const drawing::Shape& shape, const drawing::StatementDetails& details);
    static QString bandMeasure(const drawing::RubberBand& band);
    // How many segments the curve or polygon under way will write.
    static QString segmentCount(std::size_t segments);
    // A figure under way by its segments; a regular one by its corners and a star's inner
    // radius too.
    static QString figureNote(const drawing::Figure& figure);
    void showPointerPlace(bool onScreen);
    // What the count's warning tells; its text is made again only when this changes, which
    // most changes do not.
    struct LimitsPassed {
        bool lineNumbers = false;
        bool pcBasicMemory = false;
        // The file's line (from 0) of the first statement that overflows, and whether the
        // program numbers it, as the warning names both.
        std::optional<std::uint64_t> overflowingLine;
        bool numbered = false;
        bool operator==(const LimitsPassed&) const = default;
    };
    LimitsPassed limitsPassed() const;
    void showLimits();
    QChar widestDigit() const;
    QString countText(const QString& number) const;
    void showCount();

    drawing::Editor& editor_;
    QList<ColourSwatch*> swatches_;
    QLabel* coord_;
    QLabel* count_;
    QLabel* note_;
    // Whether the note tells the size of a shape under way or the band's measure.
    bool shapeShown_ = false;
    // Whether it tells the radii of a circle or an ellipse whose radius handle is dragged.
    bool radiiShown_ = false;
    // Takes a fill's note away after a while.
    QTimer noteTimer_;
    drawing::LimitsMeter meter_;
    std::optional<LimitsPassed> limitsShown_;
    std::optional<drawing::Point> pointerShown_;
    std::optional<std::uint64_t> linesShown_;
    // The count shows once the window's events come round: changes that come faster than the
    // screen shows them (a nudge held down, a fan's rays) write its text once.
    std::uint64_t linesToShow_ = 0;
    bool countPosted_ = false;
    // How many digits the count's width was measured for.
    int countDigits_ = 0;
    // The count's text before and after its number, translated once: each line added or
    // removed writes it again.
    QString countBefore_;
    QString countAfter_;
};

// One clickable square of colour in the strip; the current colour's square is framed.
class ColourSwatch : public QWidget {
    Q_OBJECT

public:
    ColourSwatch(int index, const QColor& colour, QWidget* parent);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    QColor colour_;
    bool current_ = false;
};
