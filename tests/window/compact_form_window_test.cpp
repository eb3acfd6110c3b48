/*
 * Drives a real main window with clicks and triggered actions, then compares the saved bytes, the
 * editor's state and the program pane with what is expected. The byte constants serve in both
 * directions: as the result of saving a drawn figure and as the input of opening a file, so a
 * change to the program format shows up on both sides. They all describe the same four segments,
 * which lets the tests switch target and form without changing the figure. Menu actions flip their
 * state when triggered, so the tests depend on the state the window starts in.
 */
#include "main_window_fixture.h"
#include "test_support.h"

#include "window/widgets/program_pane.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// Three clicks make a chain of three segments (the first click's one-pixel stroke, then two
// segments); a right click and one more click make a lone segment after it.
const QByteArray kCompactScreen12 = "Screen 12\r\nX=0:Y=0\r\n"
                                    "PSet (5+X,4+Y),12\r\n"
                                    "Draw \"M+0,+1M+4,+4M+11,+0\"\r\n"
                                    "Line (30+X,29+Y)-(30+X,30+Y),12\r\n"
                                    "End\r\n";
// The SCREEN 12 compact program with line numbers by tens and keywords in the spelling this target
// expects. The row tests below use its order: row 0 is the SCREEN line, row 2 the PSet, row 3 the
// DRAW and row 4 the lone LINE.
const QByteArray kCompactScreen9 = "10 SCREEN 9\r\n20 X=0:Y=0\r\n"
                                   "30 PSet (5+X,4+Y),12\r\n"
                                   "40 Draw \"M+0,+1M+4,+4M+11,+0\"\r\n"
                                   "50 Line (30+X,29+Y)-(30+X,30+Y),12\r\n"
                                   "60 End\r\n";
// The chain spelled out as absolute lines. PSet at (5,4) followed by M+0,+1, M+4,+4 and M+11,+0
// passes through (5,5), (9,9) and (20,9), which are the ends of the first three LINE statements
// here.
const QByteArray kLinesScreen9 = "10 SCREEN 9\r\n20 X=0:Y=0\r\n"
                                 "30 Line (5+X,4+Y)-(5+X,5+Y),12\r\n"
                                 "40 Line (5+X,5+Y)-(9+X,9+Y),12\r\n"
                                 "50 Line (9+X,9+Y)-(20+X,9+Y),12\r\n"
                                 "60 Line (30+X,29+Y)-(30+X,30+Y),12\r\n"
                                 "70 End\r\n";
const QByteArray kLinesScreen12 = "Screen 12\r\nX=0:Y=0\r\n"
                                  "Line (5+X,4+Y)-(5+X,5+Y),12\r\n"
                                  "Line (5+X,5+Y)-(9+X,9+Y),12\r\n"
                                  "Line (9+X,9+Y)-(20+X,9+Y),12\r\n"
                                  "Line (30+X,29+Y)-(30+X,30+Y),12\r\n"
                                  "End\r\n";

} // namespace

// The compact form through the real window: Save As for each target, Open setting the form and
// the target, undoing an Open, the numbering switch that SCREEN 9 holds, the pane's DRAW lines.
class CompactFormWindowTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveAsWritesEachTargetInEachForm_data();
    void saveAsWritesEachTargetInEachForm();
    void numberingSwitchStaysDisabledUnderScreen9InTheCompactForm();
    void openSetsTargetAndForm_data();
    void openSetsTargetAndForm();
    void undoingOpenBringsTheEarlierFormBack();
    void paneShowsDrawLinesAndALineSelectsWhatItDraws_data();
    void paneShowsDrawLinesAndALineSelectsWhatItDraws();
    void paneLetsGoOfANudgedSelectionClickedAway();
    void windowHoldsStillDuringAFanWithTheCompactPaneShown();

