/*
 * Shows the editor's window, opens the command line's file if any, then runs events.
 */
#include "application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString file = fileFromCommandLine(QApplication::arguments());
    const auto window = showEditorWindow();
    if (!file.isEmpty()) {
        window->openFile(file);
    }
    return QApplication::exec();
}
