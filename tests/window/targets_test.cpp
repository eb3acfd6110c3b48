#include "main_window_fixture.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one click at (5,5) on an empty drawing gives: a two-pixel line from (5,4) to (5,5) in
// colour 12. Comparisons are byte for byte, so the CR LF endings count.
const QByteArray kScreen12Program =
    "Screen 12\r\nX=0:Y=0\r\nLine (5+X,4+Y)-(5+X,5+Y),12\r\nEnd\r\n";
// The same drawing for SCREEN 9: numbered by tens, and with SCREEN in capitals where the other
// program has Screen.
const QByteArray kScreen9Program =
    "10 SCREEN 9\r\n20 X=0:Y=0\r\n30 Line (5+X,4+Y)-(5+X,5+Y),12\r\n40 End\r\n";

} // namespace

// The BASIC a drawing is written for, through the real window: the save dialog's file type,
// the numbering switch it forces, Open, the pane and the clipboard.
class TargetsTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveAsEachTargetWritesItsProgram_data();
    void saveAsEachTargetWritesItsProgram();
    void numberingSwitchIsCheckedAndDisabledUnderScreen9();
    void openSetsTheTargetFromTheFile();
    void paneAndClipboardShowWhatSaveWrites();
    void changingTheTargetMovesTheScreensEdgeAndUndoTakesItBack();
    void failedSaveAsForAnotherTargetChangesNothing();
    void countNeverAdvisesNumberingOffUnderScreen9();

private:
    void click(QPoint at) { clickOn(canvas(), at); }
};

void TargetsTest::init() {
    initWindow();
}

void TargetsTest::cleanup() {
    cleanupWindow();
}

void TargetsTest::saveAsEachTargetWritesItsProgram_data() {
    QTest::addColumn<drawing::Target>("target");
    QTest::addColumn<bool>("numberingOff");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("SCREEN 12 numbered")
        << drawing::Target::QBasicScreen12 << false
        << QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (5+X,4+Y)-(5+X,5+Y),12\r\n40 End\r\n");
    QTest::newRow("SCREEN 12 plain") << drawing::Target::QBasicScreen12 << true << kScreen12Program;
    QTest::newRow("SCREEN 9") << drawing::Target::GwBasicScreen9 << false << kScreen9Program;
    QTest::newRow("SCREEN 9 numbered though switched off")
        << drawing::Target::GwBasicScreen9 << true << kScreen9Program;
}

void TargetsTest::saveAsEachTargetWritesItsProgram() {
    QFETCH(drawing::Target, target);
    QFETCH(bool, numberingOff);
    QFETCH(QByteArray, written);
    // The switch starts on, so one trigger turns it off.
    if (numberingOff) {
        action("Nomb")->trigger();
    }
    click({5, 5});
    saveAs("рисунок.bas", target);
    QCOMPARE(dialogs->offeredTargets, QList{drawing::Target::QBasicScreen12});
    QCOMPARE(fileContent(path("рисунок.bas")), written);
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->editor().target(), target);
    // The next Save As starts at the target saved last, and Ctrl+S keeps it.
    click({9, 9});
    action("SavesAs")->trigger();
    // Only the first line is compared, such as "10 SCREEN 9" with its CR, because the second click
    // has changed the statements after it.
    QVERIFY(fileContent(path("рисунок.bas")).startsWith(written.left(written.indexOf('\n'))));
    saveAs("другой.bas", target);
    QCOMPARE(dialogs->offeredTargets.last(), target);
}

void TargetsTest::numberingSwitchIsCheckedAndDisabledUnderScreen9() {
    QAction* numbering = action("Nomb");
    numbering->trigger();
    QVERIFY(!numbering->isChecked());
    QVERIFY(numbering->isEnabled());
    QVERIFY(!numbering->toolTip().contains("SCREEN 9"));
    saveAs("девять.bas", drawing::Target::GwBasicScreen9);
    QVERIFY(numbering->isChecked());
    QVERIFY(!numbering->isEnabled());
    QVERIFY2(numbering->toolTip().contains("SCREEN 9"), qPrintable(numbering->toolTip()));
    // Back to SCREEN 12: the switch is as it was left.
    saveAs("двенадцать.bas", drawing::Target::QBasicScreen12);
    QVERIFY(!numbering->isChecked());
    QVERIFY(numbering->isEnabled());
    // Nothing was drawn, so the program is just its frame, and the missing numbers show that the
    // restored switch governs what is written.
    QCOMPARE(fileContent(path("двенадцать.bas")), QByteArray("Screen 12\r\nX=0:Y=0\r\nEnd\r\n"));
}

void TargetsTest::openSetsTheTargetFromTheFile() {
    open("девять.bas", kScreen9Program);
    QCOMPARE(window->editor().target(), drawing::Target::GwBasicScreen9);
    QVERIFY(!action("Nomb")->isEnabled());
    QVERIFY(!window->isWindowModified());
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(path("девять.bas")), kScreen9Program);
    // The save went to the opened file without a dialog.
    QCOMPARE(dialogs->asked, 0);

    open("двенадцать.bas", kScreen12Program);
    QCOMPARE(window->editor().target(), drawing::Target::QBasicScreen12);
    QVERIFY(action("Nomb")->isEnabled());
    // The switch was on at the start; opening a file without numbers turns it off, so saving gives
    // back the same bytes.
    QVERIFY(!action("Nomb")->isChecked());
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(path("двенадцать.bas")), kScreen12Program);
    // Undoing the opening brings back the SCREEN 9 drawing and its target.
    action("Undo")->trigger();
    QCOMPARE(window->editor().target(), drawing::Target::GwBasicScreen9);
    QVERIFY(!action("Nomb")->isEnabled());
}

