// The drawing tools through the real window: their actions, keys, buttons and menu items,
// each tool's gesture, what is shown while a box or circle is dragged, Esc, the pane's mark
// and the exported picture.
#include "edit_menu_shown.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include "drawing/document/selection.h"
#include "drawing/format/basic_literal.h"
#include "drawing/format/program_format.h"
#include "drawing/raster/box_raster.h"
#include "drawing/raster/circle_raster.h"
#include "drawing/raster/ellipse_raster.h"
#include "drawing/raster/segment_raster.h"
#include "drawing/raster/shape_raster.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <set>

using drawing::Point;
using drawing::Shape;
using drawing::Tool;

Q_DECLARE_METATYPE(drawing::Tool)
Q_DECLARE_METATYPE(drawing::Shape)
Q_DECLARE_METATYPE(drawing::Point)

namespace {

// Canvas pixels as a set, for the pixels a statement covers.
using PixelSet = std::set<std::pair<int, int>>;
// A selection handle covers this many pixels on each side of its own, at 1×.
constexpr int kHandleReach = 3;

// What BASIC plots for a statement other than a fill, anywhere on the canvas.
PixelSet rasterOf(const Shape& shape) {
    PixelSet pixels;
    const drawing::PixelRect clip{0, 0, 4096, 4096};
    const auto add = [&pixels](Point p) { pixels.insert({p.x, p.y}); };
    switch (shape.kind) {
    case drawing::ShapeKind::Line:
        drawing::rasterizeSegment(shape.first, shape.second, clip, add);
        break;
    case drawing::ShapeKind::Box:
        drawing::rasterizeBox(shape.first, shape.second, clip, add);
        break;
    case drawing::ShapeKind::FilledBox:
        drawing::rasterizeFilledBox(shape.first, shape.second, clip, add);
        break;
    case drawing::ShapeKind::Circle:
        drawing::rasterizeCircle(shape.first, shape.radius(), clip, add);
        break;
    case drawing::ShapeKind::Point:
        add(shape.first);
        break;
    case drawing::ShapeKind::Paint:
    case drawing::ShapeKind::Comment:
    case drawing::ShapeKind::Figure:
    case drawing::ShapeKind::Ellipse:
        break;
    }
    return pixels;
}

// What BASIC plots for `CIRCLE (centre),radius,c,,,aspect` on SCREEN 12.
PixelSet ellipsePixels(Point centre, int radius, const char* aspect) {
    std::vector<Point> plotted;
    drawing::collectCurvedCirclePixels(
        {centre, radius, drawing::basicLiteralValue(aspect)->value, {}, {}}, {640, 480},
        {0, 0, 640, 480}, plotted);
    PixelSet pixels;
    for (const Point p : plotted) {
        pixels.insert({p.x, p.y});
    }
    return pixels;
}

} // namespace

class ToolsTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachToolIsOneActionForItsKeyButtonAndMenuItem_data();
    void eachToolIsOneActionForItsKeyButtonAndMenuItem();
    void digitKeysChooseToolsUnlessATextFieldTakesThem();
    void toolBarLeavesTheCanvasItsSize();
    void toolIconsAreDistinctGlyphsDrawnForEachScale();
    void gestureWithEachTool_data();
    void gestureWithEachTool();
    void dragShowsExactlyWhatReleaseDraws_data();
    void dragShowsExactlyWhatReleaseDraws();
    void fillTellsWhereItStopped_data();
    void fillTellsWhereItStopped();
    void selectedFillsBorderIsChosenInTheEditMenu();
    void escapeCancelsTheGestureUnderWay_data();
    void escapeCancelsTheGestureUnderWay();
    void choosingAToolEndsThePolyline();
    void ellipseDragShowsWhatReleaseDrawsAndSavesItsAspect_data();
    void ellipseDragShowsWhatReleaseDrawsAndSavesItsAspect();
    void ellipseWithCtrlOrQuickClicksDrawsCircles();
    void arcAndPieByTheirHandles();
    void radiusHandlesStretchOrKeepItRoundWithCtrl();
    void paneMarksEachKindOfStatement_data();
    void paneMarksEachKindOfStatement();
    void paneMarkOfAFillFollowsThePicture();
    void exportShowsAFillOverTheWholeScreen();

private:
    QString note() const { return window->findChild<QLabel*>("ShapeNote")->text(); }
    QImage canvasImage() const { return canvas()->grab().toImage(); }

    // At the current zoom: canvas pixel p is shown from view position p * zoom on.
    QPointF at(Point p) const { return QPointF((p.x + 0.5) * zoom, (p.y + 0.5) * zoom); }
    void send(QEvent::Type type, Point p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        sendMouse(canvas(), type, at(p), button, held, keys);
    }
    void press(Point p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, keys);
        send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, keys);
    }
    void dragTo(Point p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, keys);
    }
    void release(Point p) {
        send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    void click(Point p) {
        press(p);
        release(p);
    }
    void drag(Point from, Point to) {
        press(from);
        dragTo(to);
        release(to);
    }
    // Every canvas pixel shown, at the current zoom, against the colour number `expected`
    // gives it; the first that differs is named.
    void compareCanvas(const std::function<int(int, int)>& expected, const char* what) const;

    int zoom = 1;
};

