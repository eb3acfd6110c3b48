// Drawing precisely through the real window: Ctrl's angle snap and the band's readout, the
// grid and its snap, the picture to trace, "Весь экран QBASIC" and the note about a drawing
// that lies out of view. Grid, picture and the screen's frame are only shown: the file, the
// exported picture and the clipboard hold the same bytes with them as without.
#include "fake_save_dialogs.h"
#include "test_support.h"

#include "window/app/grid_actions.h"
#include "window/app/main_window.h"
#include "window/app/reference_picture.h"
#include "window/files/picture_dialogs.h"
#include "window/widgets/canvas_widget.h"

#include "drawing/format/program_format.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers the picture's dialog from a queue and remembers every failure shown.
class FakePictureDialogs : public PictureDialogs {
public:
    // An empty queue gives an empty path, since takeFirst needs a list that holds something.
    QString askPicturePath(QWidget*, const QString&) override {
        return answers->isEmpty() ? QString() : answers->takeFirst();
    }
    // Path and reason are joined as "path: reason", so a test compares both in one string.
    void reportUnreadablePicture(QWidget*, const QString& path, const QString& reason) override {
        failures->append(path + ": " + reason);
    }
    // Neither list is owned here. makeWindow points both at the test's own lists before it hands
    // the object over, so a test can queue answers and read failures after the dialogs have moved
    // into the window.
    QStringList* answers;
    QStringList* failures;
};

// A picture in one colour, to trace.
const QColor kPictureColour(200, 100, 40);

} // namespace

// One object runs all the tests, in the order the slots are declared. The window is new for each
// test, while the temporary directory and the two picture lists live through the whole run.
class PreciseTest : public QObject {
    Q_OBJECT

private slots:
    // Clearing the settings makes each test begin as at a first start. A test that checks what is
    // remembered calls makeWindow itself, so the settings are not cleared in between.
    void init() {
        QVERIFY(files.isValid());
        QSettings(QSettings::IniFormat, QSettings::UserScope, "shtrihomat", "shtrihomat").clear();
        makeWindow();
    }
    // The save dialogs go with the window, and so do the widgets found in it. The raw pointers to
    // them mean nothing until makeWindow sets them again.
    void cleanup() { window.reset(); }

