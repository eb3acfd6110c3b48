#include "window/app/text_settings.h"

#include "window/app/settings_row.h"
#include "window/widgets/text_entry.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QSpinBox>
#include <QToolBar>

#include <cmath>
#include <utility>

using drawing::lettering::Face;
using drawing::lettering::LetteringSettings;

namespace {

// The angle in degrees to a hundredth, as the lettering takes it; a full turn comes round.
constexpr int kAngleDecimals = 2;
constexpr double kHundredths = 100;
constexpr double kLargestAngle = 359.99;
// Letter spacing in pixels: a little closer than the face sets them, or far apart.
constexpr int kClosestSpacing = -10;
constexpr int kWidestSpacing = 100;

// Ctrl snaps the angle's steps to the next multiple of 15°, as Ctrl turns a segment; a full
// turn comes round.
constexpr double kSnappedDegrees = 15;
constexpr double kFullTurn = 360;

class AngleBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    void stepBy(int steps) override {
        if (steps == 0 || !QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) {
            QDoubleSpinBox::stepBy(steps);
            return;
        }
        // A hair's allowance, so that 15° itself counts as a multiple.
        const double turns = value() / kSnappedDegrees;
        const double next = steps > 0 ? std::floor(turns + 1e-9) + 1 : std::ceil(turns - 1e-9) - 1;
        const double degrees = next * kSnappedDegrees;
        setValue(degrees >= kFullTurn ? degrees - kFullTurn
                 : degrees < 0        ? degrees + kFullTurn
                                      : degrees);
    }
};

} // namespace

TextSettings::TextSettings(drawing::Editor& editor, TextEntry& entry, QToolBar& bar,
                           QObject* parent)
    : QObject(parent), editor_(editor), entry_(entry), face_(new QComboBox(&bar)),
      height_(new QSpinBox(&bar)), angle_(new AngleBox(&bar)), spacing_(new QSpinBox(&bar)) {
    face_->setObjectName("TextFace");
    face_->setToolTip(tr("Шрифт текста: русские буквы есть только в шрифте «С засечками»"));
    for (const drawing::lettering::FaceFonts& fonts : drawing::lettering::kFaces) {
        face_->addItem(TextEntry::faceName(fonts.face), int(fonts.face));
    }
    height_->setObjectName("TextHeight");
    height_->setRange(drawing::lettering::kLowestCapital, drawing::lettering::kHighestCapital);
    height_->setToolTip(tr("Высота заглавной буквы в пикселях, от 8 до 200"));
    angle_->setObjectName("TextAngle");
    angle_->setDecimals(kAngleDecimals);
    angle_->setRange(0, kLargestAngle);
    angle_->setWrapping(true);
    angle_->setSuffix(QStringLiteral("°"));
    angle_->setToolTip(tr("Угол строки против часовой стрелки, в градусах; с Ctrl стрелки "
                          "ставят ближайший следующий угол, кратный 15°"));
    spacing_->setObjectName("TextSpacing");
    spacing_->setRange(kClosestSpacing, kWidestSpacing);
    spacing_->setToolTip(tr("Промежуток между буквами в пикселях, добавленный к обычному"));
    showSettings();
    shown_.add(bar.addWidget(face_));
    const std::pair<QString, QWidget*> labelled[] = {
        {tr("Высота"), height_}, {tr("Угол"), angle_}, {tr("Интервал"), spacing_}};
    for (const auto& [text, widget] : labelled) {
        shown_.add(addNamedSetting(bar, text, widget));
    }
    connect(face_, &QComboBox::activated, this, [this] {
        changed();
        entry_.resumeTyping();
    });
    for (QSpinBox* box : {height_, spacing_}) {
        connect(box, &QSpinBox::valueChanged, this, &TextSettings::changed);
        connect(box, &QSpinBox::editingFinished, &entry_, &TextEntry::resumeTyping);
    }
    connect(angle_, &QDoubleSpinBox::valueChanged, this, &TextSettings::changed);
    connect(angle_, &QDoubleSpinBox::editingFinished, &entry_, &TextEntry::resumeTyping);
    connect(&entry_, &TextEntry::settingsShown, this, [this] {
        showItems();
        showSettings();
    });
    // The bar keeps the height its settings take when they hide, so that the canvas does not
    // jump under the pointer when a click selects a text (and its second click lands elsewhere).
    bar.setMinimumHeight(bar.sizeHint().height());
    showItems();
    editor_.addListener(*this);
}

TextSettings::~TextSettings() {
    editor_.removeListener(*this);
}

void TextSettings::changed() {
    const LetteringSettings settings{Face(face_->currentData().toInt()), height_->value(),
                                     int(std::lround(angle_->value() * kHundredths)),
                                     spacing_->value()};
    // The widgets show these now, taken or not.
    settingsShown_ = settings;
    const bool taken = !entry_.isOpen() && entry_.selectedText()
                           ? entry_.setSelectedTextSettings(settings)
                           : entry_.setSettings(settings);
    if (!taken) {
        showSettings();
    }
}

// What the entry letters with, shown without telling it again.
void TextSettings::showSettings() {
    const auto selected = entry_.isOpen() ? std::nullopt : entry_.selectedText();
    const LetteringSettings& settings = selected ? selected->was.lettering : entry_.settings();
    if (settingsShown_ == settings) {
        return;
    }
    settingsShown_ = settings;
    const QSignalBlocker faceQuiet(face_), heightQuiet(height_), angleQuiet(angle_),
        spacingQuiet(spacing_);
    face_->setCurrentIndex(face_->findData(int(settings.face)));
    height_->setValue(settings.capitalHeight);
    angle_->setValue(settings.angle / kHundredths);
    spacing_->setValue(settings.letterSpacing);
}

void TextSettings::showItems() {
    shown_.show(editor_.pen().tool() == drawing::Tool::Text || entry_.isOpen() ||
                entry_.selectedText());
}

void TextSettings::toolChanged(drawing::Tool) {
    showItems();
}

// A text selected, or written again, shows its own settings.
void TextSettings::selectionChanged(const std::vector<std::size_t>&) {
    showItems();
    showSettings();
}
