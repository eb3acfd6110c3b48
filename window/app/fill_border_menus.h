#pragma once

#include "drawing/document/editor.h"

#include <QObject>

class QActionGroup;
class QMenu;
class QWidget;

// The border a fill stops at, chosen by hand where the automatic choice is not what the user
// wants: for the fill tool's next fills (Automatic, or one of the swatches' colours: one
// exclusive group whose check follows the editor), and for the selected fills (enabled while
// the selection holds one; each choice is one step).
class FillBorderMenus : public QObject, private drawing::DrawingListener {
    Q_OBJECT

public:
    FillBorderMenus(drawing::Editor& editor, QWidget* parent);
    ~FillBorderMenus() override;

    QMenu* toolMenu() const { return toolMenu_; }
    QMenu* selectionMenu() const { return selectionMenu_; }

private:
    void fillBorderChanged(std::optional<drawing::ColourNumber> border) override;
    void selectionChanged(const std::vector<std::size_t>& selection) override;

    drawing::Editor& editor_;
    QMenu* toolMenu_;
    QMenu* selectionMenu_;
    QActionGroup* toolBorders_;
};
