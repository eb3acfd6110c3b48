#pragma once

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

// Whether each command shows enabled in the Edit menu as a person opens it now: the menu
// greys what does nothing as it opens, and the commands' keys stay with them while it is
// closed. The menu is closed again before this returns.
inline std::map<std::string, bool> editMenuShown(QWidget& window,
                                                 const std::vector<std::string>& commands) {
    auto* menu = window.findChild<QMenu*>("Edit");
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    std::map<std::string, bool> shown;
    for (const std::string& name : commands) {
        shown[name] = window.findChild<QAction*>(QString::fromStdString(name))->isEnabled();
    }
    menu->hide();
    return shown;
}

inline bool shownEnabled(QWidget& window, const std::string& command) {
    return editMenuShown(window, {command}).at(command);
}