void ToolsTest::init() {
    initWindow();
    zoom = 1;
}

void ToolsTest::cleanup() {
    cleanupWindow();
}

void ToolsTest::compareCanvas(const std::function<int(int, int)>& expected,
                              const char* what) const {
    const QImage shown = canvasImage();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int colour = expected(x / zoom, y / zoom);
            if (shown.pixelColor(x, y) != screenColour(colour)) {
                QFAIL(qPrintable(QString("%1: canvas pixel (%2, %3) at zoom %4 is %5, not colour "
                                         "%6")
                                     .arg(what)
                                     .arg(x / zoom)
                                     .arg(y / zoom)
                                     .arg(zoom)
                                     .arg(shown.pixelColor(x, y).name())
                                     .arg(colour)));
            }
        }
    }
}

void ToolsTest::eachToolIsOneActionForItsKeyButtonAndMenuItem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<Tool>("tool");
    QTest::newRow("1") << "toolSegments" << "Отрезки" << int(Qt::Key_1) << Tool::Segments;
    QTest::newRow("2") << "toolBox" << "Прямоугольник" << int(Qt::Key_2) << Tool::Box;
    QTest::newRow("3") << "toolFilledBox" << "Закрашенный прямоугольник" << int(Qt::Key_3)
                       << Tool::FilledBox;
    QTest::newRow("4") << "toolCircle" << "Окружность" << int(Qt::Key_4) << Tool::Circle;
    QTest::newRow("5") << "toolPaint" << "Заливка" << int(Qt::Key_5) << Tool::Paint;
    QTest::newRow("6") << "toolPoint" << "Точка" << int(Qt::Key_6) << Tool::Point;
    QTest::newRow("9") << "toolPolygon" << "Многоугольник" << int(Qt::Key_9) << Tool::Polygon;
    QTest::newRow("Ctrl+T") << "toolText" << "Текст" << (Qt::CTRL | Qt::Key_T).toCombined()
                            << Tool::Text;
    QTest::newRow("7") << "toolEllipse" << "Эллипс" << int(Qt::Key_7) << Tool::Ellipse;
}

// The key, the tool bar's button and the menu's item are one checkable action, one of an
// exclusive group; whichever way it is triggered, the editor draws with its tool, and only
// its action is checked.
void ToolsTest::eachToolIsOneActionForItsKeyButtonAndMenuItem() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(Tool, tool);
    QAction* toolAction = window->findChild<QAction*>(name);
    QVERIFY(toolAction);
    QCOMPARE(toolAction->text(), text);
    QCOMPARE(toolAction->shortcut(), QKeySequence(key));
    QVERIFY(toolAction->isCheckable());
    QVERIFY(!toolAction->icon().isNull());
    QVERIFY(!toolAction->icon().pixmap(QSize(32, 32)).isNull());
    QVERIFY(toolAction->toolTip().startsWith(text + " ("));
    QVERIFY(toolAction->toolTip().length() > text.length() + 20);
    QVERIFY(toolAction->actionGroup() && toolAction->actionGroup()->isExclusive());

    auto* bar = window->findChild<QToolBar*>("ToolBar");
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(toolAction));
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), toolAction);
    auto* menu = window->findChild<QMenu*>("ToolMenu");
    QVERIFY(menu->actions().contains(toolAction));
    QCOMPARE(menu->title(), QString("&Инструменты"));

    // At start, the segments tool.
    QCOMPARE(window->editor().pen().tool(), Tool::Segments);
    QVERIFY(action("toolSegments")->isChecked());
    // The button, clicked as a person clicks it.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->editor().pen().tool(), tool);
    QVERIFY(toolAction->isChecked());
    for (QAction* other : menu->actions()) {
        QCOMPARE(other->isChecked(), other == toolAction);
    }
    // The menu item, after another tool.
    (tool == Tool::Point ? action("toolBox") : action("toolPoint"))->trigger();
    QVERIFY(!toolAction->isChecked());
    menu->actions().at(menu->actions().indexOf(toolAction))->trigger();
    QCOMPARE(window->editor().pen().tool(), tool);
    QVERIFY(toolAction->isChecked());
}

// One real key press on the window, then the same with the program pane in focus, where a
// user still expects the digit to choose a tool; a text field keeps its digits.
void ToolsTest::digitKeysChooseToolsUnlessATextFieldTakesThem() {
    activate();
    QTest::keyClick(window, Qt::Key_4);
    QCOMPARE(window->editor().pen().tool(), Tool::Circle);
    QVERIFY(action("toolCircle")->isChecked());
    // The keypad's digits too.
    QTest::keyClick(window, Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(window->editor().pen().tool(), Tool::FilledBox);

    action("ShowProgram")->trigger();
    QWidget* pane = window->findChild<QDockWidget*>("ProgramDock")->widget();
    pane->setFocus();
    QVERIFY(pane->hasFocus());
    QTest::keyClick(pane, Qt::Key_2);
    QCOMPARE(window->editor().pen().tool(), Tool::Box);

    auto* field = new QLineEdit(window->findChild<QWidget*>("Picture2"));
    field->show();
    field->setFocus();
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->text(), QString("5"));
    QCOMPARE(window->editor().pen().tool(), Tool::Box);
}

