// The curve tool through the real window: drawn out and bent with the mouse, shown exactly as
// it will be written with its handles over it, finished by Enter, Esc or another tool, Esc
// during a drag, quick clicks on a handle, Ctrl held, and undo of the whole curve.
#include "main_window_fixture.h"
#include "test_support.h"

#include "drawing/figures/point_run.h"
#include "drawing/raster/segment_raster.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <set>

using drawing::Point;

namespace {

using PixelSet = std::set<std::pair<int, int>>;
// How near a handle the canvas draws over the curve, at 1×.
constexpr int kHandleReach = 4;
// The tests never pick a colour, so they rely on a new window drawing in 12. The number appears
// both in the statements expected in the record and in the pixels looked for on the canvas.
constexpr int kColour = 12;

// Rasterizes the run pair by pair into a set, so a point shared by two neighbouring segments, or a
// crossing, counts once. Starting at 1 means an empty or one-point run gives an empty set and
// size() is never decremented below zero.
PixelSet rasterOfRun(const std::vector<Point>& run) {
    PixelSet pixels;
    for (std::size_t i = 1; i < run.size(); ++i) {
        drawing::rasterizeSegment(run[i - 1], run[i], {0, 0, 4096, 4096}, [&](Point p) {
            pixels.insert({p.x, p.y});
        });
    }
    return pixels;
}

} // namespace

class CurveToolTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test slot, so no test sees a curve that
    // an earlier one left unfinished.
    void init() { initWindow(); }
    void cleanup() { cleanupWindow(); }

    void aDragAndABendShowExactlyWhatEnterWrites();
    void escDuringADragPutsTheHandleBackAndASecondEscFinishes();
    void aHandlePressedAgainAtOnceAfterEscDrags();
    void quickClicksOnAHandleChangeNothing();
    void ctrlHoldsAControlPointTo15Degrees();
    void anotherToolFinishesAndUndoTakesTheWholeCurveBack();
    void theToleranceMenuBendsFewerSegmentsAndTheKeypadsEnterFinishes();
    void ctrlZTakesBackTheFirstCurveUnderWayAndCtrlYPutsItBack();
    void aFinishedCurveIsAFigureSelectedBentMovedAndUngrouped();

private:
    const drawing::Editor& editor() const { return window->editor(); }
    // Dereferences without a check, so a curve must be under way. Once Enter, Esc or another tool
    // has finished it, tests ask curveUnderWay() itself, and whatever they need from the curve
    // they copy beforehand.
    const drawing::CurveUnderWay& underWay() const { return *editor().pen().curveUnderWay(); }
    // A finished curve is a figure: its comment line, then the segments it writes.
    std::size_t segmentsWritten() const {
        // The figure's comment line is not counted, which is what lets the result be compared
        // directly with segmentCount() taken while the curve was still under way.
        return std::size_t(std::ranges::count_if(
            editor().record(), [](const auto& s) { return s.has(drawing::InFigure); }));
    }
    // The middle of the pixel: {20, 100} becomes (20.5, 100.5), so a small error in converting the
    // position does not land on the neighbouring pixel.
    QPointF at(Point p) const { return QPointF(p.x + 0.5, p.y + 0.5); }
    // The closing pause keeps the next press from counting as a double click with this one. Tests
    // about quick presses therefore call hand directly for those presses.
    void drag(Point from, Point to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        hand.moveTo(canvas(), at(from), keys);
        hand.press(canvas(), at(from), keys);
        hand.moveTo(canvas(), at(to), keys);
        hand.release(canvas(), at(to), keys);
        hand.pause();
    }
    void chooseCurve() {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_8);
        QCOMPARE(editor().pen().tool(), drawing::Tool::Curve);
    }
    void checkShownAsWritten();
    drawing::Figure lastFigure() const {
        // The record must hold something, as size() - 1 is taken unchecked. A last statement
        // outside a figure, or one that does not read back as a figure, gives a default Figure, so
        // the caller's comparison with the expected one fails.
        const auto span = editor().record().figureAt(editor().record().size() - 1);
        return span ? drawing::figureOf(editor().record(), *span).value_or(drawing::Figure{})
                    : drawing::Figure{};
    }
    // White pixels along the middle of the dotted line between two points, where the curve
    // does not run: its control polygon shown.
    int whiteBetween(Point from, Point to) const {
        const QImage shown = canvas()->grab().toImage();
        int white = 0;
        // Samples nine points from 30% to 70% of the way, clear of the handles at both ends. From
        // (80, 10) to (140, 100), k = 6 looks at (98, 37) and k = 14 at (122, 73). A dotted line
        // is white at just some of them, so callers ask for zero or more than zero, not for an
        // exact count.
        for (int k = 6; k <= 14; ++k) {
            const int x = from.x + (to.x - from.x) * k / 20;
            const int y = from.y + (to.y - from.y) * k / 20;
            white += shown.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        }
        return white;
    }

    // One test object serves the whole run, so unlike the window this is not made anew for each
    // test.
    WindowHand hand;
};

