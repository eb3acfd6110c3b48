#include "edit_menu_shown.h"
#include "fake_save_dialogs.h"
#include "test_support.h"

#include "window/app/main_window.h"
#include "window/files/program_settings.h"
#include "window/files/statement_clipboard.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using drawing::Point;
using drawing::Shape;

namespace {

// Three statements put down with the tools: a box, a segment and a point.
const Shape kBox = Shape::box({20, 20}, {60, 50}, 14);
const Shape kLine = Shape::line({100, 30}, {200, 30}, 12);
const Shape kPoint = Shape::point({150, 100}, 10);

// Copies the shapes in record order, so position i here is the statement that index i in the
// selection refers to.
std::vector<Shape> shapesOf(const MainWindow& window) {
    std::vector<Shape> shapes;
    for (const drawing::RecordedStatement& s : window.editor().record()) {
        shapes.push_back(s.shape());
    }
    return shapes;
}

// Gives the expected result of a move; the argument is a copy, so the constants stay as they are.
// For kLine and {10, 10} it yields (110,40)-(210,40). A point has only its first coordinate pair
// shifted, since its second takes no part in its position.
Shape moved(Shape s, Point by) {
    s.first = {s.first.x + by.x, s.first.y + by.y};
    if (s.kind != drawing::ShapeKind::Point) {
        s.second = {s.second.x + by.x, s.second.y + by.y};
    }
    return s;
}

// Gathers the region of every paint of `widget` into `painted`.
class PaintLog : public QObject {
public:
    PaintLog(QWidget* widget, QRegion& painted) : painted_(painted) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QRegion& painted_;
};

} // namespace

class SelectionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectByClickFrameAndPane();
    void deleteByKeyAndMenuAndBackspace();
    void dragAndArrowKeysMoveTheSelection();
    void heldArrowKeyMovesByWhatCameInAsOneStep();
    void arrowKeysInThePaneMoveThroughItsLines();
    void handleDragShowsAndRecordsTheReshapedStatement();
    void colourRecoloursTheSelection();
    void quickRecoloursOfAFilledCircleKeepItFilled();
    void copyAndPasteBetweenTwoEditors();
    void eachPasteOfACopyLandsBesideTheOneBefore();
    void pasteReadsBasicTextAndNamesARefusedLine();
    void repaintsOnlyWhereTheSelectionWasAndIs();
    void paneRepaintsTheRowsAChangeRewrites();

private:
    QWidget* canvas(MainWindow* w = nullptr) const {
        return (w ? w : window)->findChild<QWidget*>("Picture1");
    }
    QAction* action(const char* name, MainWindow* w = nullptr) const {
        return (w ? w : window)->findChild<QAction*>(name);
    }
    QWidget* pane() const { return window->findChild<QDockWidget*>("ProgramDock")->widget(); }
    const std::vector<std::size_t>& selection() const { return window->editor().selection(); }
    void activate(MainWindow* w) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void send(QEvent::Type type, Point p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        sendMouse(canvas(), type, QPointF(p.x + 0.5, p.y + 0.5), button, held, keys);
    }
    void drag(Point from, Point to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, keys);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, keys);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, keys);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, keys);
    }
    void click(Point at, Qt::KeyboardModifiers keys = Qt::NoModifier) { drag(at, at, keys); }
    // The three statements drawn with the tools, then the selection tool chosen by its key.
    void drawThree();
    void clickRow(std::uint64_t row, Qt::KeyboardModifiers keys = Qt::NoModifier);
    void verifyCanvasShowsTheProgram() const;
    // What the window's screen shows of `widget`, as painted piece by piece, against the
    // widget painted whole now.
    void verifyScreenShowsWhole(QWidget* widget) const;

    std::unique_ptr<QTemporaryDir> files;
    MainWindow* window = nullptr;
};

void SelectionTest::init() {
    // Cleared before the window is built, so that nothing stored by an earlier test can reach the
    // new one.
    programSettings().clear();
    files = std::make_unique<QTemporaryDir>();
    window = new MainWindow(std::make_unique<FakeSaveDialogs>());
    window->adjustSize();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    activate(window);
}

