/*
 * Holds two switches and a step, and passes them on to the canvas and the editor. A toggle or an
 * accepted step takes the same path: apply() pushes the state out, then remember() stores it. The
 * constructor loads the stored values and applies them once, without writing them back.
 */
#include "window/app/grid_actions.h"

#include "window/files/program_settings.h"
#include "window/widgets/canvas_widget.h"

#include "drawing/document/snap.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

#include <algorithm>

namespace {

constexpr const char* kShownKey = "grid/shown";
constexpr const char* kStepKey = "grid/step";
constexpr const char* kSnapKey = "grid/snap";

// The default way to ask, used until setAskStep() replaces it; it blocks until the dialog closes.
std::optional<int> askWithQt(QWidget* parent, int current) {
    QInputDialog dialog(parent);
    dialog.setObjectName("GridStepDialog");
    dialog.setWindowTitle(GridActions::tr("Шаг сетки"));
    dialog.setLabelText(GridActions::tr("Шаг сетки в точках холста:"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(drawing::kSmallestGridStep, drawing::kLargestGridStep);
    dialog.setIntValue(current);
    return dialog.exec() == QDialog::Accepted ? std::optional<int>(dialog.intValue())
                                              : std::nullopt;
}

} // namespace

GridActions::GridActions(drawing::Editor& editor, CanvasWidget& canvas, QWidget* parent)
    : QObject(parent), editor_(editor), canvas_(canvas), parent_(parent), askStep_(askWithQt) {
    setObjectName("GridActions");
    const QSettings settings = programSettings();
    // The stored number may lie outside the range, so it is clamped before anything uses it.
    step_ = std::clamp(settings.value(kStepKey, drawing::kDefaultGridStep).toInt(),
                       drawing::kSmallestGridStep, drawing::kLargestGridStep);
    const auto checkable = [this](const char* name, const QString& text, const QKeySequence& keys,
                                  bool checked) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setCheckable(true);
        action->setChecked(checked);
        // Connected only after setChecked(): restoring a ticked switch would otherwise run apply()
        // while shown_ and snapping_ are not yet set.
        connect(action, &QAction::toggled, this, [this] {
            apply();
            remember();
        });
        return action;
    };
    shown_ = checkable("ShowGrid", tr("&Сетка"), QKeySequence(Qt::CTRL | Qt::Key_G),
                       settings.value(kShownKey, false).toBool());
    snapping_ = checkable("SnapToGrid", tr("Привязка к се&тке"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                          settings.value(kSnapKey, false).toBool());
    stepAction_ = new QAction(tr("&Шаг сетки…"), this);
    stepAction_->setObjectName("GridStep");
    connect(stepAction_, &QAction::triggered, this, &GridActions::askForStep);
    apply();
}

void GridActions::addTo(QMenu& menu) {
    menu.addAction(shown_);
    menu.addAction(stepAction_);
    menu.addAction(snapping_);
}

void GridActions::askForStep() {
    if (const std::optional<int> step = askStep_(parent_, step_)) {
        // The answer is clamped again because askStep_ can be replaced and need not keep to the
        // dialog's range.
        step_ = std::clamp(*step, drawing::kSmallestGridStep, drawing::kLargestGridStep);
        apply();
        remember();
    }
}

// An unticked switch sends 0 in place of the step. With step_ 10, dots shown and snapping off, the
// canvas gets 10 and the editor 0.
void GridActions::apply() {
    canvas_.setGridDots(shown_->isChecked() ? step_ : 0);
    editor_.setGridStep(snapping_->isChecked() ? step_ : 0);
}

void GridActions::remember() const {
    QSettings settings = programSettings();
    settings.setValue(kShownKey, shown_->isChecked());
    // The step itself is stored even with both switches off, so it is kept for when they are
    // turned on again.
    settings.setValue(kStepKey, step_);
    settings.setValue(kSnapKey, snapping_->isChecked());
}
