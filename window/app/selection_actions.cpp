#include "window/app/selection_actions.h"

#include "window/app/shown_command_states.h"

#include "window/files/program_file_reader.h"
#include "window/files/statement_clipboard.h"

#include "drawing/document/selection.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QUuid>

namespace {

// How far a paste into the drawing it came from, or a duplicate, lands from the original, in
// canvas pixels right and down: beside it, where it can be seen and dragged; each further
// paste of the same copy lands as far again from the paste before it.
constexpr drawing::Point kBesideOriginal{10, 10};
constexpr QKeyCombination kDuplicateKey(Qt::CTRL | Qt::Key_D);

// The platform's keys for a standard command, but for one this window gives another command:
// X11's bindings delete with Ctrl+D too, where Qt would fire neither.
QList<QKeySequence> standardKeysBut(QKeySequence::StandardKey command, QKeySequence taken) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    keys.removeAll(taken);
    return keys;
}

} // namespace

SelectionActions::SelectionActions(drawing::Editor& editor,
                                   std::function<void(const QString&)> tell, QObject* parent)
    : QObject(parent), editor_(editor), tell_(std::move(tell)),
      source_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    needSelection_ = {
        selectionCommand("Delete", tr("&Удалить"),
                         standardKeysBut(QKeySequence::Delete, QKeySequence(kDuplicateKey)),
                         [this] { editor_.deleteSelection(); }),
        selectionCommand("Cut", tr("&Вырезать"), QKeySequence::keyBindings(QKeySequence::Cut),
                         [this] {
                             copy();
                             // Nothing is left under the first paste where they were.
                             pastesBeside_ = 0;
                             editor_.deleteSelection();
                         }),
        selectionCommand("Copy", tr("Копи&ровать"), QKeySequence::keyBindings(QKeySequence::Copy),
                         [this] { copy(); }),
    };
    command("Paste", tr("Вст&авить"), QKeySequence::keyBindings(QKeySequence::Paste),
            [this] { paste(); });
    needSelection_ += {
        selectionCommand("Duplicate", tr("&Дублировать"), {QKeySequence(kDuplicateKey)},
                         [this] { duplicate(); }),
    };
    command("SelectAll", tr("Выделить &всё"), QKeySequence::keyBindings(QKeySequence::SelectAll),
            [this] { selectAll(); });
    needSelection_ += {
        selectionCommand("BringToFront", tr("На передний &план"), {},
                         [this] { editor_.bringSelectionToFront(); }),
        selectionCommand("SendToBack", tr("На &задний план"), {},
                         [this] { editor_.sendSelectionToBack(); }),
    };
    ungroup_ = command("Ungroup", tr("Разгруппирова&ть"), {}, [this] {
        if (editor_.selectionHasFigure()) {
            editor_.ungroupSelection();
        }
    });
}

QAction* SelectionActions::command(const char* name, const QString& text,
                                   const QList<QKeySequence>& keys, std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, std::move(run));
    all_.append(action);
    return action;
}

// A key of a command that needs a selection reaches it whether or not there is one (see
// ShownCommandStates): it does nothing on none.
QAction* SelectionActions::selectionCommand(const char* name, const QString& text,
                                            const QList<QKeySequence>& keys,
                                            std::function<void()> run) {
    return command(name, text, keys, [this, run = std::move(run)] {
        if (!editor_.selection().empty()) {
            run();
        }
    });
}

// Backspace deletes as in drawing programs, and takes back the last vertex, as in CAD
// programs, when nothing is selected.
void SelectionActions::addTo(QMenu& menu, QWidget& keys, ShownCommandStates& states) {
    for (QAction* action : needSelection_) {
        states.add(*action, [this] { return !editor_.selection().empty(); });
    }
    states.add(*ungroup_, [this] { return editor_.selectionHasFigure(); });
    for (QAction* action : all_) {
        menu.addAction(action);
        if (action->objectName() == "SelectAll") {
            menu.addSeparator();
        }
    }
    auto* backspace = new QAction(tr("Удалить выделенное или отменить"), this);
    backspace->setObjectName("BackspaceKey");
    backspace->setShortcut(QKeySequence(Qt::Key_Backspace));
    connect(backspace, &QAction::triggered, this, [this] {
        if (editor_.selection().empty()) {
            editor_.undo();
        } else {
            editor_.deleteSelection();
        }
    });
    keys.addAction(backspace);
}

void SelectionActions::copy() {
    QGuiApplication::clipboard()->setMimeData(statementsMimeData(
        editor_.selectedDrawn(), editor_.record().details(), source_, editor_.lettering()));
    pastesBeside_ = 1;
}

void SelectionActions::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) {
        return;
    }
    auto pasted = pastedStatements(*data, source_, editor_.lettering());
    if (const auto* failure = std::get_if<drawing::ReadFailure>(&pasted)) {
        tell_(tr("Не вставлено: %1").arg(describeReadFailure(*failure)));
        return;
    }
    PastedStatements& statements = std::get<PastedStatements>(pasted);
    if (statements.fromSource) {
        const drawing::Point offset{kBesideOriginal.x * pastesBeside_,
                                    kBesideOriginal.y * pastesBeside_};
        for (drawing::Drawn& one : statements.drawn) {
            one = drawing::movedBy(one, offset);
        }
        ++pastesBeside_;
    }
    editor_.insertDrawn(std::move(statements.drawn), statements.details);
}

void SelectionActions::duplicate() {
    std::vector<drawing::Drawn> drawn = editor_.selectedDrawn();
    for (drawing::Drawn& one : drawn) {
        one = drawing::movedBy(one, kBesideOriginal);
    }
    editor_.insertDrawn(drawn);
}

// Switches to the Select tool first, so the command can be given while a drawing tool is in use.
void SelectionActions::selectAll() {
    editor_.selectTool(drawing::Tool::Select);
    editor_.selectAll();
}
