// The window under a quick hand, through Qt's window system layer as a person's mouse reaches
// it: clicks that come quicker than the double-click interval, a click and at once a drag.
#include "fake_save_dialogs.h"
#include "test_support.h"

#include "window/app/main_window.h"
#include "window/files/program_settings.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDockWidget>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

using drawing::Point;
using drawing::Shape;

// Drives a real MainWindow with a simulated mouse and checks the drawn shapes, the selection, the
// pane's rows and the cursor. Tests draw what they need by clicks and drags at fixed canvas
// pixels, then compare the editor's record and selection, where a statement's index is its place
// in drawing order. Timing is part of the input: hand.pause() separates actions, and leaving it
// out makes the next press follow at once. The window is rebuilt for each test run, so indexes
// start again from 0.
Q_DECLARE_METATYPE(drawing::Point)
Q_DECLARE_METATYPE(std::vector<drawing::Point>)
Q_DECLARE_METATYPE(std::vector<drawing::Shape>)

namespace {

// Keeps the record's order, so an index from selection() also finds its shape here.
std::vector<Shape> shapesOf(const MainWindow& window) {
    std::vector<Shape> shapes;
    for (const drawing::RecordedStatement& s : window.editor().record()) {
        shapes.push_back(s.shape());
    }
    return shapes;
}

// Half a pixel is added so that the position lies inside the pixel and not on its border: {100,
// 30} becomes (100.5, 30.5).
QPointF centreOf(Point p) {
    return QPointF(p.x + 0.5, p.y + 0.5);
}

} // namespace

class QuickHandTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void quickClicksEachDoWhatAClickDoes_data();
    void quickClicksEachDoWhatAClickDoes();
    void clickThenDragMovesAtOnce();
    void ctrlDoubleClickLeavesNoJag();
    void ctrlPressedOrLetGoDuringAFanDrawsNoRay();
    void anotherButtonDuringADragIsLeftOut();
    void quickClicksOnThePaneEachChooseARow();
    void selectionOnAFilledPicture();
    void cursorTellsWhatAPressDoes_data();
    void cursorTellsWhatAPressDoes();

private:
    // Children are looked up by object name at the time of use, since a pointer kept from one test
    // would dangle in the next. A name that is not found gives null.
    QWidget* canvas() const { return window->findChild<QWidget*>("Picture1"); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QAbstractScrollArea* pane() const {
        return qobject_cast<QAbstractScrollArea*>(
            window->findChild<QDockWidget*>("ProgramDock")->widget());
    }

    // Owned by this class: made in init(), deleted in cleanup().
    MainWindow* window = nullptr;
    // Outlives the windows, so its state carries over from one test to the next.
    WindowHand hand;
};

void QuickHandTest::init() {
    // Cleared before the window is built, so that settings left by an earlier run cannot affect
    // it.
    programSettings().clear();
    window = new MainWindow(std::make_unique<FakeSaveDialogs>());
    window->adjustSize();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    // Qt's window shortcuts work in the active window, and the tests press 0 and F4.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Keeps a test's first click apart from the last one of the test before.
    hand.pause();
}

void QuickHandTest::cleanup() {
    delete window;
    window = nullptr;
}

void QuickHandTest::quickClicksEachDoWhatAClickDoes_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<std::vector<Point>>("clicks");
    QTest::addColumn<std::vector<Shape>>("drawn");
    const drawing::ColourNumber c = 12;
    QTest::newRow("segments, the last 2 px from the one before")
        << "toolSegments" << std::vector<Point>{{100, 100}, {200, 100}, {202, 102}}
        << std::vector<Shape>{Shape::line({100, 99}, {100, 100}, c),
                              Shape::line({100, 100}, {200, 100}, c),
                              Shape::line({200, 100}, {202, 102}, c)};
    // Quick clicks where the one before placed its point are one click: no segment of no
    // length, no box, point or fill twice.
    QTest::newRow("segments, each at the same place")
        << "toolSegments" << std::vector<Point>{{50, 50}, {50, 50}, {50, 50}}
        << std::vector<Shape>{Shape::line({50, 49}, {50, 50}, c)};
    QTest::newRow("segments, a double click at each end")
        << "toolSegments" << std::vector<Point>{{50, 50}, {50, 50}, {90, 50}, {90, 50}}
        << std::vector<Shape>{Shape::line({50, 49}, {50, 50}, c),
                              Shape::line({50, 50}, {90, 50}, c)};
    QTest::newRow("boxes, a double click") << "toolBox" << std::vector<Point>{{60, 60}, {60, 60}}
                                           << std::vector<Shape>{Shape::box({60, 60}, {60, 60}, c)};
    QTest::newRow("points, a triple click")
        << "toolPoint" << std::vector<Point>{{40, 40}, {40, 40}, {40, 40}}
        << std::vector<Shape>{Shape::point({40, 40}, c)};
    QTest::newRow("fills, a double click")
        << "toolPaint" << std::vector<Point>{{300, 200}, {300, 200}}
        << std::vector<Shape>{Shape::paint({300, 200}, c, c)};
    QTest::newRow("points a pixel apart")
        << "toolPoint" << std::vector<Point>{{30, 30}, {31, 30}, {32, 31}}
        << std::vector<Shape>{Shape::point({30, 30}, c), Shape::point({31, 30}, c),
                              Shape::point({32, 31}, c)};
    QTest::newRow("circles of radius 0")
        << "toolCircle" << std::vector<Point>{{70, 70}, {72, 70}}
        << std::vector<Shape>{Shape::circle({70, 70}, 0, c), Shape::circle({72, 70}, 0, c)};
}