// The window grows for the tool bar; the canvas keeps the design's size.
void ToolsTest::toolBarLeavesTheCanvasItsSize() {
    QCOMPARE(canvas()->size(), QSize(524, 343));
    auto* bar = window->findChild<QToolBar*>("ToolBar");
    QVERIFY(bar->isVisible());
    QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
    QVERIFY(bar->geometry().bottom() < canvas()->mapTo(window, QPoint(0, 0)).y());
}

// Each glyph is drawn at the screen's own pixels on a see-through ground: a 2× icon is finer
// than the 1× one enlarged, and no two tools look alike at either scale.
void ToolsTest::toolIconsAreDistinctGlyphsDrawnForEachScale() {
    const QSize size = window->findChild<QToolBar*>("ToolBar")->iconSize();
    for (const qreal scale : {1.0, 2.0}) {
        std::vector<QImage> glyphs;
        for (QAction* action : window->findChild<QActionGroup*>("Tools")->actions()) {
            const QImage glyph = action->icon().pixmap(size, scale).toImage();
            QCOMPARE(glyph.size(), size * scale);
            int inked = 0;
            for (int y = 0; y < glyph.height(); ++y) {
                for (int x = 0; x < glyph.width(); ++x) {
                    inked += qAlpha(glyph.pixel(x, y)) > 0;
                }
            }
            QVERIFY2(inked > glyph.width(), qPrintable(action->objectName()));
            // Every glyph leaves its corners to the button under it.
            for (const QPoint corner : {QPoint(0, 0), QPoint(glyph.width() - 1, 0),
                                        QPoint(0, glyph.height() - 1),
                                        QPoint(glyph.width() - 1, glyph.height() - 1)}) {
                QCOMPARE(qAlpha(glyph.pixel(corner)), 0);
            }
            for (const QImage& other : glyphs) {
                QVERIFY2(glyph != other, qPrintable(action->objectName()));
            }
            if (scale > 1) {
                const QImage enlarged = action->icon().pixmap(size, 1).toImage().scaled(
                    glyph.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
                QVERIFY2(glyph.convertToFormat(enlarged.format()) != enlarged,
                         qPrintable(action->objectName()));
            }
            glyphs.push_back(glyph);
        }
    }
}

void ToolsTest::gestureWithEachTool_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<Point>("from");
    QTest::addColumn<Point>("to");
    QTest::addColumn<Shape>("statement");
    QTest::newRow("segments: a click starts a polyline")
        << "toolSegments" << Point{100, 50} << Point{100, 50}
        << Shape::line({100, 49}, {100, 50}, 12);
    QTest::newRow("box dragged up and right")
        << "toolBox" << Point{30, 40} << Point{80, 20} << Shape::box({30, 40}, {80, 20}, 12);
    QTest::newRow("box dragged to its own row")
        << "toolBox" << Point{60, 40} << Point{10, 40} << Shape::box({60, 40}, {10, 40}, 12);
    QTest::newRow("filled box dragged down and left")
        << "toolFilledBox" << Point{40, 10} << Point{5, 30}
        << Shape::filledBox({40, 10}, {5, 30}, 12);
    QTest::newRow("circle: the radius is the distance, rounded")
        << "toolCircle" << Point{200, 150} << Point{203, 154} << Shape::circle({200, 150}, 5, 12);
    QTest::newRow("circle of radius 0")
        << "toolCircle" << Point{20, 20} << Point{20, 20} << Shape::circle({20, 20}, 0, 12);
    QTest::newRow("circle cut by the canvas's edge")
        << "toolCircle" << Point{3, 4} << Point{43, 34} << Shape::circle({3, 4}, 50, 12);
    QTest::newRow("fill of an empty screen, bordered by its own colour")
        << "toolPaint" << Point{300, 300} << Point{300, 300} << Shape::paint({300, 300}, 12, 12);
    QTest::newRow("point") << "toolPoint" << Point{5, 6} << Point{5, 6} << Shape::point({5, 6}, 12);
}

// Press, drag, release: the record's last statement is the gesture's, one undo step, and the
// canvas shows what the record paints.
void ToolsTest::gestureWithEachTool() {
    QFETCH(QString, tool);
    QFETCH(Point, from);
    QFETCH(Point, to);
    QFETCH(Shape, statement);
    action(qPrintable(tool))->trigger();
    drag(from, to);
    QCOMPARE(record().size(), std::size_t{1});
    QCOMPARE(record().back().shape(), statement);
    QVERIFY(window->editor().canUndo());
    const QImage expected = paintedScreen(record(), {640, 480});
    const auto drawn = [&](int x, int y) {
        return expected.pixelColor(x, y) == screenColour(12) ? 12 : 0;
    };
    compareCanvas(drawn, "after the gesture");
    action("Undo")->trigger();
    QVERIFY(record().empty());
    compareCanvas([](int, int) { return 0; }, "after undo");
}

