// The program pane, the clipboard and the count's warnings, through the real window.
#include "main_window_fixture.h"
#include "test_support.h"

#include "window/files/program_settings.h"
#include "window/widgets/program_pane.h"

#include "drawing/record/colours.h"

#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

// The two tones of the mark around a selected statement's segment.
bool isMarkTone(const QColor& c) {
    return c == QColor(Qt::white) || c == QColor(Qt::black);
}

// Whether the pixels hold both of the mark's tones, so that one of them shows on any colour.
bool holdsBothTones(const QList<QColor>& pixels) {
    return pixels.contains(QColor(Qt::white)) && pixels.contains(QColor(Qt::black));
}

} // namespace

class ProgramPaneTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hiddenAtFirstStartAndShownFromTheViewMenu();
    void shownAndPlaceAreRememberedBetweenRuns();
    void aLayoutWhoseToolSettingsSharedTheToolsRowGivesWay();
    void paneMadeAtItsFirstShowTellsTheDrawingAsItIsThen();
    void rowsAreTheSavedFileLinesThroughEveryChange_data();
    void rowsAreTheSavedFileLinesThroughEveryChange();
    void newestLineStaysInViewUnlessScrolledAway();
    void selectedRowMarksItsSegmentOnTheCanvas();
    void markShowsOnEveryColourAndBackground_data();
    void markShowsOnEveryColourAndBackground();
    void clipboardHoldsTheSavedTextWithNewlines_data();
    void clipboardHoldsTheSavedTextWithNewlines();
    void countWarnsOneSegmentPastALimit_data();
    void countWarnsOneSegmentPastALimit();
    void countNamesTheFirstOverflowingLine();

private:
    QDockWidget* dock() const { return window->findChild<QDockWidget*>("ProgramDock"); }
    ProgramPane* pane() const { return window->findChild<ProgramPane*>("ProgramPane"); }
    QLabel* count() const { return window->findChild<QLabel*>("Label1"); }
    void showPane();
    void run(const QString& step);
    QStringList savedLines();
    QStringList paneRows() const;

    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        sendMouse(canvas(), QEvent::MouseMove, at, Qt::NoButton, held, keys);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        clickOn(canvas(), at, button);
    }
    // Shift+drag from the anchor through `rays` points, one segment each.
    void fan(int rays) {
        sendMouse(canvas(), QEvent::MouseButtonPress, {100, 50}, Qt::LeftButton, Qt::LeftButton,
                  Qt::ShiftModifier);
        for (int i = 0; i < rays; ++i) {
            // The points stay within 20 to 219 across and 20 to 169 down, and neighbouring ones
            // always differ. Two rays can be equal only after 600 steps, so long fans repeat
            // segments, and these count as well.
            move({20 + i % 200, 20 + i % 150}, Qt::LeftButton, Qt::ShiftModifier);
        }
        // Neither the press nor the release adds a segment: a click and fan(n) give n + 1, which
        // the tests of the limits rely on.
        sendMouse(canvas(), QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton,
                  Qt::ShiftModifier);
    }
};

// Every test starts as at the first run: no layout remembered.
void ProgramPaneTest::init() {
    initWindow();
}

void ProgramPaneTest::cleanup() {
    cleanupWindow();
}

void ProgramPaneTest::showPane() {
    // The action toggles, so it is triggered just when the pane is hidden; calling this twice
    // leaves the pane shown.
    if (!action("ShowProgram")->isChecked()) {
        action("ShowProgram")->trigger();
    }
    // Lets the layout settle, so that sizes and scroll positions are the final ones.
    QApplication::processEvents();
    QVERIFY(pane()->isVisible());
}

// One step of a scripted session: "click X Y", "right", "fan N", "new", "numbering".
void ProgramPaneTest::run(const QString& step) {
    const QStringList words = step.split(' ');
    if (words[0] == "click") {
        click({words[1].toInt(), words[2].toInt()});
    } else if (words[0] == "right") {
        click({0, 0}, Qt::RightButton);
    } else if (words[0] == "fan") {
        fan(words[1].toInt());
    } else if (words[0] == "new") {
        action("New")->trigger();
    } else if (words[0] == "numbering") {
        action("Nomb")->trigger();
    } else {
        // A misspelt step in the data fails the test instead of being passed over.
        QFAIL(qPrintable("unknown step " + step));
    }
}

