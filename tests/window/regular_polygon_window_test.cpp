// The polygon tool's Shift drag through the real window: regular polygons and stars drawn and
// shown as they are dragged, the tool's settings on its row and remembered, a handle dragged,
// undo of each, and quick Shift clicks that must draw nothing.
#include "figure_view.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include "window/files/statement_clipboard.h"

#include "drawing/format/regular_figure.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

using drawing::Point;

// Picks the polygon tool with key 9, sets its corners and star through the row's own widgets, then
// plays the mouse over the canvas. A figure under way is read from the editor's pen and a finished
// one from the end of the record, and both are compared with a figure that regularFigure() builds
// separately. Several tests take an empty record and an unticked star box as their starting point.
// The settings test opens a second window, so whatever it expects there must have been stored by
// the first.
class RegularPolygonWindowTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { initWindow(); }
    void cleanup() { cleanupWindow(); }

    void shiftDragDrawsWhatItShows_data();
    void shiftDragDrawsWhatItShows();
    void shiftLetGoDuringTheDragChangesNothing();
    void quickShiftClicksDrawNothing();
    void settingsShowWithTheToolAndAreRemembered();
    void draggingAStarsHandlesReshapesItAsOneStep();
    void aStarCopiedPastesAsTheStar();

private:
    QWidget* view() const { return canvas(); }
    // Aims at the middle of the point's unit square, so (200, 150) becomes (200.5, 150.5) and a
    // small rounding error does not land on a neighbour.
    static QPointF at(Point p) { return {p.x + 0.5, p.y + 0.5}; }
    QSpinBox* spin(const char* name) const { return window->findChild<QSpinBox*>(name); }
    QCheckBox* starBox() const { return window->findChild<QCheckBox*>("PolygonStar"); }
    // An inner of 0 means a plain polygon: the star box is unticked and the inner spin box keeps
    // its earlier percentage. For a star the box is ticked first, because the spin box is disabled
    // until then.
    void choose(int corners, int inner) {
        spin("PolygonCorners")->setValue(corners);
        starBox()->setChecked(inner != 0);
        if (inner != 0) {
            spin("PolygonInner")->setValue(inner);
        }
    }
    // Finds the figure that the last statement belongs to, or nothing if it belongs to none. The
    // empty record is tested first because size() - 1 would wrap round to a huge index.
    std::optional<drawing::Figure> lastFigure() const {
        const auto span = record().empty() ? std::nullopt : record().figureAt(record().size() - 1);
        return span ? drawing::figureOf(record(), *span) : std::nullopt;
    }
    void drawWithShift(Point centre, Point corner) {
        hand.pause();
        hand.moveTo(view(), at(centre), Qt::ShiftModifier);
        hand.press(view(), at(centre), Qt::ShiftModifier);
        hand.moveTo(view(), at(corner), Qt::ShiftModifier);
        hand.release(view(), at(corner), Qt::ShiftModifier);
    }

    // Qt Test runs all the tests on one object, so init() does not make this hand anew; tests call
    // pause() to set their clicks apart from earlier ones.
    WindowHand hand;
};

// A plain polygon has one segment for each corner, a star two for each ray: 6 corners give 6, 5
// rays give 10 and 24 rays give 48.
void RegularPolygonWindowTest::shiftDragDrawsWhatItShows_data() {
    QTest::addColumn<int>("corners");
    QTest::addColumn<int>("inner");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<QString>("note");
    const Qt::KeyboardModifiers shift{Qt::ShiftModifier};
    QTest::newRow("hexagon") << 6 << 0 << shift << "углов: 6 ; отрезков: 6";
    QTest::newRow("star") << 5 << 40 << shift << "лучей: 5 (40%) ; отрезков: 10";
    QTest::newRow("star with Ctrl held") << 24 << 80 << (shift | Qt::ControlModifier)
                                         << "лучей: 24 (80%) ; отрезков: 48";
}

// While dragged the canvas shows the figure its release writes, and the strip its corners and
// segments; released, it is one figure, one step.
void RegularPolygonWindowTest::shiftDragDrawsWhatItShows() {
    QFETCH(int, corners);
    QFETCH(int, inner);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(QString, note);
    activate();
    QTest::keyClick(window, Qt::Key_9);
    choose(corners, inner);
    // Straight up from the centre: Ctrl leaves it there.
    const drawing::RegularPolygon drawn{{200, 150}, {200, 70}, corners, inner};
    const drawing::Figure figure =
        drawing::regularFigure(drawn, window->editor().palette().currentColour());
    hand.moveTo(view(), at(drawn.centre), keys);
    hand.press(view(), at(drawn.centre), keys);
    // A stop away from the final corner, so the preview has to be replaced by the last move and
    // not merely appear once.
    hand.moveTo(view(), at({205, 100}), keys);
    hand.moveTo(view(), at(drawn.corner), keys);
    QCOMPARE(window->editor().pen().figureUnderWay(), figure);
    QCOMPARE(label("ShapeNote"), note);
    QVERIFY(canvasShowsFigure(view(), figure, drawing::figureHandles(figure)));
    // Until the release the figure lives only in the pen; the record must not change while the
    // mouse is down.
    QVERIFY(record().empty());
    hand.release(view(), at(drawn.corner), keys);
    QCOMPARE(lastFigure(), figure);
    // Exactly one statement more than figureStatements() gives, so a figure written twice or with
    // a leftover from the drag would fail here.
    QCOMPARE(record().size(), std::size_t{1} + drawing::figureStatements(figure).size());
    QVERIFY(canvasShowsFigure(view(), figure, {}));
    action("Undo")->trigger();
    QVERIFY(record().empty());
    // The same check must now fail, which shows that the canvas was repainted after undo and that
    // the check can tell the difference.
    QVERIFY(!canvasShowsFigure(view(), figure, {}));
}