void ToolsTest::dragShowsExactlyWhatReleaseDraws_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<Point>("from");
    QTest::addColumn<Point>("through");
    QTest::addColumn<Point>("to");
    QTest::addColumn<Shape>("statement");
    QTest::addColumn<QString>("size");
    for (const int steps : {0, 1, 2}) {
        const QByteArray zoom = QByteArray::number(1 << steps) + "x";
        QTest::newRow("box, " + zoom)
            << "toolBox" << steps << Point{10, 10} << Point{70, 5} << Point{40, 30}
            << Shape::box({10, 10}, {40, 30}, 11) << "31 × 21";
        QTest::newRow("filled box, " + zoom)
            << "toolFilledBox" << steps << Point{50, 40} << Point{52, 70} << Point{20, 45}
            << Shape::filledBox({50, 40}, {20, 45}, 11) << "31 × 6";
        QTest::newRow("circle, " + zoom)
            << "toolCircle" << steps << Point{40, 40} << Point{60, 60} << Point{51, 40}
            << Shape::circle({40, 40}, 11, 11) << "r = 11";
    }
}

// While dragging, the shape is shown exactly as release will draw it, pixel for pixel as
// squares of the zoom, over a drawing already there; only the old and the new shape's places
// are repainted; the strip tells its size. Release draws the same pixels.
void ToolsTest::dragShowsExactlyWhatReleaseDraws() {
    QFETCH(QString, tool);
    QFETCH(int, zoomSteps);
    QFETCH(Point, from);
    QFETCH(Point, through);
    QFETCH(Point, to);
    QFETCH(Shape, statement);
    QFETCH(QString, size);
    for (int i = 0; i < zoomSteps; ++i) {
        action("ZoomIn")->trigger();
    }
    zoom = 1 << zoomSteps;
    // A green diagonal under the shape, so that its pixels are seen over the drawing's.
    QTest::mouseClick(window->findChild<QWidget*>("Colors(9)"), Qt::LeftButton);
    click({0, 1});
    click({90, 91});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(10)"), Qt::LeftButton);
    action(qPrintable(tool))->trigger();
    const std::size_t before = record().size();
    PixelSet diagonal;
    for (const drawing::RecordedStatement& segment : record()) {
        diagonal.merge(rasterOf(segment.shape()));
    }

    press(from);
    dragTo(through);
    QApplication::processEvents();
    PaintRecorder recorder;
    canvas()->installEventFilter(&recorder);
    dragTo(to);
    QApplication::processEvents();
    canvas()->removeEventFilter(&recorder);
    QCOMPARE(window->editor().pen().shapeUnderWay(), std::optional<Shape>(statement));
    QCOMPARE(record().size(), before);
    QCOMPARE(note(), size);
    // Repainted: the old shape's place and the new one's, no more.
    const auto bounds = [&](const Shape& shape) {
        const drawing::PixelRect r = drawing::shapeBounds(shape, {0, 0, 4096, 4096});
        return QRect(r.left * zoom, r.top * zoom, (r.right - r.left) * zoom,
                     (r.bottom - r.top) * zoom);
    };
    Shape old = statement;
    old.second = statement.kind == drawing::ShapeKind::Circle
                     ? Point{int(std::lround(std::hypot(through.x - from.x, through.y - from.y))),
                             0}
                     : through;
    QVERIFY(!recorder.painted.isEmpty());
    QVERIFY2((recorder.painted - QRegion(bounds(old)) - QRegion(bounds(statement))).isEmpty(),
             "repainted more than the shapes' places");

    const PixelSet shape = rasterOf(statement);
    const auto expected = [&](int x, int y) {
        return shape.count({x, y}) ? 11 : diagonal.count({x, y}) ? 10 : 0;
    };
    compareCanvas(expected, "while dragging");
    release(to);
    QCOMPARE(record().size(), before + 1);
    QCOMPARE(record().back().shape(), statement);
    QCOMPARE(note(), QString());
    compareCanvas(expected, "after the release");
}

void ToolsTest::ellipseDragShowsWhatReleaseDrawsAndSavesItsAspect_data() {
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<Point>("to");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QString>("aspect");
    QTest::addColumn<QString>("size");
    QTest::newRow("wide, 1x") << 0 << Point{260, 180} << 60 << ".5"
                              << "r = 60 × 30";
    QTest::newRow("tall, 2x") << 1 << Point{190, 200} << 50 << "5"
                              << "r = 10 × 50";
    QTest::newRow("flat, 4x") << 2 << Point{120, 151} << 80 << ".01"
                              << "r = 80 × 1";
    QTest::newRow("line, 1x") << 0 << Point{200, 120} << 30 << "60"
                              << "r = 0 × 30";
}

