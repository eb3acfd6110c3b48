/*
 * Fills three controls on the settings bar from the stored settings and hands their values to the
 * editor as one regular shape. A change to a control runs changed(), which first applies the
 * values and then stores them. News of a new tool comes from the editor and only shows or hides
 * the bar's items, so the values last while another tool is chosen.
 */
#include "window/app/polygon_settings.h"

#include "window/app/settings_row.h"
#include "window/files/program_settings.h"

#include "drawing/figures/regular_polygon.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QToolBar>

namespace {

constexpr const char* kCornersKey = "polygon/corners";
constexpr const char* kStarKey = "polygon/star";
constexpr const char* kInnerKey = "polygon/inner";
constexpr int kFirstInnerPercent = 50;

} // namespace

PolygonSettings::PolygonSettings(drawing::Editor& editor, QToolBar& bar, QWidget& canvas,
                                 QObject* parent)
    : QObject(parent), editor_(editor), corners_(new QSpinBox(&bar)), star_(new QCheckBox(&bar)),
      inner_(new QSpinBox(&bar)) {
    setObjectName("PolygonSettings");
    const QSettings settings = programSettings();
    corners_->setObjectName("PolygonCorners");
    corners_->setRange(drawing::kFewestPolygonCorners, drawing::kMostPolygonCorners);
    // The range is set before the value, so the spin box pulls a stored number into it: 40 becomes
    // 24, and text that is no number reads as 0 and becomes 3.
    corners_->setValue(settings.value(kCornersKey, drawing::Pen::kFirstRegularCorners).toInt());
    corners_->setToolTip(tr("Сколько углов у правильного многоугольника (или лучей у звезды), "
                            "который рисует перетаскивание с Shift от центра к углу, от 3 до 24"));
    star_->setObjectName("PolygonStar");
    star_->setText(tr("Звезда"));
    star_->setChecked(settings.value(kStarKey, false).toBool());
    star_->setToolTip(tr("Рисовать с Shift звезду: между лучами — внутренние углы"));
    inner_->setObjectName("PolygonInner");
    inner_->setRange(drawing::kFewestInnerPercent, drawing::kMostInnerPercent);
    inner_->setSuffix(QStringLiteral("%"));
    inner_->setValue(settings.value(kInnerKey, kFirstInnerPercent).toInt());
    inner_->setToolTip(tr("Внутренний радиус звезды в процентах от внешнего, от 1 до 99"));
    const auto corners = addNamedSetting(bar, tr("Углов"), corners_);
    QAction* star = bar.addWidget(star_);
    const auto inner = addNamedSetting(bar, tr("Радиус"), inner_);
    shown_.add(corners);
    shown_.add(star);
    shown_.add(inner);
    innerItem_ = inner[1];
    // Connected only after the stored values are in place, so that loading them writes nothing
    // back. For the same reason the constructor has to call apply() itself.
    connect(corners_, &QSpinBox::valueChanged, this, &PolygonSettings::changed);
    connect(inner_, &QSpinBox::valueChanged, this, &PolygonSettings::changed);
    connect(star_, &QCheckBox::toggled, this, &PolygonSettings::changed);
    returnToCanvasOnEnter(corners_, canvas);
    returnToCanvasOnEnter(inner_, canvas);
    apply();
    showItems();
    // Attached last, when the items that toolChanged() shows or hides exist; showItems() has
    // already taken account of the tool chosen before.
    editor_.addListener(*this);
}

// The editor is used here once more, so it must outlive this object.
PolygonSettings::~PolygonSettings() {
    editor_.removeListener(*this);
}

void PolygonSettings::changed() {
    apply();
    remember();
}

void PolygonSettings::apply() {
    // The bar gives its items' enabled state to their widgets: the item is the one to disable.
    innerItem_->setEnabled(star_->isChecked());
    // An inner radius of 0 stands for a plain polygon, which no star can have, as its percentage
    // starts at 1. With 5 corners and 50 %, a star passes (5, 50) and a polygon (5, 0); the spin
    // box keeps its 50 for the next star.
    editor_.setRegularShape(corners_->value(), star_->isChecked() ? inner_->value() : 0);
}

void PolygonSettings::remember() const {
    QSettings settings = programSettings();
    settings.setValue(kCornersKey, corners_->value());
    settings.setValue(kStarKey, star_->isChecked());
    settings.setValue(kInnerKey, inner_->value());
}

void PolygonSettings::showItems() {
    shown_.show(editor_.pen().tool() == drawing::Tool::Polygon);
}

// The argument is not used: showItems() asks the pen, which must already hold the new tool when
// this is called.
void PolygonSettings::toolChanged(drawing::Tool) {
    showItems();
}
