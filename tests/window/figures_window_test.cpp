// Figures through the real window: a polygon drawn with the mouse and closed each way, its
// corners dragged, and the selection's commands acting on it whole.
#include "figure_view.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include "window/files/statement_clipboard.h"

#include "drawing/format/figures.h"
#include "drawing/format/program_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using drawing::Point;

class FiguresWindowTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { initWindow(); }
    void cleanup() { cleanupWindow(); }

    void polygonIsDrawnByClicksAndClosed_data();
    void polygonIsDrawnByClicksAndClosed();
    void escapeDropsThePolygonUnderWay();
    void draggingACornerReshapesTheFigure();
    void selectionCommandsActOnTheFigureWhole();
    void saveWritesTheFigureCommentsUnlessSwitchedOff();
    void aFigureCopiedPastesAsAFigure();

private:
    QWidget* view() const { return canvas(); }
    static QPointF at(Point p) { return {p.x + 0.5, p.y + 0.5}; }
    // Clicks far enough apart in time that none is a double click.
    void clickCorners(const std::vector<Point>& corners, Qt::KeyboardModifiers keys = {}) {
        for (const Point p : corners) {
            // Pausing before the click, not after, also separates the first corner from whatever
            // the test did just before.
            hand.pause();
            hand.click(view(), at(p), keys);
        }
    }
    // The one figure the drawing holds.
    drawing::Figure figure() const {
        // Stops at the first statement that belongs to a figure. An empty or ungrouped record
        // gives a default Figure with no points.
        for (std::size_t i = 0; i < record().size(); ++i) {
            if (const auto span = record().figureAt(i)) {
                return drawing::figureOf(record(), *span).value_or(drawing::Figure{});
            }
        }
        return {};
    }
    // For a record with more than one figure, where figure() would stop at the first. The index
    // may be that of any statement in the figure, not just its comment line.
    drawing::Figure wholeFigureAt(std::size_t index) const {
        const auto span = record().figureAt(index);
        return span ? drawing::figureOf(record(), *span).value_or(drawing::Figure{})
                    : drawing::Figure{};
    }
    // A figure has one such line, so this counts figures: 0 after ungrouping, 2 after a paste.
    std::size_t figureLines() const {
        std::size_t lines = 0;
        for (const drawing::RecordedStatement& s : record()) {
            lines += s.isFigureLine() ? 1 : 0;
        }
        return lines;
    }
    // Whether the canvas shows the figure, but where a corner's handle may cover it.
    bool canvasShows(const drawing::Figure& shown) const {
        return canvasShowsFigure(view(), shown, shown.points);
    }
    void drawTriangle() {
        action("toolPolygon")->trigger();
        // The fourth click, one pixel off the first corner in x and y, closes the polygon and adds
        // no corner.
        clickCorners({{100, 100}, {200, 100}, {150, 180}, {101, 101}});
        QCOMPARE(figure().points, kTriangle);
    }

    const std::vector<Point> kTriangle{{100, 100}, {200, 100}, {150, 180}};
    WindowHand hand;
};

void FiguresWindowTest::polygonIsDrawnByClicksAndClosed_data() {
    // The word picks the branch that closes the polygon, and the keys are held during the mouse
    // clicks, which must place the corners just where they fall without them.
    QTest::addColumn<QString>("closing");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::newRow("click on the first corner") << "first" << Qt::KeyboardModifiers{};
    QTest::newRow("the same with Shift held")
        << "first" << Qt::KeyboardModifiers{Qt::ShiftModifier};
    QTest::newRow("a quick repeated click on the last") << "double" << Qt::KeyboardModifiers{};
    QTest::newRow("the same with Ctrl held")
        << "double" << Qt::KeyboardModifiers{Qt::ControlModifier};
    QTest::newRow("Enter") << "enter" << Qt::KeyboardModifiers{};
}

