#include "edit_menu_shown.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include "window/app/application.h"
#include "window/app/deferred_icon_style.h"
#include "window/widgets/deferred_icon.h"
#include "window/files/recent_files.h"
#include "window/widgets/notice.h"

#include "drawing/format/program_format.h"
#include "drawing/record/colours.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class MainWindowTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void longNoteWrapsInsideTheCanvasAndStaysLonger();
    void aLastingNoteStaysUnderPassingNotes();
    void deferredStandardIconsLookAsTheStylesOwn_data();
    void deferredStandardIconsLookAsTheStylesOwn();
    void deferredIconIsMadeOnceAtItsFirstUse();
    void windowIconIsTheDesktopsPicture_data();
    void windowIconIsTheDesktopsPicture();

    void startsWithAnEmptyDrawingAndTheDesignReadouts();
    void roadOfOneSegmentFromClickToFile();
    void shiftDragSpraysAFanAndTheBandStaysPut();
    void swatchClickColoursTheBandAndTheNextStatement();
    void shortcutsActLikeTheirMenuItems();
    void saveWritesTheDrawingsFileInPlaceAndSaveAsAlwaysAsks();
    void untitledSaveAsksInTheLastFilesFolderWithNoName();
    void fileNamedOnTheCommandLine_data();
    void fileNamedOnTheCommandLine();
    void recentFilesAfterSaveAndOpen();
    void vanishedRecentFileLeavesTheList();
    void twoEditorsKeepEachOthersRecentFiles();
    void windowPlaceAndPaneAcrossTwoStarts();
    void screen9CirclesOpenFromTheCommandLineAsTheirEllipses();
    void numberingSwitchDecidesTheNextSave();
    void cancelledDialogWritesNothing();
    void savesToACyrillicPath();
    void failedSaveIsReportedAndTheDrawingKept_data();
    void failedSaveIsReportedAndTheDrawingKept();
    void canvasSpansTheWindowAndTheStripStaysAtTheBottom();
    void segmentsPaintedOffTheCanvasShowOnceTheWindowGrows();
    void repaintsOnlyWhatChanged();
    void undoAndRedoFromKeysAndMenu_data();
    void undoAndRedoFromKeysAndMenu();
    void escapeEndsThePolyline();
    void titleMarksUnsavedChanges();
    void countFitsItsTextAsDigitsComeAndGo();
    void openOfWhatIsNoReadableFileIsRefused_data();
    void openOfWhatIsNoReadableFileIsRefused();

private:
    QImage canvasImage() const { return canvas()->grab().toImage(); }
    QStringList statements() const;

    // Delivers a single event, so a press can be tested without its release. `button` is the one
    // that changed and `held` the set that is down during the event; for a press both name the
    // left button.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sendMouse(canvas(), type, at, button, held, modifiers);
    }
    // A move changes no button, hence Qt::NoButton; a drag is expressed through `held` alone.
    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::MouseMove, at, Qt::NoButton, held, modifiers);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        clickOn(canvas(), at, button);
    }
    QString savePath(const QString& name) const { return files->filePath(name); }
    int saveInChildWithFileSizeLimit(rlim_t limit, const QString& reason);
};

// Each test starts as a first start: no recent files, no remembered window.
void MainWindowTest::init() {
    initWindow();
}

void MainWindowTest::cleanup() {
    cleanupWindow();
}

// Returns the program as it would be saved, without line numbers and without the closing "End". An
// empty drawing therefore gives the two header lines, and the first recorded statement is at index
// 2, which is why tests call mid(2).
QStringList MainWindowTest::statements() const {
    QStringList texts;
    const drawing::StatementRecord& record = window->editor().record();
    // Stops one line short to leave out "End": an empty record counts 3 lines, so i takes 0 and 1.
    // Writing i + 1 on the left avoids subtracting from an unsigned count, which would wrap at
    // zero.
    for (std::size_t i = 0; i + 1 < drawing::programFileLineCount(record.size()); ++i) {
        texts.append(QString::fromStdString(drawing::programFileLine(record, i, false)));
    }
    return texts;
}

void MainWindowTest::startsWithAnEmptyDrawingAndTheDesignReadouts() {
    QCOMPARE(window->windowTitle(), QString("Штрихомат[*]"));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(canvas()->size(), QSize(524, 343));
    QCOMPARE(label("Coord"), QString("X = 0 ; Y = 0"));
    // What Save would write: the two header lines and "End".
    QCOMPARE(label("Label1"), QString("Строк = 3"));
    QCOMPARE(window->findChild<QLabel*>("Coord")->toolTip(), QString("Координаты"));
    QCOMPARE(statements(), QStringList({"Screen 12", "X=0:Y=0"}));
    QVERIFY(action("Nomb")->isChecked());
    QCOMPARE(window->editor().palette().currentColour(), 12);

    const QImage image = canvasImage();
    for (QPoint p : {QPoint(0, 0), QPoint(128, 240), QPoint(296, 216), QPoint(523, 342)}) {
        QCOMPARE(image.pixelColor(p), QColor(Qt::black));
    }
    const QList<QAction*> items = window->findChild<QMenu*>("Files")->actions();
    QStringList texts;
    for (const QAction* item : items) {
        texts.append(item->isSeparator() ? "-" : item->text() + " " + item->shortcut().toString());
    }
    QCOMPARE(texts, QStringList({"&Новый Ctrl+N", "&Открыть… Ctrl+O", "&Последние файлы ",
                                 "&Сохранить Ctrl+S", "Сохранить &как… Ctrl+Shift+S",
                                 "&Экспортировать изображение… Ctrl+E", "Под&ложка ", "-",
                                 "Но&меровать ", "&Компактная запись Ctrl+Shift+D",
                                 "Комментарии &фигур ", "-", "В&ыход Ctrl+Q"}));
    // Nothing opened or saved yet.
    QVERIFY(!action("RecentFilesMenu")->isEnabled());
    // A start reads the settings and writes none back: each write costs a file's rewrite.
    QCOMPARE(programSettings().allKeys(), QStringList());
}

