#pragma once

#include "drawing/document/editor.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class ShownCommandStates;

// The Edit menu's commands on the selected statements: delete, cut, copy, paste, duplicate,
// select all, ungroup the figures selected, and the program's order (to the front: drawn last; to
// the back: drawn first). Each is one step of the editor's history. The commands that need a
// selection show greyed without one, and do nothing. Backspace deletes the selection, or undoes
// when there is none.
class SelectionActions : public QObject {
    Q_OBJECT

public:
    // `tell` shows a short message, such as why a paste was refused.
    SelectionActions(drawing::Editor& editor, std::function<void(const QString&)> tell,
                     QObject* parent);

    // Adds the commands to the menu, which greys them through `states`, and the keys that are
    // no menu item to `keys`.
    void addTo(QMenu& menu, QWidget& keys, ShownCommandStates& states);

private:
    void copy();
    void paste();
    void duplicate();
    void selectAll();
    QAction* command(const char* name, const QString& text, const QList<QKeySequence>& keys,
                     std::function<void()> run);
    QAction* selectionCommand(const char* name, const QString& text,
                              const QList<QKeySequence>& keys, std::function<void()> run);

    drawing::Editor& editor_;
    std::function<void(const QString&)> tell_;
    // Tells this window's copies from other windows' on the clipboard.
    QString source_;
    // How many steps beside the originals the next paste of this window's copy lands: a paste
    // on top of the one before would not be seen.
    int pastesBeside_ = 1;
    QList<QAction*> needSelection_;
    // Breaks the selected figures up; enabled while one is selected.
    QAction* ungroup_ = nullptr;
    QList<QAction*> all_;
};