void SelectionTest::cleanup() {
    // The window is deleted while its temporary folder still exists; the folder is replaced only
    // by the next init.
    delete window;
    window = nullptr;
}

// Gets the statements by opening a program file, which leaves the window unmodified and makes the
// record match the constants exactly. In the pane the two header lines come first, so statement i
// stands on row i + 2: the box on 2, the segment on 3, the point on 4.
void SelectionTest::drawThree() {
    const QString path = files->filePath("три.bas");
    QFile file(path);
    const QByteArray program = "Screen 12\r\nX=0:Y=0\r\n"
                               "Line (20+X,20+Y)-(60+X,50+Y),14,B\r\n"
                               "Line (100+X,30+Y)-(200+X,30+Y),12\r\n"
                               "PSet (150+X,100+Y),10\r\nEnd\r\n";
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    // Closing flushes the buffered text to disk; openFile could otherwise read an incomplete
    // program.
    file.close();
    QVERIFY(window->openFile(path));
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kLine, kPoint}));
    QTest::keyClick(window, Qt::Key_0);
    QVERIFY(action("toolSelect")->isChecked());
}

void SelectionTest::clickRow(std::uint64_t row, Qt::KeyboardModifiers keys) {
    auto* scrollArea = qobject_cast<QAbstractScrollArea*>(pane());
    const int rowHeight = pane()->fontMetrics().height();
    // The scroll bar is taken to count whole lines, and half a row aims at the middle of the text
    // line. With rows 16 pixels high and no scrolling, row 4 gives 4 * 16 + 8 = 72. The row has to
    // be in view for the click to reach it.
    const int y = int(row - scrollArea->verticalScrollBar()->value()) * rowHeight + rowHeight / 2;
    QTest::mouseClick(scrollArea->viewport(), Qt::LeftButton, keys, QPoint(20, y));
}

// Paints the record afresh and compares it with the canvas, so leftovers of deleted or moved
// statements show up as differences. Selection marks are part of what is grabbed, so call it with
// nothing selected; that is why Escape comes before most of the calls. The format is converted
// because QImage equality also compares formats, and the fresh picture is cropped to the part the
// canvas shows.
void SelectionTest::verifyCanvasShowsTheProgram() const {
    const QImage shown = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = paintedScreen(window->editor().record(), {640, 480});
    QCOMPARE(shown, drawn.copy(0, 0, shown.width(), shown.height()));
}