void MainWindowTest::roadOfOneSegmentFromClickToFile() {
    click({100, 50});
    move({200, 80});
    QCOMPARE(label("Coord"), QString("X = 200 ; Y = 80"));
    // Press without a release: the segment is expected to be recorded already at this point.
    send(QEvent::MouseButtonPress, {200, 80}, Qt::LeftButton, Qt::LeftButton);

    // The first click records a vertical stroke from one pixel above the point, (100,49) to
    // (100,50); the second press records the segment from there to (200,80). With two header lines
    // and "End" that makes the 5 lines shown in the label.
    QCOMPARE(statements().mid(2), QStringList({"Line (100+X,49+Y)-(100+X,50+Y),12",
                                               "Line (100+X,50+Y)-(200+X,80+Y),12"}));
    QCOMPARE(label("Label1"), QString("Строк = 5"));
    // Moves the pointer away first, so that the rubber band runs from (200,80) to (300,300) and
    // cannot colour the pixels probed below.
    move({300, 300});
    const QImage image = canvasImage();
    // The first click's one-pixel stroke, both ends of the segment and a pixel BASIC picks
    // in between: (100,50)-(200,80) steps down a row every 10/3 pixels.
    for (QPoint p : {QPoint(100, 49), QPoint(100, 50), QPoint(200, 80), QPoint(150, 65)}) {
        QCOMPARE(image.pixelColor(p), screenColour(12));
    }
    // One pixel above the start of the first stroke, which shows that the stroke is no longer than
    // from row 49 to row 50.
    QCOMPARE(image.pixelColor(100, 48), QColor(Qt::black));

    dialogs->answers = {savePath("road.bas")};
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(savePath("road.bas")),
             QByteArray("10 Screen 12\r\n"
                        "20 X=0:Y=0\r\n"
                        "30 Line (100+X,49+Y)-(100+X,50+Y),12\r\n"
                        "40 Line (100+X,50+Y)-(200+X,80+Y),12\r\n"
                        "50 End\r\n"));
    QVERIFY(dialogs->failures.isEmpty());
    QCOMPARE(label("Label1"), QString("Строк = 5"));
}

void MainWindowTest::shiftDragSpraysAFanAndTheBandStaysPut() {
    // Starts the line. Its stroke is the statement at index 2, so the fan begins at index 3.
    click({200, 80});
    // The press with Shift on the anchor itself records nothing: three moves below must give
    // exactly three statements.
    send(QEvent::MouseButtonPress, {200, 80}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    for (QPoint p : {QPoint(210, 90), QPoint(220, 95), QPoint(230, 99)}) {
        move(p, Qt::LeftButton, Qt::ShiftModifier);
    }
    const QStringList fan = statements().mid(3);
    QCOMPARE(fan.size(), 3);
    // The rays share one starting point. In an ordinary polyline each segment would start where
    // the one before it ended.
    for (const QString& statement : fan) {
        QVERIFY2(statement.startsWith("Line (200+X,80+Y)-("), qPrintable(statement));
    }
    // Off the canvas while the button is held: recorded as it comes.
    move({-40, 900}, Qt::LeftButton, Qt::ShiftModifier);
    // Coordinates are not clipped to the canvas: -40 and 900 reach the statement unchanged,
    // negative sign included.
    QCOMPARE(statements().last(), QString("Line (200+X,80+Y)-(-40+X,900+Y),12"));
    QCOMPARE(window->editor().pen().rubberBand().anchor, (drawing::Point{200, 80}));
}

void MainWindowTest::swatchClickColoursTheBandAndTheNextStatement() {
    click({10, 10});
    // Swatch indices start at 0 and colours here are one higher: "Colors(3)" selects colour 4, and
    // "Colors(14)" is painted in colour 15.
    QTest::mouseClick(window->findChild<QWidget*>("Colors(3)"), Qt::LeftButton);
    move({60, 10});
    QCOMPARE(canvasImage().pixelColor(40, 10), screenColour(4)); // the band, in the new colour
    // The stroke recorded by the first click keeps its colour 12; the new colour applies from this
    // statement on.
    click({60, 10});
    QCOMPARE(statements().last(), QString("Line (10+X,10+Y)-(60+X,10+Y),4"));
    QCOMPARE(window->findChild<QWidget*>("Colors(14)")->grab().toImage().pixelColor(5, 5),
             screenColour(15));
}

void MainWindowTest::shortcutsActLikeTheirMenuItems() {
    // Key presses trigger shortcuts only in the active window, so the test activates it and waits
    // before sending keys.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    click({100, 50});
    dialogs->answers = {savePath("keys.bas")};
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs->asked, 1);
    QVERIFY(fileContent(savePath("keys.bas")).contains("30 Line (100+X,49+Y)-(100+X,50+Y),12"));

    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    // New leaves just the header lines, and the canvas and the line count must follow the emptied
    // record.
    QCOMPARE(statements(), QStringList({"Screen 12", "X=0:Y=0"}));
    QCOMPARE(canvasImage().pixelColor(100, 50), QColor(Qt::black));
    QCOMPARE(label("Label1"), QString("Строк = 3"));

    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    // Quitting hides the window but must not delete it, because it is read here and deleted in
    // cleanup().
    QVERIFY(!window->isVisible());
}

void MainWindowTest::numberingSwitchDecidesTheNextSave() {
    // The switch starts checked, so the first trigger turns numbering off and the first file has
    // bare lines.
    action("Nomb")->trigger();
    QVERIFY(!action("Nomb")->isChecked());
    dialogs->answers = {savePath("drawing.bas")};
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(savePath("drawing.bas")), QByteArray("Screen 12\r\nX=0:Y=0\r\nEnd\r\n"));
    action("Nomb")->trigger();
    QVERIFY(action("Nomb")->isChecked());
    // The drawing has a file by now, so this Save overwrites it without asking. Numbers go up in
    // tens and "End" gets one as well: 10, 20, 30.
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(savePath("drawing.bas")),
             QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 End\r\n"));
}

