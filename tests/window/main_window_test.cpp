#include "fake_save_dialogs.h"
#include "test_support.h"

#include "window/app/main_window.h"

#include "drawing/format/program_format.h"
#include "drawing/record/colours.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithAnEmptyDrawingAndTheDesignReadouts();
    void roadOfOneSegmentFromClickToFile();
    void shiftDragSpraysAFanAndTheBandStaysPut();
    void swatchClickColoursTheBandAndTheNextStatement();
    void shortcutsActLikeTheirMenuItems();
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
    void openOfWhatIsNoReadableFileIsRefused_data();
    void openOfWhatIsNoReadableFileIsRefused();

private:
    QWidget* canvas() const { return window->findChild<QWidget*>("Picture1"); }
    QString label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QImage canvasImage() const { return canvas()->grab().toImage(); }
    QStringList statements() const;

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sendMouse(canvas(), type, at, button, held, modifiers);
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::MouseMove, at, Qt::NoButton, held, modifiers);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        clickOn(canvas(), at, button);
    }
    QString savePath(const QString& name) const { return files->filePath(name); }
    int saveInChildWithFileSizeLimit(rlim_t limit);

    std::unique_ptr<QTemporaryDir> files;
    FakeSaveDialogs* dialogs = nullptr;
    MainWindow* window = nullptr;
};

