#include "window/app/main_window.h"

#include "window/app/curve_actions.h"
#include "window/app/dock_memory.h"
#include "window/app/fill_border_menus.h"
#include "window/app/grid_actions.h"
#include "window/app/help_menu.h"
#include "window/app/reach_note.h"
#include "window/app/opening_wait.h"
#include "window/app/quit_key.h"
#include "window/app/recent_files_menu.h"
#include "window/app/reference_picture.h"
#include "window/app/russian_layout_keys.h"
#include "window/app/selection_actions.h"
#include "window/app/shown_command_states.h"
#include "window/app/polygon_settings.h"
#include "window/app/text_settings.h"
#include "window/app/tool_actions.h"
#include "window/files/file_commands.h"
#include "window/files/file_drop.h"
#include "window/files/program_clipboard.h"
#include "window/files/program_settings.h"
#include "window/files/recent_files.h"
#include "window/files/recovery_copy.h"
#include "window/widgets/canvas_widget.h"
#include "window/widgets/drawn_icons.h"
#include "window/widgets/notice.h"
#include "window/widgets/program_dock.h"
#include "window/widgets/status_strip.h"
#include "window/widgets/text_entry.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Whether Save writes the figures' comment lines.
constexpr char kFigureCommentsKey[] = "file/figureComments";

// The window between runs: its size and place on the screen, where the docked panes stand and
// which are shown.
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kLayoutKey = "window/layout";
// 2: the tools' settings have a row of their own; a layout of 1 put them beside the tools.
constexpr int kLayoutVersion = 2;
// The program pane's width, as the user last left it.
constexpr const char* kPaneWidthKey = "window/paneWidth";

} // namespace

MainWindow::MainWindow(std::unique_ptr<SaveDialogs> dialogs, drawing::PixelSize screen,
                       QWidget* parent)
    : MainWindow(std::make_unique<drawing::Editor>(drawing::kDesignCanvasWidth,
                                                   drawing::kDesignCanvasHeight,
                                                   drawing::PixelMemory::Limits{}, screen),
                 std::move(dialogs), parent) {}

MainWindow::MainWindow(std::unique_ptr<drawing::Editor> editor,
                       std::unique_ptr<SaveDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), editor_(std::move(editor)), dialogs_(std::move(dialogs)),
      canvas_(new CanvasWidget(*editor_)),
      strip_(new StatusStrip(*editor_)), notice_(new Notice(canvas_)),
      recent_(new RecentFiles(this)),
      files_(std::make_unique<FileCommands>(*editor_, *dialogs_, *recent_, *this, *notice_)),
      tools_(new ToolActions(*editor_, this)),
      textEntry_(new TextEntry(
          *editor_, *canvas_, letters_, [this](const QString& text) { showNotice(text); }, this)),
      grid_(new GridActions(*editor_, *canvas_, this)),
      reference_(new ReferencePicture(*editor_, *canvas_, this)) {
    setObjectName("Form1");
    editor_->useLettering(letters_);
    fileStateChanged(editor_->fileName(), editor_->modified());
    setWindowIcon(programIcon());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 1);
    layout->addWidget(strip_);
    setCentralWidget(central);
    createFileMenu();
    createEditMenu();
    createToolBar();
    createProgramDock();
    createViewMenu();
    createToolMenu();
    menuBar()->addMenu(new HelpMenu(this));
    createMenuKey();
    new RussianLayoutKeys(*this);
    // Opened once the drop is over, so that the program it came from is not kept waiting while
    // a large file opens.
    new FileDrop(*this, [this](const QString& path) {
        QTimer::singleShot(0, this, [this, path] { openFile(path); });
    });
    files_->setAfterOpen([this] {
        QStringList notes;
        noteWhatLiesOutOfView(notes);
        if (!notes.isEmpty()) {
            showNotice(notes.join('\n'));
        }
    });
    editor_->addListener(*this);
}

// The recovery copy goes first, as it may still tell of a failure; then the widgets and the
// tools, which stop listening to the editor as they are destroyed.
MainWindow::~MainWindow() {
    recovery_.reset();
    editor_->removeListener(*this);
    delete textSettings_;
    delete polygonSettings_;
    delete textEntry_;
    delete tools_;
    delete selection_;
    delete fillBorders_;
    delete reference_;
    delete programDock_;
    delete centralWidget();
}