    void everythingIsOffAtTheFirstStart();
    void ctrlClickDrawsALevelLineFromASlantedPointer();
    void ctrlDownShowsTheTurnedBandAtOnce();
    void gridSnappedClick();
    void gridDotsAreShownAndRemembered();
    void pictureShowsThroughBlackAtFiftyPercentAndComesBackWithItsFile();
    void anUnreadablePictureIsToldByName();
    void gridPictureAndFrameNeverReachTheFileExportOrClipboard();
    void wholeScreenOnASmallWindow();
    void openingADrawingOutOfViewSaysHowToSeeIt();
    void aPartPastBasicsScreenIsToldSo_data();
    void aPartPastBasicsScreenIsToldSo();

private:
    // Builds a shown window and finds everything the helpers use. Called a second time in one
    // test, it stands for the next run of the program: every raw pointer is set anew.
    void makeWindow() {
        auto dialogs = std::make_unique<FakeSaveDialogs>();
        // The raw pointer has to be taken before the move below, which leaves `dialogs` empty.
        saveDialogs = dialogs.get();
        window = std::make_unique<MainWindow>(std::move(dialogs));
        window->resize(700, 560);
        window->show();
        // Mouse events and grabs need a window that is really on the screen, so the helpers are
        // usable only after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        canvas = window->findChild<CanvasWidget*>();
        view = window->findChild<QWidget*>("Picture1");
        auto pictures = std::make_unique<FakePictureDialogs>();
        pictures->answers = &pictureAnswers;
        pictures->failures = &pictureFailures;
        reference()->setDialogs(std::move(pictures));
    }
    ReferencePicture* reference() const {
        return window->findChild<ReferencePicture*>("ReferencePicture");
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QString path(const QString& name) const { return files.filePath(name); }
    // The program's last line is "End", so the newest statement is the one before it. With one
    // statement the lines are Screen, X=0:Y=0, Line and End: 4 - 2 = 2 is the Line, counted from
    // zero. The last argument, false, leaves the line number off.
    QString lastStatement() const {
        const drawing::StatementRecord& record = window->editor().record();
        return QString::fromStdString(drawing::programFileLine(
            record, drawing::programFileLineCount(record.size()) - 2, false));
    }
    void move(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        sendMouse(view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, keys);
    }
    // The pointer moves to the place first, as a real one would, with the same keys held. The
    // release reports no button as still held, because Qt's events tell the state after the
    // change.
    void click(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        move(at, keys);
        sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, keys);
        sendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);
    }
    // What the canvas shows at a canvas pixel, at 1× and a whole screen scale.
    QColor shown(QPoint at) const {
        const QImage grabbed = view->grab().toImage();
        // A grab is made in device pixels. At a ratio of 2, canvas pixel (30, 30) is read at (60,
        // 60) of the image.
        const qreal scale = grabbed.devicePixelRatio();
        return grabbed.pixelColor(int(at.x() * scale), int(at.y() * scale));
    }
    // The picture is 60 by 40, so tests find it at (30, 20) and bare canvas at (70, 20). It is
    // opaque, so any fading seen comes from the window.
    QString writePicture(const QString& name) const {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        picture.save(path(name));
        return path(name);
    }
    QString notice() const { return window->findChild<QLabel*>("Notice")->text(); }
    // The three ways a drawing leaves the window, kept together so that two states of the window
    // can be compared.
    struct Outputs {
        QByteArray file;
        QByteArray exported;
        QString clipboard;
    };
    // Each answer is queued before its action is triggered, because the action asks for the path
    // at once. The stem keeps the files of two calls apart.
    Outputs outputs(const QString& stem) {
        saveDialogs->answers = {path(stem + ".bas")};
        action("SaveAs")->trigger();
        saveDialogs->exportAnswers = {path(stem + ".png")};
        action("ExportImage")->trigger();
        // Cleared first, so that text left by an earlier copy cannot pass for the new one.
        QApplication::clipboard()->clear();
        action("CopyProgram")->trigger();
        return {fileContent(path(stem + ".bas")), fileContent(path(stem + ".png")),
                QApplication::clipboard()->text()};
    }

    QTemporaryDir files;
    std::unique_ptr<MainWindow> window;
    // Owned by the window; kept here only to queue answers.
    FakeSaveDialogs* saveDialogs = nullptr;
    QStringList pictureAnswers;
    // Not cleared between tests, so failures add up. The test that wants it empty is declared
    // before the one that fills it.
    QStringList pictureFailures;
    CanvasWidget* canvas = nullptr;
    QWidget* view = nullptr;
};

void PreciseTest::everythingIsOffAtTheFirstStart() {
    for (const char* name : {"ShowGrid", "SnapToGrid", "ShowReference"}) {
        QVERIFY2(!action(name)->isChecked(), name);
    }
    // The grid's step has a value even while the grid is off; tests that snap without choosing a
    // step rely on this 10.
    QCOMPARE(window->findChild<GridActions*>()->step(), 10);
    QCOMPARE(action("ShowGrid")->shortcut(), QKeySequence("Ctrl+G"));
    QCOMPARE(action("SnapToGrid")->shortcut(), QKeySequence("Ctrl+Shift+G"));
    QCOMPARE(action("OpenReference")->shortcut(), QKeySequence("Ctrl+Shift+O"));
    QCOMPARE(action("ShowReference")->shortcut(), QKeySequence("Ctrl+B"));
    QCOMPARE(action("WholeScreen")->shortcut(), QKeySequence("Ctrl+9"));
    QVERIFY(!action("RemoveReference")->isEnabled());
}

// The pointer stands 7 pixels below the level of the anchor, 80 to the right.
void PreciseTest::ctrlClickDrawsALevelLineFromASlantedPointer() {
    click({20, 20});
    move({100, 27}, Qt::ControlModifier);
    // From (20, 20) the pointer is 80 across and 7 down, about 5 degrees off level, so the band
    // turns to level and ends at (100, 20).
    QCOMPARE(window->editor().pen().rubberBand().end, (drawing::Point{100, 20}));
    QCOMPARE(window->findChild<QLabel*>("ShapeNote")->text(), QString("80 пикс. ; 0°"));
    // The band has to be painted at its turned end and not under the pointer, so both pixels are
    // looked at.
    QCOMPARE(shown({100, 20}), screenColour(12));
    QCOMPARE(shown({100, 27}), QColor(Qt::black));
    click({100, 27}, Qt::ControlModifier);
    QCOMPARE(lastStatement(), QString("Line (20+X,20+Y)-(100+X,20+Y),12"));
}