void TargetsTest::paneAndClipboardShowWhatSaveWrites() {
    open("девять.bas", kScreen9Program);
    action("ShowProgram")->trigger();
    auto* pane = window->findChild<QWidget*>("ProgramPane");
    QVERIFY(pane);
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    action("CopyProgram")->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromLatin1(kScreen9Program).remove('\r'));
    QCOMPARE(label("Label1"), QString("Строк = 4"));
}

// SCREEN 9 is 640 x 350: a fill spreads down to row 349 only, and the canvas shows it so.
void TargetsTest::changingTheTargetMovesTheScreensEdgeAndUndoTakesItBack() {
    open("заливка.bas", "Screen 12\r\nX=0:Y=0\r\nPaint (5+X,5+Y),1,1\r\nEnd\r\n");
    QCOMPARE(window->editor().image().screen().bottom, 480);
    // The fill and its border are both colour 1, and no such border exists, so it runs to the
    // screen's edges. Row 400 tells the screens apart: inside 480 rows, outside 350.
    QCOMPARE(window->editor().image().pixel({5, 400}), 1);
    saveAs("заливка9.bas", drawing::Target::GwBasicScreen9);
    // The bottom is exclusive: 350 means that row 349 is the last, and the fill must reach it.
    QCOMPARE(window->editor().image().screen().bottom, 350);
    QCOMPARE(window->editor().image().pixel({5, 349}), 1);
    QCOMPARE(fileContent(path("заливка9.bas")),
             QByteArray("10 SCREEN 9\r\n20 X=0:Y=0\r\n30 Paint (5+X,5+Y),1,1\r\n40 End\r\n"));
    // A Save As that changes the target is a step of its own, so one undo restores the target and
    // the fill's lower rows.
    action("Undo")->trigger();
    QCOMPARE(window->editor().target(), drawing::Target::QBasicScreen12);
    QCOMPARE(window->editor().image().pixel({5, 400}), 1);
}

// The file type is taken with the file: a Save As that fails (no such folder) leaves the drawing
// on its screen, with its fill, unsaved, and its steps as they were.
void TargetsTest::failedSaveAsForAnotherTargetChangesNothing() {
    open("заливка.bas", "Screen 12\r\nX=0:Y=0\r\nPaint (5+X,5+Y),1,1\r\nEnd\r\n");
    click({5, 5});
    QVERIFY(window->isWindowModified());
    // The folder in this path does not exist, so the file cannot be written.
    saveAs("нет такой папки/заливка9.bas", drawing::Target::GwBasicScreen9);
    QCOMPARE(dialogs->failures.size(), 1);
    QCOMPARE(window->editor().target(), drawing::Target::QBasicScreen12);
    QCOMPARE(window->editor().image().screen().bottom, 480);
    QCOMPARE(window->editor().image().pixel({5, 400}), 1);
    QVERIFY(window->isWindowModified());
    QVERIFY(window->editor().fileName().ends_with("заливка.bas"));
    // The newest step is still the click: one undo gives the file's drawing back.
    action("Undo")->trigger();
    QVERIFY(!window->isWindowModified());
    // The one statement left is the file's Paint; a step added by the failed save would have been
    // undone in place of the click.
    QCOMPARE(window->editor().record().size(), std::size_t{1});
}

// Past QBASIC's highest line number, the count's advice is to switch numbering off: not for
// GW-BASIC, which loads nothing else.
void TargetsTest::countNeverAdvisesNumberingOffUnderScreen9() {
    QByteArray program = "SCREEN 9\r\nX=0:Y=0\r\n";
    // With the two lines above, 6602 lines numbered by tens would end at 66020, past the limit of
    // 65529.
    for (int i = 0; i < 6600; ++i) {
        program += "PSet (1+X,1+Y),1\r\n";
    }
    open("много.bas", program);
    const auto* count = window->findChild<QLabel*>("Label1");
    QVERIFY2(count->toolTip().contains("Out of memory"), qPrintable(count->toolTip()));
    QVERIFY2(!count->toolTip().contains("Номеровать"), qPrintable(count->toolTip()));
    // The file had no numbers: for QBASIC they are off again until switched on.
    saveAs("много12.bas", drawing::Target::QBasicScreen12);
    QVERIFY(!count->toolTip().contains("Номеровать"));
    action("Nomb")->trigger();
    // The advice does appear once numbering is on for QBASIC, which shows that the checks for its
    // absence look for the right word.
    QVERIFY2(count->toolTip().contains("Номеровать"), qPrintable(count->toolTip()));
}

// The slots are found through the meta-object, so the moc output is included below for the class
// defined in this source.
QTEST_MAIN(TargetsTest)
#include "targets_test.moc"