// Every pixel in the curve's colour is one its segments write, and each of those shows, but
// where a handle or the dotted control polygon lies over it.
void CurveToolTest::checkShownAsWritten() {
    const QImage shown = canvas()->grab().toImage();
    const PixelSet run = rasterOfRun(underWay().run());
    const auto nearHandle = [&](int x, int y) {
        // Skips the 9 by 9 square around the curve's points, where a handle may hide the curve.
        for (Point h : underWay().curve().points) {
            if (std::abs(x - h.x) <= kHandleReach && std::abs(y - h.y) <= kHandleReach) {
                return true;
            }
        }
        return false;
    };
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor colour = shown.pixelColor(x, y);
            const bool written = run.count({x, y}) != 0;
            // The two directions differ in strictness. A pixel in the curve's colour must belong
            // to the run even beside a handle, while a written pixel may be hidden near a handle,
            // or elsewhere be white from a dot of the control polygon.
            if (colour == screenColour(kColour)) {
                QVERIFY2(written,
                         qPrintable(QString("(%1, %2) is drawn but not written").arg(x).arg(y)));
            } else if (written && !nearHandle(x, y)) {
                QVERIFY2(colour == Qt::white, qPrintable(QString("(%1, %2) is written but shows %3")
                                                             .arg(x)
                                                             .arg(y)
                                                             .arg(colour.name())));
            }
        }
    }
}

void CurveToolTest::aDragAndABendShowExactlyWhatEnterWrites() {
    chooseCurve();
    // A plain drag gives a straight curve with its control points at the thirds: 180 pixels across
    // puts them at x = 80 and x = 140, which is where later drags take hold of them.
    drag({20, 100}, {200, 100});
    // The first control point, a third of the way, pulled up; the end pulled down.
    drag({80, 100}, {60, 10});
    drag({200, 100}, {230, 150});
    // The second control point stays at (140, 100): moving the end does not carry it along.
    const drawing::CubicCurve bent{{Point{20, 100}, {60, 10}, {140, 100}, {230, 150}}};
    QCOMPARE(underWay().curve(), bent);
    QVERIFY(underWay().segmentCount() > 5);
    QCOMPARE(window->findChild<QLabel*>("ShapeNote")->text(),
             QString("отрезков: %1").arg(underWay().segmentCount()));
    checkShownAsWritten();
    QVERIFY(editor().record().empty());
    // Copied now, because Enter ends the curve that underWay() refers to.
    const auto run = underWay().run();
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(!editor().pen().curveUnderWay());
    const auto segments = drawing::segmentsOfRun(run, kColour);
    // One more than the segments, for the figure's comment line at index 0. Segment i is therefore
    // statement i + 1 below.
    QCOMPARE(editor().record().size(), segments.size() + 1);
    QVERIFY(editor().record()[0].isFigureLine());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        QCOMPARE(editor().record()[i + 1].shape(),
                 drawing::Shape::line(segments[i].from, segments[i].to, kColour));
    }
    // Nothing but the written pixels stays: no handle, no dots.
    const QImage shown = canvas()->grab().toImage();
    // Paints the record by itself at the canvas's size, so a leftover handle or dot on the canvas
    // shows up as a differing pixel.
    const QImage written = paintedScreen(editor().record(), {shown.width(), shown.height()});
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            QCOMPARE(shown.pixelColor(x, y), written.pixelColor(x, y));
        }
    }
}

