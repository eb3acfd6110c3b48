/*
 * Fills two menus with the palette's swatch colours and ties them to the editor. A choice in the
 * tool's menu sets the border for later fills, one in the selection's menu changes the fills
 * already selected. The check mark and the enabled state travel the other way, from the editor's
 * notifications, so they also follow changes made elsewhere. The constructor sets both by hand
 * before it starts listening.
 */
#include "window/app/fill_border_menus.h"

#include "window/widgets/deferred_icon.h"
#include "window/widgets/qbasic_colours.h"

#include "drawing/document/palette.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

// The side of a colour's square in the menus, in device-independent pixels.
constexpr int kIconSide = 16;

// Painted when its menu first shows: the two menus' thirty squares are not on screen at the
// window's start.
QIcon colourIcon(drawing::ColourNumber colour) {
    // The colour is captured by value, since the painting runs after this call has returned.
    return deferredIcon([colour] {
        QPixmap square(kIconSide, kIconSide);
        square.fill(toQColor(drawing::displayColour(colour)));
        QPainter frame(&square);
        frame.setPen(Qt::gray);
        // A one-pixel pen draws the far edges at x + width and y + height: from 0 with 15 they
        // fall on pixel 15, the last of 16.
        frame.drawRect(0, 0, kIconSide - 1, kIconSide - 1);
        return QIcon(square);
    });
}

// Automatic, then the colours of the swatches, in their order.
std::optional<drawing::ColourNumber> borderOf(const QAction* action) {
    const QVariant data = action->data();
    // The validity test keeps Automatic, which carries no data, apart from colour 0: toInt() gives
    // 0 for an empty QVariant too.
    return data.isValid() ? std::optional(drawing::ColourNumber(data.toInt())) : std::nullopt;
}

} // namespace

FillBorderMenus::FillBorderMenus(drawing::Editor& editor, QWidget* parent)
    : QObject(parent), editor_(editor), toolMenu_(new QMenu(tr("&Граница заливки"), parent)),
      selectionMenu_(new QMenu(tr("&Граница выбранной заливки"), parent)),
      toolBorders_(new QActionGroup(this)) {
    toolMenu_->setObjectName("FillBorderMenu");
    toolMenu_->setToolTipsVisible(true);
    selectionMenu_->setObjectName("SelectedFillBorderMenu");
    toolBorders_->setExclusive(true);
    auto* automatic = toolMenu_->addAction(tr("&Автоматически"));
    automatic->setObjectName("FillBorderAuto");
    automatic->setToolTip(tr("Из цветов вокруг области — тот, с которым заливка меньше всего"));
    toolMenu_->addSeparator();
    toolBorders_->addAction(automatic);
    for (int swatch = 0; swatch < drawing::Palette::kSwatchCount; ++swatch) {
        const drawing::ColourNumber colour = drawing::Palette::colourOfSwatch(swatch);
        const QString name = tr("Цвет %1").arg(int(colour));
        auto* forTool = toolMenu_->addAction(colourIcon(colour), name);
        forTool->setObjectName(QString("FillBorder(%1)").arg(int(colour)));
        forTool->setData(int(colour));
        toolBorders_->addAction(forTool);
        auto* forSelected = selectionMenu_->addAction(colourIcon(colour), name);
        forSelected->setObjectName(QString("SelectedFillBorder(%1)").arg(int(colour)));
        connect(forSelected, &QAction::triggered, this,
                [this, colour] { editor_.setSelectedFillsBorder(colour); });
    }
    // Done once the group is full. It listens to triggered, not toggled: setChecked() in
    // fillBorderChanged() emits only the latter, so the editor's news is not sent back to it.
    for (QAction* action : toolBorders_->actions()) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, action] { editor_.setFillBorder(borderOf(action)); });
    }
    fillBorderChanged(editor_.fillBorder());
    selectionChanged(editor_.selection());
    editor_.addListener(*this);
}

FillBorderMenus::~FillBorderMenus() {
    editor_.removeListener(*this);
}

void FillBorderMenus::fillBorderChanged(std::optional<drawing::ColourNumber> border) {
    for (QAction* action : toolBorders_->actions()) {
        // Two empty optionals compare equal, so no colour finds Automatic; the exclusive group
        // unchecks the previous choice.
        if (borderOf(action) == border) {
            action->setChecked(true);
        }
    }
}

// Told after every change that keeps a selection too, whose places may hold other statements.
void FillBorderMenus::selectionChanged(const std::vector<std::size_t>&) {
    selectionMenu_->setEnabled(editor_.selectionHasFill());
}
