// Starts like the editor, or with `--bare` like an empty window of the editor's size, and
// exits as soon as the window is on screen: the start-up benchmark times it from exec.
#include "window/application.h"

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
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        QMainWindow window;
        window.setCentralWidget(new QWidget);
        window.resize(524, 379);
        window.show();
        waitUntilShown(window);
        return 0;
    }
    const auto window = showEditorWindow();
    waitUntilShown(*window);
    return 0;
}
