#pragma once

#include "drawing/document/editor.h"

#include <QObject>

#include <array>

class QAction;
class QActionGroup;

// The tools as one exclusive group of checkable actions, shared by the tool bar and
// the menu: each chooses its tool in the editor, and whatever the editor chooses is checked.
// Each has its icon, its Russian name, a tooltip that says what its gesture does, and a digit
// key, which every keyboard layout types alike; the text tool, whose keys type, has Ctrl+T
// (with a Russian layout too: RussianLayoutKeys).
class ToolActions : public QObject, private drawing::DrawingListener {
    Q_OBJECT

public:
    static constexpr std::size_t kToolCount = 11;

    ToolActions(drawing::Editor& editor, QObject* parent);
    ~ToolActions() override;

    // In the order of their keys, 1 first, then the selection tool's 0 and the text tool's
    // Ctrl+T.
    const std::array<QAction*, kToolCount>& actions() const { return actions_; }
    QAction* actionFor(drawing::Tool tool) const;

private:
    void toolChanged(drawing::Tool tool) override;

    drawing::Editor& editor_;
    QActionGroup* group_;
    std::array<QAction*, kToolCount> actions_{};
};