private:
    // Looked up by object name on each call. The callers use the result without a null check, so a
    // pane with this name must exist in the window by then.
    ProgramPane* pane() const { return window->findChild<ProgramPane*>("ProgramPane"); }
    // The rows painted highlighted, as a person sees them on the screen (not painted again for
    // the look): by the colour of their left margin.
    std::vector<int> highlightedRows() const {
        QWidget* viewport = pane()->viewport();
        // The grab below takes its offsets relative to the window, so the viewport's corner is
        // converted to window coordinates first.
        const QPoint at = viewport->mapTo(window, QPoint(0, 0));
        const QImage shown =
            window->screen()
                ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
                .toImage();
        const QColor highlight = pane()->palette().color(QPalette::Highlight);
        std::vector<int> rows;
        const int rowHeight = pane()->rowHeight();
        for (int row = 0; row < int(pane()->rowCount()); ++row) {
            // The middle of the row, with the scroll bar's value counted in rows. With rows 20
            // pixels high and a value of 2, row 3 is sampled at (3 - 2) * 20 + 10 = 30.
            const int y = (row - pane()->verticalScrollBar()->value()) * rowHeight + rowHeight / 2;
            if (y < shown.height() && QColor(shown.pixel(1, y)) == highlight) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // Gives records 0 to 2 for the chain and 3 for the lone segment. The right click ends the
    // chain at (20,9); without it the last click would continue from there instead of starting a
    // one-pixel stroke from (30,29) to (30,30).
    void drawChainAndLoneSegment() {
        clickOn(canvas(), {5, 5});
        clickOn(canvas(), {9, 9});
        clickOn(canvas(), {20, 9});
        clickOn(canvas(), {20, 9}, Qt::RightButton);
        clickOn(canvas(), {30, 30});
    }
};

// Qt Test calls this before each data row as well as before each plain test. The tables need that
// fresh start, with the compact form off and numbering on, because the tests trigger toggles
// rather than set values.
void CompactFormWindowTest::init() {
    initWindow();
}

void CompactFormWindowTest::cleanup() {
    cleanupWindow();
}

void CompactFormWindowTest::saveAsWritesEachTargetInEachForm_data() {
    QTest::addColumn<drawing::Target>("target");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("numberingOff");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("SCREEN 12, compact, plain")
        << drawing::Target::QBasicScreen12 << true << true << kCompactScreen12;
    QTest::newRow("SCREEN 12, compact, numbered")
        << drawing::Target::QBasicScreen12 << true << false
        << QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 PSet (5+X,4+Y),12\r\n"
                      "40 Draw \"M+0,+1M+4,+4M+11,+0\"\r\n"
                      "50 Line (30+X,29+Y)-(30+X,30+Y),12\r\n60 End\r\n");
    QTest::newRow("SCREEN 12, lines, plain")
        << drawing::Target::QBasicScreen12 << false << true << kLinesScreen12;
    QTest::newRow("SCREEN 9, compact")
        << drawing::Target::GwBasicScreen9 << true << false << kCompactScreen9;
    // The numbering switch is turned off before the target is chosen, yet the expected bytes equal
    // those of the previous row: SCREEN 9 output is numbered whatever the switch said.
    QTest::newRow("SCREEN 9, compact, numbered though switched off")
        << drawing::Target::GwBasicScreen9 << true << true << kCompactScreen9;
    QTest::newRow("SCREEN 9, lines")
        << drawing::Target::GwBasicScreen9 << false << false << kLinesScreen9;
}

// Both switches are set before anything is drawn, and the target comes only with Save As, so the
// written form has to follow from all three together.
void CompactFormWindowTest::saveAsWritesEachTargetInEachForm() {
    QFETCH(drawing::Target, target);
    QFETCH(bool, compact);
    QFETCH(bool, numberingOff);
    QFETCH(QByteArray, written);
    if (numberingOff) {
        action("Nomb")->trigger();
    }
    if (compact) {
        action("CompactForm")->trigger();
    }
    QCOMPARE(action("CompactForm")->isChecked(), compact);
    drawChainAndLoneSegment();
    saveAs("рисунок.bas", target);
    QCOMPARE(fileContent(path("рисунок.bas")), written);
    QVERIFY(!window->isWindowModified());
    // The form belongs to the drawing: Ctrl+S writes it again, New keeps it.
    clickOn(canvas(), {40, 40}, Qt::RightButton);
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(path("рисунок.bas")), written);
    action("New")->trigger();
    QCOMPARE(action("CompactForm")->isChecked(), compact);
}

