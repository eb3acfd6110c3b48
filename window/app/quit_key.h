#pragma once

#include <QKeySequence>

// The key of Quit, which stays at hand even while a file opens and the window takes no input.
inline QKeySequence quitKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}