void SelectionTest::verifyScreenShowsWhole(QWidget* widget) const {
    QApplication::processEvents();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    const QImage shown = window->screen()
                             ->grabWindow(window->winId(), at.x(), at.y(), widget->width(),
                                          widget->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A click picks the statement under the pointer, within three pixels; Shift or Ctrl adds or
// takes one; a frame takes what lies wholly inside it; the pane's rows select with a list's
// conventions; the canvas marks the selection, whichever chose it.
void SelectionTest::selectByClickFrameAndPane() {
    drawThree();
    // One pixel below the segment at y = 30, so the click hits by tolerance and not exactly. The
    // later {150, 102} is likewise two pixels from the point.
    click({150, 31});
    QCOMPARE(selection(), std::vector<std::size_t>{1});
    const auto shown = [&](Point p) { return canvas()->grab().toImage().pixelColor(p.x, p.y); };
    QCOMPARE(shown({151, 29}), screenColour(15)); // the mark's white, above the line
    click({150, 102}, Qt::ShiftModifier);
    QCOMPARE(selection(), (std::vector<std::size_t>{1, 2}));
    click({150, 31}, Qt::ControlModifier);
    QCOMPARE(selection(), std::vector<std::size_t>{2});
    click({300, 200});
    QVERIFY(selection().empty());
    QCOMPARE(shown({151, 29}), screenColour(0));
    // The frame holds the box, (20,20)-(60,50), and the segment, which ends at x = 200. The point
    // at y = 100 lies below its lower edge at 60.
    drag({10, 10}, {210, 60});
    QCOMPARE(selection(), (std::vector<std::size_t>{0, 1}));

    action("ShowProgram")->trigger();
    QApplication::processEvents();
    clickRow(4); // PSet
    QCOMPARE(selection(), std::vector<std::size_t>{2});
    clickRow(2, Qt::ControlModifier); // the box
    QCOMPARE(selection(), (std::vector<std::size_t>{0, 2}));
    clickRow(3, Qt::ShiftModifier); // from the box's row to the line's
    // The range replaces what was selected, so the point added earlier drops out.
    QCOMPARE(selection(), (std::vector<std::size_t>{0, 1}));
    QCOMPARE(shown({151, 29}), screenColour(15));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selection(), (std::vector<std::size_t>{0, 1, 2}));
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(selection().empty());
}

void SelectionTest::deleteByKeyAndMenuAndBackspace() {
    drawThree();
    const std::vector<std::string> needSelection = {"Delete", "Cut",          "Copy",
                                                    "Duplicate", "BringToFront", "SendToBack"};
    for (const auto& [name, enabled] : editMenuShown(*window, needSelection)) {
        QVERIFY2(!enabled, name.c_str());
    }
    // Greyed in the menu, the keys do nothing: the drawing and the clipboard stay as they were.
    QGuiApplication::clipboard()->setText("before");
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Delete), QKeySequence(QKeySequence::Cut),
          QKeySequence(QKeySequence::Copy), QKeySequence(Qt::CTRL | Qt::Key_D)}) {
        QTest::keySequence(window, keys);
    }
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kLine, kPoint}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QVERIFY(!window->isWindowModified());
    // The key works as soon as there is a selection, though the menu last showed it greyed.
    click({150, 30});
    QTest::keyClick(window, Qt::Key_Delete);
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kPoint}));
    verifyCanvasShowsTheProgram();
    QVERIFY(window->isWindowModified());
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kLine, kPoint}));
    QCOMPARE(selection(), std::vector<std::size_t>{1});
    QVERIFY(!window->isWindowModified());
    for (const auto& [name, enabled] : editMenuShown(*window, needSelection)) {
        QVERIFY2(enabled, name.c_str());
    }
    action("Delete")->trigger();
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kPoint}));
    click({150, 100});
    QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(shapesOf(*window), std::vector<Shape>{kBox});
    // With nothing selected, Backspace undoes.
    QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kPoint}));
    QTest::keyClick(window, Qt::Key_Escape);
    verifyCanvasShowsTheProgram();
}

void SelectionTest::dragAndArrowKeysMoveTheSelection() {
    drawThree();
    drag({150, 30}, {160, 40});
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, moved(kLine, {10, 10}), kPoint}));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window)[1], kLine); // the whole drag is one step
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    // A click through the window system, which gives the canvas the keys; on the selected
    // line, it moves nothing.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(171, 41));
    QWidget* view = window->findChild<QWidget*>("CanvasView");
    QVERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    // A plain arrow moves by 1 and one with Shift by 10. Added to the drag's {10, 10}, Right and
    // Shift+Down make {11, 20}.
    QCOMPARE(shapesOf(*window)[1], moved(kLine, {11, 20}));
    QCOMPARE(selection(), std::vector<std::size_t>{1});
    QTest::keyClick(window, Qt::Key_Escape);
    verifyCanvasShowsTheProgram();
}