// Saves through the window and splits the file into lines. The same path is written again on each
// call, so the result is the drawing as it is now.
QStringList ProgramPaneTest::savedLines() {
    const QString path = files->filePath("saved.bas");
    dialogs->answers = {path};
    action("SaveAs")->trigger();
    QString text = QString::fromLatin1(fileContent(path));
    if (!text.endsWith("\r\n")) {
        // A file that does not end in CR LF gives a list that no pane would show, and the
        // comparison prints the reason.
        return {"<no CR LF at the end>", text};
    }
    // The final CR LF is cut off first, or the split would add an empty row after "End".
    text.chop(2);
    return text.split("\r\n");
}

QStringList ProgramPaneTest::paneRows() const {
    QStringList rows;
    for (std::uint64_t row = 0; row < pane()->rowCount(); ++row) {
        rows.append(pane()->rowText(row));
    }
    return rows;
}

void ProgramPaneTest::hiddenAtFirstStartAndShownFromTheViewMenu() {
    QVERIFY(!dock()->isVisible());
    QCOMPARE(canvas()->width(), window->width());
    QMenu* view = window->findChild<QMenu*>("View");
    QCOMPARE(view->title(), QString("&Вид"));
    QVERIFY(view->actions().contains(action("ShowProgram")));
    QCOMPARE(action("ShowProgram")->text(), QString("&Программа"));
    QVERIFY(action("ShowProgram")->isCheckable() && !action("ShowProgram")->isChecked());

    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QSize canvasSize = canvas()->size();
    QTest::keyClick(window, Qt::Key_F4);
    QVERIFY(dock()->isVisible());
    // The window widens for the pane: the canvas keeps its size.
    QTRY_COMPARE(canvas()->size(), canvasSize);
    QVERIFY(action("ShowProgram")->isChecked());
    QCOMPARE(window->dockWidgetArea(dock()), Qt::RightDockWidgetArea);
    QVERIFY(dock()->geometry().left() >= canvas()->mapTo(window, QPoint()).x() + canvas()->width());
    QCOMPARE(paneRows(), QStringList({"10 Screen 12", "20 X=0:Y=0", "30 End"}));
    QTest::keyClick(window, Qt::Key_F4);
    QVERIFY(!dock()->isVisible());
    QTRY_COMPARE(canvas()->size(), canvasSize);
    QCOMPARE(canvas()->width(), window->width());
}

void ProgramPaneTest::shownAndPlaceAreRememberedBetweenRuns() {
    showPane();
    // A place other than the default right side, so that finding it again shows that it was
    // remembered.
    window->addDockWidget(Qt::LeftDockWidgetArea, dock());
    window->close();
    openWindow();
    QVERIFY(dock()->isVisible());
    QCOMPARE(window->dockWidgetArea(dock()), Qt::LeftDockWidgetArea);

    // The other half: a pane hidden before closing stays hidden in the next run.
    action("ShowProgram")->trigger();
    window->close();
    openWindow();
    QVERIFY(!dock()->isVisible());
}

// A layout remembered before the tools' settings had a row of their own put them beside the
// tools, where at twice the scale they went behind the row's arrow: it is not restored.
void ProgramPaneTest::aLayoutWhoseToolSettingsSharedTheToolsRowGivesWay() {
    const auto settingsBar = [this] { return window->findChild<QToolBar*>("ToolSettingsBar"); };
    QVERIFY(window->toolBarBreak(settingsBar()));
    window->removeToolBarBreak(settingsBar());
    constexpr int kLayoutBeforeTheSettingsRow = 1;
    const QByteArray shared = window->saveState(kLayoutBeforeTheSettingsRow);
    window->close();
    programSettings().setValue("window/layout", shared);
    openWindow();
    QVERIFY(window->toolBarBreak(settingsBar()));
}