// Clicks quicker than the double-click interval, within its distance: each does what a click
// does, as Qt reports all but the first as double clicks.
void QuickHandTest::quickClicksEachDoWhatAClickDoes() {
    QFETCH(QString, tool);
    QFETCH(std::vector<Point>, clicks);
    QFETCH(std::vector<Shape>, drawn);
    action(qPrintable(tool))->trigger();
    // The rows expect colour 12, so a different starting colour fails here and not as a puzzling
    // difference in shapes.
    QCOMPARE(window->editor().palette().currentColour(), drawing::ColourNumber(12));
    // No pause between the clicks: with one they would be ordinary single clicks and the test
    // would prove nothing.
    for (const Point p : clicks) {
        hand.click(canvas(), centreOf(p));
    }
    QCOMPARE(shapesOf(*window), drawn);
}

// A click on a statement selects it; a drag from the same place at once moves it.
void QuickHandTest::clickThenDragMovesAtOnce() {
    hand.click(canvas(), centreOf({100, 30}));
    hand.click(canvas(), centreOf({200, 30}));
    hand.pause();
    hand.click(canvas(), centreOf({200, 30}), Qt::NoModifier, Qt::RightButton);
    hand.pause();
    QTest::keyClick(window, Qt::Key_0);
    QVERIFY(action("toolSelect")->isChecked());
    hand.click(canvas(), centreOf({150, 30}));
    // Statement 0 is the short line of the first click; statement 1 runs from (100, 30) to (200,
    // 30), with (150, 30) at its middle.
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{1});
    // Follows the click without a pause, so the press that begins the drag is itself the second of
    // a quick pair.
    hand.press(canvas(), centreOf({150, 30}));
    hand.moveTo(canvas(), centreOf({150, 45}));
    hand.moveTo(canvas(), centreOf({150, 60}));
    hand.release(canvas(), centreOf({150, 60}));
    // The drag went 30 px down, from y = 30 to y = 60, and both ends moved with it.
    QCOMPARE(shapesOf(*window)[1], Shape::line({100, 60}, {200, 60}, 12));
}

// With Ctrl, a double click where the polyline turns records the turned segment once: the
// second click, where the first was, adds no jag from that segment's end.
void QuickHandTest::ctrlDoubleClickLeavesNoJag() {
    hand.click(canvas(), centreOf({100, 100}));
    hand.pause();
    hand.click(canvas(), centreOf({160, 117}), Qt::ControlModifier);
    hand.click(canvas(), centreOf({160, 117}), Qt::ControlModifier);
    const std::vector<Shape> shapes = shapesOf(*window);
    QCOMPARE(shapes.size(), 2u);
    // Turned onto 15°: along the pointer's distance, not to the pointer itself.
    QCOMPARE(shapes[1].first, (Point{100, 100}));
    QVERIFY(shapes[1].second != (Point{160, 117}));
    hand.pause();
    hand.click(canvas(), centreOf({200, 100}));
    QCOMPARE(shapesOf(*window).back(), Shape::line(shapes[1].second, {200, 100}, 12));
}