// A held key's auto-repeat: the presses that come in while a nudge is applied are one move of
// their sum, none left to apply after the release; the key's run is one step, and Shift held
// in the middle of it makes its presses the longer ones.
void SelectionTest::heldArrowKeyMovesByWhatCameInAsOneStep() {
    drawThree();
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(171, 31));
    QCOMPARE(selection(), std::vector<std::size_t>{1});
    QWidget* view = window->findChild<QWidget*>("CanvasView");
    QVERIFY(view->hasFocus());
    const auto key = [&](QEvent::Type type, Qt::Key which, bool autoRepeat,
                         Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QKeyEvent event(type, which, keys, QString(), autoRepeat);
        QApplication::sendEvent(view, &event);
    };
    const auto lineNow = [&] { return shapesOf(*window)[1]; };
    key(QEvent::KeyPress, Qt::Key_Right, false);
    QCOMPARE(lineNow(), moved(kLine, {1, 0})); // the first press moves at once
    // What the auto-repeat queued meanwhile, handed over together as the event loop does.
    for (int i = 0; i < 4; ++i) {
        key(QEvent::KeyRelease, Qt::Key_Right, true);
        key(QEvent::KeyPress, Qt::Key_Right, true, i < 2 ? Qt::NoModifier : Qt::ShiftModifier);
    }
    key(QEvent::KeyPress, Qt::Key_Down, true);
    QCOMPARE(lineNow(), moved(kLine, {1, 0}));
    QApplication::processEvents();
    QCOMPARE(lineNow(), moved(kLine, {23, 1}));
    key(QEvent::KeyRelease, Qt::Key_Right, true);
    key(QEvent::KeyPress, Qt::Key_Right, true);
    key(QEvent::KeyRelease, Qt::Key_Right, false);
    QCOMPARE(lineNow(), moved(kLine, {24, 1})); // the release applies what came before it
    QApplication::processEvents();
    QCOMPARE(lineNow(), moved(kLine, {24, 1})); // and nothing is left to come after it
    // Pressed again: a run, and a step, of its own.
    key(QEvent::KeyPress, Qt::Key_Left, false);
    key(QEvent::KeyPress, Qt::Key_Left, true);
    key(QEvent::KeyRelease, Qt::Key_Left, false);
    QCOMPARE(lineNow(), moved(kLine, {22, 1}));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(lineNow(), moved(kLine, {24, 1}));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(lineNow(), kLine);
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(lineNow(), moved(kLine, {24, 1}));
    QCOMPARE(selection(), std::vector<std::size_t>{1});
    QTest::keyClick(window, Qt::Key_Escape);
    verifyCanvasShowsTheProgram();
}

void SelectionTest::arrowKeysInThePaneMoveThroughItsLines() {
    drawThree();
    action("ShowProgram")->trigger();
    QApplication::processEvents();
    clickRow(3);
    QVERIFY(pane()->hasFocus());
    QCOMPARE(selection(), std::vector<std::size_t>{1});
    QTest::keyClick(pane(), Qt::Key_Down);
    QCOMPARE(selection(), std::vector<std::size_t>{2});
    // Shift extends from the current row, 4, up to row 3, so both statements end up selected.
    QTest::keyClick(pane(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(selection(), (std::vector<std::size_t>{1, 2}));
    // In the pane the arrows must only change the selection; the same keys on the canvas would
    // have moved the shapes.
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kLine, kPoint}));
}