// Shift is held for the press only. The move and the release come without it, yet the result is
// still the regular star, so the kind of drag is settled at the press.
void RegularPolygonWindowTest::shiftLetGoDuringTheDragChangesNothing() {
    activate();
    QTest::keyClick(window, Qt::Key_9);
    choose(5, 40);
    hand.moveTo(view(), at({200, 150}), Qt::ShiftModifier);
    hand.press(view(), at({200, 150}), Qt::ShiftModifier);
    hand.moveTo(view(), at({250, 150}));
    hand.release(view(), at({250, 150}));
    QCOMPARE(lastFigure(), drawing::regularFigure({{200, 150}, {250, 150}, 5, 40},
                                                  window->editor().palette().currentColour()));
}

// Quick Shift clicks at one place, which Qt reports as double clicks, are clicks: a corner at
// most, never a figure.
void RegularPolygonWindowTest::quickShiftClicksDrawNothing() {
    activate();
    QTest::keyClick(window, Qt::Key_9);
    for (const Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers{Qt::ShiftModifier}, Qt::ShiftModifier | Qt::ControlModifier}) {
        hand.pause();
        // An odd number of clicks: if they pair up as double clicks, one plain click is left over
        // at the end.
        for (int i = 0; i < 7; ++i) {
            hand.click(view(), at({120, 120}), keys);
        }
        QVERIFY(record().empty());
        const auto underWay = window->editor().pen().figureUnderWay();
        QVERIFY(underWay);
        QCOMPARE(underWay->points.front(), (Point{120, 120}));
        // Drops the corner left by the clicks, so the next round starts with nothing under way.
        QTest::keyClick(view(), Qt::Key_Escape);
        QVERIFY(!window->editor().pen().figureUnderWay());
    }
    // And a star drawn right after a quick click still draws.
    hand.pause();
    hand.click(view(), at({300, 120}), Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Escape);
    // There is no pause before this press on purpose: it follows the click at the same place
    // closely enough to arrive as a double click, and must still begin a drag.
    hand.press(view(), at({300, 120}), Qt::ShiftModifier);
    hand.moveTo(view(), at({300, 60}), Qt::ShiftModifier);
    hand.release(view(), at({300, 60}), Qt::ShiftModifier);
    QVERIFY(lastFigure());
    QCOMPARE(lastFigure()->kind, drawing::FigureKind::Regular);
}