// Ctrl pressed and let go during a fan, the pointer standing still, turns the band only: the
// rays drawn stay as they are, and the next move's ray is the only one added.
void QuickHandTest::ctrlPressedOrLetGoDuringAFanDrawsNoRay() {
    hand.click(canvas(), centreOf({100, 100}));
    hand.pause();
    hand.press(canvas(), centreOf({150, 130}), Qt::ShiftModifier);
    hand.moveTo(canvas(), centreOf({160, 130}), Qt::ShiftModifier);
    const std::vector<Shape> before = shapesOf(*window);
    QCOMPARE(before.size(), 2u);
    QTest::keyPress(window, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyRelease(window, Qt::Key_Control, Qt::ShiftModifier);
    QTest::keyPress(window, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(shapesOf(*window), before);
    hand.moveTo(canvas(), centreOf({170, 165}), Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyRelease(window, Qt::Key_Control, Qt::ShiftModifier);
    hand.release(canvas(), centreOf({170, 165}), Qt::ShiftModifier);
    const std::vector<Shape> after = shapesOf(*window);
    QCOMPARE(after.size(), 3u);
    QCOMPARE(std::vector<Shape>(after.begin(), after.begin() + 2), before);
    // The last ray was turned onto 45°, as Ctrl was held for its move.
    QCOMPARE(after[2].first, (Point{100, 100}));
    QCOMPARE(after[2].second.x - 100, after[2].second.y - 100);
}

// A right or middle press in the middle of a left drag is left out, as if it had not come: the
// box is drawn to where the left button is let go, the fan goes on spraying, and letting go of
// the other button ends nothing.
void QuickHandTest::anotherButtonDuringADragIsLeftOut() {
    action("toolBox")->trigger();
    hand.press(canvas(), centreOf({50, 50}));
    hand.moveTo(canvas(), centreOf({80, 70}));
    hand.press(canvas(), centreOf({80, 70}), Qt::NoModifier, Qt::RightButton);
    hand.moveTo(canvas(), centreOf({90, 80}));
    hand.release(canvas(), centreOf({90, 80}), Qt::NoModifier, Qt::RightButton);
    QVERIFY(shapesOf(*window).empty());
    hand.moveTo(canvas(), centreOf({100, 90}));
    hand.release(canvas(), centreOf({100, 90}));
    QCOMPARE(shapesOf(*window), std::vector<Shape>{Shape::box({50, 50}, {100, 90}, 12)});
    hand.pause();

    action("toolSegments")->trigger();
    hand.press(canvas(), centreOf({150, 150}), Qt::ShiftModifier);
    hand.moveTo(canvas(), centreOf({160, 150}), Qt::ShiftModifier);
    hand.press(canvas(), centreOf({160, 150}), Qt::ShiftModifier, Qt::MiddleButton);
    hand.moveTo(canvas(), centreOf({170, 150}), Qt::ShiftModifier);
    hand.release(canvas(), centreOf({170, 150}), Qt::ShiftModifier);
    hand.moveTo(canvas(), centreOf({180, 150}), Qt::ShiftModifier);
    hand.release(canvas(), centreOf({180, 150}), Qt::ShiftModifier, Qt::MiddleButton);
    const std::vector<Shape> shapes = shapesOf(*window);
    QCOMPARE(shapes.size(), 3u);
    QCOMPARE(shapes[1].second, (Point{160, 150}));
    QCOMPARE(shapes[2].second, (Point{170, 150}));
    // One step: a single undo takes both rays.
    action("Undo")->trigger();
    QCOMPARE(shapesOf(*window).size(), 1u);
}

// Ctrl + clicks on a row in quick succession each take its statement in or out.
void QuickHandTest::quickClicksOnThePaneEachChooseARow() {
    for (const Point p : {Point{10, 10}, Point{20, 10}, Point{30, 10}}) {
        hand.pause();
        hand.click(canvas(), centreOf(p));
    }
    QTest::keyClick(window, Qt::Key_F4);
    QVERIFY(pane()->isVisible());
    // Row positions are reckoned from the font height, for an unscrolled pane. With a height of
    // 16, row 2 is clicked at y = 2 * 16 + 8 = 40.
    const int rowHeight = pane()->fontMetrics().height();
    // The file's rows: Screen, X=0:Y=0, then the statements.
    const auto rowAt = [&](int row) { return QPointF(20, row * rowHeight + rowHeight / 2); };
    hand.pause();
    // Two rows precede the statements, so row 2 is statement 0 and row 4 is statement 2.
    hand.click(pane()->viewport(), rowAt(2));
    hand.pause();
    hand.click(pane()->viewport(), rowAt(4), Qt::ControlModifier);
    QCOMPARE(window->editor().selection(), (std::vector<std::size_t>{0, 2}));
    // Comes at once and slightly off the last click, so it counts as a quick repeat; it must take
    // statement 2 out again.
    hand.click(pane()->viewport(), rowAt(4) + QPointF(2, 1), Qt::ControlModifier);
    QCOMPARE(window->editor().selection(), (std::vector<std::size_t>{0}));
    hand.click(pane()->viewport(), rowAt(4), Qt::ControlModifier);
    QCOMPARE(window->editor().selection(), (std::vector<std::size_t>{0, 2}));
}

// A circle filled inside, a box, and a sky filled round them: a drag on the sky
// frames, a click on the circle's outline picks the circle, a click on the sky picks the sky,
// which a drag then moves.
void QuickHandTest::selectionOnAFilledPicture() {
    // With equal ends this is a plain click. The move before the press lets the canvas see the
    // mouse arrive, and the pause keeps successive calls from joining into a double click.
    const auto drag = [this](Point from, Point to, Qt::KeyboardModifiers keys = {}) {
        hand.pause();
        hand.moveTo(canvas(), centreOf(from), keys);
        hand.press(canvas(), centreOf(from), keys);
        hand.moveTo(canvas(), centreOf(to), keys);
        hand.release(canvas(), centreOf(to), keys);
    };
    action("toolCircle")->trigger();
    drag({300, 200}, {340, 200});
    action("toolPaint")->trigger();
    drag({300, 200}, {300, 200});
    action("toolBox")->trigger();
    drag({500, 30}, {560, 70});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(1)"), Qt::LeftButton);
    action("toolPaint")->trigger();
    drag({10, 10}, {10, 10});
    // Kept to show later that framing moved nothing, and as the starting point for the sky's move.
    const std::vector<Shape> drawn = shapesOf(*window);
    QCOMPARE(drawn.size(), std::size_t{4});
    QCOMPARE(drawn[3].kind, drawing::ShapeKind::Paint);
    QTest::keyClick(window, Qt::Key_0);

    // The frame encloses the whole box, from (500, 30) to (560, 70), and starts on the sky while
    // the sky is not selected.
    drag({480, 20}, {600, 120});
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{2});
    QCOMPARE(shapesOf(*window), drawn);
    // The centre is (300, 200) and the radius 40, so this point lies on the outline.
    drag({340, 200}, {340, 200});
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{0});
    // About 18 px from the centre, well inside the outline, so the filling is picked and not the
    // circle.
    drag({315, 190}, {315, 190});
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{1});
    drag({10, 300}, {10, 300});
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{3});
    // The sky is selected now, so the same gesture that framed before moves its point by (5, 10).
    drag({20, 300}, {25, 310});
    QCOMPARE(shapesOf(*window)[3].first, (Point{drawn[3].first.x + 5, drawn[3].first.y + 10}));
}

