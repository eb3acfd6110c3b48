// Starts like the editor, or with `--bare` like an empty window of the editor's size (with
// `--bare-label`, one that shows a line of text), and exits as soon as the window is on
// screen: the start-up benchmark times it from exec.
#include "window/app/application.h"

#include <QLabel>
#include <QMainWindow>
#include <QWindow>

#include <cstring>

namespace {

void waitUntilShown(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 1 && std::strncmp(argv[1], "--bare", 6) == 0) {
        QMainWindow window;
        // The first text shown costs Qt its font database, whatever the window.
        const bool label = std::strcmp(argv[1], "--bare-label") == 0;
        window.setCentralWidget(label ? new QLabel("X = 0 ; Y = 0") : new QWidget);
        window.resize(524, 379);
        window.show();
        waitUntilShown(window);
        return 0;
    }
    const auto window = showEditorWindow();
    waitUntilShown(*window);
    return 0;
}