// The box's top right corner dragged: the canvas shows the box as releasing would draw it,
// and the release records exactly that.
void SelectionTest::handleDragShowsAndRecordsTheReshapedStatement() {
    drawThree();
    // The left edge of the box, x = 20, halfway down. Selecting the box first is what makes its
    // corner at (60,20) available as a handle.
    click({20, 35});
    QCOMPARE(selection(), std::vector<std::size_t>{0});
    // The events are sent one by one instead of through drag(), because the canvas has to be
    // grabbed while the button is still down.
    send(QEvent::MouseMove, {60, 20}, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {60, 20}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {80, 10}, Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
    const QImage during = canvas()->grab().toImage();
    // (70,10) is on the new top edge and (80,30) on the new right edge. Both lie outside the old
    // box, which ended at x = 60, so their colour can only come from the reshaped one.
    QCOMPARE(during.pixelColor(70, 10), screenColour(14));
    QCOMPARE(during.pixelColor(80, 30), screenColour(14));
    send(QEvent::MouseButtonRelease, {80, 10}, Qt::LeftButton, Qt::NoButton);
    // The corner opposite the dragged one, (20,50), stays put. The new box is recorded from its
    // top left to its bottom right.
    QCOMPARE(shapesOf(*window)[0], Shape::box({20, 10}, {80, 50}, 14));
    QTest::keyClick(window, Qt::Key_Escape);
    verifyCanvasShowsTheProgram();
}

void SelectionTest::colourRecoloursTheSelection() {
    drawThree();
    click({150, 30});
    click({150, 100}, Qt::ShiftModifier);
    QTest::mouseClick(window->findChild<QWidget*>("Colors(1)"), Qt::LeftButton);
    Shape line = kLine, point = kPoint;
    // This swatch stands for colour 2. The expected shapes are copies that differ from the
    // originals in nothing but colour.
    line.colour = point.colour = 2;
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, line, point}));
    // Drawing's colour stays.
    QCOMPARE(window->editor().palette().currentColour(), drawing::ColourNumber(12));
    // One undo must restore both statements, each to its own former colour, 12 and 10, so the
    // recolouring counts as a single step.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kLine, kPoint}));
    // With the selection dropped, the same click on the swatch sets the drawing colour instead and
    // leaves the statements alone.
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::mouseClick(window->findChild<QWidget*>("Colors(1)"), Qt::LeftButton);
    QCOMPARE(window->editor().palette().currentColour(), drawing::ColourNumber(2));
    QCOMPARE(shapesOf(*window), (std::vector<Shape>{kBox, kLine, kPoint}));
}

// A circle and the fill inside it, recoloured by quick clicks on one swatch after another:
// after each the fill stops at the circle as before, and each is one step that Ctrl+Z takes
// back.
void SelectionTest::quickRecoloursOfAFilledCircleKeepItFilled() {
    const QString path = files->filePath("круг.bas");
    QFile file(path);
    const QByteArray program = "Screen 12\r\nX=0:Y=0\r\nCircle (150+X,100+Y),30,14\r\n"
                               "Paint (150+X,100+Y),2,14\r\nEnd\r\n";
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    file.close();
    QVERIFY(window->openFile(path));
    QTest::keyClick(window, Qt::Key_0);
    click({180, 100});
    click({150, 100}, Qt::ShiftModifier);
    QCOMPARE(selection(), (std::vector<std::size_t>{0, 1}));
    const drawing::Editor& editor = window->editor();
    const auto filledInside = [&](int colour) {
        const drawing::PixelImage& image = editor.image();
        return image.pixel({10, 10}) == 0 && image.pixel({150, 100}) == colour &&
               image.pixel({180, 100}) == colour && editor.record()[1].border == colour;
    };
    for (const int swatch : {11, 8, 3}) {
        QTest::mouseClick(window->findChild<QWidget*>(QString("Colors(%1)").arg(swatch)),
                          Qt::LeftButton);
        QVERIFY2(filledInside(swatch + 1), qPrintable(QString("swatch %1").arg(swatch)));
    }
    // Without the selection's marks, the canvas shows what the program draws.
    QTest::keyClick(window, Qt::Key_Escape);
    verifyCanvasShowsTheProgram();
    for (const int colour : {9, 12}) {
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(filledInside(colour), qPrintable(QString("undone to %1").arg(colour)));
    }
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.record()[1].shape(), Shape::paint({150, 100}, 2, 14));
    QCOMPARE(editor.image().pixel({10, 10}), drawing::ColourNumber(0));
    QCOMPARE(editor.image().pixel({150, 100}), drawing::ColourNumber(2));
}