// The points refer to the scene the test draws: a box from (100, 100) to (200, 160), selected, and
// a segment from (250, 50) to (350, 50), not selected.
void QuickHandTest::cursorTellsWhatAPressDoes_data() {
    QTest::addColumn<Point>("at");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::newRow("the selected box's edge") << Point{150, 100} << Qt::SizeAllCursor;
    QTest::newRow("inside the box, on nothing") << Point{150, 130} << Qt::ArrowCursor;
    QTest::newRow("empty canvas") << Point{300, 250} << Qt::ArrowCursor;
    QTest::newRow("the top left handle") << Point{100, 100} << Qt::SizeFDiagCursor;
    // 2 px right of the corner and 1 px below it: a handle reaches beyond its exact point.
    QTest::newRow("beside the bottom right handle") << Point{202, 161} << Qt::SizeFDiagCursor;
    QTest::newRow("the top right handle") << Point{200, 100} << Qt::SizeBDiagCursor;
    QTest::newRow("the bottom left handle") << Point{100, 160} << Qt::SizeBDiagCursor;
    QTest::newRow("the segment, not selected") << Point{300, 50} << Qt::ArrowCursor;
}

// With the selection tool the cursor shows what a press there does; the drawing tools show a
// cross everywhere.
void QuickHandTest::cursorTellsWhatAPressDoes() {
    QFETCH(Point, at);
    QFETCH(Qt::CursorShape, cursor);
    action("toolBox")->trigger();
    hand.moveTo(canvas(), centreOf({100, 100}));
    hand.press(canvas(), centreOf({100, 100}));
    hand.moveTo(canvas(), centreOf({200, 160}));
    hand.release(canvas(), centreOf({200, 160}));
    action("toolSegments")->trigger();
    hand.pause();
    hand.click(canvas(), centreOf({250, 50}));
    hand.click(canvas(), centreOf({350, 50}));
    hand.pause();
    hand.moveTo(canvas(), centreOf(at));
    // Checked at the same point before the tool changes, so the later cursor is due to the
    // selection tool.
    QCOMPARE(canvas()->cursor().shape(), Qt::CrossCursor);
    QTest::keyClick(window, Qt::Key_0);
    // The middle of the box's top edge. The box was drawn first, hence index 0.
    hand.click(canvas(), centreOf({150, 100}));
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{0});
    hand.pause();
    // The click left the mouse on the box's edge; this move brings it to the row's point.
    hand.moveTo(canvas(), centreOf(at));
    QCOMPARE(canvas()->cursor().shape(), cursor);
}

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(QuickHandTest)
#include "quick_hand_test.moc"