// Hidden at the first start, so the canvas spans the window; after that, as it was left.
void MainWindow::createProgramDock() {
    programDock_ = new ProgramDock(*editor_, this);
    addDockWidget(Qt::RightDockWidgetArea, programDock_);
    programDock_->hide();
    restoreState(programSettings().value(kLayoutKey).toByteArray(), kLayoutVersion);
    dockMemory_ = new DockMemory(*this, *programDock_,
                                 {kGeometryKey, kLayoutKey, kLayoutVersion, kPaneWidthKey});
}

// The pane comes beside the canvas, not out of it: the window widens by the pane's width (the
// one the user last gave it), and narrows again when it goes, unless the pane floats or the
// window fills the screen. A window that would widen past the desktop's edge moves back onto
// it, and where the desktop is too narrow for both, the canvas gives the pane what is missing.
// The widths are taken before the dock shows, since showing it may first widen the window to
// its minimum.
void MainWindow::showProgram(bool shown) {
    programDock_->makePane();
    const int canvasWidth = centralWidget()->width();
    const int dockWidth = programDock_->width();
    const int paneWidth = dockMemory_->width().value_or(programDock_->sizeHint().width());
    programDock_->setVisible(shown);
    if (programDock_->isFloating() || isMaximized() || isFullScreen()) {
        return;
    }
    // The window's smallest size follows the dock only once laid out again.
    layout()->activate();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    if (!shown) {
        resize(width() - separator - dockWidth, height());
        return;
    }
    const auto widenTo = [this](int wanted) {
        if (!screen()) {
            resize(wanted, height());
            return;
        }
        const QRect room = screen()->availableGeometry();
        const int frame = frameGeometry().width() - width();
        resize(std::min(wanted, room.width() - frame), height());
        const QRect placed = frameGeometry();
        if (placed.right() > room.right()) {
            move(std::max(room.left(), room.right() + 1 - placed.width()), placed.top());
        }
    };
    widenTo(canvasWidth + separator + paneWidth);
    layout()->activate();
    resizeDocks({programDock_}, {paneWidth}, Qt::Horizontal);
    layout()->activate();
    // The dock settles on a width of its own: the window takes up the difference.
    widenTo(width() + canvasWidth - centralWidget()->width());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!unsavedWorkMayGo()) {
        event->ignore();
        return;
    }
    dockMemory_->keepLayout();
    QMainWindow::closeEvent(event);
}

// Closing loses nothing while the recovery copy keeps what no file holds; when it cannot be
// written, closing asks, as an editor without such a copy does.
bool MainWindow::unsavedWorkMayGo() {
    if (!editor_->wouldLoseWork() || flushRecoveryCopy()) {
        return true;
    }
    switch (dialogs_->askAboutUnsavedWork(this, recovery_ ? recovery_->failure() : QString())) {
    case SaveDialogs::UnsavedWork::Save:
        files_->save();
        return !editor_->modified();
    case SaveDialogs::UnsavedWork::Discard:
        return true;
    case SaveDialogs::UnsavedWork::Cancel:
        break;
    }
    return false;
}

