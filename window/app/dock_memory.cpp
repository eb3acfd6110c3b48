/*
 * Listens to one dock and writes to the settings as it changes. Resizes arrive through an event
 * filter, which stores the width and then the layout; showing, moving and floating arrive as
 * signals and store the layout alone.
 */
#include "window/app/dock_memory.h"

#include "window/files/program_settings.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>

DockMemory::DockMemory(QMainWindow& window, QDockWidget& dock, Keys keys)
    : QObject(&dock), window_(window), dock_(dock), keys_(keys) {
    dock_.installEventFilter(this);
    connect(&dock_, &QDockWidget::visibilityChanged, this, &DockMemory::keepLayout);
    connect(&dock_, &QDockWidget::dockLocationChanged, this, &DockMemory::keepLayout);
    connect(&dock_, &QDockWidget::topLevelChanged, this, &DockMemory::keepLayout);
}

std::optional<int> DockMemory::width() const {
    const QVariant width = programSettings().value(keys_.width);
    // A key never written gives an invalid value, which keeps "no width yet" distinct from a
    // stored 0.
    return width.isValid() ? std::optional(width.toInt()) : std::nullopt;
}

// Only while the window is shown: closing hides the window's docks with it, and the layout
// kept is the one the window had.
bool DockMemory::eventFilter(QObject* watched, QEvent* event) {
    // A floating dock's width is skipped, so it can't overwrite the docked one.
    if (event->type() == QEvent::Resize && window_.isVisible() && dock_.isVisible() &&
        !dock_.isFloating()) {
        programSettings().setValue(keys_.width, dock_.width());
        keepLayout();
    }
    return QObject::eventFilter(watched, event);
}

void DockMemory::keepLayout() {
    if (window_.isVisible()) {
        QSettings settings = programSettings();
        settings.setValue(keys_.geometry, window_.saveGeometry());
        settings.setValue(keys_.layout, window_.saveState(keys_.layoutVersion));
    }
}
