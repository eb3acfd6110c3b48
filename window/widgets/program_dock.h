#pragma once

#include "drawing/document/editor.h"

#include <QDockWidget>

// The dock of the program pane, which makes its pane when the dock is first shown, whichever
// way it is (the View menu, a restored layout, the bars' context menu): the pane reads a
// fixed-pitch font of its own, which a window that starts with the pane hidden need not read
// before its first paint. Made late, the pane starts from the editor's drawing as it is then.
class ProgramDock : public QDockWidget {
    Q_OBJECT

public:
    ProgramDock(drawing::Editor& editor, QWidget* parent);

    void setVisible(bool visible) override;
    // Makes the pane now, if it is not yet made: its size is asked for before the dock shows.
    void makePane();

private:
    drawing::Editor& editor_;
};