void PreciseTest::ctrlDownShowsTheTurnedBandAtOnce() {
    click({20, 20});
    move({60, 62});
    QCOMPARE(window->editor().pen().rubberBand().end, (drawing::Point{60, 62}));
    // No mouse event comes between the two checks: the key alone must turn the band, from the
    // pointer's last place. The offset (40, 42) is near the diagonal, so the end becomes (61, 61),
    // 41 each way.
    QTest::keyPress(window.get(), Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(window->editor().pen().rubberBand().end, (drawing::Point{61, 61}));
    // The length is that of 41 by 41, about 57.98, shown as 58. Down and to the right reads 315°
    // because angles grow anticlockwise from the right.
    QCOMPARE(window->findChild<QLabel*>("ShapeNote")->text(), QString("58 пикс. ; 315°"));
    QTest::keyRelease(window.get(), Qt::Key_Control, Qt::NoModifier);
    // Letting go gives back the pointer's exact place, so the turned end must not have replaced
    // it.
    QCOMPARE(window->editor().pen().rubberBand().end, (drawing::Point{60, 62}));

    // After a fan, Ctrl turns the band but sprays no ray more.
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    sendMouse(view, QEvent::MouseButtonPress, {60, 62}, Qt::LeftButton, Qt::LeftButton, shift);
    sendMouse(view, QEvent::MouseMove, {90, 40}, Qt::NoButton, Qt::LeftButton, shift);
    sendMouse(view, QEvent::MouseButtonRelease, {90, 40}, Qt::LeftButton, Qt::NoButton, shift);
    // The count is taken after the button is released, so the rays of the drag are already in it.
    const std::size_t fanned = window->editor().record().size();
    QTest::keyPress(window.get(), Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->editor().record().size(), fanned);
}

void PreciseTest::gridSnappedClick() {
    action("SnapToGrid")->trigger();
    // With a step of 10, (23, 37) goes to the nearest crossing, (20, 40). A first click has no
    // anchor to draw from, so it records a short line from one pixel above, (20, 39).
    click({23, 37});
    QCOMPARE(lastStatement(), QString("Line (20+X,39+Y)-(20+X,40+Y),12"));
    // Each axis rounds by itself: 56 goes up to 60 and 44 down to 40. The band shows the snapped
    // end before the click records it.
    move({56, 44});
    QCOMPARE(window->editor().pen().rubberBand().end, (drawing::Point{60, 40}));
    click({56, 44});
    QCOMPARE(lastStatement(), QString("Line (20+X,40+Y)-(60+X,40+Y),12"));
}

void PreciseTest::gridDotsAreShownAndRemembered() {
    QCOMPARE(shown({30, 30}), QColor(Qt::black));
    // Stands in for the question about the step, which would otherwise wait for a user.
    window->findChild<GridActions*>()->setAskStep([](QWidget*, int) { return 15; });
    action("GridStep")->trigger();
    action("ShowGrid")->trigger();
    // With a step of 15, (30, 30) carries a dot and (31, 31) does not. (20, 20) would carry one at
    // the first step of 10, so black there shows that the new step is in use.
    QCOMPARE(shown({30, 30}), screenColour(8));
    QCOMPARE(shown({31, 31}), QColor(Qt::black));
    QCOMPARE(shown({20, 20}), QColor(Qt::black));
    QVERIFY(window->editor().record().empty());
    window->close();
    // The new window is built before the old one is destroyed, so the grid's state must be stored
    // by the time close returns.
    makeWindow();
    QVERIFY(action("ShowGrid")->isChecked());
    QVERIFY(!action("SnapToGrid")->isChecked());
    QCOMPARE(window->findChild<GridActions*>()->step(), 15);
    // 45 is a multiple of 15 but not of 10, so a dot here proves that the remembered step is the
    // one drawn.
    QCOMPARE(shown({45, 45}), screenColour(8));
}

void PreciseTest::pictureShowsThroughBlackAtFiftyPercentAndComesBackWithItsFile() {
    pictureAnswers = {writePicture("подложка.png")};
    action("OpenReference")->trigger();
    QVERIFY(pictureFailures.isEmpty());
    QVERIFY(action("Transparency50")->isChecked());
    // Half of (200, 100, 40) over black is (100, 50, 20).
    const QColor half(kPictureColour.red() / 2, kPictureColour.green() / 2,
                      kPictureColour.blue() / 2);
    QCOMPARE(shown({30, 20}), half);
    QCOMPARE(shown({70, 20}), QColor(Qt::black));
    click({30, 20});
    // The drawing lies over the picture: a drawn pixel keeps its full colour, while (30, 10)
    // beside it still shows the picture.
    QCOMPARE(shown({30, 20}), screenColour(12));
    QCOMPARE(shown({30, 10}), half);
    action("Transparency75")->trigger();
    // At 75 percent transparency a quarter of the colour is left: (50, 25, 10).
    QCOMPARE(shown({30, 10}), QColor(kPictureColour.red() / 4, kPictureColour.green() / 4,
                                     kPictureColour.blue() / 4));
    // Set back to 50, because the check after reopening expects the half tone again.
    action("Transparency50")->trigger();

    const Outputs out = outputs("дом");
    QImage exported(path("дом.png"));
    QCOMPARE(exported.pixelColor(30, 10), QColor(Qt::black));
    QCOMPARE(exported.pixelColor(30, 20), screenColour(12));
    // The program's file does not name the picture, so the link between the two is kept elsewhere.
    QVERIFY(!out.file.contains("подложка"));

    action("New")->trigger();
    QCOMPARE(shown({30, 10}), QColor(Qt::black));
    QVERIFY(!action("ShowReference")->isChecked());
    window->close();
    makeWindow();
    QCOMPARE(shown({30, 10}), QColor(Qt::black));
    QVERIFY(window->openFile(path("дом.bas")));
    // The picture is loaded in the background, so its pixels are read only once loading has ended.
    QTRY_VERIFY(!reference()->loading());
    QTRY_COMPARE(shown({30, 10}), half);
    QVERIFY(action("ShowReference")->isChecked());
    QCOMPARE(reference()->path(), path("подложка.png"));
    // Hiding the picture is no step: undo takes back the Open.
    action("ShowReference")->trigger();
    QCOMPARE(shown({30, 10}), QColor(Qt::black));
    action("Undo")->trigger();
    QVERIFY(window->editor().record().empty());
    // If hiding the picture had been a step, the one Undo would have taken that back and the Open
    // would still be there to undo.
    QVERIFY(!window->editor().canUndo());
}

void PreciseTest::anUnreadablePictureIsToldByName() {
    QFile text(path("не-картинка.png"));
    // The name promises an image but the bytes are a program's text, so the refusal must come from
    // reading the content.
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("10 Screen 12\r\n") > 0);
    text.close();
    pictureAnswers = {path("не-картинка.png"), path("нет-такой.png")};
    action("OpenReference")->trigger();
    action("OpenReference")->trigger();
    QCOMPARE(pictureFailures,
             QStringList({path("не-картинка.png") +
                              ": Это не изображение, которое Штрихомат умеет читать, или оно "
                              "повреждено.",
                          path("нет-такой.png") + ": Нет такого файла или папки."}));
    QVERIFY(reference()->path().isEmpty());
    QVERIFY(window->editor().record().empty());
}

