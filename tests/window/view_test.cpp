// What the person sees while drawing: the current colour's mark, the pointer readout off
// QBASIC's screen, the screen's edge, zoom and scrolling, the grid, repaints at 16x, the
// smallest window, and the keyboard's way into the menus.
#include "test_support.h"

#include "window/widgets/canvas_widget.h"
#include "window/app/main_window.h"

#include "drawing/format/program_format.h"
#include "drawing/record/colours.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

// Qt Test calls init() and cleanup() around each test function and each data row, so each one
// starts on a new MainWindow. The tests act through widgets found by object name and through
// events sent to the view, then read back pixels, labels, the scroll offset or the program text.
class ViewTest : public QObject {
    Q_OBJECT

private slots:
    // The wait for exposure comes before the lookups because the pixel grabs and the scroll bar
    // visibility checked by the tests need a window that is really on screen.
    void init() {
        window = std::make_unique<MainWindow>();
        window->adjustSize();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        canvas = window->findChild<CanvasWidget*>();
        view = window->findChild<QWidget*>("Picture1");
    }
    void cleanup() { window.reset(); }

    void swatchMarkFollowsTheChoice();
    void swatchesNameTheirColourNumbers();
    void readoutWarnsOffQBasicsScreen_data();
    void readoutWarnsOffQBasicsScreen();
    void screenEdgeIsDottedOverTheCanvasOnly();
    void viewMenuAndItsKeys();
    void clickAfterZoomingInAtTheOriginRecordsTheRightPixel();
    void aPressDrawsWhereItHappened_data();
    void aPressDrawsWhereItHappened();
    void zoomInAndOutReturnsTheViewToTheSamePlace_data();
    void zoomInAndOutReturnsTheViewToTheSamePlace();
    void ctrlWheelZoomsAroundThePointer();
    void scrollsOverTheAreaShownAt1xTimesTheZoom();
    void gridPartsThePixelsFrom8x();
    void repaintsOnlyTheBandAndTheSegmentAt16x();
    void windowKeepsTheStripWhole();
    void f10OpensTheMenuBar();

private:
    // findChild() returns null for an unknown name and the callers dereference the result at once,
    // so the names used here must match those the window sets.
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    // Indices start at 0 while colour numbers start at 1: index 11 finds Colors(11), which stands
    // for colour 12.
    QWidget* swatch(int index) const {
        return window->findChild<QWidget*>(QString("Colors(%1)").arg(index));
    }
    // Formats the line as the saved program would hold it, so tests compare whole statements,
    // colour included. It counts back from the end of the file, so a change to what is written
    // after the statements shifts the index.
    QString lastStatement() const {
        const drawing::StatementRecord& record = window->editor().record();
        return QString::fromStdString(drawing::programFileLine(
            record, drawing::programFileLineCount(record.size()) - 2, false));
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        sendMouse(view, QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) { clickOn(view, at, button); }
    // The offset is in zoomed view pixels, the scroll bars' own units, not in canvas pixels.
    QPoint scrolled() const { return canvas->mapping().scrolled(); }

    std::unique_ptr<MainWindow> window;
    CanvasWidget* canvas = nullptr;
    QWidget* view = nullptr;
};

// The mark is a black outer ring and a white inner one, on the chosen swatch only: choosing
// another changes the strip's pixels in the two swatches and nowhere else.
void ViewTest::swatchMarkFollowsTheChoice() {
    QWidget* strip = window->findChild<QWidget*>("Picture2");
    // Row 6 is read at columns 0, 1 and 6: the outer ring, the inner ring, then the swatch's own
    // fill.
    const auto ringsOf = [this](int index) {
        const QImage shown = swatch(index)->grab().toImage();
        return QList<QColor>{shown.pixelColor(0, 6), shown.pixelColor(1, 6),
                             shown.pixelColor(6, 6)};
    };
    QCOMPARE(ringsOf(11), (QList<QColor>{Qt::black, Qt::white, screenColour(12)}));
    QCOMPARE(ringsOf(0), QList<QColor>(3, screenColour(1)));
    const QImage before = strip->grab().toImage();

    QTest::mouseClick(swatch(0), Qt::LeftButton);
    QCOMPARE(ringsOf(0), (QList<QColor>{Qt::black, Qt::white, screenColour(1)}));
    QCOMPARE(ringsOf(11), QList<QColor>(3, screenColour(12)));
    const QImage after = strip->grab().toImage();
    QCOMPARE(after.size(), before.size());
    QRegion changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                changed += QRect(x, y, 1, 1);
            }
        }
    }
    // geometry() is relative to the parent, so it matches the grab's coordinates only while the
    // swatches sit directly in the strip. The bounding box shows that the change reaches the outer
    // edges of both swatches, and the subtraction below rules out changes in the swatches between
    // them.
    QCOMPARE(changed.boundingRect(), swatch(0)->geometry().united(swatch(11)->geometry()));
    QVERIFY((changed - swatch(0)->geometry() - swatch(11)->geometry()).isEmpty());

    QTest::mouseClick(swatch(14), Qt::LeftButton);
    QCOMPARE(ringsOf(14), (QList<QColor>{Qt::black, Qt::white, screenColour(15)}));
    QCOMPARE(ringsOf(0), QList<QColor>(3, screenColour(1)));
}

