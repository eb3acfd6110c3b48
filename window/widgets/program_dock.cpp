/*
 * Delays building the program pane until setVisible(true) or makePane(), and builds it once.
 */
#include "window/widgets/program_dock.h"

#include "window/widgets/program_pane.h"

ProgramDock::ProgramDock(drawing::Editor& editor, QWidget* parent)
    : QDockWidget(tr("Программа"), parent), editor_(editor) {
    // QMainWindow's saved state finds the dock by this name.
    setObjectName("ProgramDock");
}

void ProgramDock::setVisible(bool visible) {
    if (visible) {
        makePane();
    }
    QDockWidget::setVisible(visible);
}

void ProgramDock::makePane() {
    if (!widget()) {
        setWidget(new ProgramPane(editor_));
    }
}
