/*
 * Ties a menu's opening to a check of its registered commands, and its closing to enabling them
 * again.
 */
#include "window/app/shown_command_states.h"

#include <QAction>
#include <QMenu>

ShownCommandStates::ShownCommandStates(QMenu& menu) : QObject(&menu) {
    connect(&menu, &QMenu::aboutToShow, this, &ShownCommandStates::greyWhatDoesNotApply);
    connect(&menu, &QMenu::aboutToHide, this, &ShownCommandStates::enableAll);
}

// Keeps only the action's address, so the action must live as long as the menu can open or close.
void ShownCommandStates::add(QAction& action, std::function<bool()> applies) {
    commands_.append({&action, std::move(applies)});
}

void ShownCommandStates::greyWhatDoesNotApply() {
    for (const Command& command : commands_) {
        command.action->setEnabled(command.applies());
    }
}

void ShownCommandStates::enableAll() {
    for (const Command& command : commands_) {
        command.action->setEnabled(true);
    }
}
