#pragma once

#include <QSettings>

// The program's settings between runs: ~/.config/shtrihomat/shtrihomat.ini.
inline QSettings programSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "shtrihomat", "shtrihomat");
}
