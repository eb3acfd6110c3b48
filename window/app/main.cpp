/*
 * Runs the program; the window is a local, so it outlives the event loop and is destroyed before
 * the application object.
 */
#include "window/app/application.h"
#include "window/app/program_language.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    speakUsersLanguage();
    const QString file = fileFromCommandLine(QApplication::arguments());
    const auto window = showEditorWindow(file);
    return QApplication::exec();
}
