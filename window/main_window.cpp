/*
 * Builds the main window around one drawing editor. Menu commands act on the editor, and the
 * editor's announcements come back through the listener methods, which update the title and the
 * numbering mark. The order of construction matters: the program dock connects to the canvas, and
 * the View menu takes its action from the dock. The window starts listening last and stops first.
 * The pane layout is restored when the dock is made and stored when the window is asked to close.
 */
#include "main_window.h"

#include "canvas_widget.h"
#include "program_clipboard.h"
#include "program_file_writer.h"
#include "program_pane.h"
#include "status_strip.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The window's layout between runs: where the docked panes stand and which are shown.
constexpr const char* kLayoutKey = "window/layout";
// Qt refuses a stored layout whose number differs from this one, so changing it makes older
// layouts be ignored.
constexpr int kLayoutVersion = 1;

// A new object for each use, returned without a copy, as QSettings cannot be copied. The explicit
// INI format keeps the layout in a file on every platform.
QSettings layoutSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "shtrihomat", "shtrihomat");
}

} // namespace

// The canvas and the strip are made without a parent; adding them to the layout below gives them
// to `central`, which then owns them.
MainWindow::MainWindow(std::unique_ptr<SaveDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), editor_(std::make_unique<drawing::Editor>()),
      dialogs_(std::move(dialogs)), canvas_(new CanvasWidget(*editor_)),
      strip_(new StatusStrip(*editor_)) {
    setObjectName("Form1");
    // Sets the first title by hand, as the window is not listening yet.
    fileStateChanged(editor_->fileName(), editor_->modified());
    setWindowIcon(QIcon(":/icons/shtrihomat.svg"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the canvas all the spare height; the strip keeps its own.
    layout->addWidget(canvas_, 1);
    layout->addWidget(strip_);
    setCentralWidget(central);
    createMenu();
    createEditMenu();
    createProgramDock();
    createViewMenu();
    // Comes after createMenu, because numberingChanged uses `numbering_` without checking it for
    // null.
    editor_->addListener(*this);
}

// The widgets go first: they stop listening to the editor as they are destroyed.
MainWindow::~MainWindow() {
    editor_->removeListener(*this);
    // Left to Qt, the child widgets would be deleted in the base class's destructor, which runs
    // after the members, `editor_` among them, are already gone.
    delete programDock_;
    delete centralWidget();
}

void MainWindow::createEditMenu() {
    QMenu* edit = menuBar()->addMenu(tr("&Правка"));
    edit->setObjectName("Edit");
    const drawing::Editor& editor = *editor_;
    // The record and the numbering are read when the command runs, so it copies the drawing as it
    // is then.
    edit->addAction(tr("Копировать программу"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                    this, [&editor] { copyProgramToClipboard(editor.record(), editor.numbered()); })
        ->setObjectName("CopyProgram");
}

// Hidden at the first start, so the canvas spans the window; after that, as it was left.
void MainWindow::createProgramDock() {
    auto* pane = new ProgramPane(*editor_);
    connect(pane, &ProgramPane::segmentSelected, canvas_, &CanvasWidget::markSegment);
    programDock_ = new QDockWidget(tr("Программа"), this);
    programDock_->setObjectName("ProgramDock");
    programDock_->setWidget(pane);
    addDockWidget(Qt::RightDockWidgetArea, programDock_);
    programDock_->hide();
    // Needs the dock already named and added, since Qt matches stored panes by object name. It
    // comes after `hide`, so a stored layout can show the pane again, while an empty or refused
    // one leaves it hidden.
    restoreState(layoutSettings().value(kLayoutKey).toByteArray(), kLayoutVersion);
    // A hidden pane marks nothing on the canvas.
    connect(programDock_, &QDockWidget::visibilityChanged, this, [this, pane](bool visible) {
        // The signal also comes with false when the pane is only covered by another tab;
        // `isHidden` is true only when the pane itself was hidden, so the selection survives the
        // other cases.
        if (!visible && programDock_->isHidden()) {
            pane->selectRow(std::nullopt);
        }
    });
}

void MainWindow::createViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("&Вид"));
    view->setObjectName("View");
    QAction* show = programDock_->toggleViewAction();
    show->setObjectName("ShowProgram");
    show->setShortcut(QKeySequence(Qt::Key_F4));
    view->addAction(show);
    // `triggered` comes from the menu item or F4, whereas `toggled` would also fire when code
    // changes the mark and would resize the window then.
    connect(show, &QAction::triggered, this, &MainWindow::makeRoomForProgram);
}

// The pane comes beside the canvas, not out of it: the window widens by the pane's width, and
// narrows again when it goes, unless the window fills the screen.
void MainWindow::makeRoomForProgram(bool shown) {
    // A floating pane takes no room from the window, and a window that fills the screen should
    // keep its size.
    if (programDock_->isFloating() || isMaximized() || isFullScreen()) {
        return;
    }
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    // A pane being shown counts at its preferred width, one being hidden at its present width,
    // which the user may have dragged. With a separator of 4 and a preferred width of 300, a
    // window of 800 grows to 1104; if the pane is then dragged to 350, hiding it leaves 750.
    const int room = separator + (shown ? programDock_->sizeHint().width() : programDock_->width());
    resize(width() + (shown ? room : -room), height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    layoutSettings().setValue(kLayoutKey, saveState(kLayoutVersion));
    QMainWindow::closeEvent(event);
}

void MainWindow::createMenu() {
    QMenu* files = menuBar()->addMenu(tr("&Файл"));
    files->setObjectName("Files");
    // Each command runs with the window as its context, so Qt drops the connection when the window
    // goes. An empty key sequence means no shortcut.
    const auto addCommand = [&](const char* name, const QString& text, const QKeySequence& keys,
                                auto command) {
        QAction* action = files->addAction(text, keys, this, command);
        action->setObjectName(name);
        return action;
    };
    drawing::Editor& editor = *editor_;
    addCommand("New", tr("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N),
               [&editor] { editor.newDrawing(); });
    addCommand("SavesAs", tr("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    files->addSeparator()->setObjectName("retr");
    numbering_ = addCommand("Nomb", tr("Номеровать"), {}, [&editor] { editor.toggleNumbering(); });
    numbering_->setCheckable(true);
    numbering_->setChecked(editor.numbered());
    files->addSeparator()->setObjectName("kojikjh");
    // Goes through `close` so that closeEvent runs and the layout is stored.
    addCommand("Exitus", tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}

// A click has already flipped the mark by itself; this sets it to what the editor really holds.
// `setChecked` does not send `triggered`, so the command does not run again.
void MainWindow::numberingChanged(bool numbered) {
    numbering_->setChecked(numbered);
}

// The file's name before the program's, with Qt's mark for unsaved changes.
void MainWindow::fileStateChanged(const std::string& fileName, bool modified) {
    // Qt replaces "[*]" with its mark only while the window is set as modified, so both titles
    // carry it. An unsaved "/tmp/house.bas" reads "house.bas* — Штрихомат", without the folder.
    const QString program = tr("Штрихомат");
    setWindowTitle(fileName.empty()
                       ? program + "[*]"
                       : QString("%1[*] — %2")
                             .arg(QFileInfo(QString::fromStdString(fileName)).fileName(), program));
    setWindowModified(modified);
}

void MainWindow::save() {
    const QString path = dialogs_->askSavePath(this);
    if (path.isEmpty()) {
        return;
    }
    if (const auto failure = writeProgramFile(path, editor_->record(), editor_->numbered())) {
        dialogs_->reportSaveFailure(this, path, *failure);
        return;
    }
    // Reached only after a whole write; a cancelled or failed save leaves the editor's saved state
    // as it was.
    editor_->markSaved(path.toStdString());
}