// The desktop way: a drawing with a file of its own is written there at once; Save As asks,
// starting at that file, and the drawing then belongs to the file it names.
void MainWindowTest::saveWritesTheDrawingsFileInPlaceAndSaveAsAlwaysAsks() {
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* notice = window->findChild<QLabel*>("Notice");
    click({100, 50});
    dialogs->answers = {savePath("дом.bas")};
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs->asked, 1);

    click({200, 80});
    // Hides the note left by the first Save, so that seeing it below proves that the second Save
    // showed it again.
    notice->hide();
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    // Still 1: the second Ctrl+S wrote to the known file without opening the dialog.
    QCOMPARE(dialogs->asked, 1);
    QVERIFY(fileContent(savePath("дом.bas")).contains("40 Line (100+X,50+Y)-(200+X,80+Y),12"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(notice->isVisible());
    // Two header lines, two statements and "End" make the 5 lines reported.
    QCOMPARE(notice->text(), QString("Сохранено в «дом.bas», строк: 5"));

    click({300, 90});
    dialogs->answers = {savePath("копия.bas")};
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dialogs->asked, 2);
    QCOMPARE(dialogs->suggestions.last(), savePath("дом.bas"));
    QVERIFY(fileContent(savePath("копия.bas")).contains("50 Line (200+X,80+Y)-(300+X,90+Y),12"));
    // The original file must stay as it was last saved; the new segment belongs to the copy alone.
    QVERIFY(!fileContent(savePath("дом.bas")).contains("(300+X,90+Y)"));
    QCOMPARE(window->windowTitle(), QString("копия.bas[*] — Штрихомат"));

    // Cancelled, Save As writes nothing and the drawing stays the copy's.
    click({310, 95});
    // A null string stands for a cancelled dialog.
    dialogs->answers = {QString()};
    action("SaveAs")->trigger();
    QCOMPARE(dialogs->asked, 3);
    QVERIFY(window->isWindowModified());
    // Two files, the original and the copy: the cancelled Save As left no third one behind.
    QCOMPARE(QDir(files->path()).entryList(QDir::Files).size(), 2);
}

// After New, Enter in the dialog must not replace the drawing saved before.
void MainWindowTest::untitledSaveAsksInTheLastFilesFolderWithNoName() {
    QVERIFY(QDir(files->path()).mkdir("Рисунки"));
    click({10, 10});
    dialogs->answers = {savePath("Рисунки/первый.bas")};
    action("SavesAs")->trigger();
    // With the settings cleared there is no last folder yet, so the dialog gets an empty
    // suggestion.
    QCOMPARE(dialogs->suggestions, QStringList({QString()}));

    action("New")->trigger();
    click({20, 20});
    dialogs->answers = {QString()};
    action("SavesAs")->trigger();
    // The trailing slash marks a folder with the name left blank. Save and Save As must suggest
    // the same for an untitled drawing, which is why both are tried.
    QCOMPARE(dialogs->suggestions.last(), savePath("Рисунки") + "/");
    dialogs->answers = {QString()};
    action("SaveAs")->trigger();
    QCOMPARE(dialogs->suggestions.last(), savePath("Рисунки") + "/");
    // The saved file still holds the single stroke from the first click, so nothing drawn after
    // New has reached it.
    QCOMPARE(fileContent(savePath("Рисунки/первый.bas")).count("Line"), 1);
}

void MainWindowTest::fileNamedOnTheCommandLine_data() {
    QTest::addColumn<QString>("name");
    // An empty refusal means that the name is to be accepted.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("not there yet") << "новый.bas" << QString();
    QTest::newRow("not there, nor its folder") << "нет/новый.bas" << QString();
    QTest::newRow("a folder") << "folder" << "Это папка, а не файл.";
    QTest::newRow("a pipe") << "pipe.bas" << "Это не обычный файл.";
}