// Hidden, the pane is not made at all; shown later from the bars' context menu (the dock's own
// toggle), it starts from what was drawn meanwhile and follows the drawing from then on.
void ProgramPaneTest::paneMadeAtItsFirstShowTellsTheDrawingAsItIsThen() {
    QVERIFY(!pane());
    for (const QString& step : {"click 10 10", "click 50 30", "right", "fan 40", "numbering"}) {
        run(step);
    }
    QVERIFY(!pane());
    dock()->toggleViewAction()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(pane()));
    QVERIFY(action("ShowProgram")->isChecked());
    QCOMPARE(paneRows(), savedLines());
    run("click 70 70");
    QCOMPARE(paneRows(), savedLines());
}

void ProgramPaneTest::rowsAreTheSavedFileLinesThroughEveryChange_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("shown");
    // The steps mix single clicks, fans, renumbering and clearing, since each changes the rows in
    // another way: some are added, all are rewritten, or all are dropped.
    const QStringList session{"click 100 50", "click 200 80", "fan 3",    "numbering",
                              "click 5 5",    "right",        "click 9 9", "new",
                              "click 30 40",  "numbering",    "fan 40",    "new"};
    QTest::newRow("pane shown throughout") << session << true;
    // The pane is first opened after the whole session, so it has to build its rows from the
    // finished record and not from changes it has watched.
    QTest::newRow("pane shown at the end") << session << false;
    QTest::newRow("numbering off from the start")
        << QStringList{"numbering", "click 1 1", "fan 2", "new", "fan 1"} << true;
}

// After every step the pane lists what Save writes, line for line.
void ProgramPaneTest::rowsAreTheSavedFileLinesThroughEveryChange() {
    QFETCH(QStringList, steps);
    QFETCH(bool, shown);
    if (shown) {
        showPane();
    }
    for (const QString& step : steps) {
        run(step);
        // While the pane is hidden there is no comparison until the end, where both kinds of
        // session meet.
        if (shown) {
            QCOMPARE(paneRows(), savedLines());
        }
    }
    showPane();
    QCOMPARE(paneRows(), savedLines());
    QScrollBar* bar = pane()->verticalScrollBar();
    // The last row has to be in view: the first visible row plus a page reaches the row count.
    QTRY_VERIFY(std::uint64_t(bar->value() + bar->pageStep()) >= pane()->rowCount());
}

// A drag's rows are shown together at the screen's pace, hence the waits.
void ProgramPaneTest::newestLineStaysInViewUnlessScrolledAway() {
    showPane();
    QScrollBar* bar = pane()->verticalScrollBar();
    // Three conditions: the last row is within the page, the page does not begin past the end, and
    // there are more rows than fit. The last one keeps a pane that needs no scrolling from
    // passing.
    const auto lastInView = [&] {
        return std::uint64_t(bar->value() + bar->pageStep()) >= pane()->rowCount() &&
               std::uint64_t(bar->value()) < pane()->rowCount() &&
               pane()->rowCount() > std::uint64_t(bar->pageStep());
    };
    click({10, 10});
    // Together with the click this makes 201 segments, 204 rows with the header and "End".
    fan(200);
    QTRY_VERIFY(lastInView());
    QCOMPARE(bar->value(), bar->maximum());

    // A person scrolls up to read. New rows must then leave the view where it is.
    bar->setValue(5);
    fan(20);
    // A plain wait, not a retry: that nothing moves can be checked only after the rows have had
    // time to arrive.
    QTest::qWait(50);
    QCOMPARE(bar->value(), 5);
    QVERIFY(!lastInView());

    // Back at the bottom, the pane follows new lines again, for a fan and for a single click.
    bar->setValue(bar->maximum());
    fan(20);
    QTRY_VERIFY(lastInView());
    click({30, 30});
    QTRY_VERIFY(lastInView());
}

