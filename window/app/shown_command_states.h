#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;

// Greys a menu's commands that have nothing to act on, as the menu opens, which is when a
// person sees them. While the menu is closed they stay enabled, so that their keys always
// reach them, and each does nothing when there is nothing to act on. Qt walks every shortcut
// of the application each time an action is enabled or disabled: a change of the drawing would
// otherwise pay that for Undo and Redo, and a change of the selection for its commands.
class ShownCommandStates : public QObject {
    Q_OBJECT

public:
    explicit ShownCommandStates(QMenu& menu);

    // `applies` tells whether the command would do anything now.
    void add(QAction& action, std::function<bool()> applies);

private:
    struct Command {
        QAction* action;
        std::function<bool()> applies;
    };

    void greyWhatDoesNotApply();
    void enableAll();

    QList<Command> commands_;
};