// As text editors do: a name that is no file yet starts an empty drawing with that name, and
// its first Ctrl+S creates the file without asking. What cannot be a drawing is refused.
void MainWindowTest::fileNamedOnTheCommandLine() {
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QVERIFY(QDir(files->path()).mkdir("folder"));
    // mkfifo takes a path in the file system's own encoding, hence encodeName; a result of 0 means
    // that the pipe was created.
    QCOMPARE(mkfifo(QFile::encodeName(savePath("pipe.bas")).constData(), 0600), 0);
    const QString path = savePath(name);

    const bool started = window->openOrStartFile(path);
    if (!refusal.isEmpty()) {
        QVERIFY(!started);
        QCOMPARE(dialogs->openFailures.size(), 1);
        QCOMPARE(dialogs->openFailures[0].reason, refusal);
        QCOMPARE(window->windowTitle(), QString("Штрихомат[*]"));
        return;
    }
    QVERIFY(started);
    QVERIFY(dialogs->openFailures.isEmpty());
    // Starting a drawing under a name must not create the file yet; that is left to the first
    // Save.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QString::fromStdString(window->editor().fileName()), path);
    QCOMPARE(window->windowTitle(), QString("новый.bas[*] — Штрихомат"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(window->editor().record().empty());

    click({7, 8});
    action("SavesAs")->trigger();
    QCOMPARE(dialogs->asked, 0);
    // Of the rows that get this far, only the one with the missing folder has a slash in its name.
    if (name.contains('/')) {
        // No folder to create it in: said so in Russian, and the drawing keeps its name.
        QCOMPARE(dialogs->failures.size(), 1);
        QCOMPARE(dialogs->failures[0].reason, QString("Нет такого файла или папки."));
        QVERIFY(window->isWindowModified());
        return;
    }
    QVERIFY(dialogs->failures.isEmpty());
    QCOMPARE(
        fileContent(path),
        QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (7+X,7+Y)-(7+X,8+Y),12\r\n40 End\r\n"));
    QVERIFY(!window->isWindowModified());
}

// Newest first, each file once, eight at most; each item names its file, and its folder in
// the tooltip; choosing one opens it as Open does, one step that Ctrl+Z takes back.
void MainWindowTest::recentFilesAfterSaveAndOpen() {
    QVERIFY(QDir(files->path()).mkdir("b"));
    // Reads `window` anew at each call, so it also works after the window is replaced below.
    // Invisible items are skipped because the menu keeps unused slots as hidden actions.
    const auto recentItems = [this] {
        QStringList items;
        for (const QAction* item : window->findChild<QMenu*>("RecentFiles")->actions()) {
            if (item->isVisible() && !item->isSeparator()) {
                items.append(item->text() + " | " + item->toolTip());
            }
        }
        return items;
    };
    // Odd numbers go to the main folder and even ones to "b", so 3.bas and b/4.bas alternate. The
    // drawing is never cleared and grows by one statement a round, so the file numbered i holds i
    // statements. The ninth save pushes 1.bas out of the list of eight.
    for (int i = 1; i <= 9; ++i) {
        click({i, 10});
        dialogs->answers = {savePath(QString("%1%2.bas").arg(i % 2 ? "" : "b/").arg(i))};
        action("SaveAs")->trigger();
    }
    const QString a = files->path();
    const QString b = savePath("b");
    QCOMPARE(recentItems(), QStringList({"&1 9.bas | " + a, "&2 8.bas | " + b, "&3 7.bas | " + a,
                                         "&4 6.bas | " + b, "&5 5.bas | " + a, "&6 4.bas | " + b,
                                         "&7 3.bas | " + a, "&8 2.bas | " + b,
                                         "&Очистить список | Очистить список"}));
    QVERIFY(action("RecentFilesMenu")->isEnabled());

    // Opening one puts it first, once.
    dialogs->openAnswers = {savePath("5.bas")};
    action("Open")->trigger();
    QCOMPARE(recentItems().mid(0, 3), QStringList({"&1 5.bas | " + a, "&2 9.bas | " + a,
                                                   "&3 8.bas | " + b}));
    // Eight files and the clearing item. A duplicate entry for 5.bas would show in this count or
    // in the order checked above.
    QCOMPARE(recentItems().size(), 9);

    // Choosing one opens it: the drawing saved as 2.bas has two clicks' segments.
    action("RecentFile8")->trigger();
    QCOMPARE(window->windowTitle(), QString("2.bas[*] — Штрихомат"));
    QCOMPARE(window->editor().record().size(), std::size_t{2});
    QCOMPARE(recentItems().first(), "&1 2.bas | " + b);
    // Takes back the opening as a whole: name and contents return together to those of 5.bas, with
    // its 5 statements.
    action("Undo")->trigger();
    QCOMPARE(window->windowTitle(), QString("5.bas[*] — Штрихомат"));
    QCOMPARE(window->editor().record().size(), std::size_t{5});

    // The list outlives the window.
    delete window;
    // The new window has a fake of its own and `dialogs` is not updated, so nothing from here on
    // may use that pointer.
    window = new MainWindow(std::make_unique<FakeSaveDialogs>());
    QCOMPARE(recentItems().first(), "&1 2.bas | " + b);
    QCOMPARE(recentItems().size(), 9);
    action("ClearRecentFiles")->trigger();
    // The clearing item itself stays visible in the submenu, which is why one item remains
    // although the submenu is disabled.
    QCOMPARE(recentItems().size(), 1);
    QVERIFY(!action("RecentFilesMenu")->isEnabled());
}

// Two editors running at once: each one's files stay in the list the other writes.
void MainWindowTest::twoEditorsKeepEachOthersRecentFiles() {
    RecentFiles first;
    // Both objects exist before either adds a file, so the second must take in the first one's
    // entry when it adds its own instead of writing back the empty list it started with.
    RecentFiles second;
    first.add("/drawings/a.bas");
    second.add("/drawings/b.bas");
    QCOMPARE(second.paths(), QStringList({"/drawings/b.bas", "/drawings/a.bas"}));
    // The first object removes an entry that the second one added, and a fresh object then
    // confirms the stored result.
    first.remove("/drawings/b.bas");
    QCOMPARE(RecentFiles().paths(), QStringList({"/drawings/a.bas"}));
}

void MainWindowTest::vanishedRecentFileLeavesTheList() {
    for (const char* name : {"a.bas", "b.bas"}) {
        dialogs->answers = {savePath(name)};
        action("SaveAs")->trigger();
    }
    // An unsaved stroke, so that a lost or replaced drawing would show in the statement count
    // below.
    click({5, 5});
    QVERIFY(QFile::remove(savePath("a.bas")));
    // b.bas was saved last and is item 1, so item 2 is the deleted a.bas.
    action("RecentFile2")->trigger();
    // Nothing opened, the drawing as it was, and a note that says why.
    QCOMPARE(window->windowTitle(), QString("b.bas[*] — Штрихомат"));
    QCOMPARE(window->editor().record().size(), std::size_t{1});
    // The fake's failure list stays empty: a vanished recent file is reported by the note on the
    // canvas, not by a dialog.
    QVERIFY(dialogs->openFailures.isEmpty());
    auto* notice = window->findChild<QLabel*>("Notice");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("Файла «a.bas» больше нет; он убран из последних файлов"));
    QVERIFY(action("RecentFile1")->isVisible());
    QCOMPARE(action("RecentFile1")->text(), QString("&1 b.bas"));
    QVERIFY(!action("RecentFile2")->isVisible());
}

// Two starts of the program in one home: the first at the design's size, the second where
// and as large as the first was left, with the pane as it was.
void MainWindowTest::windowPlaceAndPaneAcrossTwoStarts() {
    delete window;
    // Null makes the delete in cleanup() harmless; this test owns its windows through local
    // pointers.
    window = nullptr;
    auto first = showEditorWindow();
    QVERIFY(QTest::qWaitForWindowExposed(first.get()));
    QCOMPARE(first->findChild<QWidget*>("Picture1")->size(), QSize(524, 343));
    first->findChild<QAction*>("ShowProgram")->trigger();
    first->setGeometry(QRect(QPoint(20, 40), QSize(760, 500)));
    QApplication::processEvents();
    // The geometry is read back instead of compared with the requested one, since the window
    // system may adjust a requested place or size.
    const QRect placed = first->geometry();
    first->close();
    // The first window is gone before the second is made, so what the second knows of place and
    // pane cannot come from a living window.
    first.reset();

    auto second = showEditorWindow();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    QCOMPARE(second->geometry(), placed);
    QVERIFY(second->findChild<QAction*>("ShowProgram")->isChecked());
    QVERIFY(second->findChild<QWidget*>("ProgramDock")->isVisible());
}

// A SCREEN 9 program of plain CIRCLEs, named on the command line: each opens as SCREEN 9's own
// ellipse, painted as BASIC draws it, and Save writes them back without an aspect.
void MainWindowTest::screen9CirclesOpenFromTheCommandLineAsTheirEllipses() {
    delete window;
    window = nullptr;
    const QString path = savePath("круги.bas");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("10 SCREEN 9\r\n20 CIRCLE (320,175),100\r\n30 CIRCLE (100,100),72,14\r\n"
               "40 CIRCLE (600,300),50,2,,,1\r\n");
    file.close();
    const QString named = fileFromCommandLine({"shtrihomat", path});
    QCOMPARE(named, path);
    auto opened = showEditorWindow(named);
    QTRY_COMPARE(opened->editor().record().size(), std::size_t{3});
    QCOMPARE(opened->editor().target(), drawing::Target::GwBasicScreen9);
    QCOMPARE(opened->editor().record()[0].kind, drawing::ShapeKind::Ellipse);
    QCOMPARE(opened->editor().record()[2].kind, drawing::ShapeKind::Circle);
    const drawing::PixelSize screen = drawing::targetScreen(drawing::Target::GwBasicScreen9);
    const QImage expected = paintedScreen(opened->editor().record(), screen);
    int lit = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const auto colour = opened->editor().image().pixel({x, y});
            QCOMPARE(screenColour(colour), expected.pixelColor(x, y));
            lit += colour != 0 ? 1 : 0;
        }
    }
    // Rows of 72 across and 52 down: the default aspect, a double.
    QCOMPARE(opened->editor().image().pixel({100, 48}), drawing::ColourNumber{14});
    QCOMPARE(opened->editor().image().pixel({100, 47}), drawing::ColourNumber{0});
    QVERIFY(lit > 1000);
    const QByteArray text = [&] {
        QString program;
        for (std::uint64_t line = 0; line < opened->editor().fileLineCount(); ++line) {
            program += QString::fromStdString(drawing::programFileLine(
                           opened->editor().record(), line, true, opened->editor().target())) +
                       "\n";
        }
        return program.toLatin1();
    }();
    QVERIFY(text.contains(" Circle (320+X,175+Y),100,15\n"));
    QVERIFY(text.contains(" Circle (100+X,100+Y),72,14\n"));
    QVERIFY(text.contains(" Circle (600+X,300+Y),50,2,,,1\n"));
    opened->close();
}