// The same drawing, saved, exported and copied with the grid, a picture and the screen's frame
// on, and with all of them off: the same bytes.
void PreciseTest::gridPictureAndFrameNeverReachTheFileExportOrClipboard() {
    // Large enough for BASIC's 640 by 480 screen and some canvas to the right of it, where the
    // next click lands.
    window->resize(900, 700);
    QApplication::processEvents();
    click({20, 20});
    // Ctrl levels this line, which runs past column 639. The exported picture must still be 640 by
    // 480.
    click({700, 30}, Qt::ControlModifier);
    click({40, 300});
    pictureAnswers = {writePicture("подложка.png")};
    action("OpenReference")->trigger();
    action("ShowGrid")->trigger();
    // The dot is seen on top of the picture, which covers this pixel too, so both are on when the
    // first outputs are made.
    QCOMPARE(shown({30, 30}), screenColour(8));
    const Outputs shownAll = outputs("с-подложкой");
    action("ShowGrid")->trigger();
    action("RemoveReference")->trigger();
    const Outputs shownNone = outputs("без-подложки");
    QCOMPARE(shownAll.file, shownNone.file);
    QCOMPARE(shownAll.exported, shownNone.exported);
    QCOMPARE(shownAll.clipboard, shownNone.clipboard);
    QVERIFY(shownAll.file.startsWith("10 Screen 12"));
    QCOMPARE(QImage(path("с-подложкой.png")).size(), QSize(640, 480));
}

