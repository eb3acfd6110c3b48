#include "window/app/tool_actions.h"

#include "window/widgets/drawn_icons.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

namespace {

struct ToolDesign {
    drawing::Tool tool;
    const char* objectName;
    Qt::Key key;
};

// In the order of their keys.
constexpr std::array<ToolDesign, ToolActions::kToolCount> kTools{{
    {drawing::Tool::Segments, "toolSegments", Qt::Key_1},
    {drawing::Tool::Box, "toolBox", Qt::Key_2},
    {drawing::Tool::FilledBox, "toolFilledBox", Qt::Key_3},
    {drawing::Tool::Circle, "toolCircle", Qt::Key_4},
    {drawing::Tool::Paint, "toolPaint", Qt::Key_5},
    {drawing::Tool::Point, "toolPoint", Qt::Key_6},
    {drawing::Tool::Ellipse, "toolEllipse", Qt::Key_7},
    {drawing::Tool::Select, "toolSelect", Qt::Key_0},
}};

std::size_t indexOf(drawing::Tool tool) {
    return static_cast<std::size_t>(tool);
}

} // namespace

ToolActions::ToolActions(drawing::Editor& editor, QObject* parent)
    : QObject(parent), editor_(editor), group_(new QActionGroup(this)) {
    group_->setObjectName("Tools");
    group_->setExclusive(true);
    const std::array<QString, kToolCount> names{
        tr("Отрезки"), tr("Прямоугольник"), tr("Закрашенный прямоугольник"), tr("Окружность"),
        tr("Заливка"), tr("Точка"), tr("Эллипс"), tr("Выбор")};
    const std::array<QString, kToolCount> gestures{
        tr("щелчки соединяют точки ломаной, правый щелчок её заканчивает; Shift и "
           "перетаскивание рисуют веер лучей"),
        tr("нажмите в одном углу, протяните и отпустите в противоположном"),
        tr("нажмите в одном углу, протяните и отпустите в противоположном: прямоугольник "
           "закрашивается цветом линии"),
        tr("нажмите в центре, протяните и отпустите: радиус — расстояние до указателя"),
        tr("щелчок заливает область текущим цветом до границы другого цвета"),
        tr("щелчок ставит одну точку"),
        tr("нажмите в центре, протяните и отпустите: расстояния по горизонтали и по вертикали — "
           "радиусы; с Ctrl — окружность"),
        tr("щелчок выбирает оператор, Shift или Ctrl и щелчок добавляют или убирают его, "
           "рамка выбирает всё внутри; перетаскивание двигает выбранное, квадратики меняют "
           "форму")};
    for (std::size_t i = 0; i < kToolCount; ++i) {
        const ToolDesign& design = kTools[i];
        auto* action = new QAction(toolIcon(design.tool), names[i], group_);
        action->setObjectName(design.objectName);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(design.key));
        action->setToolTip(tr("%1 (%2): %3")
                               .arg(names[i],
                                    QKeySequence(design.key).toString(QKeySequence::NativeText),
                                    gestures[i]));
        connect(action, &QAction::triggered, this,
                [this, tool = design.tool] { editor_.selectTool(tool); });
        actions_[i] = action;
    }
    actionFor(editor_.pen().tool())->setChecked(true);
    editor_.addListener(*this);
}

ToolActions::~ToolActions() {
    editor_.removeListener(*this);
}

QAction* ToolActions::actionFor(drawing::Tool tool) const {
    return actions_[indexOf(tool)];
}

void ToolActions::toolChanged(drawing::Tool tool) {
    actionFor(tool)->setChecked(true);
}
