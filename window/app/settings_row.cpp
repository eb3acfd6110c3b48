/*
 * Builds labelled items for a tool bar, moves the focus from a setting to the canvas on Enter by
 * an event filter, and switches the visibility of a group of items together.
 */
#include "window/app/settings_row.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

namespace {

// Between a setting and the next one's name, and between a name and its setting, in logical
// pixels.
constexpr int kGapBeforeName = 4;
constexpr int kGapAfterName = 2;

bool isEnter(const QEvent& event) {
    const auto key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class EnterToCanvas : public QObject {
public:
    EnterToCanvas(QWidget* setting, QWidget& canvas) : QObject(setting), canvas_(canvas) {}

    bool eventFilter(QObject*, QEvent* event) override {
        // Accepting the override makes Qt deliver Enter as an ordinary KeyPress instead of firing
        // a shortcut; without it the branch below might never see the key.
        if (event->type() == QEvent::ShortcutOverride && isEnter(*event)) {
            event->accept();
        } else if (event->type() == QEvent::KeyPress && isEnter(*event)) {
            canvas_.setFocus(Qt::OtherFocusReason);
        }
        // Not consumed, so the setting still gets the key.
        return false;
    }

private:
    QWidget& canvas_;
};

} // namespace

std::array<QAction*, 2> addNamedSetting(QToolBar& row, const QString& name, QWidget* setting) {
    auto* label = new QLabel(name, &row);
    label->setBuddy(setting);
    label->setContentsMargins(kGapBeforeName, 0, kGapAfterName, 0);
    return {row.addWidget(label), row.addWidget(setting)};
}

void returnToCanvasOnEnter(QWidget* setting, QWidget& canvas) {
    setting->installEventFilter(new EnterToCanvas(setting, canvas));
}

void SettingsItems::show(bool shown) {
    // Before the first call shown_ is empty and equals neither true nor false, so that call
    // reaches the items.
    if (shown_ == shown) {
        return;
    }
    shown_ = shown;
    for (QAction* item : items_) {
        item->setVisible(shown);
    }
}