// While it is drawn the canvas shows what closing it at the pointer would draw, and the strip
// its count of segments; closed, it is one figure of the corners clicked, one step.
void FiguresWindowTest::polygonIsDrawnByClicksAndClosed() {
    QFETCH(QString, closing);
    QFETCH(Qt::KeyboardModifiers, keys);
    activate();
    QTest::keyClick(window, Qt::Key_9);
    QCOMPARE(window->editor().pen().tool(), drawing::Tool::Polygon);
    clickCorners({{100, 100}, {200, 100}}, keys);
    hand.moveTo(view(), at({150, 180}), keys);
    // Two corners are clicked and the pointer stands in for the third, so the count is already 3
    // with the closing side. The record stays empty until the polygon is closed.
    QCOMPARE(label("ShapeNote"), QString("отрезков: 3"));
    QVERIFY(canvasShows({drawing::FigureKind::Polygon, 12, kTriangle}));
    QVERIFY(record().empty());
    hand.pause();
    hand.click(view(), at({150, 180}), keys);
    if (closing == "first") {
        hand.pause();
        // Two pixels off the first corner in x and y, yet this still closes the polygon, and (102,
        // 98) does not become a corner.
        hand.click(view(), at({102, 98}), keys);
    } else if (closing == "double") {
        hand.press(view(), at({150, 180}), keys); // soon after the last: a double click
        hand.release(view(), at({150, 180}), keys);
    } else {
        QTest::keyClick(view(), Qt::Key_Return);
    }
    QVERIFY(!window->editor().pen().figureUnderWay());
    QCOMPARE(figure().points, kTriangle);
    // The figure's comment line and its three sides.
    QCOMPARE(record().size(), std::size_t{4});
    QVERIFY(canvasShows(figure()));
    action("Undo")->trigger();
    QVERIFY(record().empty());
}

