#pragma once

#include "window/files/save_dialogs.h"

#include "drawing/document/editor.h"

#include <QMainWindow>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class CanvasWidget;
class DockMemory;
class FileCommands;
class FillBorderMenus;
class GridActions;
class Notice;
class ProgramDock;
class RecentFiles;
class RecoveryCopy;
class SelectionActions;
class ReferencePicture;
class StatusStrip;
class TextEntry;
class PolygonSettings;
class TextSettings;
class ToolActions;
class QAction;

// The editor's one window: the canvas, the status strip, the program pane beside them and the
// menus. The widgets follow the drawing core's announcements; the menus' commands go to the
// core or the canvas. The window's size and place, where the pane stands and whether it is
// shown are kept between runs. `screen` is the size of the BASIC screen the drawing is for,
// within which fills spread and which Export saves.
class MainWindow : public QMainWindow, private drawing::DrawingListener {
    Q_OBJECT

public:
    explicit MainWindow(std::unique_ptr<SaveDialogs> dialogs = std::make_unique<QtSaveDialogs>(),
                        drawing::PixelSize screen = {drawing::kScreen12Width,
                                                     drawing::kScreen12Height},
                        QWidget* parent = nullptr);
    // The window over an editor made elsewhere, which it then owns; the benchmarks time its
    // changes with every listener the window attaches.
    MainWindow(std::unique_ptr<drawing::Editor> editor, std::unique_ptr<SaveDialogs> dialogs,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    const drawing::Editor& editor() const { return *editor_; }
    // Opens a program dropped on the window; see FileCommands.
    bool openFile(const QString& path);
    // Opens a program named on the command line, or starts an empty drawing with its name.
    bool openOrStartFile(const QString& path);
    // How long an Open runs before its progress shows (about half a second unless told).
    void setOpeningProgressDelay(std::chrono::milliseconds delay);
    // Takes the size and place the window had when it was last closed; false when there are
    // none to take (the first start), so that the caller places it.
    bool restorePlacement();
    // A short message over the canvas's corner that fades away by itself.
    void showNotice(const QString& text);
    // Brings back the unsaved work of an editor that ended, if there is any, and from now on
    // keeps this editor's own in `folder` (the user's data folder unless a test says so).
    void keepRecoveryCopy(const QString& folder);
    // Writes the recovery copy up to this moment and syncs it, rather than within a second.
    bool flushRecoveryCopy();
    // Whether the recovery copy has caught up with everything done so far (or given up).
    bool recoveryCopySettled() const;

private:
    void createFileMenu();
    void createFigureCommentsSwitch(QMenu& files);
    void createEditMenu();
    void createViewMenu();
    void createToolBar();
    void createToolMenu();
    void createMenuKey();
    void createProgramDock();
    void showProgram(bool shown);
    void showWholeScreen();
    void noteWhatLiesOutOfView(QStringList& notes) const;
    void closeEvent(QCloseEvent* event) override;
    // Whether closing may go on, asking first when unsaved work has nothing to keep it.
    bool unsavedWorkMayGo();
    void changeEvent(QEvent* event) override;
    void numberingChanged(bool numbered) override;
    void formChanged(bool compact) override;
    void targetChanged(drawing::Target target) override;
    void fileStateChanged(const std::string& fileName, bool modified) override;

    // The faces every text is lettered with, read once: before the editor, which letters with
    // them, so that they outlive it.
    const drawing::lettering::Lettering letters_;
    // First, so that the widgets that follow it are made after it.
    std::unique_ptr<drawing::Editor> editor_;
    std::unique_ptr<SaveDialogs> dialogs_;
    CanvasWidget* canvas_;
    StatusStrip* strip_;
    Notice* notice_;
    RecentFiles* recent_;
    std::unique_ptr<FileCommands> files_;
    ToolActions* tools_;
    TextEntry* textEntry_;
    TextSettings* textSettings_ = nullptr;
    PolygonSettings* polygonSettings_ = nullptr;
    SelectionActions* selection_ = nullptr;
    FillBorderMenus* fillBorders_ = nullptr;
    GridActions* grid_;
    ReferencePicture* reference_;
    ProgramDock* programDock_ = nullptr;
    DockMemory* dockMemory_ = nullptr;
    // After the editor, so that it is gone before the editor is.
    std::unique_ptr<RecoveryCopy> recovery_;
    // The file the title names; none before the first title.
    std::optional<std::string> titledFile_;
    QAction* numbering_ = nullptr;
    QAction* compactForm_ = nullptr;
    QAction* figureComments_ = nullptr;
};