// Statements copied in one editor paste where they were into another; pasted into their own
// drawing they land beside the originals. Either way they land on top, selected.
void SelectionTest::copyAndPasteBetweenTwoEditors() {
    drawThree();
    MainWindow other(std::make_unique<FakeSaveDialogs>());
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Showing the second window may have taken the activation, and the shortcuts below need the
    // right window active.
    activate(window);
    click({150, 30});
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    // The data belongs to the clipboard and is valid only until its contents change, so it is
    // examined before anything else is copied.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QVERIFY(copied->hasFormat(kStatementsMimeType));
    // The text form keeps the offsets from X and Y as in the program file, but ends its line with
    // a bare line feed.
    QCOMPARE(copied->text(), QString("Line (100+X,30+Y)-(200+X,30+Y),12\n"));

    activate(&other);
    QTest::keyClick(&other, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shapesOf(other), std::vector<Shape>{kLine});
    QCOMPARE(other.editor().selection(), std::vector<std::size_t>{0});
    QVERIFY(action("toolSelect", &other)->isChecked());

    activate(window);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window),
             (std::vector<Shape>{kBox, kLine, kPoint, moved(kLine, {10, 10})}));
    QCOMPARE(selection(), std::vector<std::size_t>{3});
    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
    // Ctrl+D duplicates the selected copy, not the original, so the offset adds up: 10 from the
    // paste and 10 more make {20, 20}.
    QCOMPARE(shapesOf(*window).back(), moved(kLine, {20, 20}));
    click({150, 100});
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    // Paste and duplicate had brought the record to five statements; cutting the point leaves
    // four.
    QCOMPARE(shapesOf(*window).size(), 4u);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("PSet (150+X,100+Y),10\n"));
}

// A paste on top of the one before could not be seen: each paste of the same copy into its
// own drawing lands 10 px further right and down; a new copy starts beside its originals
// again, and the first paste of a cut where the cut statements were.
void SelectionTest::eachPasteOfACopyLandsBesideTheOneBefore() {
    drawThree();
    activate(window);
    click({150, 30});
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shapesOf(*window).back(), moved(kLine, {10 * i, 10 * i}));
    }
    click({150, 100});
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window).back(), moved(kPoint, {10, 10}));
    click({150, 100});
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window).back(), kPoint);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window).back(), moved(kPoint, {10, 10}));
}

void SelectionTest::pasteReadsBasicTextAndNamesARefusedLine() {
    drawThree();
    // Plain text with line numbers, upper-case keywords and no X or Y, as from another program.
    // Its statements land at the coordinates written, without the shift given to a copy pasted
    // into its own drawing.
    QGuiApplication::clipboard()->setText("10 PSET (5,5),4\n20 LINE (1,1)-(9,9),2\n");
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shapesOf(*window),
             (std::vector<Shape>{kBox, kLine, kPoint, Shape::point({5, 5}, 4),
                                 Shape::line({1, 1}, {9, 9}, 2)}));
    QCOMPARE(selection(), (std::vector<std::size_t>{3, 4}));
    QGuiApplication::clipboard()->setText("PSet (1,1),4\nGOTO 10\n");
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    // The first line is valid by itself, yet the count stays at five: one refused line rejects the
    // whole paste. The notice gives the number of that line within the pasted text.
    QCOMPARE(shapesOf(*window).size(), 5u);
    const QString told = window->findChild<QLabel*>("Notice")->text();
    QVERIFY2(told.contains("Строка 2"), qPrintable(told));
}