void MainWindowTest::init() {
    files = std::make_unique<QTemporaryDir>();
    auto fake = std::make_unique<FakeSaveDialogs>();
    dialogs = fake.get();
    window = new MainWindow(std::move(fake));
    window->adjustSize();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void MainWindowTest::cleanup() {
    delete window;
    window = nullptr;
}

QStringList MainWindowTest::statements() const {
    QStringList texts;
    const drawing::SegmentRecord& record = window->editor().record();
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
    QCOMPARE(texts, QStringList({"&Новый Ctrl+N", "&Открыть… Ctrl+O", "&Сохранить Ctrl+S",
                                 "&Экспортировать изображение… ", "-", "Но&меровать ", "-",
                                 "В&ыход Ctrl+Q"}));
}

void MainWindowTest::roadOfOneSegmentFromClickToFile() {
    click({100, 50});
    move({200, 80});
    QCOMPARE(label("Coord"), QString("X = 200 ; Y = 80"));
    send(QEvent::MouseButtonPress, {200, 80}, Qt::LeftButton, Qt::LeftButton);

    QCOMPARE(statements().mid(2), QStringList({"Line (100+X,49+Y)-(100+X,50+Y),12",
                                               "Line (100+X,50+Y)-(200+X,80+Y),12"}));
    QCOMPARE(label("Label1"), QString("Строк = 5"));
    move({300, 300});
    const QImage image = canvasImage();
    // The first click's one-pixel stroke, both ends of the segment and a pixel BASIC picks
    // in between: (100,50)-(200,80) steps down a row every 10/3 pixels.
    for (QPoint p : {QPoint(100, 49), QPoint(100, 50), QPoint(200, 80), QPoint(150, 65)}) {
        QCOMPARE(image.pixelColor(p), screenColour(12));
    }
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
    click({200, 80});
    send(QEvent::MouseButtonPress, {200, 80}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    for (QPoint p : {QPoint(210, 90), QPoint(220, 95), QPoint(230, 99)}) {
        move(p, Qt::LeftButton, Qt::ShiftModifier);
    }
    const QStringList fan = statements().mid(3);
    QCOMPARE(fan.size(), 3);
    for (const QString& statement : fan) {
        QVERIFY2(statement.startsWith("Line (200+X,80+Y)-("), qPrintable(statement));
    }
    // Off the canvas while the button is held: recorded as it comes.
    move({-40, 900}, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(statements().last(), QString("Line (200+X,80+Y)-(-40+X,900+Y),12"));
    QCOMPARE(window->editor().pen().rubberBand().anchor, (drawing::Point{200, 80}));
}

void MainWindowTest::swatchClickColoursTheBandAndTheNextStatement() {
    click({10, 10});
    QTest::mouseClick(window->findChild<QWidget*>("Colors(3)"), Qt::LeftButton);
    move({60, 10});
    QCOMPARE(canvasImage().pixelColor(40, 10), screenColour(4)); // the band, in the new colour
    click({60, 10});
    QCOMPARE(statements().last(), QString("Line (10+X,10+Y)-(60+X,10+Y),4"));
    QCOMPARE(window->findChild<QWidget*>("Colors(14)")->grab().toImage().pixelColor(5, 5),
             screenColour(15));
}

void MainWindowTest::shortcutsActLikeTheirMenuItems() {
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    click({100, 50});
    dialogs->answers = {savePath("keys.bas")};
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs->asked, 1);
    QVERIFY(fileContent(savePath("keys.bas")).contains("30 Line (100+X,49+Y)-(100+X,50+Y),12"));

    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(statements(), QStringList({"Screen 12", "X=0:Y=0"}));
    QCOMPARE(canvasImage().pixelColor(100, 50), QColor(Qt::black));
    QCOMPARE(label("Label1"), QString("Строк = 3"));

    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
}

void MainWindowTest::numberingSwitchDecidesTheNextSave() {
    action("Nomb")->trigger();
    QVERIFY(!action("Nomb")->isChecked());
    dialogs->answers = {savePath("plain.bas"), savePath("numbered.bas")};
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(savePath("plain.bas")), QByteArray("Screen 12\r\nX=0:Y=0\r\nEnd\r\n"));
    action("Nomb")->trigger();
    QVERIFY(action("Nomb")->isChecked());
    action("SavesAs")->trigger();
    QCOMPARE(fileContent(savePath("numbered.bas")),
             QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 End\r\n"));
}

void MainWindowTest::cancelledDialogWritesNothing() {
    click({5, 5});
    dialogs->answers = {QString()};
    action("SavesAs")->trigger();
    QCOMPARE(dialogs->asked, 1);
    QVERIFY(QDir(files->path()).isEmpty());
    QVERIFY(dialogs->failures.isEmpty());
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
    QTest::newRow("missing folder") << "missing/drawing.bas" << false;
    QTest::newRow("a folder as the name") << "folder" << false;
    QTest::newRow("through a regular file") << "old.bas/drawing.bas" << false;
    QTest::newRow("a pipe") << "pipe.bas" << false;
    QTest::newRow("full disk over an existing file") << "old.bas" << true;
}

// Faults that hold for root too. After each, the drawing and every file are as they were,
// the user is told which file and why, and the next Save to a good place writes it all.
void MainWindowTest::failedSaveIsReportedAndTheDrawingKept() {
    QFETCH(QString, target);
    QFETCH(bool, fullDisk);
    QVERIFY(QDir(files->path()).mkdir("folder"));
    QFile old(savePath("old.bas"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("10 PRINT 1\r\n") > 0);
    old.close();
    QCOMPARE(mkfifo(QFile::encodeName(savePath("pipe.bas")).constData(), 0600), 0);
    const QStringList entriesBefore =
        QDir(files->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    click({5, 5});
    const QStringList drawingBefore = statements();

    const QString path = savePath(target);
    dialogs->answers = {path};
    if (fullDisk) {
        QCOMPARE(saveInChildWithFileSizeLimit(1), 1);
    } else {
        action("SavesAs")->trigger();
        QCOMPARE(dialogs->failures.size(), 1);
        QCOMPARE(dialogs->failures[0].path, path);
        QVERIFY(!dialogs->failures[0].reason.isEmpty());
    }
    QCOMPARE(statements(), drawingBefore);
    QCOMPARE(QDir(files->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    QCOMPARE(fileContent(savePath("old.bas")), QByteArray("10 PRINT 1\r\n"));
    QVERIFY(QDir(savePath("folder")).isEmpty());

    dialogs->answers = {savePath("good.bas")};
    action("SavesAs")->trigger();
    QCOMPARE(
        fileContent(savePath("good.bas")),
        QByteArray("10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (5+X,4+Y)-(5+X,5+Y),12\r\n40 End\r\n"));
}

// Saves in a child process whose files may not grow past `limit` bytes, as on a full disk.
// Returns 1 when the child's window reported the failure with a reason, 0 when it thought the
// Save worked.
int MainWindowTest::saveInChildWithFileSizeLimit(rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        action("SavesAs")->trigger();
        const bool reported =
            dialogs->failures.size() == 1 && !dialogs->failures[0].reason.isEmpty();
        _exit(reported ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void MainWindowTest::canvasSpansTheWindowAndTheStripStaysAtTheBottom() {
    for (QSize size : {QSize(900, 500), QSize(300, 200), QSize(1200, 700)}) {
        window->resize(size);
        QApplication::processEvents();
        QWidget* strip = window->findChild<QWidget*>("Picture2");
        const QWidget* central = window->centralWidget();
        QCOMPARE(canvas()->width(), central->width());
        QCOMPARE(canvas()->width(), window->width());
        QCOMPARE(strip->width(), central->width());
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
    QApplication::processEvents();
    PaintRecorder recorder;
    canvas()->installEventFilter(&recorder);

    move({120, 108});
    QApplication::processEvents();
    QVERIFY(!recorder.painted.isEmpty());
    QVERIFY2(QRect(100, 99, 21, 10).contains(recorder.painted.boundingRect()),
             qPrintable(describe(recorder.painted.boundingRect())));

    recorder.painted = QRegion();
    send(QEvent::MouseButtonPress, {120, 108}, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!recorder.painted.isEmpty());
    QVERIFY2(QRect(100, 99, 21, 10).contains(recorder.painted.boundingRect()),
             qPrintable(describe(recorder.painted.boundingRect())));
}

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
    QVERIFY(!action("Undo")->isEnabled());
    QVERIFY(!action("Redo")->isEnabled());
    click({100, 50});
    click({200, 80});
    QVERIFY(action("Undo")->isEnabled());

    act(undoKeys, "Undo");
    QCOMPARE(statements().mid(2), QStringList({"Line (100+X,49+Y)-(100+X,50+Y),12"}));
    QCOMPARE(label("Label1"), QString("Строк = 4"));
    QVERIFY(action("Redo")->isEnabled());
    move({150, 20});
    QImage image = canvasImage();
    QCOMPARE(image.pixelColor(200, 80), QColor(Qt::black));
    QCOMPARE(image.pixelColor(150, 65), QColor(Qt::black));
    QCOMPARE(image.pixelColor(100, 50), screenColour(12));
    // The band follows the pointer again from the earlier point.
    QCOMPARE(image.pixelColor(125, 35), screenColour(12));

    act(undoKeys, "Undo");
    QVERIFY(!action("Undo")->isEnabled());
    QCOMPARE(canvasImage().pixelColor(100, 50), QColor(Qt::black));

    act(redoKeys, "Redo");
    act(redoKeys, "Redo");
    QVERIFY(!action("Redo")->isEnabled());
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
    action("Undo")->trigger();
    QVERIFY(!window->isWindowModified());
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

void MainWindowTest::openOfWhatIsNoReadableFileIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder.bas" << "Это папка, а не файл.";
    QTest::newRow("a link to a folder") << "to-folder.bas" << "Это папка, а не файл.";
    QTest::newRow("a pipe") << "pipe.bas" << "Это не обычный файл.";
    // Opens, but every read fails: a process's memory at address 0 is never mapped.
    QTest::newRow("a file whose reading fails") << "memory.bas" << "";
    QTest::newRow("a link that leads nowhere") << "nowhere.bas" << "";
    QTest::newRow("a missing file") << "missing.bas" << "";
}

// Each is refused with the path and a reason (the system's own where it gives one), quickly
// (a pipe with no writer is never read), and the drawing, its file and its history stay.
void MainWindowTest::openOfWhatIsNoReadableFileIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(QDir(files->path()).mkdir("folder.bas"));
    QVERIFY(QFile::link(savePath("folder.bas"), savePath("to-folder.bas")));
    QCOMPARE(mkfifo(QFile::encodeName(savePath("pipe.bas")).constData(), 0600), 0);
    QVERIFY(QFile::link("/proc/self/mem", savePath("memory.bas")));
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
    QCOMPARE(window->editor().fileName(), std::string());
    action("Undo")->trigger();
    QCOMPARE(statements().size(), drawingBefore.size() - 1);
}

#include "main_window_test.moc"
