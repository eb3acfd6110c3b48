#include "window/app/settings_row.h"

#include <QLabel>
#include <QToolBar>

namespace {

// Between a setting and the next one's name, and between a name and its setting, in logical
// pixels.
constexpr int kGapBeforeName = 4;
constexpr int kGapAfterName = 2;

} // namespace

std::array<QAction*, 2> addNamedSetting(QToolBar& row, const QString& name, QWidget* setting) {
    auto* label = new QLabel(name, &row);
    label->setBuddy(setting);
    label->setContentsMargins(kGapBeforeName, 0, kGapAfterName, 0);
    return {row.addWidget(label), row.addWidget(setting)};
}