void CompactFormWindowTest::numberingSwitchStaysDisabledUnderScreen9InTheCompactForm() {
    QAction* numbering = action("Nomb");
    QAction* compactForm = action("CompactForm");
    drawChainAndLoneSegment();
    saveAs("девять.bas", drawing::Target::GwBasicScreen9);
    // Each pass flips the form once, starting from lines. The odd number of passes leaves the
    // compact form on, which the save after the loop relies on when it expects the compact bytes
    // over the file first saved as lines.
    for (bool compact : {true, false, true}) {
        compactForm->trigger();
        QCOMPARE(compactForm->isChecked(), compact);
        QVERIFY(numbering->isChecked());
        QVERIFY(!numbering->isEnabled());
        numbering->trigger(); // a disabled action does nothing
        QVERIFY(numbering->isChecked());
    }
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(path("девять.bas")), kCompactScreen9);
}

void CompactFormWindowTest::openSetsTargetAndForm_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<drawing::Target>("target");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("numbered");
    QTest::newRow("SCREEN 9, compact")
        << kCompactScreen9 << drawing::Target::GwBasicScreen9 << true << true;
    QTest::newRow("SCREEN 9, lines")
        << kLinesScreen9 << drawing::Target::GwBasicScreen9 << false << true;
    QTest::newRow("SCREEN 12, compact")
        << kCompactScreen12 << drawing::Target::QBasicScreen12 << true << false;
    QTest::newRow("SCREEN 12, lines")
        << kLinesScreen12 << drawing::Target::QBasicScreen12 << false << false;
    // The same figure in other words: a bare d moves down 1, f4 moves 4 diagonally down and right,
    // and r11 moves 11 right, so from (5,4) the path again passes (5,5), (9,9) and (20,9). Its
    // bare line feeds also keep it out of the byte-for-byte check, since saving would not
    // reproduce this spelling.
    QTest::newRow("DRAW written by hand")
        << QByteArray("screen 12\nx=0:y=0\npset (5,4),12\ndraw \"d f4 ; r11\"\n"
                      "line (30,29)-(30,30),12\n")
        << drawing::Target::QBasicScreen12 << true << false;
}

void CompactFormWindowTest::openSetsTargetAndForm() {
    QFETCH(QByteArray, program);
    QFETCH(drawing::Target, target);
    QFETCH(bool, compact);
    QFETCH(bool, numbered);
    // Start in the other form, so that the file's own is what the switch shows.
    if (!compact) {
        action("CompactForm")->trigger();
    }
    open("рисунок.bas", program);
    QCOMPARE(window->editor().target(), target);
    QCOMPARE(action("CompactForm")->isChecked(), compact);
    QCOMPARE(window->editor().compact(), compact);
    QCOMPARE(action("Nomb")->isChecked(), numbered);
    QCOMPARE(action("Nomb")->isEnabled(), target == drawing::Target::QBasicScreen12);
    QVERIFY(!window->isWindowModified());
    // Four segments, whichever form wrote them.
    QCOMPARE(window->editor().record().size(), std::size_t{4});
    // Rows with CRLF endings are in the program's own spelling, so saving straight after opening
    // must give back identical bytes, with no question asked on the way.
    if (program.contains("\r\n")) {
        action("SavesAs")->trigger();
        QCOMPARE(fileContent(path("рисунок.bas")), program);
        QCOMPARE(dialogs->asked, 0);
    }
}