void ViewTest::swatchesNameTheirColourNumbers() {
    QCOMPARE(swatch(0)->toolTip(), QString("Цвет 1"));
    QCOMPARE(swatch(11)->toolTip(), QString("Цвет 12"));
    QCOMPARE(swatch(14)->toolTip(), QString("Цвет 15"));
}

// The screen covers 0 to 639 by 0 to 479, so the rows sit at its limits or just past them; the
// negative points lie outside the view itself.
void ViewTest::readoutWarnsOffQBasicsScreen_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("warned");
    QTest::newRow("origin") << QPoint(0, 0) << false;
    QTest::newRow("screen's last pixel") << QPoint(639, 479) << false;
    QTest::newRow("right of the screen") << QPoint(640, 10) << true;
    QTest::newRow("below the screen") << QPoint(10, 480) << true;
    QTest::newRow("left of the canvas") << QPoint(-1, 10) << true;
    QTest::newRow("above the canvas") << QPoint(10, -7) << true;
}

void ViewTest::readoutWarnsOffQBasicsScreen() {
    QFETCH(QPoint, at);
    QFETCH(bool, warned);
    window->resize(900, 700);
    QApplication::processEvents();
    const QColor normal = label("Coord")->palette().color(QPalette::WindowText);
    click({5, 5});
    // Qt reports positions outside a widget only while a button pressed in it is held, as a point
    // such as (-1, 10) needs.
    move(at, Qt::LeftButton);
    QCOMPARE(label("Coord")->text(), QString("X = %1 ; Y = %2").arg(at.x()).arg(at.y()));
    const QColor shown = label("Coord")->palette().color(QPalette::WindowText);
    QCOMPARE(shown != normal, warned);
    if (warned) {
        QVERIFY(shown.red() > 2 * shown.green());
    }
    // Still recorded, as anywhere.
    sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // The click at (5, 5) set the start, so the row (-1, 10) gives Line (5+X,5+Y)-(-1+X,10+Y),12.
    QCOMPARE(lastStatement(),
             QString("Line (5+X,5+Y)-(%1+X,%2+Y),12").arg(at.x()).arg(at.y()));
    move({20, 20});
    QCOMPARE(label("Coord")->palette().color(QPalette::WindowText), normal);
}

