#include "window/app/application.h"
#include "window/app/program_language.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    speakUsersLanguage();
    const QString file = fileFromCommandLine(QApplication::arguments());
    const auto window = showEditorWindow(file);
    // Closed while the file on the command line was opening, before the event loop ran.
    return window->isVisible() ? QApplication::exec() : 0;
}
