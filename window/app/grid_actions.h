#pragma once

#include "drawing/document/editor.h"

#include <QObject>

#include <functional>
#include <optional>

class CanvasWidget;
class QAction;
class QMenu;
class QWidget;

// The View menu's grid: "Сетка" shows its dots on the canvas, "Шаг сетки…" sets its step,
// "Привязка к сетке" makes every point a gesture places go to the nearest node. The grid is
// the view's, never the drawing's: the editor only hears the step it snaps to. All three are
// kept between runs, off at the very first start.
class GridActions : public QObject {
    Q_OBJECT

public:
    // Asks for a step between the smallest and largest, `current` offered; none when cancelled.
    using AskStep = std::function<std::optional<int>(QWidget* parent, int current)>;

    GridActions(drawing::Editor& editor, CanvasWidget& canvas, QWidget* parent);

    void addTo(QMenu& menu);
    // Tests answer the step's question themselves.
    void setAskStep(AskStep ask) { askStep_ = std::move(ask); }
    int step() const { return step_; }

private:
    void askForStep();
    void apply();
    void remember() const;

    drawing::Editor& editor_;
    CanvasWidget& canvas_;
    QWidget* parent_;
    AskStep askStep_;
    QAction* shown_;
    QAction* stepAction_;
    QAction* snapping_;
    int step_;
};