// The two files differ in both form and target, so each Undo or Redo has to move both together.
// Going back to SCREEN 9 must also lock the numbering switch again.
void CompactFormWindowTest::undoingOpenBringsTheEarlierFormBack() {
    open("компакт.bas", kCompactScreen9);
    open("линии.bas", kLinesScreen12);
    QVERIFY(!action("CompactForm")->isChecked());
    action("Undo")->trigger();
    QVERIFY(action("CompactForm")->isChecked());
    QCOMPARE(window->editor().target(), drawing::Target::GwBasicScreen9);
    QVERIFY(!action("Nomb")->isEnabled());
    action("Redo")->trigger();
    QVERIFY(!action("CompactForm")->isChecked());
    QCOMPARE(window->editor().target(), drawing::Target::QBasicScreen12);
    // And back once more: Save writes the compact file again, byte for byte.
    action("Undo")->trigger();
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(path("компакт.bas")), kCompactScreen9);
}

void CompactFormWindowTest::paneShowsDrawLinesAndALineSelectsWhatItDraws_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<std::vector<std::size_t>>("selected");
    // The DRAW row stands for the whole chain. The PSet only places the start point, so its row
    // selects just the first segment, though the DRAW row covers that segment too.
    QTest::newRow("the run's DRAW") << 3 << std::vector<std::size_t>{0, 1, 2};
    QTest::newRow("the run's PSet: its first segment") << 2 << std::vector<std::size_t>{0};
    QTest::newRow("the lone LINE after it") << 4 << std::vector<std::size_t>{3};
}

void CompactFormWindowTest::paneShowsDrawLinesAndALineSelectsWhatItDraws() {
    QFETCH(int, row);
    QFETCH(std::vector<std::size_t>, selected);
    open("девять.bas", kCompactScreen9);
    action("ShowProgram")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(pane()));
    QStringList rows;
    for (std::uint64_t i = 0; i < pane()->rowCount(); ++i) {
        rows.append(pane()->rowText(i));
    }
    // The pane's rows carry no line endings, so they are joined with line feeds, one is added
    // after the last row, and the carriage returns are dropped from the expected program.
    QCOMPARE(rows.join('\n') + '\n', QString::fromLatin1(kCompactScreen9).remove('\r'));
    QCOMPARE(label("Label1"), QString("Строк = 6"));

    const int rowHeight = pane()->rowHeight();
    const int y = (row - pane()->verticalScrollBar()->value()) * rowHeight + rowHeight / 2;
    QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, QPoint(20, y));
    // The row is wrapped in the same optional type because QCOMPARE needs both sides to have one
    // type.
    QCOMPARE(pane()->selectedRow(), std::optional<std::uint64_t>(row));
    QCOMPARE(window->editor().selection(), selected);
}

// Select all, a nudge, then a click on empty canvas: the selection is gone, and so is every
// highlight, the run's PSet row among them.
void CompactFormWindowTest::paneLetsGoOfANudgedSelectionClickedAway() {
    action("CompactForm")->trigger();
    action("ShowProgram")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(pane()));
    drawChainAndLoneSegment();
    // At a person's pace: each step shown before the next comes.
    const auto pause = [] { QTest::qWait(100); };
    pause();
    action("SelectAll")->trigger();
    // Rows 2 to 4 are the PSet, the DRAW and the lone LINE; the lines around them draw nothing and
    // stay plain. The check retries because the highlight reaches the screen some time after the
    // selection changes.
    QTRY_COMPARE(highlightedRows(), (std::vector<int>{2, 3, 4}));
    QWidget* view = window->findChild<QWidget*>("CanvasView");
    view->setFocus();
    pause();
    QTest::keyClick(view, Qt::Key_Right);
    pause();
    QCOMPARE(window->editor().record()[0].shape().first, (drawing::Point{6, 4}));
    // Only the PSet carries the chain's position, as the DRAW moves are relative. The nudge
    // therefore turns 5 into 6 here and leaves the DRAW text as it was, while its highlight must
    // still survive.
    QCOMPARE(pane()->rowText(2), QString("30 PSet (6+X,4+Y),12"));
    QTRY_COMPARE(highlightedRows(), (std::vector<int>{2, 3, 4}));
    pause();
    clickOn(canvas(), {200, 200});
    pause();
    QVERIFY(window->editor().selection().empty());
    QTRY_COMPARE(highlightedRows(), std::vector<int>{});
    // Checked apart from the painted rows: the pane must also forget its own selected row, not
    // just stop painting it.
    QCOMPARE(pane()->selectedRow(), std::nullopt);
}