// A click on a row marks its segment over the image: the pixels around it in two tones, its
// own in its colour; arrow keys move the mark; rows that draw nothing mark nothing. Only the
// old and the new mark are repainted.
void ProgramPaneTest::selectedRowMarksItsSegmentOnTheCanvas() {
    window->resize(1000, 500);
    showPane();
    // These clicks make rows 2, 3 and 4; rows 0 and 1 are the header and row 5 is "End". Row 3 is
    // the level segment from (100, 50) to (200, 50), row 4 the upright one from there down to
    // (200, 120).
    click({100, 50});
    click({200, 50});
    click({200, 120});
    const auto colourAt = [&](QPoint p) { return canvas()->grab().toImage().pixelColor(p); };
    const auto ringOf = [&](QList<QPoint> points) {
        const QImage shown = canvas()->grab().toImage();
        QList<QColor> colours;
        for (const QPoint& p : points) {
            colours.append(shown.pixelColor(p));
        }
        return colours;
    };
    // Pixels that touch a segment at its middle, away from its ends. Two neighbours on each side
    // are taken, since the mark's tones alternate.
    const QList<QPoint> aboveAndBelowRow3{{150, 49}, {151, 49}, {150, 51}, {151, 51}};
    const QList<QPoint> besideRow4{{199, 80}, {199, 81}, {201, 80}, {201, 81}};
    QCOMPARE(colourAt({150, 50}), screenColour(12));
    QCOMPARE(ringOf(aboveAndBelowRow3), QList<QColor>(4, QColor(Qt::black)));

    // Row 3 holds "Line (100+X,50+Y)-(200+X,50+Y),12".
    const int rowHeight = pane()->rowHeight();
    // The middle of row 3 in the pane's viewport, less the rows that are scrolled off the top.
    const int y = (3 - pane()->verticalScrollBar()->value()) * rowHeight + rowHeight / 2;
    QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, QPoint(20, y));
    QCOMPARE(pane()->selectedRow(), std::optional<std::uint64_t>(3));
    QCOMPARE(colourAt({150, 50}), screenColour(12));
    QVERIFY(holdsBothTones(ringOf(aboveAndBelowRow3)));
    // Two pixels from the segment nothing changes, so the mark is one pixel wide.
    QCOMPARE(colourAt({150, 52}), QColor(Qt::black));
    QCOMPARE(ringOf(besideRow4), QList<QColor>(4, QColor(Qt::black)));

    // Put in place after the first mark was drawn, so that it records the move to the next row and
    // not the first selection.
    PaintRecorder recorder;
    canvas()->installEventFilter(&recorder);
    QTest::keyClick(pane(), Qt::Key_Down);
    QApplication::processEvents();
    QCOMPARE(pane()->selectedRow(), std::optional<std::uint64_t>(4));
    QCOMPARE(ringOf(aboveAndBelowRow3), QList<QColor>(4, QColor(Qt::black)));
    QVERIFY(holdsBothTones(ringOf(besideRow4)));
    QCOMPARE(colourAt({200, 80}), screenColour(12));
    // The ring reaches one pixel past the segment's box, and no further.
    QVERIFY(QRegion(QRect(99, 49, 103, 73)).contains(recorder.painted.boundingRect()));
    QVERIFY(!recorder.painted.isEmpty());

    QTest::keyClick(pane(), Qt::Key_Down); // "End": nothing to mark
    QCOMPARE(ringOf(besideRow4), QList<QColor>(4, QColor(Qt::black)));
    QTest::keyClick(pane(), Qt::Key_Up);
    QVERIFY(holdsBothTones(ringOf(besideRow4)));
    // Row 0 is the header's first line, which draws nothing either, so the mark goes away.
    QTest::keyClick(pane(), Qt::Key_Home);
    QCOMPARE(pane()->selectedRow(), std::optional<std::uint64_t>(0));
    QCOMPARE(ringOf(besideRow4), QList<QColor>(4, QColor(Qt::black)));

    // End and then Up select row 4 again, so that New has a real mark to remove. It must drop both
    // the selection and the pixels.
    QTest::keyClick(pane(), Qt::Key_End);
    QTest::keyClick(pane(), Qt::Key_Up);
    action("New")->trigger();
    QCOMPARE(pane()->selectedRow(), std::nullopt);
    QCOMPARE(ringOf(besideRow4), QList<QColor>(4, QColor(Qt::black)));
    QCOMPARE(colourAt({200, 80}), QColor(Qt::black));
}