void PreciseTest::wholeScreenOnASmallWindow() {
    window->resize(300, 200);
    QApplication::processEvents();
    QVERIFY(!canvas->shows({0, 0, 640, 480}));
    action("WholeScreen")->trigger();
    QApplication::processEvents();
    QVERIFY(canvas->shows({0, 0, 640, 480}));
    QVERIFY(canvas->mapping().pixelSize() >= 1);
    // The window may grow to show the whole screen, but no wider than the display has room for.
    QVERIFY(window->frameGeometry().width() <= window->screen()->availableGeometry().width());
    // Every canvas pixel still has a device pixel, and a click records the pixel under it.
    const drawing::Point last = canvas->mapping().pixelAt(
        QPointF(canvas->mapping().firstDevice(639, 0), canvas->mapping().firstDevice(479, 0)));
    QCOMPARE(last, (drawing::Point{639, 479}));
}

void PreciseTest::openingADrawingOutOfViewSaysHowToSeeIt() {
    window->resize(400, 300);
    QApplication::processEvents();
    QFile file(path("широкий.bas"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (10+X,10+Y)-(600+X,400+Y),12\r\n40 End\r\n");
    file.close();
    QVERIFY(window->openFile(path("широкий.bas")));
    QVERIFY(notice().contains("Ctrl+9"));
    // The note comes with a successful opening: the file's one statement is in the record.
    QVERIFY(window->editor().record().size() == 1);

    QFile small(path("малый.bas"));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write("10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (10+X,10+Y)-(60+X,40+Y),12\r\n40 End\r\n");
    small.close();
    // A note left by the wide drawing would still name Ctrl+9, so it is wiped before the small one
    // is opened.
    window->findChild<QLabel*>("Notice")->clear();
    QVERIFY(window->openFile(path("малый.bas")));
    QVERIFY(!notice().contains("Ctrl+9"));
}

// Past BASIC's screen no view shows a part: the note says so, and names Ctrl+9 only for what
// lies on the screen out of view.
void PreciseTest::aPartPastBasicsScreenIsToldSo_data() {
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<bool>("ctrl9");
    QTest::addColumn<bool>("pastScreen");
    // The part from x = 0 on is in view already, and no view shows the part left of it, so Ctrl+9
    // is not offered.
    QTest::newRow("at negative coordinates")
        << QByteArray("Line (-50,10)-(20,20),12") << false << true;
    // Columns 600 to 639 are on the screen but outside a window 400 wide, and those from 640 on
    // are past the screen, so both notes are due.
    QTest::newRow("past the screen's width")
        << QByteArray("Line (600,10)-(700,20),12") << true << true;
    QTest::newRow("on the screen, out of view")
        << QByteArray("Line (10,10)-(600,400),12") << true << false;
    QTest::newRow("in view") << QByteArray("Line (10,10)-(60,40),12") << false << false;
}

void PreciseTest::aPartPastBasicsScreenIsToldSo() {
    QFETCH(QByteArray, statement);
    QFETCH(bool, ctrl9);
    QFETCH(bool, pastScreen);
    window->resize(400, 300);
    QApplication::processEvents();
    QFile file(path("край.bas"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // X and Y are zero, so the coordinates in each row are the places on the screen.
    file.write("Screen 12\r\nX=0:Y=0\r\n" + statement + "\r\nEnd\r\n");
    file.close();
    window->findChild<QLabel*>("Notice")->clear();
    QVERIFY(window->openFile(path("край.bas")));
    QCOMPARE(notice().contains("Ctrl+9"), ctrl9);
    QCOMPARE(notice().contains("за краем экрана BASIC"), pastScreen);
}

QTEST_MAIN(PreciseTest)
#include "precise_test.moc"
