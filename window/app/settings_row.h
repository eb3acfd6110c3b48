#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QToolBar;
class QWidget;

// Adds a setting to the tools' settings row after its name, the name a label whose buddy it
// is; returns the row's items of both, to show and hide with the tool. The names stand close
// to their settings, so that the widest tool's settings fit the narrowest window, which the
// status strip's width sets, at every scale.
std::array<QAction*, 2> addNamedSetting(QToolBar& row, const QString& name, QWidget* setting);

// Enter in `setting` ends its entry, which the window's Enter shortcut would take otherwise,
// and hands the keys back to `canvas`, so that a tool's key works at once.
void returnToCanvasOnEnter(QWidget* setting, QWidget& canvas);

// A tool's items on the settings row, shown and hidden together. Showing an item costs Qt a
// walk of its shortcuts, and the row is asked again at every change of the selection, so only
// a difference is shown.
class SettingsItems {
public:
    void add(QAction* item) { items_.push_back(item); }
    void add(const std::array<QAction*, 2>& named) {
        items_.insert(items_.end(), named.begin(), named.end());
    }
    void show(bool shown);

private:
    std::vector<QAction*> items_;
    std::optional<bool> shown_;
};