// Dotted just past column 639 and row 479, over the canvas; the image and the file hold none
// of it.
void ViewTest::screenEdgeIsDottedOverTheCanvasOnly() {
    // At this size the view reaches past (700, 480) and (640, 540), both sampled below.
    window->resize(900, 700);
    QApplication::processEvents();
    const QImage shown = view->grab().toImage();
    const QColor edge = screenColour(8);
    int dots = 0;
    for (int y = 0; y < 480; ++y) {
        // The comparison adds 1 for each dot. A dot on every second row would give 240 of 480, and
        // the bounds leave 40 either way.
        dots += shown.pixelColor(640, y) == edge;
        QCOMPARE(shown.pixelColor(639, y), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(641, y), QColor(Qt::black));
    }
    QVERIFY(dots > 200 && dots < 280);
    QCOMPARE(shown.pixelColor(100, 480), edge);
    QCOMPARE(shown.pixelColor(100, 479), QColor(Qt::black));
    // Both dotted lines stop at the corner: neither runs on below row 480 or to the right of
    // column 640.
    QCOMPARE(shown.pixelColor(640, 540), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(700, 480), QColor(Qt::black));
    for (drawing::Point p : {drawing::Point{640, 0}, drawing::Point{100, 480}}) {
        QCOMPARE(int(window->editor().image().pixel(p)), 0);
    }
    QCOMPARE(window->editor().record().size(), std::size_t(0));
}

void ViewTest::viewMenuAndItsKeys() {
    QStringList texts;
    for (const QAction* item : window->findChild<QMenu*>("View")->actions()) {
        // An item with no shortcut leaves a trailing space, as the grid step entry in the expected
        // list shows.
        texts.append(item->isSeparator() ? "-" : item->text() + " " + item->shortcut().toString());
    }
    QCOMPARE(texts,
             QStringList({"&Программа F4", "-", "&Увеличить Ctrl++", "У&меньшить Ctrl+-",
                          "&Обычный размер Ctrl+0", "&Весь экран QBASIC Ctrl+9", "-",
                          "&Сетка Ctrl+G", "&Шаг сетки… ", "Привязка к се&тке Ctrl+Shift+G"}));
    QCOMPARE(action("ZoomIn")->shortcuts().value(1), QKeySequence(Qt::CTRL | Qt::Key_Equal));

    // These shortcuts work only in the active window, so the key presses wait for activation.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Each step doubles or halves the zoom, and the sequence also presses past both ends: 16 stays
    // 16 and 1 stays 1. Ctrl+0 goes from 8 straight to 1.
    const struct {
        Qt::Key key;
        int zoom;
    } steps[] = {{Qt::Key_Plus, 2}, {Qt::Key_Equal, 4}, {Qt::Key_Plus, 8}, {Qt::Key_Plus, 16},
                 {Qt::Key_Equal, 16}, {Qt::Key_Minus, 8}, {Qt::Key_0, 1}, {Qt::Key_Minus, 1}};
    for (const auto& step : steps) {
        QTest::keyClick(window.get(), step.key, Qt::ControlModifier);
        QCOMPARE(canvas->zoom(), step.zoom);
    }
}

// At 8x each canvas pixel is 8 x 8 logical pixels: (100, 50) lies in canvas pixel (12, 6).
void ViewTest::clickAfterZoomingInAtTheOriginRecordsTheRightPixel() {
    for (int i = 0; i < 3; ++i) {
        action("ZoomIn")->trigger();
    }
    QCOMPARE(scrolled(), QPoint(0, 0));
    click({100, 50});
    // A first press draws a short segment down to itself, so the line starts at (12, 5), the pixel
    // above the one clicked.
    QCOMPARE(lastStatement(), QString("Line (12+X,5+Y)-(12+X,6+Y),12"));
    QCOMPARE(label("Coord")->text(), QString("X = 12 ; Y = 6"));
    // The samples avoid the first row and column of each 8 x 8 block, which carry the grid: column
    // 97 is 12 * 8 + 1.
    const QImage shown = view->grab().toImage();
    QCOMPARE(shown.pixelColor(97, 55), screenColour(12));  // canvas (12, 6)
    QCOMPARE(shown.pixelColor(97, 47), screenColour(12));  // canvas (12, 5)
    QCOMPARE(shown.pixelColor(105, 55), QColor(Qt::black)); // canvas (13, 6), inside
    QCOMPARE(shown.pixelColor(97, 63), QColor(Qt::black));  // canvas (12, 7), inside
}