// The ellipse tool: press at the centre, drag, release. The band is exactly what release draws,
// the strip tells both radii, and Save writes the larger radius with the aspect that draws it.
void ToolsTest::ellipseDragShowsWhatReleaseDrawsAndSavesItsAspect() {
    QFETCH(int, zoomSteps);
    QFETCH(Point, to);
    QFETCH(int, radius);
    QFETCH(QString, aspect);
    QFETCH(QString, size);
    for (int i = 0; i < zoomSteps; ++i) {
        action("ZoomIn")->trigger();
    }
    zoom = 1 << zoomSteps;
    QTest::mouseClick(window->findChild<QWidget*>("Colors(9)"), Qt::LeftButton);
    QTest::keyClick(window, Qt::Key_7);
    QCOMPARE(window->editor().pen().tool(), Tool::Ellipse);
    const Point centre{200, 150};
    press(centre);
    dragTo({230, 230});
    dragTo(to);
    QApplication::processEvents();
    QCOMPARE(note(), size);
    const PixelSet shape = ellipsePixels(centre, radius, qPrintable(aspect));
    const auto expected = [&](int x, int y) { return shape.count({x, y}) ? 10 : 0; };
    compareCanvas(expected, "while dragging");
    release(to);
    QCOMPARE(record().size(), std::size_t{1});
    QCOMPARE(record().back().kind, drawing::ShapeKind::Ellipse);
    compareCanvas(expected, "after the release");
    const std::string line = drawing::programFileLine(record(), drawing::kProgramHeader.size(),
                                                      false, drawing::Target::QBasicScreen12);
    QCOMPARE(QString::fromStdString(line),
             QString("Circle (200+X,150+Y),%1,10,,,%2").arg(radius).arg(aspect));
    action("Undo")->trigger();
    QVERIFY(record().empty());
    compareCanvas([](int, int) { return 0; }, "after undo");
}

// With Ctrl the ellipse tool draws a circle of the larger radius; quick clicks, each a press
// and a release at once, each draw a circle of radius 0, as BASIC's one pixel.
void ToolsTest::ellipseWithCtrlOrQuickClicksDrawsCircles() {
    action("toolEllipse")->trigger();
    press({100, 100}, Qt::ControlModifier);
    dragTo({130, 110}, Qt::ControlModifier);
    QCOMPARE(note(), QString("r = 30"));
    send(QEvent::MouseButtonRelease, {130, 110}, Qt::LeftButton, Qt::NoButton,
         Qt::ControlModifier);
    QCOMPARE(record().back().shape(), Shape::circle({100, 100}, 30, 12));
    for (int i = 0; i < 6; ++i) {
        click({300 + 3 * i, 300});
    }
    QCOMPARE(record().size(), std::size_t{7});
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(record()[1 + std::size_t(i)].shape(), Shape::circle({300 + 3 * i, 300}, 0, 12));
    }
    const QImage expected = paintedScreen(record(), {640, 480});
    compareCanvas(
        [&](int x, int y) { return expected.pixelColor(x, y) == screenColour(12) ? 12 : 0; },
        "after the clicks");
}

// A selected ellipse's start and end handles: the start dragged to its top makes an arc, the
// end dragged with Shift to its left a pie slice; the canvas shows what the record draws, and
// undo takes each back.
void ToolsTest::arcAndPieByTheirHandles() {
    action("toolEllipse")->trigger();
    drag({200, 200}, {260, 230});
    action("toolSelect")->trigger();
    click({260, 200});
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{0});
    const auto line = [&] {
        return QString::fromStdString(drawing::programFileLine(
            record(), drawing::kProgramHeader.size(), false, drawing::Target::QBasicScreen12));
    };
    press({140, 200});
    dragTo({150, 190});
    dragTo({200, 168});
    release({200, 168});
    QCOMPARE(line(), QString("Circle (200+X,200+Y),60,12,1.57,,.5"));
    press({260, 200});
    send(QEvent::MouseMove, {200, 230}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {130, 200}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::processEvents();
    // While dragged, the pie the canvas shows is what the release draws.
    drawing::PixelImage pie(640, 480);
    pie.paint(window->editor().draggedShapes().front(), window->editor().draggedDetails());
    send(QEvent::MouseButtonRelease, {130, 200}, Qt::LeftButton, Qt::NoButton,
         Qt::ShiftModifier);
    QCOMPARE(line(), QString("Circle (200+X,200+Y),60,12,1.57,-3.14,.5"));
    QCOMPARE(window->editor().image(), pie);
    action("Undo")->trigger();
    action("Undo")->trigger();
    QCOMPARE(line(), QString("Circle (200+X,200+Y),60,12,,,.5"));
    drawing::PixelImage whole(640, 480);
    whole.paint(record().back().shape(), record().details());
    QCOMPARE(window->editor().image(), whole);
}

