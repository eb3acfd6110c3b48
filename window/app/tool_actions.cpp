/*
 * Builds a checkable action for each row of a tool table and keeps the checked one in step with
 * the editor. Triggering an action selects its tool in the editor, and toolChanged checks the
 * action of the tool it is given. The table, the names, the gestures and actions_ share one order
 * and are read by the same index.
 */
#include "window/app/tool_actions.h"

#include "window/widgets/drawn_icons.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

#include <algorithm>

namespace {

// A key combination holds a bare digit and Ctrl+T alike, so one column serves every row.
struct ToolDesign {
    drawing::Tool tool;
    const char* objectName;
    QKeyCombination key;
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
    {drawing::Tool::Curve, "toolCurve", Qt::Key_8},
    {drawing::Tool::Polygon, "toolPolygon", Qt::Key_9},
    {drawing::Tool::Select, "toolSelect", Qt::Key_0},
    {drawing::Tool::Text, "toolText", Qt::CTRL | Qt::Key_T},
}};

// The index is the distance from the table's start: Segments gives 0 and Text gives 10. The tool
// must have a row, since without one the result is kToolCount, one past the last action.
std::size_t indexOf(drawing::Tool tool) {
    return std::size_t(std::find_if(kTools.begin(), kTools.end(),
                                    [&](const ToolDesign& d) { return d.tool == tool; }) -
                       kTools.begin());
}

} // namespace

ToolActions::ToolActions(drawing::Editor& editor, QObject* parent)
    : QObject(parent), editor_(editor), group_(new QActionGroup(this)) {
    group_->setObjectName("Tools");
    group_->setExclusive(true);
    // Matched to kTools by position. A tool added or moved there needs the same place here and in
    // the gestures; a string left out at the end compiles and shows as empty.
    const std::array<QString, kToolCount> names{
        tr("Отрезки"), tr("Прямоугольник"), tr("Закрашенный прямоугольник"), tr("Окружность"),
        tr("Заливка"), tr("Точка"), tr("Эллипс"), tr("Кривая"), tr("Многоугольник"),
        tr("Выбор"), tr("Текст")};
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
        tr("нажмите в начале, протяните и отпустите в конце; квадратики концов и кружки "
           "управляющих точек изгибают кривую, с Ctrl управляющая точка идёт под углом, "
           "кратным 15°; Enter, Esc или щелчок в стороне её заканчивают, кривая от конца "
           "прошлой продолжает её"),
        tr("щелчки ставят углы; щелчок по первому углу, Enter или двойной щелчок замыкают "
           "многоугольник, Esc его отменяет; с Shift нажмите в центре и протяните к углу: "
           "правильный многоугольник или звезда"),
        tr("щелчок выбирает оператор, Shift или Ctrl и щелчок добавляют или убирают его, "
           "рамка выбирает всё внутри; перетаскивание двигает выбранное, квадратики меняют "
           "форму"),
        tr("щелчок ставит начало строки, буквы набираются на холсте; Enter рисует текст, "
           "Shift+Enter начинает новую строку, Esc отменяет")};
    for (std::size_t i = 0; i < kToolCount; ++i) {
        const ToolDesign& design = kTools[i];
        auto* action = new QAction(toolIcon(design.tool), names[i], group_);
        action->setObjectName(design.objectName);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(design.key));
        // All three parts are filled in by one call, so a percent sign inside a name or gesture is
        // not taken for a placeholder.
        action->setToolTip(tr("%1 (%2): %3")
                               .arg(names[i],
                                    QKeySequence(design.key).toString(QKeySequence::NativeText),
                                    gestures[i]));
        // Qt emits triggered for a click or a shortcut but not for setChecked, so the check made
        // in toolChanged does not select the tool a second time.
        connect(action, &QAction::triggered, this,
                [this, tool = design.tool] { editor_.selectTool(tool); });
        actions_[i] = action;
    }
    // The tool chosen before this object began listening is checked by hand.
    actionFor(editor_.pen().tool())->setChecked(true);
    // Registered last, when actions_ is full, because toolChanged looks its action up there.
    editor_.addListener(*this);
}

ToolActions::~ToolActions() {
    // Uses the editor, which must therefore outlive this object.
    editor_.removeListener(*this);
}

QAction* ToolActions::actionFor(drawing::Tool tool) const {
    return actions_[indexOf(tool)];
}

// Checking one action unchecks the previous one, as the group is exclusive.
void ToolActions::toolChanged(drawing::Tool tool) {
    actionFor(tool)->setChecked(true);
}