// zoomSteps counts doublings, so 1 means 2x and 3 means 8x; wheelTurn is in Qt's eighths of a
// degree, 120 to a notch.
void ViewTest::aPressDrawsWhereItHappened_data() {
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<bool>("lineStarted");
    QTest::addColumn<int>("wheelTurn");
    QTest::addColumn<QPoint>("lastMove");
    QTest::addColumn<QPoint>("press");
    // A touchpad tap: the press arrives with no move before it.
    QTest::newRow("tap starting a polyline") << 0 << false << 0 << QPoint(50, 50)
                                             << QPoint(120, 80);
    QTest::newRow("tap continuing a polyline") << 0 << true << 0 << QPoint(50, 50)
                                               << QPoint(200, 100);
    // The wheel scrolls the canvas under a pointer that stays where it is.
    QTest::newRow("click after a wheel scroll at 2x") << 1 << false << -120 << QPoint(100, 60)
                                                      << QPoint(100, 60);
    QTest::newRow("click after a wheel scroll at 8x") << 3 << true << -240 << QPoint(70, 90)
                                                      << QPoint(70, 90);
}

// The segment a press draws ends at the canvas pixel under the press, wherever the last move
// was reported.
void ViewTest::aPressDrawsWhereItHappened() {
    QFETCH(int, zoomSteps);
    QFETCH(bool, lineStarted);
    QFETCH(int, wheelTurn);
    QFETCH(QPoint, lastMove);
    QFETCH(QPoint, press);
    for (int i = 0; i < zoomSteps; ++i) {
        action("ZoomIn")->trigger();
    }
    std::optional<drawing::Point> clicked;
    if (lineStarted) {
        click({10, 10});
        // Taken before the wheel turns, because scrolling changes which canvas pixel lies at (10,
        // 10).
        clicked = canvas->mapping().pixelAt({10, 10});
    }
    move(lastMove);
    if (wheelTurn != 0) {
        QWheelEvent wheel(lastMove, view->mapToGlobal(lastMove), {}, {0, wheelTurn},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        // Without a real scroll the row would pass even if the press used an outdated pointer
        // position.
        QVERIFY(scrolled().y() > 0);
    }
    const drawing::Point under = canvas->mapping().pixelAt(press);
    // With no line started the segment comes from the pixel above: a tap at (120, 80) at 1x gives
    // (120, 79) to (120, 80).
    const drawing::Point from = clicked.value_or(drawing::Point{under.x, under.y - 1});
    sendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(lastStatement(), QString("Line (%1+X,%2+Y)-(%3+X,%4+Y),12")
                                  .arg(from.x).arg(from.y).arg(under.x).arg(under.y));
    QCOMPARE(window->editor().pen().rubberBand().anchor, under);
}

void ViewTest::zoomInAndOutReturnsTheViewToTheSamePlace_data() {
    QTest::addColumn<bool>("pointerOver");
    QTest::addColumn<QPoint>("pointer");
    QTest::newRow("from the keyboard") << false << QPoint();
    QTest::newRow("pointer at the view's corner") << true << QPoint(0, 0);
    QTest::newRow("pointer inside") << true << QPoint(213, 117);
    QTest::newRow("pointer near the far corner") << true << QPoint(500, 300);
}

// Scrolled at 4x, a step in and a step out come back to the same offset, and the step in keeps
// the canvas pixel under the pointer (or, from the keyboard, the view's top-left).
void ViewTest::zoomInAndOutReturnsTheViewToTheSamePlace() {
    QFETCH(bool, pointerOver);
    QFETCH(QPoint, pointer);
    action("ZoomIn")->trigger();
    action("ZoomIn")->trigger();
    // Neither offset is a multiple of 4 (301 is 75 * 4 + 1), so the part of a canvas pixel that is
    // scrolled off must survive the round trip as well.
    canvas->horizontalScrollBar()->setValue(301);
    canvas->verticalScrollBar()->setValue(157);
    const QPoint before = scrolled();
    QCOMPARE(before, QPoint(301, 157));
    if (pointerOver) {
        move(pointer);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
    }
    const QPoint anchor = pointerOver ? pointer : QPoint(0, 0);
    // For the pointer at (213, 117) this is (301 + 213) / 4 = 128 and (157 + 117) / 4 = 68,
    // rounded down; 8x must show the same pixel there.
    const drawing::Point under = canvas->mapping().pixelAt(anchor);

    action("ZoomIn")->trigger();
    QCOMPARE(canvas->zoom(), 8);
    QCOMPARE(canvas->mapping().pixelAt(anchor), under);
    action("ZoomOut")->trigger();
    QCOMPARE(canvas->zoom(), 4);
    QCOMPARE(scrolled(), before);
    if (pointerOver) {
        move(pointer);
        QCOMPARE(window->editor().pen().pointer(), under);
    }
}

void ViewTest::ctrlWheelZoomsAroundThePointer() {
    const QPoint at(150, 90);
    move(at);
    const auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
        QWheelEvent event(at, view->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(canvas->zoom(), 2);
    wheel(240, Qt::ControlModifier);
    QCOMPARE(canvas->zoom(), 8);
    // At 1x the pointer at (150, 90) was on canvas pixel (150, 90), and three doublings around it
    // keep it there.
    QCOMPARE(canvas->mapping().pixelAt(at), (drawing::Point{150, 90}));
    // Half a notch twice is one notch.
    wheel(-60, Qt::ControlModifier);
    QCOMPARE(canvas->zoom(), 8);
    wheel(-60, Qt::ControlModifier);
    QCOMPARE(canvas->zoom(), 4);
    QCOMPARE(canvas->mapping().pixelAt(at), (drawing::Point{150, 90}));
    // Without Ctrl the wheel scrolls.
    const QPoint before = scrolled();
    wheel(-120, Qt::NoModifier);
    QCOMPARE(canvas->zoom(), 4);
    QVERIFY(scrolled().y() > before.y());
}

// At 2x the scroll range is the 1x view's area doubled, less what the view shows; scrolled to
// the far end, the view's last pixel is the 1x area's last canvas pixel.
void ViewTest::scrollsOverTheAreaShownAt1xTimesTheZoom() {
    // Measured before zooming, since the scroll bars that appear at 2x take room from the view.
    const QSize area = view->size();
    QCOMPARE(canvas->horizontalScrollBar()->maximum(), 0);
    action("ZoomIn")->trigger();
    QScrollBar* across = canvas->horizontalScrollBar();
    QScrollBar* down = canvas->verticalScrollBar();
    QVERIFY(across->isVisible() && down->isVisible());
    // With an area 600 wide and a bar taking 14, the maximum is 1200 - 586 = 614, and the view's
    // last column, 585, shows canvas pixel (614 + 585) / 2 = 599, rounded down.
    QCOMPARE(across->maximum(), 2 * area.width() - view->width());
    QCOMPARE(down->maximum(), 2 * area.height() - view->height());
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    move({view->width() - 1, view->height() - 1});
    QCOMPARE(window->editor().pen().pointer(),
             (drawing::Point{area.width() - 1, area.height() - 1}));
    action("ZoomReset")->trigger();
    QVERIFY(!across->isVisible() && !down->isVisible());
    QCOMPARE(view->size(), area);
    QCOMPARE(scrolled(), QPoint(0, 0));
}

// Each canvas pixel's first row and column are a little lighter from 8x on: faint on black.
void ViewTest::gridPartsThePixelsFrom8x() {
    for (int zoom : {2, 4, 8, 16}) {
        action("ZoomIn")->trigger();
        QCOMPARE(canvas->zoom(), zoom);
        const QImage shown = view->grab().toImage();
        // At 8x this is (24, 17): the first column of canvas pixel (3, 2), one row below its top,
        // so that only the vertical grid line is sampled.
        const QColor line = shown.pixelColor(zoom * 3, zoom * 2 + 1);
        QCOMPARE(shown.pixelColor(zoom * 3 + 1, zoom * 2 + 1), QColor(Qt::black));
        if (zoom < 8) {
            QCOMPARE(line, QColor(Qt::black));
        } else {
            QVERIFY(line != QColor(Qt::black));
            QVERIFY(line.lightness() < 64);
            QCOMPARE(shown.pixelColor(zoom * 3 + 1, zoom * 2), line);
        }
    }
}

// The band's old and new rectangles, then the segment's, each at 16 logical pixels a canvas
// pixel: never the whole view.
void ViewTest::repaintsOnlyTheBandAndTheSegmentAt16x() {
    window->resize(1600, 1000);
    for (int i = 0; i < 4; ++i) {
        action("ZoomIn")->trigger();
    }
    // A QRect built from two points includes both, hence the + 15: zoomed(10, 10, 12, 11) spans
    // (160, 160) to (207, 191).
    const auto zoomed = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(16 * left, 16 * top), QPoint(16 * right + 15, 16 * bottom + 15));
    };
    click({16 * 10 + 3, 16 * 10 + 3});
    move({16 * 12 + 3, 16 * 11 + 3});
    // The first band must be painted before recording starts, or its repaint would be counted with
    // the next one.
    QApplication::processEvents();
    PaintRecorder recorder;
    view->installEventFilter(&recorder);

    move({16 * 13 + 5, 16 * 11 + 9});
    QApplication::processEvents();
    QVERIFY(!recorder.painted.isEmpty());
    QCOMPARE(recorder.painted, QRegion(zoomed(10, 10, 12, 11)) + zoomed(10, 10, 13, 11));

    recorder.painted = QRegion();
    sendMouse(view, QEvent::MouseButtonPress, {16 * 13 + 5, 16 * 11 + 9}, Qt::LeftButton,
              Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(lastStatement(), QString("Line (10+X,10+Y)-(13+X,11+Y),12"));
    QVERIFY(!recorder.painted.isEmpty());
    // Only the bounds are compared here, so the painted region may leave gaps within the segment's
    // rectangle.
    QCOMPARE(recorder.painted.boundingRect(), zoomed(10, 10, 13, 11));
}

// Made as small as it can be, the window still shows every swatch and both readouts whole,
// and a canvas a few dozen pixels high.
void ViewTest::windowKeepsTheStripWhole() {
    click({10, 10});
    for (int i = 0; i < 40; ++i) {
        click({10 + i, 20 + i});
    }
    // The count, of two digits now, shows as the window's events come round.
    QApplication::processEvents();
    // The window's minimum size stops this resize, so it ends at the smallest size its layout
    // allows.
    window->resize(1, 1);
    QApplication::processEvents();
    QWidget* strip = window->findChild<QWidget*>("Picture2");
    QVERIFY(strip->isVisible());
    for (const QWidget* part : strip->findChildren<QWidget*>()) {
        QVERIFY2(strip->rect().contains(part->geometry()), qPrintable(part->objectName()));
    }
    QVERIFY(label("Label1")->geometry().right() < strip->width());
    QVERIFY(view->height() >= 40);
    // QRect::bottom() is inclusive, so height() - 1 puts the strip's last row on the central
    // widget's last row.
    QCOMPARE(strip->geometry().bottom(), window->centralWidget()->height() - 1);
}

void ViewTest::f10OpensTheMenuBar() {
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F10);
    QMenu* files = window->findChild<QMenu*>("Files");
    // The menu may open only once events are processed, so the check is retried until it does.
    QTRY_VERIFY(files->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), files);
    // Escape goes to the popup, which holds the keyboard, and closes it before cleanup() destroys
    // the window.
    QTest::keyClick(files, Qt::Key_Escape);
    QTRY_VERIFY(!files->isVisible());
}

QTEST_MAIN(ViewTest)
#include "view_test.moc"