void ProgramPaneTest::markShowsOnEveryColourAndBackground_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("background");
    QTest::newRow("white on black") << 15 << 0;
    QTest::newRow("red on black") << 12 << 0;
    // In the rows where segment and background have the same colour, the mark alone can show where
    // the segment is. On black or on white one of its tones vanishes too, so it needs both.
    QTest::newRow("black on black") << 0 << 0;
    QTest::newRow("white on white") << 15 << 15;
    QTest::newRow("black on white") << 0 << 15;
    QTest::newRow("yellow on blue") << 14 << 1;
}

// A segment on a band of another colour, opened from a file, is marked: it keeps its own
// colour, and the pixels that touch it show both tones of the mark, whatever lies there.
void ProgramPaneTest::markShowsOnEveryColourAndBackground() {
    QFETCH(int, colour);
    QFETCH(int, background);
    QByteArray program = "Screen 12\r\nX=0:Y=0\r\n";
    // Eight lines in the background's colour, from y = 46 to 54, leave out y = 50, where the
    // segment itself goes. They are longer than the segment, so its neighbours lie on the band.
    for (int y = 46; y <= 54; ++y) {
        if (y != 50) {
            program += QString("Line (40,%1)-(160,%1),%2\r\n").arg(y).arg(background).toLatin1();
        }
    }
    program += QString("Line (50,50)-(150,50),%1\r\nEnd\r\n").arg(colour).toLatin1();
    const QString path = files->filePath("band.bas");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    file.close();
    QVERIFY(window->openFile(path));
    showPane();
    // Between the selected segment's handles, which cover three pixels around its ends.
    const auto pixels = [&](int y) {
        const QImage shown = canvas()->grab().toImage();
        QList<QColor> colours;
        for (int x = 54; x <= 146; ++x) {
            colours.append(shown.pixelColor(x, y));
        }
        return colours;
    };
    // 93 pixels: x from 54 to 146, both included.
    const QList<QColor> segment(93, screenColour(colour));
    const QList<QColor> band(93, screenColour(background));
    // The state before marking, so that the changes found below come from the selection.
    QCOMPARE(pixels(50), segment);
    QCOMPARE(pixels(49), band);

    // The row before "End", the last statement of the file. It is selected directly, without a
    // click.
    pane()->selectRow(pane()->rowCount() - 2);
    QCOMPARE(pixels(50), segment);
    const QList<QColor> above = pixels(49);
    QVERIFY(holdsBothTones(above));
    // No pixel of the band may show through right above the segment; the mark has to cover it
    // without gaps there.
    QVERIFY(std::all_of(above.begin(), above.end(), isMarkTone));
    QVERIFY(holdsBothTones(pixels(51)));
    // The lines two pixels away keep the band's colour.
    QCOMPARE(pixels(48), band);
    QCOMPARE(pixels(52), band);
}

void ProgramPaneTest::clipboardHoldsTheSavedTextWithNewlines_data() {
    QTest::addColumn<bool>("numbered");
    QTest::newRow("numbered") << true;
    QTest::newRow("unnumbered") << false;
}

void ProgramPaneTest::clipboardHoldsTheSavedTextWithNewlines() {
    QFETCH(bool, numbered);
    QMenu* edit = window->findChild<QMenu*>("Edit");
    QCOMPARE(edit->title(), QString("&Правка"));
    QCOMPARE(action("CopyProgram")->text(), QString("&Копировать программу"));
    QCOMPARE(action("CopyProgram")->shortcut(), QKeySequence("Ctrl+Shift+C"));
    if (!numbered) {
        action("Nomb")->trigger();
    }
    click({100, 50});
    fan(5);
    click({-30, 700});

    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(!copied.contains('\r'));
    QCOMPARE(copied, savedLines().join('\n') + '\n');
    QCOMPARE(copied.startsWith("10 "), numbered);
}

