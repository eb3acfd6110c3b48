#include "window/widgets/status_strip.h"

#include "window/widgets/qbasic_colours.h"

#include "drawing/document/arc_handles.h"
#include "drawing/document/palette.h"
#include "drawing/document/snap.h"
#include "drawing/format/program_format.h"
#include "drawing/format/regular_figure.h"
#include "drawing/raster/ellipse_raster.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The design's places, in pixels: swatches 13 wide every 16, the separator at 243, the
// pointer readout from 248 and the statement count from 408.
constexpr int kSwatchSize = 13;
constexpr int kSwatchSpacing = 16;
constexpr int kSeparatorX = 243;
constexpr int kCoordX = 248;
constexpr int kCountX = 408;
constexpr int kDesignHeight = 17;
// A warning red that reads on the strip's grey like the text beside it, and stands out from
// it: the pointer readout off QBASIC's screen, and the count past BASIC's limits.
const QColor kWarningColour(176, 0, 0);
// Room after the last readout, in pixels.
constexpr int kEndMargin = 4;
// Between the pointer readout and the note after it, in pixels.
constexpr int kNoteSpacing = 12;
// How long the note after a fill stays, unless something else is drawn first.
constexpr std::chrono::seconds kFillNoteTime{8};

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
    : QWidget(parent), editor_(editor), meter_(editor, [this] { showLimits(); }) {
    setObjectName("Picture2");
    for (int i = 0; i < drawing::Palette::kSwatchCount; ++i) {
        auto* swatch = new ColourSwatch(i, toQColor(drawing::Palette::swatchColour(i)), this);
        swatch->setGeometry(kSwatchSpacing * i, 0, kSwatchSize, kSwatchSize);
        swatches_.append(swatch);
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
    const QString countFormat = tr("Строк = %1");
    const qsizetype number = countFormat.indexOf(QLatin1String("%1"));
    countBefore_ = countFormat.left(number);
    countAfter_ = number < 0 ? QString() : countFormat.mid(number + 2);
    note_ = new QLabel(this);
    note_->setObjectName("ShapeNote");
    noteTimer_.setSingleShot(true);
    connect(&noteTimer_, &QTimer::timeout, this, [this] { showNote({}); });
    const int height = std::max(kDesignHeight, coord_->fontMetrics().height() + 2);
    setFixedHeight(height);
    addSeparatorHalf("Line2(0)", kSeparatorX, height, QPalette::Dark, this);
    addSeparatorHalf("Line2(2)", kSeparatorX + 1, height, QPalette::Light, this);
    penChanged(editor_.pen());
    colourChanged(editor_.palette().currentColour());
    linesToShow_ = editor_.fileLineCount();
    showCount();
    showLimits();
    editor_.addListener(*this);
}

StatusStrip::~StatusStrip() {
    editor_.removeListener(*this);
}

QSize StatusStrip::minimumSizeHint() const {
    return {count_->geometry().right() + 1 + kEndMargin, height()};
}

// The pen is told of after most changes, its pointer mostly where it was: the readout is
// written again only when the pointer moved.
void StatusStrip::penChanged(const drawing::Pen& pen) {
    const drawing::Point at = pen.pointer();
    const bool moved = !(pointerShown_ && *pointerShown_ == at);
    if (moved) {
        pointerShown_ = at;
        showText(coord_, tr("X = %1 ; Y = %2").arg(at.x).arg(at.y));
        showPointerPlace(editor_.image().screen().contains(at));
    }
    const std::optional<drawing::Figure> figure = pen.figureUnderWay();
    if (const auto& shape = pen.shapeUnderWay()) {
        showNote(shapeSize(*shape, pen.curveDetails()));
    } else if (const auto& curve = pen.curveUnderWay()) {
        showNote(segmentCount(curve->segmentCount()));
    } else if (figure) {
        showNote(figureNote(*figure));
    } else if (pen.lineStarted()) {
        showNote(bandMeasure(pen.rubberBand()));
    } else if (shapeShown_) {
        showNote({});
    } else if (moved) {
        placeNote();
    }
    shapeShown_ = pen.shapeUnderWay().has_value() || pen.curveUnderWay().has_value() ||
                  figure.has_value() || pen.lineStarted();
}

// The segment the next click draws: its length in pixels and its direction as on paper.
QString StatusStrip::segmentCount(std::size_t segments) {
    return tr("отрезков: %1").arg(segments);
}

QString StatusStrip::figureNote(const drawing::Figure& figure) {
    const QString segments = segmentCount(drawing::figureStatements(figure).size());
    if (figure.kind != drawing::FigureKind::Regular) {
        return segments;
    }
    const drawing::RegularPolygon polygon = drawing::regularPolygonOf(figure);
    const QString corners =
        polygon.innerPercent == 0
            ? tr("углов: %1").arg(polygon.corners)
            : tr("лучей: %1 (%2%)").arg(polygon.corners).arg(polygon.innerPercent);
    return corners + QStringLiteral(" ; ") + segments;
}

QString StatusStrip::bandMeasure(const drawing::RubberBand& band) {
    const long degrees = std::lround(drawing::rayAngleDegrees(band.anchor, band.end)) % 360;
    return tr("%1 пикс. ; %2°")
        .arg(std::lround(drawing::rayLength(band.anchor, band.end)))
        .arg(degrees);
}

// A box by the pixels it spans, its corners included; a circle by its radius, an ellipse by
// its radii across and down.
QString StatusStrip::shapeSize(const drawing::Shape& shape,
                               const drawing::StatementDetails& details) {
    if (shape.kind == drawing::ShapeKind::Circle) {
        return tr("r = %1").arg(shape.radius());
    }
    if (shape.kind == drawing::ShapeKind::Ellipse) {
        const auto curve = drawing::curveOfDetail(details[shape.detail()]);
        const drawing::EllipseRadii radii =
            drawing::ellipseRadii(shape.radius(), curve ? curve->aspect : 1);
        // Radii, as a circle's: "60 × 30" alone would read as a box's span.
        return tr("r = %1 × %2").arg(std::abs(radii.horizontal)).arg(std::abs(radii.vertical));
    }
    const auto span = [](std::int32_t a, std::int32_t b) {
        return std::abs(std::int64_t{a} - std::int64_t{b}) + 1;
    };
    return tr("%1 × %2")
        .arg(span(shape.first.x, shape.second.x))
        .arg(span(shape.first.y, shape.second.y));
}

// A fill that leaked shows at once; the note says which colour it took for the area's border,
// so that the user sees why.
void StatusStrip::statementsAppended(std::size_t, const drawing::PixelRect&) {
    const drawing::RecordedStatement& last = editor_.record().back();
    if (last.kind != drawing::ShapeKind::Paint) {
        showNote({});
    } else {
        // Its own colour too: lines of the fill's colour around it, or none at all, when it
        // spreads to the screen's edge.
        showNote(tr("Заливка до цвета %1").arg(int(last.border)));
        noteTimer_.start(kFillNoteTime);
    }
}

// BASIC's PAINT from a point off its screen paints nothing, so the click drew nothing: the
// note says why.
void StatusStrip::fillOffTheScreen(drawing::Point) {
    showNote(tr("За краем экрана BASIC заливка ничего не закрашивает"));
    noteTimer_.start(kFillNoteTime);
}

void StatusStrip::statementsRemoved(std::size_t, const drawing::PixelRect&) {
    showNote({});
}

// Another target may have another screen, on which the pointer may lie or not.
void StatusStrip::drawingReplaced() {
    showNote({});
    pointerShown_.reset();
    penChanged(editor_.pen());
}

// A radius handle dragged tells the radii it leaves, as drawing the shape does.
void StatusStrip::selectionDragged() {
    const auto& drag = editor_.selectionDrag();
    const bool onRadius =
        drag && drag->kind == drawing::SelectionDrag::Kind::Reshaping &&
        (drag->handle == drawing::kAcrossHandle || drag->handle == drawing::kDownHandle) &&
        editor_.reshapable();
    const std::vector<drawing::Shape> dragged =
        onRadius ? editor_.draggedShapes() : std::vector<drawing::Shape>{};
    const auto curved = std::ranges::find_if(dragged, &drawing::Shape::isCurved);
    if (curved != dragged.end()) {
        showNote(shapeSize(*curved, editor_.draggedDetails()));
        radiiShown_ = true;
    } else if (radiiShown_) {
        showNote({});
        radiiShown_ = false;
    }
}

void StatusStrip::showNote(const QString& text) {
    noteTimer_.stop();
    showText(note_, text);
    placeNote();
}

// The note stands beside the pointer readout, which grows and shrinks with the numbers. Like a
// status bar's passing message, it covers the count while it is there, if it reaches it.
void StatusStrip::placeNote() {
    note_->move(coord_->geometry().right() + 1 + kNoteSpacing, 0);
    const bool covers = !note_->text().isEmpty() &&
                        note_->geometry().right() + kNoteSpacing >= count_->geometry().left();
    count_->setVisible(!covers);
}

// What is drawn off QBASIC's screen is recorded, but the saved program will not show it.
void StatusStrip::showPointerPlace(bool onScreen) {
    QPalette colours = palette();
    if (!onScreen) {
        colours.setColor(QPalette::WindowText, kWarningColour);
    }
    if (coord_->palette().color(QPalette::WindowText) != colours.color(QPalette::WindowText)) {
        coord_->setPalette(colours);
    }
}

void StatusStrip::colourChanged(drawing::ColourNumber colour) {
    for (ColourSwatch* swatch : swatches_) {
        swatch->setCurrent(swatch == swatches_.value(colour - 1));
    }
}

void StatusStrip::lineCountChanged(std::uint64_t lines) {
    linesToShow_ = lines;
    if (!std::exchange(countPosted_, true)) {
        QMetaObject::invokeMethod(this, &StatusStrip::showCount, Qt::QueuedConnection);
    }
}

// The count is the strip's last readout: the window keeps room for it as it grows. It is as
// wide as the widest number of its digits, so that it is measured, and the window's layout
// asked again, only when a digit comes or goes.
void StatusStrip::showCount() {
    countPosted_ = false;
    const std::uint64_t lines = linesToShow_;
    if (lines == linesShown_) {
        return;
    }
    linesShown_ = lines;
    const int digits = int(QString::number(lines).size());
    if (digits != countDigits_) {
        countDigits_ = digits;
        count_->setText(countText(QString(digits, widestDigit())));
        count_->adjustSize();
        updateGeometry();
    }
    count_->setText(countText(QString::number(lines)));
}

QString StatusStrip::countText(const QString& number) const {
    return countBefore_ + number + countAfter_;
}

QChar StatusStrip::widestDigit() const {
    const QFontMetrics metrics = count_->fontMetrics();
    QChar widest = '0';
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QChar(digit);
        }
    }
    return widest;
}