// A selection that changes repaints where its marks, handles and rows were and are, leaving
// nothing of them behind, through clicks with modifiers held, moves by the keys and their undo,
// quickly one after another; a change by the keys repaints neither the whole canvas nor the
// whole pane (a click with the selection tool is a drag, whose end repaints the canvas).
void SelectionTest::repaintsOnlyWhereTheSelectionWasAndIs() {
    drawThree();
    action("ShowProgram")->trigger();
    QApplication::processEvents();
    auto* rows = qobject_cast<QAbstractScrollArea*>(pane())->viewport();
    QRegion canvasPainted, rowsPainted;
    const PaintLog canvasLog(canvas(), canvasPainted), rowsLog(rows, rowsPainted);
    QWidget* view = window->findChild<QWidget*>("CanvasView");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool byKeys;
    };
    const Step steps[] = {
        {"click", [&] { QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(150, 31)); }, false},
        {"another", [&] { click({40, 20}); }, false},
        {"shift", [&] { click({150, 101}, Qt::ShiftModifier); }, false},
        {"control", [&] { click({40, 20}, Qt::ControlModifier); }, false},
        {"right", [&] { QTest::keyClick(view, Qt::Key_Right); }, true},
        {"shift down", [&] { QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier); }, true},
        {"undo", [&] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); }, true},
        {"redo", [&] { QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier); }, true},
        {"one", [&] { click({150, 31}); }, false},
        {"left", [&] { QTest::keyClick(view, Qt::Key_Left); }, true},
        // Changes with no paint between them: each asks for what it touches, or finds it
        // asked for already.
        {"a burst",
         [&] {
             QTest::keyClick(view, Qt::Key_Right);
             QTest::keyClick(view, Qt::Key_Right);
             QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
         },
         true},
        {"delete", [&] { QTest::keyClick(window, Qt::Key_Delete); }, true},
        {"undo delete", [&] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); }, true},
        {"escape", [&] { QTest::keyClick(window, Qt::Key_Escape); }, true},
    };
    const int rowHeight = rows->fontMetrics().height();
    for (const Step& step : steps) {
        canvasPainted = rowsPainted = QRegion();
        step.act();
        // The pane shows changes that come faster than the screen a moment later.
        QTest::qWait(50);
        if (step.byKeys) {
            QVERIFY2(canvasPainted.boundingRect().width() < canvas()->width() / 2, step.what);
            QVERIFY2(rowsPainted.boundingRect().height() <= 3 * rowHeight, step.what);
        }
        // Grabbing paints the whole widget again.
        verifyScreenShowsWhole(canvas());
        verifyScreenShowsWhole(rows);
    }
    QVERIFY(selection().empty());
}

// A statement moved or recoloured in its place rewrites its own row, not those after it; one
// taken out moves every row after it up. Either way the pane shows what it would paint whole,
// after the change and after its undo.
void SelectionTest::paneRepaintsTheRowsAChangeRewrites() {
    QByteArray program = "Screen 12\r\nX=0:Y=0\r\n";
    for (int i = 0; i < 30; ++i) {
        program += QByteArray("PSet (") + QByteArray::number(10 + 5 * i) + "+X,100+Y),10\r\n";
    }
    program += "End\r\n";
    const QString path = files->filePath("точки.bas");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    file.close();
    QVERIFY(window->openFile(path));
    QTest::keyClick(window, Qt::Key_0);
    action("ShowProgram")->trigger();
    QApplication::processEvents();
    auto* rows = qobject_cast<QAbstractScrollArea*>(pane())->viewport();
    const int rowHeight = rows->fontMetrics().height();
    QVERIFY(rows->height() > 10 * rowHeight);
    QRegion painted;
    const PaintLog log(rows, painted);
    QWidget* view = window->findChild<QWidget*>("CanvasView");
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(25, 100));
    QCOMPARE(selection(), std::vector<std::size_t>{3});
    const auto step = [&](const std::function<void()>& act, int mostRows) {
        QTest::qWait(50);
        painted = QRegion();
        act();
        QTest::qWait(50);
        QVERIFY2(painted.boundingRect().height() <= mostRows * rowHeight,
                 qPrintable(QString::number(painted.boundingRect().height() / rowHeight)));
        verifyScreenShowsWhole(rows);
    };
    step([&] { QTest::keyClick(view, Qt::Key_Up); }, 1);
    step([&] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); }, 1);
    step([&] { QTest::mouseClick(window->findChild<QWidget*>("Colors(2)"), Qt::LeftButton); },
         1);
    QCOMPARE(window->editor().record()[3].colour, 3);
    step([&] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); }, 1);
    QCOMPARE(window->editor().record()[3].colour, 10);
    step([&] { QTest::keyClick(window, Qt::Key_Delete); }, 40);
    step([&] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); }, 40);
}

QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
