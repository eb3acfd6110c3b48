#pragma once

#include "save_dialogs.h"

#include "drawing/editor.h"

#include <QMainWindow>

#include <memory>

class CanvasWidget;
class StatusStrip;
class QAction;

// The editor's one window: the canvas, the status strip and the File menu, handing every
// event to the drawing core and showing what the core then holds.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(std::unique_ptr<SaveDialogs> dialogs = std::make_unique<QtSaveDialogs>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    const drawing::Editor& editor() const { return *editor_; }

private:
    void createMenu();
    void onPointerMoved(const drawing::PointerEvent& event);
    void onPointerPressed(const drawing::PointerEvent& event);
    void selectSwatch(int index);
    void newDrawing();
    void save();
    void toggleNumbering();
    void showPenState();

    std::unique_ptr<SaveDialogs> dialogs_;
    CanvasWidget* canvas_;
    StatusStrip* strip_;
    QAction* numbering_ = nullptr;
    std::unique_ptr<drawing::Editor> editor_;
};
