#pragma once

#include "drawing/document/editor.h"
#include "window/app/settings_row.h"

#include <QObject>


class QAction;
class QCheckBox;
class QSpinBox;
class QToolBar;
class QWidget;

// The polygon tool's settings on the tools' settings bar, shown while the tool is chosen: how
// many corners a Shift drag's regular polygon has (3–24), and whether it is a star, with its
// inner radius as a percentage of the outer one. They take the drag under way at once, and are
// remembered between runs; Enter in a number hands the keys back to the canvas.
class PolygonSettings : public QObject, private drawing::DrawingListener {
    Q_OBJECT

public:
    PolygonSettings(drawing::Editor& editor, QToolBar& bar, QWidget& canvas, QObject* parent);
    ~PolygonSettings() override;

private:
    void changed();
    void apply();
    void remember() const;
    void showItems();
    void toolChanged(drawing::Tool tool) override;

    drawing::Editor& editor_;
    QSpinBox* corners_;
    QCheckBox* star_;
    QSpinBox* inner_;
    // The bar's items of the settings, shown with the tool.
    SettingsItems shown_;
    QAction* innerItem_ = nullptr;
};
