#pragma once

#include "drawing/document/editor.h"

#include <QObject>

class QMenu;
class QWidget;

// The curve tool's commands beside its tool action: Enter finishes the curve under way (no
// menu item, as Esc is none), and a menu of the tolerance its segments keep to the true curve,
// half a pixel at the start.
class CurveActions : public QObject {
    Q_OBJECT

public:
    CurveActions(drawing::Editor& editor, QWidget* window);

    QMenu* toleranceMenu() const { return toleranceMenu_; }

private:
    QMenu* toleranceMenu_;
};