// A selected ellipse's radius handles: the one across dragged stretches it while the canvas
// and the strip show what the release writes; quick clicks on a handle change nothing; the
// one down dragged with Ctrl held makes a circle through the pointer; undo takes each back.
void ToolsTest::radiusHandlesStretchOrKeepItRoundWithCtrl() {
    action("toolEllipse")->trigger();
    drag({200, 200}, {260, 230});
    action("toolSelect")->trigger();
    click({260, 200});
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{0});
    const auto line = [&] {
        return QString::fromStdString(drawing::programFileLine(
            record(), drawing::kProgramHeader.size(), false, drawing::Target::QBasicScreen12));
    };
    const auto shows = [&](const char* when) {
        drawing::PixelImage painted(640, 480);
        for (std::size_t i = 0; i < record().size(); ++i) {
            painted.paint(record()[i].shape(), record().details());
        }
        if (window->editor().image() != painted) {
            QFAIL(when);
        }
    };
    press({260, 200});
    dragTo({275, 205});
    dragTo({290, 215});
    QApplication::processEvents();
    QCOMPARE(note(), QString("r = 90 × 30"));
    // While dragged, the canvas's ellipse is the one the release writes.
    PixelSet shown;
    const std::vector<Shape> dragged = window->editor().draggedShapes();
    QCOMPARE(dragged.size(), std::size_t{1});
    drawing::rasterizeStatement(dragged.front(), window->editor().draggedDetails(), {640, 480},
                                {0, 0, 640, 480}, [&](Point p) {
                                    shown.insert({p.x, p.y});
                                });
    QCOMPARE(shown, ellipsePixels({200, 200}, 90, ".33"));
    release({290, 215});
    QCOMPARE(note(), QString());
    QCOMPARE(line(), QString("Circle (200+X,200+Y),90,12,,,.33"));
    shows("after the drag across");

    for (int i = 0; i < 5; ++i) {
        click({200, 230});
    }
    QCOMPARE(line(), QString("Circle (200+X,200+Y),90,12,,,.33"));

    press({200, 230});
    dragTo({200, 240}, Qt::ControlModifier);
    dragTo({230, 240}, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(note(), QString("r = 50"));
    send(QEvent::MouseButtonRelease, {230, 240}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QCOMPARE(record().back().shape(), Shape::circle({200, 200}, 50, 12));
    shows("after the drag down with Ctrl");

    action("Undo")->trigger();
    QCOMPARE(line(), QString("Circle (200+X,200+Y),90,12,,,.33"));
    action("Undo")->trigger();
    QCOMPARE(line(), QString("Circle (200+X,200+Y),60,12,,,.5"));
    shows("after undo");
}

void ToolsTest::fillTellsWhereItStopped_data() {
    // The swatch of the box drawn first, -1 for none; the fill is in colour 12.
    // The border chosen in the Tools menu before: its action.
    QTest::addColumn<int>("boxSwatch");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("told");
    QTest::newRow("inside a box of colour 14: up to 14")
        << 13 << "FillBorderAuto" << "Заливка до цвета 14";
    QTest::newRow("inside a box of its own colour: up to 12")
        << 11 << "FillBorderAuto" << "Заливка до цвета 12";
    QTest::newRow("a screen with no other colour: up to its own")
        << -1 << "FillBorderAuto" << "Заливка до цвета 12";
    QTest::newRow("a border chosen by hand: up to it whatever is around")
        << 13 << "FillBorder(9)" << "Заливка до цвета 9";
    QTest::newRow("automatic again after a border chosen by hand")
        << 13 << "FillBorder(9),FillBorderAuto" << "Заливка до цвета 14";
}

// After a fill the strip says which border colour it stopped at; the next statement clears
// the note.
void ToolsTest::fillTellsWhereItStopped() {
    QFETCH(int, boxSwatch);
    QFETCH(QString, border);
    QFETCH(QString, told);
    for (const QString& chosen : border.split(',')) {
        action(qPrintable(chosen))->trigger();
    }
    QVERIFY(action(qPrintable(border.section(',', -1)))->isChecked());
    if (boxSwatch >= 0) {
        QTest::mouseClick(window->findChild<QWidget*>(QString("Colors(%1)").arg(boxSwatch)),
                          Qt::LeftButton);
        action("toolBox")->trigger();
        drag({10, 10}, {60, 40});
        QTest::mouseClick(window->findChild<QWidget*>("Colors(11)"), Qt::LeftButton);
    }
    action("toolPaint")->trigger();
    click({30, 30});
    QCOMPARE(record().back().kind, drawing::ShapeKind::Paint);
    QCOMPARE(note(), told);
    // Beside the pointer readout, over the count, as a passing message.
    auto* coord = window->findChild<QLabel*>("Coord");
    auto* note = window->findChild<QLabel*>("ShapeNote");
    auto* count = window->findChild<QLabel*>("Label1");
    QVERIFY(note->isVisible());
    QVERIFY(note->geometry().left() > coord->geometry().right());
    QVERIFY(note->geometry().right() < window->findChild<QWidget*>("Picture2")->width());
    QVERIFY(!count->isVisible());
    action("toolPoint")->trigger();
    click({200, 200});
    QCOMPARE(this->note(), QString());
    QVERIFY(count->isVisible());
}

// A selected fill's border, chosen in the Edit menu, which is there only while a fill is
// selected; each choice is one step, and choosing its own border again is none.
void ToolsTest::selectedFillsBorderIsChosenInTheEditMenu() {
    auto* menu = window->findChild<QMenu*>("SelectedFillBorderMenu");
    QVERIFY(!menu->isEnabled());
    QTest::mouseClick(window->findChild<QWidget*>("Colors(13)"), Qt::LeftButton);
    action("toolBox")->trigger();
    drag({10, 10}, {60, 40});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(11)"), Qt::LeftButton);
    action("toolPaint")->trigger();
    click({30, 30});
    QCOMPARE(record().back().border, 14);
    action("toolSelect")->trigger();
    click({10, 25});
    QVERIFY2(!menu->isEnabled(), "the box alone");
    click({30, 30});
    QVERIFY(menu->isEnabled());
    action("SelectedFillBorder(9)")->trigger();
    action("SelectedFillBorder(9)")->trigger();
    QCOMPARE(record().back().border, 9);
    QCOMPARE(record().back().colour, 12);
    QVERIFY2(menu->isEnabled(), "the fill stays selected");
    action("Undo")->trigger();
    QCOMPARE(record().back().border, 14);
    action("Undo")->trigger();
    QCOMPARE(record().size(), std::size_t{1});
    QVERIFY(!menu->isEnabled());
}

void ToolsTest::escapeCancelsTheGestureUnderWay_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("escapeKeys");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    QTest::newRow("box drag") << "toolBox" << none << none;
    QTest::newRow("circle drag") << "toolCircle" << none << none;
    QTest::newRow("fan") << "toolSegments" << shift << none;
    // A fan is sprayed with Shift held: Esc comes with it.
    QTest::newRow("fan, Shift+Esc") << "toolSegments" << shift << shift;
    QTest::newRow("square, Ctrl+Esc")
        << "toolBox" << Qt::KeyboardModifiers(Qt::ControlModifier)
        << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("fan, Ctrl+Shift+Esc")
        << "toolSegments" << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
        << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier);
    QTest::newRow("circle, Alt+Esc")
        << "toolCircle" << none << Qt::KeyboardModifiers(Qt::AltModifier);
}