void CurveToolTest::escDuringADragPutsTheHandleBackAndASecondEscFinishes() {
    chooseCurve();
    drag({20, 100}, {200, 100});
    hand.moveTo(canvas(), at({140, 100}));
    hand.press(canvas(), at({140, 100}));
    // Esc comes while the button is still down. The move and release after it belong to the
    // abandoned drag and must neither move the handle again nor finish the curve.
    hand.moveTo(canvas(), at({150, 20}));
    QTest::keyClick(window, Qt::Key_Escape);
    hand.moveTo(canvas(), at({160, 10}));
    hand.release(canvas(), at({160, 10}));
    QCOMPARE(underWay().curve().points[2], (Point{140, 100}));
    QVERIFY(editor().record().empty());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!editor().pen().curveUnderWay());
    // The second Esc keeps the curve instead of dropping it. With its control points back on the
    // straight line, one segment is enough to write it.
    QCOMPARE(segmentsWritten(), std::size_t(1));
}

// A press on a handle soon after the one before (within a double click's time) is a drag of
// its own, not a repeat of that press.
void CurveToolTest::aHandlePressedAgainAtOnceAfterEscDrags() {
    chooseCurve();
    drag({20, 100}, {200, 100});
    // Press, Esc, release and the second press follow with no pause between them, so the second
    // press can arrive as a double click. It must still take hold of the handle and drag it to
    // (170, 30).
    hand.moveTo(canvas(), at({140, 100}));
    hand.press(canvas(), at({140, 100}));
    hand.moveTo(canvas(), at({150, 20}));
    QTest::keyClick(window, Qt::Key_Escape);
    hand.release(canvas(), at({150, 20}));
    QCOMPARE(underWay().curve().points[2], (Point{140, 100}));
    hand.moveTo(canvas(), at({140, 100}));
    hand.press(canvas(), at({140, 100}));
    hand.moveTo(canvas(), at({170, 30}));
    hand.release(canvas(), at({170, 30}));
    QCOMPARE(underWay().curve().points[2], (Point{170, 30}));
}

void CurveToolTest::quickClicksOnAHandleChangeNothing() {
    chooseCurve();
    drag({20, 100}, {200, 40});
    const drawing::CubicCurve before = underWay().curve();
    // Quick enough for Qt to make double clicks of them.
    for (int i = 0; i < 4; ++i) {
        // Clicks go in turn to the first control point and, with Shift, to the end point. Neither
        // place nor key may move a point, and no click may finish the curve, which the empty
        // record confirms.
        hand.click(canvas(), at(before.points[1]));
        hand.click(canvas(), at(before.points[3]), Qt::ShiftModifier);
    }
    QCOMPARE(underWay().curve(), before);
    QVERIFY(editor().record().empty());
}

void CurveToolTest::ctrlHoldsAControlPointTo15Degrees() {
    chooseCurve();
    drag({20, 200}, {200, 200});
    drag({80, 200}, {123, 141}, Qt::ControlModifier);
    // y grows downwards on the canvas, so 200 - y is the height above the start. The half degree
    // of tolerance leaves room for the control point's whole-number coordinates.
    const Point control = underWay().curve().points[1];
    // From the start (20, 200) towards (123, 141) is 30° above level; Ctrl keeps it there.
    QVERIFY2(std::abs(std::atan2(200.0 - control.y, control.x - 20.0) * 180 / M_PI - 30) < 0.5,
             qPrintable(QString("(%1, %2)").arg(control.x).arg(control.y)));
}

void CurveToolTest::anotherToolFinishesAndUndoTakesTheWholeCurveBack() {
    chooseCurve();
    drag({20, 100}, {200, 100});
    drag({80, 100}, {80, 10});
    drag({140, 100}, {140, 190});
    // Taken before the tool changes, since there is no curve under way to ask afterwards.
    const std::size_t segments = underWay().segmentCount();
    QTest::keyClick(window, Qt::Key_1);
    QVERIFY(!editor().pen().curveUnderWay());
    QCOMPARE(segmentsWritten(), segments);
    action("Undo")->trigger();
    QVERIFY(editor().record().empty());
    // Drawing and both bends make a single undo step: after one Undo nothing is left to take back,
    // and one Redo restores every segment.
    QVERIFY(!editor().canUndo());
    action("Redo")->trigger();
    QCOMPARE(segmentsWritten(), segments);
}