void ProgramPaneTest::countWarnsOneSegmentPastALimit_data() {
    QTest::addColumn<int>("lastQuiet");
    QTest::addColumn<QString>("warning");
    // 1,825 statements of this size are the most PC-BASIC loads and runs (measured there).
    QTest::newRow("PC-BASIC's memory") << 1825 << "«Out of memory»";
    // Line 6,552 is numbered 65,520: the header, 6,549 segments and "End".
    QTest::newRow("QBASIC's line numbers")
        << 6549 << "Номера строк больше 65529: QBASIC не загрузит программу. Выключите "
                   "нумерацию (Файл → Номеровать).";
}

// Every segment here takes 33 bytes in PC-BASIC: all its numbers are between 10 and 255.
void ProgramPaneTest::countWarnsOneSegmentPastALimit() {
    QFETCH(int, lastQuiet);
    QFETCH(QString, warning);
    // The colour of the count for an empty drawing, against which the warning colour is compared.
    const QColor quiet = count()->palette().color(QPalette::WindowText);
    click({100, 50});
    // The click has already drawn the first segment, so the fan adds one fewer.
    fan(lastQuiet - 1);
    QCOMPARE(window->editor().record().size(), std::size_t(lastQuiet));
    QVERIFY2(!count()->toolTip().contains(warning), qPrintable(count()->toolTip()));
    // At 6549 segments the memory warning has long been on and has coloured the count, so the
    // quiet colour is expected just for the smaller limit.
    if (lastQuiet < 6000) {
        QCOMPARE(count()->palette().color(QPalette::WindowText), quiet);
    }

    fan(1);
    QVERIFY2(count()->toolTip().contains(warning), qPrintable(count()->toolTip()));
    QVERIFY(count()->palette().color(QPalette::WindowText) != quiet);
    // Save still writes the whole program.
    QCOMPARE(savedLines().size(), lastQuiet + 4);

    // Without numbers the count is quiet in both rows of data. Switched on again, the warning has
    // to return for the same drawing, and New takes it away.
    action("Nomb")->trigger();
    QCOMPARE(count()->toolTip(), QString());
    QCOMPARE(count()->palette().color(QPalette::WindowText), quiet);
    action("Nomb")->trigger();
    QVERIFY(count()->toolTip().contains(warning));
    action("New")->trigger();
    QCOMPARE(count()->toolTip(), QString());
}

// BASIC stops with "Overflow" at a number past 16 bits: the count names the first such line,
// as the file counts it and, when numbered, by its number too.
void ProgramPaneTest::countNamesTheFirstOverflowingLine() {
    const QByteArray program = "10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (1+X,2+Y)-(30+X,40+Y),9\r\n"
                               "40 Circle (320+X,240+Y),40000,4,,,1\r\n"
                               "50 Line (-32769+X,0+Y)-(5+X,5+Y),2,B\r\n60 End\r\n";
    const QString path = files->filePath("далеко.bas");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    file.close();
    QVERIFY(window->openFile(path));
    QVERIFY2(count()->toolTip().contains(
                 "Строка 4 (номер 40 в программе): число меньше −32768 или больше 32767"),
             qPrintable(count()->toolTip()));
    action("Nomb")->trigger();
    QVERIFY2(count()->toolTip().contains("Строка 4: "), qPrintable(count()->toolTip()));
    action("Undo")->trigger();
    QCOMPARE(count()->toolTip(), QString());
}

// Run by hand too, the test remembers layouts in a home of its own, never the user's.
int main(int argc, char** argv) {
    QTemporaryDir home;
    // Both variables are set before the application exists, so that settings are read and written
    // in the temporary home from the start. The folder is declared first and therefore removed
    // last.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    QApplication app(argc, argv);
    // A fixed 96 dots per inch keeps font and layout sizes independent of the display. QTEST_MAIN
    // sets the same, but this main replaces it.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Created after the application and destroyed before it, since widgets must not outlive the
    // QApplication.
    ProgramPaneTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "program_pane_test.moc"