// Esc during a gesture takes back all of it, leaves nothing to redo, and the rest of the
// drag draws nothing; the drawing and the canvas are as before the press.
void ToolsTest::escapeCancelsTheGestureUnderWay() {
    QFETCH(QString, tool);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(Qt::KeyboardModifiers, escapeKeys);
    activate();
    click({5, 5});
    const drawing::StatementRecord before = record();
    action(qPrintable(tool))->trigger();
    press({100, 100}, keys);
    dragTo({130, 120}, keys);
    dragTo({160, 90}, keys);
    QVERIFY(record().size() > before.size() || window->editor().pen().shapeUnderWay());
    QTest::keyClick(window, Qt::Key_Escape, escapeKeys);
    QVERIFY(!window->editor().pen().shapeUnderWay());
    QCOMPARE(record(), before);
    dragTo({170, 60}, keys);
    release({170, 60});
    QCOMPARE(record(), before);
    QVERIFY(!window->editor().canRedo());
    QVERIFY(!shownEnabled(*window, "Redo"));
    compareCanvas([](int x, int y) { return x == 5 && (y == 4 || y == 5) ? 12 : 0; },
                  "after Esc");
}

// Choosing a tool, even the one in use, ends the polyline: the next click starts a new one.
void ToolsTest::choosingAToolEndsThePolyline() {
    activate();
    click({100, 50});
    click({200, 80});
    QVERIFY(window->editor().pen().lineStarted());
    QTest::keyClick(window, Qt::Key_2);
    QVERIFY(!window->editor().pen().lineStarted());
    QTest::keyClick(window, Qt::Key_1);
    click({300, 90});
    QCOMPARE(record().back().shape(), Shape::line({300, 89}, {300, 90}, 12));
}

void ToolsTest::paneMarksEachKindOfStatement_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<Point>("from");
    QTest::addColumn<Point>("to");
    QTest::newRow("segment") << "toolSegments" << Point{40, 60} << Point{40, 60};
    QTest::newRow("box") << "toolBox" << Point{60, 20} << Point{20, 50};
    QTest::newRow("filled box") << "toolFilledBox" << Point{30, 30} << Point{45, 35};
    QTest::newRow("circle") << "toolCircle" << Point{60, 60} << Point{70, 60};
    QTest::newRow("point") << "toolPoint" << Point{33, 44} << Point{33, 44};
    QTest::newRow("fill inside a box") << "toolPaint" << Point{40, 40} << Point{40, 40};
}