void MainWindowTest::cancelledDialogWritesNothing() {
    click({5, 5});
    dialogs->answers = {QString()};
    action("SavesAs")->trigger();
    QCOMPARE(dialogs->asked, 1);
    QVERIFY(QDir(files->path()).isEmpty());
    QVERIFY(dialogs->failures.isEmpty());
    // Two header lines and the stroke: cancelling leaves the drawing alone.
    QCOMPARE(statements().size(), 3);
}

void MainWindowTest::savesToACyrillicPath() {
    QVERIFY(QDir(files->path()).mkdir("Рисунки"));
    click({7, 8});
    dialogs->answers = {savePath("Рисунки/домик.bas")};
    action("SavesAs")->trigger();
    QVERIFY(dialogs->failures.isEmpty());
    QCOMPARE(
        fileContent(savePath("Рисунки/домик.bas")),
        QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (7+X,7+Y)-(7+X,8+Y),12\r\n40 End\r\n"));
}

void MainWindowTest::failedSaveIsReportedAndTheDrawingKept_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/drawing.bas" << false
                                    << "Нет такого файла или папки.";
    QTest::newRow("a folder as the name") << "folder" << false << "Это папка, а не файл.";
    // old.bas is a regular file used here as if it were a folder, so the path cannot be resolved.
    QTest::newRow("through a regular file") << "old.bas/drawing.bas" << false
                                            << "Часть пути — не папка.";
    QTest::newRow("a pipe") << "pipe.bas" << false << "Это не обычный файл.";
    QTest::newRow("full disk over an existing file") << "old.bas" << true
                                                     << "Файл слишком велик.";
}