// A fan of 300 rays round a clicked point, with the compact pane shown and the window near the
// desktop's right edge: the DRAW lines grow long, and the pane scrolls them; the window and the
// canvas hold still under the pointer throughout, so that each ray ends where the pointer is.
void CompactFormWindowTest::windowHoldsStillDuringAFanWithTheCompactPaneShown() {
    // Triggering flips the form, so it is done only when the form is not compact yet.
    if (!window->editor().compact()) {
        action("CompactForm")->trigger();
    }
    action("ShowProgram")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(pane()));
    const QRect room = window->screen()->availableGeometry();
    // Leaves 20 pixels free at the right. For a desktop spanning 0 to 1919 and a frame 800 wide, x
    // is 1919 + 1 - 800 - 20 = 1100 and the frame ends at 1899. A window that widened to fit long
    // lines would soon meet the edge and be pushed aside.
    window->move(room.right() + 1 - window->frameGeometry().width() - 20, room.top() + 50);
    QTRY_VERIFY(room.contains(window->frameGeometry()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The reference positions are taken only once the window has moved and become active; earlier
    // values could differ merely because the move was still under way.
    const QRect frame = window->frameGeometry();
    const QPoint canvasPlace = canvas()->mapToGlobal(QPoint(0, 0));
    const int canvasWidth = canvas()->width();
    const drawing::Point anchor{320, 240};
    // Half a pixel in from the corner aims at the middle of the canvas pixel, so small rounding
    // errors do not land the pointer on a neighbour.
    const QPointF at(anchor.x + 0.5, anchor.y + 0.5);
    WindowHand hand;
    hand.pause();
    hand.click(canvas(), at);
    hand.pause();
    // The button and Shift stay down through the whole loop, so each move adds a ray from the
    // anchor to the pointer rather than continuing from the previous end.
    hand.press(canvas(), at, Qt::ShiftModifier);
    for (int ray = 0; ray < 300; ++ray) {
        // Steps of 1.2 degrees round a circle of radius 150. Ray 75 is at 90 degrees and ends at
        // (320, 390), below the anchor because y grows downwards.
        const double angle = ray * 2 * M_PI / 300;
        const drawing::Point end{anchor.x + int(std::lround(150 * std::cos(angle))),
                                 anchor.y + int(std::lround(150 * std::sin(angle)))};
        hand.moveTo(canvas(), QPointF(end.x + 0.5, end.y + 0.5), Qt::ShiftModifier);
        // The pane catches up as the screen does.
        if (ray % 10 == 0) {
            QTest::qWait(25);
        }
        // The newest record must end exactly at the pixel aimed at. If the canvas slid under the
        // pointer, the end would be off even where the window frame looked unchanged.
        QCOMPARE(window->editor().record().back().shape(),
                 drawing::Shape::line(anchor, end, 12));
        QCOMPARE(window->frameGeometry(), frame);
        QCOMPARE(canvas()->mapToGlobal(QPoint(0, 0)), canvasPlace);
        QCOMPARE(canvas()->width(), canvasWidth);
    }
    hand.release(canvas(), at, Qt::ShiftModifier);
    // Gives a late layout or resize time to happen before the frame is compared once more.
    QTest::qWait(50);
    QCOMPARE(window->frameGeometry(), frame);
    // Shows that the test met its condition: the DRAW lines really outgrew the pane. With short
    // lines the window would hold still anyway and the checks above would prove little.
    QVERIFY(pane()->horizontalScrollBar()->maximum() > 0);
}

QTEST_MAIN(CompactFormWindowTest)
#include "compact_form_window_test.moc"