// A window left on a larger screen than this one comes back whole on this one's desktop, as far
// as its smallest size allows.
bool MainWindow::restorePlacement() {
    if (!restoreGeometry(programSettings().value(kGeometryKey).toByteArray())) {
        return false;
    }
    if (screen() && !isMaximized() && !isFullScreen()) {
        // The frame's size is known once the window system has the window.
        winId();
        const QRect room = screen()->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        resize(size().boundedTo(room.size() - frame));
        const QRect placed = frameGeometry();
        move(std::clamp(placed.left(), room.left(),
                        std::max(room.left(), room.right() + 1 - placed.width())),
             std::clamp(placed.top(), room.top(),
                        std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    return true;
}

void MainWindow::createFileMenu() {
    QMenu* files = menuBar()->addMenu(tr("&Файл"));
    files->setObjectName("Files");
    const auto addCommand = [&](const char* name, const QString& text, const QKeySequence& keys,
                                auto command) {
        QAction* action = files->addAction(text, keys, this, command);
        action->setObjectName(name);
        return action;
    };
    drawing::Editor& editor = *editor_;
    addCommand("New", tr("&Новый"), QKeySequence(Qt::CTRL | Qt::Key_N),
               [&editor] { editor.newDrawing(); });
    addCommand("Open", tr("&Открыть…"), QKeySequence(Qt::CTRL | Qt::Key_O),
               [this] { files_->open(); });
    files->addMenu(new RecentFilesMenu(
        *recent_, [this](const QString& path) { files_->openRecent(path); }, files));
    // "SavesAs" is the design's name for Save, which asks only for an untitled drawing.
    addCommand("SavesAs", tr("&Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S),
               [this] { files_->save(); });
    addCommand("SaveAs", tr("Сохранить &как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
               [this] { files_->saveAs(); });
    addCommand("ExportImage", tr("&Экспортировать изображение…"),
               QKeySequence(Qt::CTRL | Qt::Key_E),
               [this] { files_->exportImage(); });
    files->addMenu(reference_->menu());
    files->addSeparator()->setObjectName("retr");
    numbering_ = addCommand("Nomb", tr("Но&меровать"), {}, [&editor] { editor.toggleNumbering(); });
    numbering_->setCheckable(true);
    files->setToolTipsVisible(true);
    compactForm_ = addCommand("CompactForm", tr("&Компактная запись"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                              [&editor] { editor.toggleCompactForm(); });
    compactForm_->setCheckable(true);
    compactForm_->setToolTip(tr("Цепочки и веера отрезков записываются строками DRAW: "
                                "в памяти PC-BASIC рисунок занимает в 3–4 раза меньше"));
    createFigureCommentsSwitch(*files);
    numberingChanged(editor.numbered());
    targetChanged(editor.target());
    formChanged(editor.compact());
    files->addSeparator()->setObjectName("kojikjh");
    addCommand("Exitus", tr("В&ыход"), quitKey(), [this] { close(); });
}

// A setting of the program, not of a drawing: on at the very first start, kept between runs.
void MainWindow::createFigureCommentsSwitch(QMenu& files) {
    figureComments_ = files.addAction(tr("Комментарии &фигур"));
    figureComments_->setObjectName("FigureComments");
    figureComments_->setCheckable(true);
    figureComments_->setToolTip(
        tr("Перед операторами каждой фигуры пишется строка-комментарий с тем, из чего она "
           "сделана, и «Открыть» читает фигуру обратно; без них файл на эти байты короче"));
    figureComments_->setChecked(programSettings().value(kFigureCommentsKey, true).toBool());
    files_->setFigureComments(figureComments_->isChecked());
    // Listened to only now: the value just read is not written back at every start.
    connect(figureComments_, &QAction::toggled, this, [this](bool written) {
        programSettings().setValue(kFigureCommentsKey, written);
        files_->setFigureComments(written);
    });
}

// Zoom steps go to the canvas, which keeps the pixel under the pointer or the view's corner.
void MainWindow::createViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("&Вид"));
    view->setObjectName("View");
    QAction* show = view->addAction(tr("&Программа"), QKeySequence(Qt::Key_F4), this,
                                    &MainWindow::showProgram);
    show->setObjectName("ShowProgram");
    show->setCheckable(true);
    show->setChecked(programDock_->isVisibleTo(this));
    // The dock's own close button hides it too.
    connect(programDock_, &QDockWidget::visibilityChanged, show,
            [this, show] { show->setChecked(programDock_->isVisibleTo(this)); });
    view->addSeparator();
    const auto addStep = [&](const char* name, const QString& text,
                             const QList<QKeySequence>& keys, void (CanvasWidget::*step)()) {
        QAction* action = view->addAction(text, canvas_, step);
        action->setObjectName(name);
        action->setShortcuts(keys);
    };
    addStep("ZoomIn", tr("&Увеличить"),
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            &CanvasWidget::zoomIn);
    addStep("ZoomOut", tr("У&меньшить"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
            &CanvasWidget::zoomOut);
    addStep("ZoomReset", tr("&Обычный размер"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
            &CanvasWidget::zoomReset);
    view->addAction(tr("&Весь экран QBASIC"), QKeySequence(Qt::CTRL | Qt::Key_9), this,
                    &MainWindow::showWholeScreen)
        ->setObjectName("WholeScreen");
    view->addSeparator();
    grid_->addTo(*view);
}

// BASIC's whole screen in view: the view zooms out only as far as the largest window the
// desktop has room for needs, down to where the screen's scale lets every canvas pixel keep a
// device pixel, and the window grows to what that zoom needs, staying on the desktop. The zoom
// is chosen for the size the window asks for, which a window manager may grant only later.
void MainWindow::showWholeScreen() {
    const drawing::PixelRect screenRect = editor_->image().screen();
    const QSize wanted(screenRect.right, screenRect.bottom);
    const QSize view = canvas_->viewport()->size();
    const bool resizable = !isMaximized() && !isFullScreen() && screen();
    const QRect room = resizable ? screen()->availableGeometry() : QRect();
    const QSize frame = frameGeometry().size() - size();
    const QSize largest =
        resizable ? (room.size() - frame).expandedTo(size()) : size();
    const double zoom = canvas_->zoomToShow(wanted, view + largest - size());
    const QSize missing = (canvas_->viewToShow(wanted, zoom) - view).expandedTo(QSize(0, 0));
    if (resizable && !missing.isNull()) {
        const QSize grown = (size() + missing).boundedTo(largest);
        const QRect placed(frameGeometry().topLeft(), grown + frame);
        resize(grown);
        move(std::clamp(placed.x(), room.left(), room.right() + 1 - placed.width()),
             std::clamp(placed.y(), room.top(), room.bottom() + 1 - placed.height()));
    }
    canvas_->showFromOrigin(zoom);
}

void MainWindow::noteWhatLiesOutOfView(QStringList& notes) const {
    const QString note = reachNote(editor_->record(), *canvas_, editor_->image().screen());
    if (!note.isEmpty()) {
        notes.append(note);
    }
}

// The tool bar stands over the canvas, which keeps its size: the window grows for the bar.
// It is there before the window's layout is restored, so that it comes back where it was left.
void MainWindow::createToolBar() {
    auto* bar = new QToolBar(tr("Инструменты"), this);
    bar->setObjectName("ToolBar");
    for (QAction* action : tools_->actions()) {
        bar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, bar);
    // A row of its own under the tools, there whatever the tool, so that choosing one never
    // moves the canvas: it shows the settings of the tool chosen, when it has any.
    addToolBarBreak(Qt::TopToolBarArea);
    auto* settings = new QToolBar(tr("Настройки инструмента"), this);
    settings->setObjectName("ToolSettingsBar");
    textSettings_ = new TextSettings(*editor_, *textEntry_, *settings, this);
    polygonSettings_ = new PolygonSettings(*editor_, *settings, *canvas_, this);
    addToolBar(Qt::TopToolBarArea, settings);
}

void MainWindow::createToolMenu() {
    QMenu* menu = menuBar()->addMenu(tr("&Инструменты"));
    menu->setObjectName("ToolMenu");
    for (QAction* action : tools_->actions()) {
        menu->addAction(action);
    }
    menu->addSeparator();
    menu->addMenu(fillBorders_->toolMenu());
    menu->addMenu((new CurveActions(*editor_, this))->toleranceMenu());
}

// F10 opens the menu bar's first menu: Alt with a Cyrillic letter needs a Russian layout.
void MainWindow::createMenuKey() {
    auto* key = new QAction(this);
    key->setObjectName("MenuKey");
    key->setShortcut(QKeySequence(Qt::Key_F10));
    connect(key, &QAction::triggered, this, [this] {
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty()) {
            menuBar()->setActiveAction(menus.first());
        }
    });
    addAction(key);
}

void MainWindow::createEditMenu() {
    QMenu* edit = menuBar()->addMenu(tr("&Правка"));
    edit->setObjectName("Edit");
    drawing::Editor& editor = *editor_;
    auto* states = new ShownCommandStates(*edit);
    // Backspace undoes too, while nothing is selected (SelectionActions).
    // A curve under way is taken back too, as the step finishing it would be.
    const auto canUndo = [&editor] {
        return editor.canUndo() || editor.pen().curveUnderWay().has_value();
    };
    QAction* undo = edit->addAction(tr("&Отменить"), this, [&editor, canUndo] {
        if (canUndo()) {
            editor.undo();
        }
    });
    undo->setObjectName("Undo");
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    states->add(*undo, canUndo);
    QAction* redo = edit->addAction(tr("&Повторить"), this, [&editor] {
        if (editor.canRedo()) {
            editor.redo();
        }
    });
    redo->setObjectName("Redo");
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)});
    states->add(*redo, [&editor] { return editor.canRedo(); });
    edit->addSeparator();
    selection_ =
        new SelectionActions(editor, [this](const QString& text) { showNotice(text); }, this);
    selection_->addTo(*edit, *this, *states);
    fillBorders_ = new FillBorderMenus(editor, this);
    edit->addMenu(fillBorders_->selectionMenu());
    edit->addSeparator();
    edit->addAction(tr("&Копировать программу"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                    this, [this, &editor] {
                        editor.finishCurve();
                        copyProgramToClipboard(editor.record(), editor.numbered(),
                                               editor.target(), editor.compact(),
                                               figureComments_->isChecked());
                    })
        ->setObjectName("CopyProgram");
    // Esc does one thing at a time: it cancels the gesture under way, else clears the
    // selection, else ends the polyline as a right click does; it is no menu item.
    // It works whatever keys are held: a fan is sprayed with Shift, a square dragged with Ctrl.
    auto* endLine = new QAction(tr("Отменить жест или закончить линию"), this);
    endLine->setObjectName("EndLine");
    QList<QKeySequence> escapes;
    for (const Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (const Qt::KeyboardModifiers more :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
              Qt::KeyboardModifiers(Qt::AltModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}) {
            escapes.append(QKeySequence(QKeyCombination(keys | more, Qt::Key_Escape)));
        }
    }
    endLine->setShortcuts(escapes);
    connect(endLine, &QAction::triggered, this, [&editor] { editor.cancel(); });
    addAction(endLine);
}

// A gesture cannot go on once the window loses the mouse to another window or a dialog.
void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        editor_->endGesture();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::numberingChanged(bool numbered) {
    numbering_->setChecked(numbered);
}

void MainWindow::formChanged(bool compact) {
    compactForm_->setChecked(compact);
}

// GW-BASIC loads numbered programs only: the switch then shows what Save does, and why it
// cannot be changed.
void MainWindow::targetChanged(drawing::Target target) {
    const bool forced = drawing::targetNeedsNumbers(target);
    numbering_->setEnabled(!forced);
    numbering_->setToolTip(forced ? tr("GW-BASIC и PC-BASIC загружают только программы с "
                                       "номерами строк: для SCREEN 9 строки номеруются всегда")
                                  : QString());
}

// The file's name before the program's, with Qt's mark for unsaved changes.
// Most changes only mark the drawing changed, or no longer: the title is made again only for
// another file.
void MainWindow::fileStateChanged(const std::string& fileName, bool modified) {
    if (fileName != titledFile_) {
        titledFile_ = fileName;
        const QString program = tr("Штрихомат");
        setWindowTitle(
            fileName.empty()
                ? program + "[*]"
                : QString("%1[*] — %2")
                      .arg(QFileInfo(QString::fromStdString(fileName)).fileName(), program));
    }
    setWindowModified(modified);
}

bool MainWindow::openFile(const QString& path) {
    return files_->openFile(path);
}

void MainWindow::setOpeningProgressDelay(std::chrono::milliseconds delay) {
    files_->setOpeningProgressDelay(delay);
}

bool MainWindow::openOrStartFile(const QString& path) {
    return files_->openOrStartFile(path);
}

void MainWindow::showNotice(const QString& text) {
    notice_->showMessage(text);
}

// The failure signal is connected before the copy is brought back, which may already fail to
// write the new copy: what came back is told first, and such a failure with it.
void MainWindow::keepRecoveryCopy(const QString& folder) {
    recovery_ = std::make_unique<RecoveryCopy>(*editor_, folder);
    const auto failureText = [this](const QString& reason) {
        return tr("Копия несохранённого рисунка не записывается: %1").arg(reason);
    };
    QStringList told;
    const QMetaObject::Connection whileRestoring = connect(
        recovery_.get(), &RecoveryCopy::failed, this,
        [&told, failureText](const QString& reason) { told.append(failureText(reason)); });
    const auto waitFor = [this](BackgroundRead& reading) {
        OpeningWait(*this, reading, tr("Восстанавливается несохранённый рисунок…"),
                    files_->openingProgressDelay())
            .run();
    };
    switch (recovery_->restoreOrphan(waitFor)) {
    case RecoveryCopy::Restored::Drawing:
        noteWhatLiesOutOfView(told);
        told.prepend(tr("Восстановлен несохранённый рисунок"));
        break;
    case RecoveryCopy::Restored::DamagedCopy:
        noteWhatLiesOutOfView(told);
        told.prepend(tr("Копия несохранённого рисунка была повреждена: восстановлено её целое "
                        "начало"));
        break;
    case RecoveryCopy::Restored::UnreadableCopy:
        told.prepend(tr("Копия несохранённого рисунка не читается: она оставлена до следующего "
                        "запуска"));
        break;
    case RecoveryCopy::Restored::Cancelled:
        told.prepend(tr("Копия несохранённого рисунка оставлена до следующего запуска"));
        break;
    case RecoveryCopy::Restored::Nothing:
        break;
    }
    disconnect(whileRestoring);
    // What became of unsaved work stays readable whatever note a quick hand brings next.
    if (!told.isEmpty()) {
        notice_->showMessage(told.join('\n'), Notice::Kind::Lasting);
    }
    connect(recovery_.get(), &RecoveryCopy::failed, this,
            [this, failureText](const QString& reason) {
                notice_->showMessage(failureText(reason), Notice::Kind::Lasting);
            });
    recovery_->start();
}

bool MainWindow::recoveryCopySettled() const {
    return !recovery_ || recovery_->settled();
}

bool MainWindow::flushRecoveryCopy() {
    return recovery_ && recovery_->flush();
}