StatusStrip::LimitsPassed StatusStrip::limitsPassed() const {
    const drawing::ProgramLimits& limits = meter_.limits();
    LimitsPassed passed;
    passed.lineNumbers =
        limits.passesLineNumbers() && !drawing::targetNeedsNumbers(editor_.target());
    passed.pcBasicMemory = limits.passesPcBasicMemory();
    if (const auto statement = limits.firstOverflowingStatement()) {
        passed.overflowingLine = editor_.programLines().lineOf(*statement);
        passed.numbered = editor_.numbered();
    }
    return passed;
}

// Save still writes the file: the warning only says where it will not load, and how to help it.
void StatusStrip::showLimits() {
    const LimitsPassed passed = limitsPassed();
    if (limitsShown_ && *limitsShown_ == passed) {
        return;
    }
    limitsShown_ = passed;
    QStringList warnings;
    // GW-BASIC's programs cannot do without numbers, and pass its memory long before they
    // pass its highest line number: the memory's warning says what helps.
    if (passed.lineNumbers) {
        warnings.append(tr("Номера строк больше %1: QBASIC не загрузит программу. Выключите "
                           "нумерацию (Файл → Номеровать).")
                            .arg(drawing::kQBasicLastLineNumber));
    }
    if (passed.pcBasicMemory) {
        warnings.append(tr("Программа займёт в памяти PC-BASIC больше %1 байт: он ответит "
                           "«Out of memory». Разделите рисунок на две программы (без нумерации "
                           "PC-BASIC программу не загрузит).")
                            .arg(drawing::kPcBasicProgramBytes));
    }
    if (passed.overflowingLine) {
        // The file's line, and in a numbered program the number BASIC stops at beside it.
        const std::uint64_t line = *passed.overflowingLine;
        const QString place = passed.numbered ? tr("Строка %1 (номер %2 в программе)")
                                                    .arg(line + 1)
                                                    .arg(drawing::lineNumberOf(line))
                                              : tr("Строка %1").arg(line + 1);
        warnings.append(tr("%1: число меньше −32768 или больше 32767, BASIC остановится "
                           "на ней с «Overflow». Верните фигуру на экран или уменьшите радиус.")
                            .arg(place));
    }
    // As paragraphs, which a tooltip wraps, rather than one long line.
    const QString warning =
        warnings.isEmpty() ? QString() : "<p>" + warnings.join("</p><p>") + "</p>";
    count_->setToolTip(warning);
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
    setToolTip(tr("Цвет %1").arg(int(drawing::Palette::colourOfSwatch(index))));
}

void ColourSwatch::setCurrent(bool current) {
    if (current_ != current) {
        current_ = current;
        update();
    }
}

// The mark is a white ring inside a black one: one of the two stands out on every colour,
// white and dark blue alike, and on the strip's own grey.
void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    if (current_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(index_);
    }
}