// Faults that hold for root too. After each, the drawing and every file are as they were,
// the user is told which file and why, and the next Save to a good place writes it all.
void MainWindowTest::failedSaveIsReportedAndTheDrawingKept() {
    QFETCH(QString, target);
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    QVERIFY(QDir(files->path()).mkdir("folder"));
    QFile old(savePath("old.bas"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("10 PRINT 1\r\n") > 0);
    old.close();
    QCOMPARE(mkfifo(QFile::encodeName(savePath("pipe.bas")).constData(), 0600), 0);
    // Listing the names before the attempt lets the later comparison catch a leftover temporary
    // file as well as a lost one.
    const QStringList entriesBefore =
        QDir(files->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    click({5, 5});
    const QStringList drawingBefore = statements();

    const QString path = savePath(target);
    dialogs->answers = {path};
    if (fullDisk) {
        // The child works on its own copy of the window and the fake, so the parent's failure list
        // stays empty and the result comes back as a number.
        QCOMPARE(saveInChildWithFileSizeLimit(1, reason), 1);
    } else {
        action("SavesAs")->trigger();
        QCOMPARE(dialogs->failures.size(), 1);
        QCOMPARE(dialogs->failures[0].path, path);
        QCOMPARE(dialogs->failures[0].reason, reason);
    }
    QCOMPARE(statements(), drawingBefore);
    QCOMPARE(QDir(files->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    // The full-disk row aims at this very file, so its old contents must survive a write that
    // fails part of the way.
    QCOMPARE(fileContent(savePath("old.bas")), QByteArray("10 PRINT 1\r\n"));
    QVERIFY(QDir(savePath("folder")).isEmpty());

    dialogs->answers = {savePath("good.bas")};
    action("SavesAs")->trigger();
    QCOMPARE(
        fileContent(savePath("good.bas")),
        QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (5+X,4+Y)-(5+X,5+Y),12\r\n40 End\r\n"));
}

// Saves in a child process whose files may not grow past `limit` bytes, as on a full disk.
// Returns 1 when the child's window reported the failure with `reason`, 0 when it thought the
// Save worked or gave another reason.
int MainWindowTest::saveInChildWithFileSizeLimit(rlim_t limit, const QString& reason) {
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an
        // error that the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        // Set after the fork, so the limit binds the child alone and the parent can still save
        // good.bas afterwards.
        setrlimit(RLIMIT_FSIZE, &small);
        action("SavesAs")->trigger();
        const bool reported =
            dialogs->failures.size() == 1 && dialogs->failures[0].reason == reason;
        // _exit skips destructors and exit handlers, so the child does not remove the temporary
        // folder that the parent still uses or run its clean-up of shared test state.
        _exit(reported ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child that was killed instead of exiting gives -1, which differs from both answers the
    // caller may get.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void MainWindowTest::canvasSpansTheWindowAndTheStripStaysAtTheBottom() {
    // Tries sizes both above and below the starting one, so the canvas has to shrink as well as
    // grow.
    for (QSize size : {QSize(900, 500), QSize(300, 200), QSize(1200, 700)}) {
        window->resize(size);
        QApplication::processEvents();
        QWidget* strip = window->findChild<QWidget*>("Picture2");
        const QWidget* central = window->centralWidget();
        QCOMPARE(canvas()->width(), central->width());
        QCOMPARE(canvas()->width(), window->width());
        QCOMPARE(strip->width(), central->width());
        // QRect::bottom() is the last row inside the rectangle, y + height - 1; hence the -1 here
        // and the +1 below, which together leave neither a gap nor an overlap between canvas and
        // strip.
        QCOMPARE(strip->geometry().bottom(), central->height() - 1);
        QCOMPARE(canvas()->geometry().bottom() + 1, strip->geometry().top());
    }
}

void MainWindowTest::segmentsPaintedOffTheCanvasShowOnceTheWindowGrows() {
    click({10, 100});
    // Far past the right edge, and past any screen the image was sized for.
    move({5000, 100}, Qt::LeftButton);
    send(QEvent::MouseButtonPress, {5000, 100}, Qt::LeftButton, Qt::LeftButton);
    window->resize(5200, 600);
    QApplication::processEvents();
    QCOMPARE(canvas()->width(), 5200);
    const QImage image = canvasImage();
    // The probes run from just after the start to the very end of the segment; x = 5001 below must
    // stay black, so the line stops at its end point.
    for (int x : {11, 700, 2500, 4999, 5000}) {
        QCOMPARE(image.pixelColor(x, 100), screenColour(12));
    }
    QCOMPARE(image.pixelColor(5001, 100), QColor(Qt::black));
}

namespace {

QString describe(const QRect& r) {
    return QString("painted %1 x %2 at (%3, %4)")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y());
}

} // namespace

// A band move repaints the old and the new band, a commit its segment: never the whole canvas.
void MainWindowTest::repaintsOnlyWhatChanged() {
    window->resize(1600, 1000);
    click({100, 100});
    move({110, 105});
    // Lets the paints from the resize and the first band finish before the recorder is attached,
    // or they would count as part of the move.
    QApplication::processEvents();
    // Declared in the test and so destroyed before the window; Qt then drops the event filter by
    // itself.
    PaintRecorder recorder;
    canvas()->installEventFilter(&recorder);

    move({120, 108});
    QApplication::processEvents();
    QVERIFY(!recorder.painted.isEmpty());
    // The rectangle covers x 100 to 120 and y 99 to 108. That holds the first stroke from
    // (100,99), the old band to (110,105) and the new one to (120,108).
    QVERIFY2(QRect(100, 99, 21, 10).contains(recorder.painted.boundingRect()),
             qPrintable(describe(recorder.painted.boundingRect())));

    // Forgets the band's paint, so the commit is measured on its own.
    recorder.painted = QRegion();
    send(QEvent::MouseButtonPress, {120, 108}, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!recorder.painted.isEmpty());
    QVERIFY2(QRect(100, 99, 21, 10).contains(recorder.painted.boundingRect()),
             qPrintable(describe(recorder.painted.boundingRect())));
}

// A refused paste's reason is long: it wraps within the canvas, whole lines of it readable,
// and stays the longer for it.
void MainWindowTest::longNoteWrapsInsideTheCanvasAndStaysLonger() {
    const QString reason = "Не вставлено: строка 2 (номер 20): «CIRCLE (100,100),50,12,0,3.14» "
                           "— такой CIRCLE в рисунке не бывает: дуги и эллипсы не рисуются, "
                           "бывает только CIRCLE (x,y),r,c,,,1.";
    window->showNotice(reason);
    auto* notice = window->findChild<QLabel*>("Notice");
    QWidget* canvas = window->findChild<QWidget*>("CanvasView");
    QVERIFY(notice->isVisible());
    // geometry() is in the coordinates of the parent, so this comparison relies on the note being
    // a child of the canvas view.
    QVERIFY2(canvas->rect().contains(notice->geometry()),
             qPrintable(QString("%1 wide in %2").arg(notice->width()).arg(canvas->width())));
    // Taller than two lines of text, so the reason has really been wrapped.
    QVERIFY(notice->height() > 2 * notice->fontMetrics().height());
    QCOMPARE(notice->text(), reason);
    QVERIFY(Notice::shownMilliseconds(reason) >= 2 * Notice::shownMilliseconds("Сохранено"));
    window->showNotice("Сохранено");
    // The same label is used again and must shrink back to fewer than two lines for a short text.
    QVERIFY(notice->height() < 2 * notice->fontMetrics().height());
}

// A note that matters is not taken away by quick notes after it: each passing note shows under
// it and takes the passing one before it; once the passing note's time is over, the lasting
// one stays alone, for longer than a passing note of its length would.
void MainWindowTest::aLastingNoteStaysUnderPassingNotes() {
    QWidget canvas;
    canvas.resize(400, 300);
    Notice notice(&canvas);
    canvas.show();
    const QString restored = "Восстановлен несохранённый рисунок";
    notice.showMessage(restored, Notice::Kind::Lasting);
    QCOMPARE(notice.text(), restored);
    notice.showMessage("Сохранено");
    QCOMPARE(notice.text(), restored + "\nСохранено");
    notice.showMessage("Изображение сохранено");
    QCOMPARE(notice.text(), restored + "\nИзображение сохранено");
    QTRY_COMPARE_WITH_TIMEOUT(notice.text(), restored,
                              Notice::shownMilliseconds("Изображение сохранено") + 1000);
    QVERIFY(notice.isVisible());
    QVERIFY(Notice::shownMilliseconds(restored, Notice::Kind::Lasting) >
            2 * Notice::shownMilliseconds(restored));
    // Two lasting notes are both kept.
    notice.showMessage("Копия не записывается", Notice::Kind::Lasting);
    QCOMPARE(notice.text(), restored + "\nКопия не записывается");
}

// Generates main() with a QApplication. It needs just the class declaration above, so test bodies
// may follow it.
QTEST_MAIN(MainWindowTest)
// The ways to take a step back or forward; every one leaves the canvas showing what the
// remaining program draws, and the menu items enabled only while they can act.
void MainWindowTest::undoAndRedoFromKeysAndMenu_data() {
    QTest::addColumn<QKeySequence>("undoKeys");
    QTest::addColumn<QKeySequence>("redoKeys");
    QTest::newRow("Ctrl+Z, Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::Key_Z)
                                          << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Backspace, Ctrl+Y") << QKeySequence(Qt::Key_Backspace)
                                       << QKeySequence(Qt::CTRL | Qt::Key_Y);
    // Empty key sequences tell the test to trigger the menu items instead.
    QTest::newRow("menu items") << QKeySequence() << QKeySequence();
}

void MainWindowTest::undoAndRedoFromKeysAndMenu() {
    QFETCH(QKeySequence, undoKeys);
    QFETCH(QKeySequence, redoKeys);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto act = [&](const QKeySequence& keys, const char* item) {
        if (keys.isEmpty()) {
            action(item)->trigger();
        } else {
            QTest::keySequence(window, keys);
        }
    };
    QVERIFY(!shownEnabled(*window, "Undo"));
    QVERIFY(!shownEnabled(*window, "Redo"));
    click({100, 50});
    click({200, 80});
    QVERIFY(shownEnabled(*window, "Undo"));

    act(undoKeys, "Undo");
    QCOMPARE(statements().mid(2), QStringList({"Line (100+X,49+Y)-(100+X,50+Y),12"}));
    QCOMPARE(label("Label1"), QString("Строк = 4"));
    QVERIFY(shownEnabled(*window, "Redo"));
    move({150, 20});
    QImage image = canvasImage();
    QCOMPARE(image.pixelColor(200, 80), QColor(Qt::black));
    QCOMPARE(image.pixelColor(150, 65), QColor(Qt::black));
    QCOMPARE(image.pixelColor(100, 50), screenColour(12));
    // The band follows the pointer again from the earlier point.
    QCOMPARE(image.pixelColor(125, 35), screenColour(12));

    act(undoKeys, "Undo");
    QVERIFY(!shownEnabled(*window, "Undo"));
    QCOMPARE(canvasImage().pixelColor(100, 50), QColor(Qt::black));

    act(redoKeys, "Redo");
    act(redoKeys, "Redo");
    QVERIFY(!shownEnabled(*window, "Redo"));
    // Greyed, it does nothing.
    act(redoKeys, "Redo");
    QCOMPARE(statements().mid(2), QStringList({"Line (100+X,49+Y)-(100+X,50+Y),12",
                                               "Line (100+X,50+Y)-(200+X,80+Y),12"}));
    QCOMPARE(canvasImage().pixelColor(150, 65), screenColour(12));
}

void MainWindowTest::escapeEndsThePolyline() {
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    click({100, 50});
    QVERIFY(window->editor().pen().lineStarted());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->editor().pen().lineStarted());
}

// Qt's convention: "[*]" in the title shows while Save would write something the file lacks.
void MainWindowTest::titleMarksUnsavedChanges() {
    click({100, 50});
    QVERIFY(window->isWindowModified());
    dialogs->answers = {savePath("дом.bas")};
    action("SavesAs")->trigger();
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->windowTitle(), QString("дом.bas[*] — Штрихомат"));
    click({200, 80});
    QVERIFY(window->isWindowModified());
    // Undoing back to the saved state clears the mark, so the state depends on comparing with what
    // was saved, not on whether something was done since.
    action("Undo")->trigger();
    QVERIFY(!window->isWindowModified());
    // Numbering changes the text of the saved file, so switching it marks the drawing as changed,
    // and switching it back clears the mark.
    action("Nomb")->trigger();
    QVERIFY(window->isWindowModified());
    action("Nomb")->trigger();
    QVERIFY(!window->isWindowModified());
    // New makes the drawing untitled; undoing it brings back the file and its state.
    action("New")->trigger();
    QCOMPARE(window->windowTitle(), QString("Штрихомат[*]"));
    QVERIFY(!window->isWindowModified());
    action("Undo")->trigger();
    QCOMPARE(window->windowTitle(), QString("дом.bas[*] — Штрихомат"));
    QVERIFY(!window->isWindowModified());
}

// The count is measured only when a digit comes or goes: it still shows its whole text after
// every change and its undo, and keeps its width while the digits stay as many.
void MainWindowTest::countFitsItsTextAsDigitsComeAndGo() {
    const QLabel* count = window->findChild<QLabel*>("Label1");
    const auto fits = [&] { return count->width() >= count->sizeHint().width(); };
    click({10, 10});
    QCOMPARE(label("Label1"), QString("Строк = 4"));
    const int oneDigit = count->width();
    for (int i = 1; i <= 5; ++i) {
        click({10 + 20 * i, 10 + 9 * i});
        QVERIFY(fits());
        QCOMPARE(count->width(), oneDigit);
    }
    QCOMPARE(label("Label1"), QString("Строк = 9"));
    click({150, 80});
    QCOMPARE(label("Label1"), QString("Строк = 10"));
    QVERIFY(fits());
    QVERIFY(count->width() > oneDigit);
    action("Undo")->trigger();
    QCOMPARE(label("Label1"), QString("Строк = 9"));
    QCOMPARE(count->width(), oneDigit);
    action("Redo")->trigger();
    QCOMPARE(label("Label1"), QString("Строк = 10"));
    QVERIFY(fits());
    QVERIFY(count->geometry().right() < window->findChild<QWidget*>("Picture2")->width());
}

void MainWindowTest::deferredStandardIconsLookAsTheStylesOwn_data() {
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::newRow("menu bar's extension") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("dock's float button") << QStyle::SP_TitleBarNormalButton;
    QTest::newRow("dock's close button") << QStyle::SP_TitleBarCloseButton;
    QTest::newRow("warning") << QStyle::SP_MessageBoxWarning;
}

// Read at their first use, the icons are still the style's own, at 1× and at 2×.
void MainWindowTest::deferredStandardIconsLookAsTheStylesOwn() {
    QFETCH(QStyle::StandardPixmap, icon);
    const std::unique_ptr<QStyle> own(QStyleFactory::create("Fusion"));
    DeferredIconStyle deferred;
    deferred.setBaseStyle(QStyleFactory::create("Fusion"));
    const QIcon expected = own->standardIcon(icon);
    const QIcon read = deferred.standardIcon(icon);
    QCOMPARE(read.isNull(), expected.isNull());
    for (const qreal scale : {1.0, 2.0}) {
        const QImage image = read.pixmap(QSize(16, 16), scale).toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(image, expected.pixmap(QSize(16, 16), scale).toImage());
    }
}

// Not made while only kept and copied; once used, made once, and drawn as the icon it stands
// for at 1x and at 2x (a pixmap of 16 device pixels is not enlarged to 32 ones).
void MainWindowTest::deferredIconIsMadeOnceAtItsFirstUse() {
    QPixmap square(16, 16);
    square.fill(Qt::blue);
    QPainter(&square).drawRect(0, 0, 15, 15);
    const QIcon made(square);
    int calls = 0;
    const QIcon deferred = deferredIcon([&] {
        ++calls;
        return made;
    });
    QAction holder(deferred, "holder");
    const QIcon copy = holder.icon();
    QCOMPARE(calls, 0);
    for (const qreal scale : {1.0, 2.0}) {
        QCOMPARE(copy.pixmap(QSize(16, 16), scale).toImage(),
                 made.pixmap(QSize(16, 16), scale).toImage());
        QCOMPARE(deferred.actualSize(QSize(32, 32)), made.actualSize(QSize(32, 32)));
    }
    QVERIFY(!deferred.isNull());
    QCOMPARE(calls, 1);
}

void MainWindowTest::windowIconIsTheDesktopsPicture_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("scale");
    for (const int side : {16, 32, 64}) {
        for (const qreal scale : {1.0, 2.0}) {
            QTest::addRow("%d px at %gx", side, scale) << side << scale;
        }
    }
}

// Drawn by the window's own code, the icon is the picture the desktop shows for the program,
// up to the smoothing of edges: a wrong colour, place or stroke width shows as whole pixels.
void MainWindowTest::windowIconIsTheDesktopsPicture() {
    QFETCH(int, side);
    QFETCH(qreal, scale);
    const QSize size(side, side);
    // Premultiplied, so that a colour under next to no coverage counts for as little.
    const auto imageOf = [&](const QIcon& icon) {
        return icon.pixmap(size, scale)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage drawn = imageOf(window->windowIcon());
    const QImage desktop = imageOf(QIcon(DESKTOP_ICON));
    QCOMPARE(drawn.size(), size * scale);
    QCOMPARE(desktop.size(), drawn.size());
    // The rounded corners' arcs are smoothed a little differently, by up to about a fifth.
    constexpr int kEdgeSmoothing = 64;
    int unlike = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = desktop.pixel(x, y);
            unlike += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))}) >
                      kEdgeSmoothing;
        }
    }
    QCOMPARE(unlike, 0);
}