void FiguresWindowTest::escapeDropsThePolygonUnderWay() {
    activate();
    action("toolPolygon")->trigger();
    clickCorners({{100, 100}, {200, 100}, {150, 180}});
    // Shift held with Esc must not keep it from dropping the polygon. Unlike the curve tool's Esc,
    // this one writes nothing to the record.
    QTest::keyClick(window, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(!window->editor().pen().figureUnderWay());
    QVERIFY(record().empty());
    QVERIFY(!canvasShows({drawing::FigureKind::Polygon, 12, kTriangle}));
    // The next clicks start another.
    clickCorners({{10, 10}, {40, 10}, {20, 30}});
    QTest::keyClick(view(), Qt::Key_Enter);
    QCOMPARE(figure().points, (std::vector<Point>{{10, 10}, {40, 10}, {20, 30}}));
}

void FiguresWindowTest::draggingACornerReshapesTheFigure() {
    activate();
    drawTriangle();
    QTest::keyClick(window, Qt::Key_0);
    hand.pause();
    // Halfway along the top side, 50 pixels from the nearest corner, so the click selects by the
    // line and not by a handle. The selection of 4 is the comment line and three sides.
    hand.click(view(), at({150, 100}));
    QCOMPARE(window->editor().selection().size(), std::size_t{4});
    hand.pause();
    hand.moveTo(view(), at({200, 100}));
    QCOMPARE(view()->cursor().shape(), Qt::SizeAllCursor);
    hand.press(view(), at({200, 100}));
    hand.moveTo(view(), at({250, 60}));
    const drawing::Figure reshaped{
        drawing::FigureKind::Polygon, 12, {{100, 100}, {250, 60}, {150, 180}}};
    // Checked while the button is still down: the canvas must show the reshaped figure during the
    // drag, not just after the release.
    QVERIFY(canvasShows(reshaped));
    hand.release(view(), at({250, 60}));
    QCOMPARE(figure(), reshaped);
    QVERIFY(canvasShows(reshaped));
    action("Undo")->trigger();
    QCOMPARE(figure().points, kTriangle);
}

void FiguresWindowTest::selectionCommandsActOnTheFigureWhole() {
    activate();
    drawTriangle();
    QTest::keyClick(window, Qt::Key_0);
    hand.pause();
    // The middle of the side from (200, 100) to (150, 180). The later click at (125, 140) is the
    // middle of the side from there back to (100, 100).
    hand.click(view(), at({175, 140}));
    QCOMPARE(window->editor().selection().size(), std::size_t{4});

    QTest::keyClick(view(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(figure(),
             drawing::figureMovedBy({drawing::FigureKind::Polygon, 12, kTriangle}, {10, 0}));
    action("Undo")->trigger();
    QCOMPARE(figure().points, kTriangle);

    QTest::mouseClick(window->findChild<QWidget*>("Colors(2)"), Qt::LeftButton);
    // The expected colour is looked up from the swatch, so the test does not depend on the
    // palette's order.
    QCOMPARE(figure().colour, drawing::Palette::colourOfSwatch(2));
    QVERIFY(canvasShows(figure()));
    action("Undo")->trigger();
    QCOMPARE(figure().colour, drawing::ColourNumber{12});

    QMenu* edit = window->findChild<QMenu*>("Edit");
    QVERIFY(edit);
    // The menu updates which commands are enabled as it opens. Sending the signal by hand does
    // that without popping it up, and it is needed again after ungrouping for the new state to
    // show.
    QMetaObject::invokeMethod(edit, "aboutToShow");
    QVERIFY(action("Ungroup")->isEnabled());
    action("Ungroup")->trigger();
    QCOMPARE(figureLines(), std::size_t{0});
    // Ungrouping removes just the comment line, so the three sides stay as plain statements.
    QCOMPARE(record().size(), std::size_t{3});
    QMetaObject::invokeMethod(edit, "aboutToShow");
    QVERIFY(!action("Ungroup")->isEnabled());
    action("Undo")->trigger();
    QCOMPARE(figure().points, kTriangle);

    hand.pause();
    hand.click(view(), at({125, 140}));
    QCOMPARE(window->editor().selection().size(), std::size_t{4});
    QTest::keyClick(view(), Qt::Key_Delete);
    QVERIFY(record().empty());
    action("Undo")->trigger();
    QCOMPARE(figure().points, kTriangle);
}

// On at the first start; switched off, Save leaves the figures' comment lines out and the
// switch is remembered.
void FiguresWindowTest::saveWritesTheFigureCommentsUnlessSwitchedOff() {
    activate();
    drawTriangle();
    QVERIFY(action("FigureComments")->isChecked());
    saveAs("with.bas", drawing::Target::QBasicScreen12);
    // The comment gives the kind, the colour and the corners in the order clicked, and the file's
    // lines end in CR LF.
    QVERIFY(fileContent(path("with.bas")).contains("' @polygon 12 100,100 200,100 150,180\r\n"));
    action("FigureComments")->trigger();
    saveAs("without.bas", drawing::Target::QBasicScreen12);
    const QByteArray without = fileContent(path("without.bas"));
    QVERIFY(!without.contains("' @"));
    const auto read = drawing::readProgramText(without.toStdString());
    QVERIFY(std::holds_alternative<drawing::ReadDrawing>(read));
    // Without the comment the text still reads as a valid drawing, but as three separate lines and
    // no figure.
    QCOMPARE(std::get<drawing::ReadDrawing>(read).record.size(), std::size_t{3});
    // A second window, opened after the switch was changed, must start with it off.
    openWindow();
    QVERIFY(!action("FigureComments")->isChecked());
}

// As text it is its comment and its statements; pasted here it lands beside the original, and
// its text pasted anywhere reads back as the figure.
void FiguresWindowTest::aFigureCopiedPastesAsAFigure() {
    activate();
    drawTriangle();
    QTest::keyClick(window, Qt::Key_0);
    hand.pause();
    hand.click(view(), at({150, 100}));
    action("Copy")->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // The clipboard's text starts with the same comment as a saved file, but its lines end in a
    // bare LF.
    QVERIFY(text.startsWith("' @polygon 12 100,100 200,100 150,180\nLine (100+X,100+Y)-"));
    action("Paste")->trigger();
    QCOMPARE(figureLines(), std::size_t{2});
    // The selection is now one figure of four statements, not the original and the copy together.
    QCOMPARE(window->editor().selection().size(), std::size_t{4});
    // The pasted statements go at the end of the record, so the last one leads to the copy, which
    // lies 10 right and 10 down from the original.
    QCOMPARE(wholeFigureAt(record().size() - 1),
             drawing::figureMovedBy({drawing::FigureKind::Polygon, 12, kTriangle}, {10, 10}));

    QMimeData plain;
    // Holds text and no other format, so the figure has to be recovered from its comment line and
    // statements alone.
    plain.setText(text);
    const auto pasted = pastedStatements(plain, "another window");
    QVERIFY(std::holds_alternative<PastedStatements>(pasted));
    const auto& drawn = std::get<PastedStatements>(pasted).drawn;
    // One item holding the whole figure, not its three sides one by one.
    QCOMPARE(drawn.size(), std::size_t{1});
    QVERIFY(std::holds_alternative<drawing::Figure>(drawn[0]));
    QCOMPARE(std::get<drawing::Figure>(drawn[0]).points, kTriangle);
}

QTEST_MAIN(FiguresWindowTest)
#include "figures_window_test.moc"
