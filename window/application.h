#pragma once

#include "main_window.h"

#include <QApplication>

#include <memory>

// Everything the program does before its event loop: the window made, centred on the screen
// and shown.
std::unique_ptr<MainWindow> showEditorWindow();