void MainWindowTest::openOfWhatIsNoReadableFileIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder.bas" << "Это папка, а не файл.";
    QTest::newRow("a link to a folder") << "to-folder.bas" << "Это папка, а не файл.";
    QTest::newRow("a pipe") << "pipe.bas" << "Это не обычный файл.";
    // Opens, but every read fails: a process's memory at address 0 is never mapped.
    QTest::newRow("a file whose reading fails") << "memory.bas" << "";
    const QString noSuchFile = "Нет такого файла или папки.";
    QTest::newRow("a link that leads nowhere") << "nowhere.bas" << noSuchFile;
    QTest::newRow("a missing file") << "missing.bas" << noSuchFile;
}

// Each is refused with the path and a reason (the system's own where it gives one), quickly
// (a pipe with no writer is never read), and the drawing, its file and its history stay.
void MainWindowTest::openOfWhatIsNoReadableFileIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(QDir(files->path()).mkdir("folder.bas"));
    // QFile::link takes the target first and the name of the link second.
    QVERIFY(QFile::link(savePath("folder.bas"), savePath("to-folder.bas")));
    QCOMPARE(mkfifo(QFile::encodeName(savePath("pipe.bas")).constData(), 0600), 0);
    QVERIFY(QFile::link("/proc/self/mem", savePath("memory.bas")));
    // The folder "gone" is never created, so this link exists while its target does not.
    QVERIFY(QFile::link(savePath("gone/drawing.bas"), savePath("nowhere.bas")));
    click({5, 5});
    click({40, 30});
    const QStringList drawingBefore = statements();

    dialogs->openAnswers = {savePath(name)};
    action("Open")->trigger();
    QCOMPARE(dialogs->openFailures.size(), 1);
    QCOMPARE(dialogs->openFailures[0].path, savePath(name));
    if (reason.isEmpty()) {
        QVERIFY(!dialogs->openFailures[0].reason.isEmpty());
    } else {
        QCOMPARE(dialogs->openFailures[0].reason, reason);
    }
    QCOMPARE(statements(), drawingBefore);
    // The drawing was never saved, so it must still have no file name after the refused opening.
    QCOMPARE(window->editor().fileName(), std::string());
    // Two clicks made two steps. One Undo must remove the last segment, which shows that the
    // refused opening added no step of its own.
    action("Undo")->trigger();
    QCOMPARE(statements().size(), drawingBefore.size() - 1);
}

#include "main_window_test.moc"
