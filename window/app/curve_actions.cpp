/*
 * Builds the actions through which the user finishes a figure by key and picks one of four curve
 * tolerances. A constant table pairs each tolerance with its object name, and the constructor
 * walks it to fill an exclusive menu. The connections hold the editor by reference, so it must
 * outlive these actions.
 */
#include "window/app/curve_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <array>

namespace {

struct ToleranceChoice {
    drawing::CurveTolerance tolerance;
    const char* objectName;
};

// The order must match the names in the constructor, which are paired with these entries by index.
constexpr std::array<ToleranceChoice, 4> kChoices{{
    {drawing::CurveTolerance::HalfPixel, "CurveTolerance(0.5)"},
    {drawing::CurveTolerance::OnePixel, "CurveTolerance(1)"},
    {drawing::CurveTolerance::TwoPixels, "CurveTolerance(2)"},
    {drawing::CurveTolerance::FourPixels, "CurveTolerance(4)"},
}};

} // namespace

CurveActions::CurveActions(drawing::Editor& editor, QWidget* window)
    : QObject(window), toleranceMenu_(new QMenu(tr("&Точность кривой"), window)) {
    auto* finish = new QAction(tr("Закончить кривую"), this);
    finish->setObjectName("FinishCurve");
    finish->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Enter also closes a polygon under way: one key finishes whichever figure is being drawn.
    connect(finish, &QAction::triggered, this, [&editor] {
        editor.finishCurve();
        editor.closeFigure();
    });
    // The action is in no menu, so adding it to the window is what makes its keys work.
    window->addAction(finish);

    toleranceMenu_->setObjectName("CurveToleranceMenu");
    toleranceMenu_->setToolTipsVisible(true);
    const std::array<QString, kChoices.size()> names{tr("&0,5 пикселя"), tr("&1 пиксель"),
                                                     tr("&2 пикселя"), tr("&4 пикселя")};
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        QAction* choice = toleranceMenu_->addAction(names[i]);
        choice->setObjectName(kChoices[i].objectName);
        choice->setCheckable(true);
        choice->setToolTip(tr("Насколько отрезки кривой могут отойти от неё: чем дальше, тем "
                              "меньше отрезков"));
        choice->setChecked(kChoices[i].tolerance == editor.pen().curveTolerance());
        group->addAction(choice);
        // triggered() is not emitted by setChecked(), so marking the current tolerance above does
        // not call the editor.
        connect(choice, &QAction::triggered, this, [&editor, tolerance = kChoices[i].tolerance] {
            editor.setCurveTolerance(tolerance);
        });
    }
}
