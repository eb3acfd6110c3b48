#include "status_strip.h"

#include "qbasic_colours.h"

#include "drawing/document/palette.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The design's places, in pixels: swatches 13 wide every 16, the separator at 243, the
// pointer readout from 248 and the statement count from 408.
constexpr int kSwatchSize = 13;
constexpr int kSwatchSpacing = 16;
constexpr int kSeparatorX = 243;
constexpr int kCoordX = 248;
constexpr int kCountX = 408;
constexpr int kDesignHeight = 17;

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
    const int height = std::max(kDesignHeight, coord_->fontMetrics().height() + 2);
    setFixedHeight(height);
    addSeparatorHalf("Line2(0)", kSeparatorX, height, QPalette::Dark, this);
    addSeparatorHalf("Line2(2)", kSeparatorX + 1, height, QPalette::Light, this);
    penChanged(editor_.pen());
    lineCountChanged(editor_.fileLineCount());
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(index_);
    }
}
