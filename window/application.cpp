/*
 * Names the program, then makes its window, sizes and centres it, and shows it.
 */
#include "application.h"

#include <QScreen>

namespace {

void centreOnScreen(QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    // Shifts the window by the gap between the centres, counting its frame: centres 960 and 500
    // move x from 100 to 560.
    window.move(available.center() - window.frameGeometry().center() + window.pos());
}

} // namespace

std::unique_ptr<MainWindow> showEditorWindow() {
    QApplication::setApplicationName("shtrihomat");
    QApplication::setApplicationDisplayName(QObject::tr("Штрихомат"));

    auto window = std::make_unique<MainWindow>();
    window->adjustSize();
    centreOnScreen(*window);
    window->show();
    return window;
}
