#pragma once

#include "window/app/main_window.h"

#include <QApplication>

#include <memory>

// The program's command line: `shtrihomat [file.bas]`, with --help and --version. Prints and
// exits on those and on a wrong command line; otherwise returns the file to open, if any.
QString fileFromCommandLine(const QStringList& arguments);

// Everything the program does before its event loop: the window made, placed where it was
// last closed (centred on the screen at the first start) and shown, unsaved work of an editor
// that ended brought back, and `file` opened on top of it (an undo step) unless empty; a file
// that does not exist yet becomes the name of an empty drawing.
std::unique_ptr<MainWindow> showEditorWindow(const QString& file = {});