void RegularPolygonWindowTest::settingsShowWithTheToolAndAreRemembered() {
    activate();
    QVERIFY(spin("PolygonCorners") && starBox() && spin("PolygonInner"));
    QVERIFY(!spin("PolygonCorners")->isVisible());
    QTest::keyClick(window, Qt::Key_9);
    QTRY_VERIFY(spin("PolygonCorners")->isVisible());
    QVERIFY(!spin("PolygonInner")->isEnabled());
    QCOMPARE(spin("PolygonCorners")->minimum(), drawing::kFewestPolygonCorners);
    QCOMPARE(spin("PolygonCorners")->maximum(), drawing::kMostPolygonCorners);
    QCOMPARE(spin("PolygonInner")->minimum(), drawing::kFewestInnerPercent);
    QCOMPARE(spin("PolygonInner")->maximum(), drawing::kMostInnerPercent);
    choose(8, 30);
    QVERIFY(spin("PolygonInner")->isEnabled());
    QCOMPARE(window->editor().pen().regularCorners(), 8);
    QCOMPARE(window->editor().pen().regularInnerPercent(), 30);
    // Unticking sends 0 to the pen but leaves 30 in the spin box, so ticking again brings the star
    // back as it was.
    starBox()->setChecked(false);
    QCOMPARE(window->editor().pen().regularInnerPercent(), 0);
    starBox()->setChecked(true);
    // Typed and entered, the keys go back to the canvas: the next tool's key works.
    spin("PolygonCorners")->setFocus();
    // Selects the old 8 first, so the typed 9 replaces it instead of being added to it.
    QTest::keyClick(spin("PolygonCorners"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin("PolygonCorners"), "9");
    QTest::keyClick(spin("PolygonCorners"), Qt::Key_Return);
    QCOMPARE(window->editor().pen().regularCorners(), 9);
    QTRY_VERIFY(canvas()->parentWidget()->hasFocus());
    spin("PolygonCorners")->setValue(8);
    // Sent to whichever widget has the focus, not to the window: were the spin box still focused,
    // it would take the 1 as a digit and the tool would not change.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QCOMPARE(window->editor().pen().tool(), drawing::Tool::Segments);
    QTRY_VERIFY(!spin("PolygonCorners")->isVisible());

    openWindow();
    QCOMPARE(spin("PolygonCorners")->value(), 8);
    QVERIFY(starBox()->isChecked());
    QCOMPARE(spin("PolygonInner")->value(), 30);
    // The pen is checked as well as the widgets, since restored widgets alone would not make the
    // next figure use their values.
    QCOMPARE(window->editor().pen().regularCorners(), 8);
    QCOMPARE(window->editor().pen().regularInnerPercent(), 30);
}

// Selected, its centre moves it, its corner turns it and its inner corner sets the inner
// radius, each one step that undo takes back.
void RegularPolygonWindowTest::draggingAStarsHandlesReshapesItAsOneStep() {
    activate();
    QTest::keyClick(window, Qt::Key_9);
    choose(5, 40);
    const drawing::RegularPolygon star{{200, 150}, {200, 70}, 5, 40};
    drawWithShift(star.centre, star.corner);
    const drawing::Figure drawn = lastFigure().value_or(drawing::Figure{});
    QCOMPARE(drawn.kind, drawing::FigureKind::Regular);
    QTest::keyClick(window, Qt::Key_0);
    hand.pause();
    hand.click(view(), at(star.corner));
    QCOMPARE(window->editor().selection().size(), record().size());
    const Point inner = drawing::regularPolygonInnerCorner(star);
    // The star's radius is 80. Moving the centre by (30, 10) carries the corner from (200, 70) to
    // (230, 80); the corner at (280, 150) is a quarter turn at the same radius; the inner corner
    // at (200, 130) lies 20 from the centre, and 20 of 80 is 25%.
    const struct {
        Point from;
        Point to;
        drawing::RegularPolygon made;
    } drags[] = {{star.centre, {230, 160}, {{230, 160}, {230, 80}, 5, 40}},
                 {star.corner, {280, 150}, {star.centre, {280, 150}, 5, 40}},
                 {inner, {200, 130}, {star.centre, star.corner, 5, 25}}};
    for (const auto& d : drags) {
        hand.pause();
        hand.moveTo(view(), at(d.from));
        hand.press(view(), at(d.from));
        hand.moveTo(view(), at(d.to));
        // Built with the drawn star's colour, since reshaping must not recolour it.
        const drawing::Figure made = drawing::regularFigure(d.made, drawn.colour);
        QVERIFY(canvasShowsFigure(view(), made, drawing::figureHandles(made)));
        hand.release(view(), at(d.to));
        QCOMPARE(lastFigure(), made);
        // Puts the first star back for the next drag, which starts from its handles without
        // selecting it again.
        action("Undo")->trigger();
        QCOMPARE(lastFigure(), drawn);
    }
}

// As text it is its comment line and its segments, which paste back as the star anywhere.
void RegularPolygonWindowTest::aStarCopiedPastesAsTheStar() {
    activate();
    QTest::keyClick(window, Qt::Key_9);
    choose(6, 30);
    drawWithShift({200, 150}, {260, 150});
    const drawing::Figure star = lastFigure().value_or(drawing::Figure{});
    QTest::keyClick(window, Qt::Key_0);
    hand.pause();
    hand.click(view(), at({260, 150}));
    action("Copy")->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY(text.startsWith("' @regular 12 6 30 200,150 260,150\nLine ("));
    action("Paste")->trigger();
    // Pasting in the same window shifts the star by (10, 10): its centre goes from (200, 150) to
    // (210, 160), so the copy does not cover the original.
    QCOMPARE(lastFigure(), drawing::figureMovedBy(star, {10, 10}));
    // Carries the text alone, so the star has to be rebuilt from its comment line and segments,
    // and here it comes back unshifted.
    QMimeData plain;
    plain.setText(text);
    const auto pasted = pastedStatements(plain, "another window");
    QVERIFY(std::holds_alternative<PastedStatements>(pasted));
    const auto& drawn = std::get<PastedStatements>(pasted).drawn;
    // The comment line and all its segments must be read as one figure, not as separate lines.
    QCOMPARE(drawn.size(), std::size_t{1});
    QVERIFY(std::holds_alternative<drawing::Figure>(drawn[0]));
    QCOMPARE(std::get<drawing::Figure>(drawn[0]), star);
}

QTEST_MAIN(RegularPolygonWindowTest)
#include "regular_polygon_window_test.moc"