// Selecting a statement's row rings its pixels in a checker of white and black, the pixels
// keeping their colour; a fill's pixels are the area it covers now. Every other pixel is as
// drawn.
void ToolsTest::paneMarksEachKindOfStatement() {
    QFETCH(QString, tool);
    QFETCH(Point, from);
    QFETCH(Point, to);
    // Every statement is drawn over a box of colour 14, which a fill inside stops at.
    QTest::mouseClick(window->findChild<QWidget*>("Colors(13)"), Qt::LeftButton);
    action("toolBox")->trigger();
    drag({10, 10}, {80, 80});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(11)"), Qt::LeftButton);
    action(qPrintable(tool))->trigger();
    drag(from, to);
    const Shape statement = record().back().shape();
    PixelSet own = rasterOf(statement);
    if (statement.kind == drawing::ShapeKind::Paint) {
        for (int y = 11; y < 80; ++y) {
            for (int x = 11; x < 80; ++x) {
                own.insert({x, y});
            }
        }
    }
    const QImage drawn = paintedScreen(record(), {640, 480});

    action("ShowProgram")->trigger();
    auto* pane = window->findChild<QDockWidget*>("ProgramDock")->widget();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_Up); // from "End" to the last statement
    QApplication::processEvents();
    const auto ringTone = [&](int x, int y) -> std::optional<int> {
        if (own.count({x, y})) {
            return std::nullopt;
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (own.count({x + dx, y + dy})) {
                    return (x + y) % 2 == 0 ? 15 : 0;
                }
            }
        }
        return std::nullopt;
    };
    const QImage shown = canvasImage();
    // The one statement selected shows its handles: white squares edged in black, over the
    // mark; a circle its arc's start and end too.
    const std::vector<Point> handles = window->editor().reshapeHandles();
    QVERIFY(handles.size() >= drawing::handlesOf(statement).size());
    const auto onAHandle = [&](int x, int y) {
        return std::any_of(handles.begin(), handles.end(), [&](Point h) {
            return std::abs(x - h.x) <= kHandleReach && std::abs(y - h.y) <= kHandleReach;
        });
    };
    for (const Point h : handles) {
        QCOMPARE(shown.pixelColor(h.x - kHandleReach, h.y), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(h.x, h.y), QColor(Qt::white));
    }
    // A one-pixel statement's ring lies under its handle.
    int ring = 0;
    int hidden = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const std::optional<int> tone = ringTone(x, y);
            if (onAHandle(x, y)) {
                hidden += tone.has_value();
                continue;
            }
            const QColor expected = tone ? screenColour(*tone) : drawn.pixelColor(x, y);
            ring += tone.has_value();
            if (shown.pixelColor(x, y) != expected) {
                QFAIL(qPrintable(QString("(%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixelColor(x, y).name(), expected.name())));
            }
        }
    }
    QVERIFY(ring + hidden > 0);
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_End); // "End": no statement, no mark
    QApplication::processEvents();
    QCOMPARE(canvasImage().convertToFormat(QImage::Format_RGB32),
             drawn.copy(0, 0, shown.width(), shown.height()));
}

// A marked fill's area is taken again when a later statement walls part of it off: here a
// wall drawn after it, undone, then put back by redo while the fill stays selected.
void ToolsTest::paneMarkOfAFillFollowsThePicture() {
    QTest::mouseClick(window->findChild<QWidget*>("Colors(13)"), Qt::LeftButton);
    action("toolBox")->trigger();
    drag({10, 10}, {80, 80});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(11)"), Qt::LeftButton);
    action("toolPaint")->trigger();
    click({40, 40});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(13)"), Qt::LeftButton);
    action("toolBox")->trigger();
    drag({10, 10}, {45, 80});
    action("Undo")->trigger();
    action("ShowProgram")->trigger();
    auto* pane = window->findChild<QDockWidget*>("ProgramDock")->widget();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_Up);
    QApplication::processEvents();
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{1});
    // Inside the fill's area: its own colour, no mark.
    QCOMPARE(canvasImage().pixelColor(45, 40), screenColour(12));
    QCOMPARE(canvasImage().pixelColor(45, 41), screenColour(12));
    // Its border, the box's side, marked.
    QCOMPARE(canvasImage().pixelColor(80, 40), screenColour(15));

    // A wall of the border colour down the middle: the area ends before it, and the wall is
    // marked.
    action("Redo")->trigger();
    QApplication::processEvents();
    QCOMPARE(window->editor().selection(), std::vector<std::size_t>{1});
    QCOMPARE(canvasImage().pixelColor(45, 40), screenColour(0));
    QCOMPARE(canvasImage().pixelColor(45, 41), screenColour(15));
    // Past the wall, the other half is no longer the fill's: the box's far side is unmarked.
    QCOMPARE(canvasImage().pixelColor(80, 40), screenColour(14));
}

// The picture holds BASIC's whole screen as the program draws it: a fill outside a box
// spreads to the screen's far corner, past what the small window shows.
void ToolsTest::exportShowsAFillOverTheWholeScreen() {
    window->resize(300, 200);
    QApplication::processEvents();
    QTest::mouseClick(window->findChild<QWidget*>("Colors(13)"), Qt::LeftButton);
    action("toolBox")->trigger();
    drag({10, 10}, {60, 40});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(0)"), Qt::LeftButton);
    action("toolPaint")->trigger();
    click({100, 5});
    QCOMPARE(record().back().shape(), Shape::paint({100, 5}, 1, 14));
    const QString path = files->filePath("рисунок.png");
    dialogs->exportAnswers = {path};
    action("ExportImage")->trigger();
    QVERIFY(dialogs->failures.isEmpty());
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(640, 480));
    QCOMPARE(picture, paintedScreen(record(), {640, 480}));
    QCOMPARE(picture.pixelColor(639, 479), screenColour(1));
    QCOMPARE(picture.pixelColor(30, 30), screenColour(0));
}

QTEST_MAIN(ToolsTest)
#include "tools_test.moc"
