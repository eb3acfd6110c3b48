// Starts like the editor, or with `--bare` like an empty window of the editor's size (with
// `--bare-label`, one that shows a line of text), and exits as soon as the window is on
// screen: the start-up benchmark times it from exec. With `--shown-clock FILE` it opens FILE
// and writes to its standard output, as 8 bytes, the monotonic clock's nanoseconds when the
// window is on screen, before it exits.
#include "window/app/application.h"

#include <QLabel>
#include <QMainWindow>
#include <QWindow>

#include <time.h>
#include <unistd.h>

#include <cstdint>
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
    const bool clocked = argc > 2 && std::strcmp(argv[1], "--shown-clock") == 0;
    const auto window = showEditorWindow(clocked ? QString::fromLocal8Bit(argv[2]) : QString());
    waitUntilShown(*window);
    if (clocked) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t nanoseconds = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        return write(STDOUT_FILENO, &nanoseconds, sizeof nanoseconds) == sizeof nanoseconds ? 0 : 1;
    }
    return 0;
}
