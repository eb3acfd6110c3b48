#pragma once

#include "save_dialogs.h"

#include "drawing/document/editor.h"

#include <QMainWindow>

#include <memory>

class CanvasWidget;
class StatusStrip;
class QAction;
class QDockWidget;

// The editor's one window: the canvas, the status strip, the program pane beside them and the
// menus. The widgets follow the drawing core's announcements; the menu's commands go to the
// core. Where the pane stands and whether it is shown are kept between runs.
class MainWindow : public QMainWindow, private drawing::DrawingListener {
    Q_OBJECT

public:
    explicit MainWindow(std::unique_ptr<SaveDialogs> dialogs = std::make_unique<QtSaveDialogs>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    const drawing::Editor& editor() const { return *editor_; }

private:
    void createMenu();
    void createEditMenu();
    void createViewMenu();
    void createProgramDock();
    void makeRoomForProgram(bool shown);
    void save();
    void closeEvent(QCloseEvent* event) override;
    void numberingChanged(bool numbered) override;
    void fileStateChanged(const std::string& fileName, bool modified) override;

    // First, so that the widgets that follow it are made after it.
    std::unique_ptr<drawing::Editor> editor_;
    std::unique_ptr<SaveDialogs> dialogs_;
    CanvasWidget* canvas_;
    StatusStrip* strip_;
    QDockWidget* programDock_ = nullptr;
    QAction* numbering_ = nullptr;
};