void CurveToolTest::theToleranceMenuBendsFewerSegmentsAndTheKeypadsEnterFinishes() {
    QVERIFY(action("CurveTolerance(0.5)")->isChecked());
    chooseCurve();
    drag({20, 200}, {300, 200});
    // A third of the 280 pixels is 93.3, so the control points lie at about x = 113 and x = 207,
    // and the two drags press there.
    drag({113, 200}, {60, 10});
    drag({207, 200}, {300, 10});
    const std::size_t fine = underWay().segmentCount();
    // The new tolerance applies at once to the curve already under way: the handles stay put, and
    // both the segment count and the note follow.
    action("CurveTolerance(4)")->trigger();
    QVERIFY(action("CurveTolerance(4)")->isChecked());
    const std::size_t coarse = underWay().segmentCount();
    QVERIFY2(coarse < fine, qPrintable(QString("%1 against %2").arg(coarse).arg(fine)));
    QCOMPARE(window->findChild<QLabel*>("ShapeNote")->text(), QString("отрезков: %1").arg(coarse));
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so each needs a
    // test of its own.
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!editor().pen().curveUnderWay());
    QCOMPARE(segmentsWritten(), coarse);
}

void CurveToolTest::ctrlZTakesBackTheFirstCurveUnderWayAndCtrlYPutsItBack() {
    chooseCurve();
    drag({20, 100}, {200, 100});
    drag({80, 100}, {80, 10});
    const std::size_t segments = underWay().segmentCount();
    // The record has no step to undo yet, but Ctrl+Z must still act, on the curve under way.
    // Ctrl+Y then brings it back as a finished figure in the record.
    QVERIFY(!editor().canUndo());
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!editor().pen().curveUnderWay());
    QVERIFY(editor().record().empty());
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(segmentsWritten(), segments);
}

void CurveToolTest::aFinishedCurveIsAFigureSelectedBentMovedAndUngrouped() {
    chooseCurve();
    drag({20, 100}, {200, 100});
    drag({80, 100}, {80, 10});
    QTest::keyClick(window, Qt::Key_Return);
    const drawing::CubicCurve drawn{{Point{20, 100}, {80, 10}, {140, 100}, {200, 100}}};
    // HalfPixel has to match the tolerance the menu starts with, or the expected figure differs
    // from the drawn one.
    const drawing::Figure figure =
        drawing::curveFigure(drawn, drawing::CurveTolerance::HalfPixel, kColour);
    QCOMPARE(lastFigure(), figure);
    QCOMPARE(whiteBetween({80, 10}, {140, 100}), 0);

    // Selected by one of its pixels, it shows its control polygon dotted.
    QTest::keyClick(window, Qt::Key_0);
    hand.pause();
    // The first point of a statement halfway through the record lies on the curve and away from
    // its ends. One click there selects the comment line and all the segments together.
    hand.click(canvas(), at(editor().record()[editor().record().size() / 2].shape().first));
    QCOMPARE(editor().selection().size(), editor().record().size());
    QCOMPARE(editor().selectionHandles(), figure.points);
    QVERIFY(whiteBetween({80, 10}, {140, 100}) > 0);

    // Quick clicks on a handle, Shift held or not, bend nothing.
    for (int i = 0; i < 4; ++i) {
        hand.click(canvas(), at({140, 100}), i % 2 == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(lastFigure(), figure);

    // Separates this drag from the quick clicks above, so that its press is not taken for another
    // of them.
    hand.pause();
    drag({80, 10}, {80, 190});
    // Index 1 is the first control point, the handle just dragged from (80, 10).
    const drawing::Figure bent = drawing::figureReshapedBy(figure, 1, {80, 190});
    QCOMPARE(lastFigure(), bent);
    QVERIFY(whiteBetween({80, 190}, {140, 100}) > 0);

    QTest::keyClick(canvas(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(lastFigure(), drawing::figureMovedBy(bent, {10, 0}));

    action("Ungroup")->trigger();
    QVERIFY(std::ranges::none_of(editor().record(), [](const auto& s) { return s.isComment(); }));
    // The control polygon's points, moved 10 to the right with the curve. Once ungrouped, the
    // segments no longer have one to show.
    QCOMPARE(whiteBetween({90, 190}, {150, 100}), 0);

    // Undo goes back through ungrouping, the move and the bend in turn; the last Undo below
    // removes the curve itself. Selecting it and the quick clicks must have added no steps, or
    // these comparisons would be out by one.
    for (const drawing::Figure& before : {drawing::figureMovedBy(bent, {10, 0}), bent, figure}) {
        action("Undo")->trigger();
        QCOMPARE(lastFigure(), before);
    }
    action("Undo")->trigger();
    QVERIFY(editor().record().empty());
}

QTEST_MAIN(CurveToolTest)
#include "curve_tool_test.moc"
