/*
 * Shows the colour swatches, the pointer position, the line count and a warning when the program
 * passes a limit of QBASIC or PC-BASIC. The strip listens to the editor: pen and line-count
 * changes go straight to their labels, while record and numbering changes first update limits_,
 * from which showLimits rebuilds the warning. Clicks go the other way, from a swatch's signal to
 * the editor. The editor must outlive the strip, whose destructor unregisters from it.
 */
#include "status_strip.h"

#include "qbasic_colours.h"

#include "drawing/document/palette.h"
#include "drawing/format/program_format.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The design's places, in pixels: swatches 13 wide every 16, the separator at 243, the
// pointer readout from 248 and the statement count from 408.
constexpr int kSwatchSize = 13;
// Swatch 3, for one, covers x 48 to 60, which leaves 3 pixels before the next at 64.
constexpr int kSwatchSpacing = 16;
constexpr int kSeparatorX = 243;
constexpr int kCoordX = 248;
constexpr int kCountX = 408;
constexpr int kDesignHeight = 17;
// Dark red: reads on the strip's grey like the text beside it, and stands out from it.
const QColor kWarningColour(176, 0, 0);

// Fills a column one pixel wide with a palette role; a dark and a light one side by side read as
// an engraved line.
void addSeparatorHalf(const char* name, int x, int height, QPalette::ColorRole role,
                      QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    line->setBackgroundRole(role);
    line->setGeometry(x, 0, 1, height);
}

} // namespace

StatusStrip::StatusStrip(drawing::Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("Picture2");
    for (int i = 0; i < drawing::Palette::kSwatchCount; ++i) {
        auto* swatch = new ColourSwatch(i, toQColor(drawing::Palette::swatchColour(i)), this);
        swatch->setGeometry(kSwatchSpacing * i, 0, kSwatchSize, kSwatchSize);
        connect(swatch, &ColourSwatch::clicked, this,
                [this](int index) { editor_.selectSwatch(index); });
    }
    coord_ = new QLabel(this);
    coord_->setObjectName("Coord");
    coord_->setToolTip(tr("Координаты"));
    coord_->move(kCoordX, 0);
    count_ = new QLabel(this);
    count_->setObjectName("Label1");
    count_->move(kCountX, 0);
    // The font may need more than the design's 17 pixels: a font height of 20 gives 22, one of 14
    // stays at 17.
    const int height = std::max(kDesignHeight, coord_->fontMetrics().height() + 2);
    setFixedHeight(height);
    addSeparatorHalf("Line2(0)", kSeparatorX, height, QPalette::Dark, this);
    addSeparatorHalf("Line2(2)", kSeparatorX + 1, height, QPalette::Light, this);
    // The listener's own handlers fill in the first values. Numbering is set before
    // drawingReplaced, which shows the limits, so that the first warning already reckons with it.
    penChanged(editor_.pen());
    lineCountChanged(editor_.fileLineCount());
    limits_.setNumbered(editor_.numbered());
    drawingReplaced();
    editor_.addListener(*this);
}

StatusStrip::~StatusStrip() {
    editor_.removeListener(*this);
}

void StatusStrip::penChanged(const drawing::Pen& pen) {
    showText(coord_, tr("X = %1 ; Y = %2").arg(pen.pointer().x).arg(pen.pointer().y));
}

void StatusStrip::lineCountChanged(std::uint64_t lines) {
    showText(count_, tr("Строк = %1").arg(lines));
}

void StatusStrip::segmentsAppended(std::size_t first, const drawing::PixelRect&) {
    const drawing::SegmentRecord& record = editor_.record();
    // Adds the new records alone, without walking the whole drawing: with first 5 and 8 records,
    // 5, 6 and 7.
    for (std::size_t i = first; i < record.size(); ++i) {
        limits_.append(record[i].segment());
    }
    showLimits();
}

void StatusStrip::segmentsRemoved(std::size_t remaining, const drawing::PixelRect&) {
    limits_.truncate(remaining);
    showLimits();
}

void StatusStrip::drawingReplaced() {
    limits_.reset(editor_.record());
    showLimits();
}

void StatusStrip::numberingChanged(bool numbered) {
    limits_.setNumbered(numbered);
    showLimits();
}

// Save still writes the file: the warning only says where it will not load, and how to help it.
void StatusStrip::showLimits() {
    QStringList passed;
    if (limits_.passesLineNumbers()) {
        passed.append(tr("Номера строк больше %1: QBASIC не загрузит программу. Выключите "
                         "нумерацию (Файл → Номеровать).")
                          .arg(drawing::kQBasicLastLineNumber));
    }
    if (limits_.passesPcBasicMemory()) {
        passed.append(tr("Программа займёт в памяти PC-BASIC больше %1 байт: он ответит "
                         "«Out of memory». Разделите рисунок на две программы (без нумерации "
                         "PC-BASIC программу не загрузит).")
                          .arg(drawing::kPcBasicProgramBytes));
    }
    // As paragraphs, which a tooltip wraps, rather than one long line.
    const QString warning =
        passed.isEmpty() ? QString() : "<p>" + passed.join("</p><p>") + "</p>";
    // Every append comes through here, so the label is touched only when the warning's text
    // changes.
    if (warning == limitsShown_) {
        return;
    }
    limitsShown_ = warning;
    count_->setToolTip(warning);
    // Taken from the strip, not from the label, whose own palette may still hold the red: the
    // colour thus goes back once the warning clears.
    QPalette palette = count_->parentWidget()->palette();
    if (!warning.isEmpty()) {
        palette.setColor(QPalette::WindowText, kWarningColour);
    }
    count_->setPalette(palette);
}

// The labels grow with their text, as the design's auto-sized labels do.
void StatusStrip::showText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
        label->adjustSize();
    }
}

ColourSwatch::ColourSwatch(int index, const QColor& colour, QWidget* parent)
    : QWidget(parent), index_(index), colour_(colour) {
    setObjectName(QString("Colors(%1)").arg(index));
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colour_);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the swatch before releasing calls the click off. The position is rounded first:
    // 12.4 is pixel 12, inside, and 12.6 is 13, outside.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(index_);
    }
}
