// The program pane's width, run at a whole and a doubled screen scale (QT_SCALE_FACTOR):
// whenever the pane is shown, every row of the program fits in it without scrolling sideways,
// up to half the screen's width, at its first showing and after a restart.
#include "fake_save_dialogs.h"
#include "test_support.h"

#include "window/app/main_window.h"
#include "window/widgets/program_pane.h"

#include <QAction>
#include <QDockWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class PaneWidthTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window.reset(); }

    void everyRowFitsWhenThePaneIsShown_data();
    void everyRowFitsWhenThePaneIsShown();
    void everyRowFitsAfterARestart_data();
    void everyRowFitsAfterARestart();
    void aRowTooLongForHalfTheScreenTakesHalfTheScreen();

private:
    void openWindow();
    void openProgram(const QByteArray& text);
    void showPane();
    // Whether every row of the program fits in the pane's view, its margins included.
    bool everyRowFits() const;
    bool everyRowFitsNow() const;
    QDockWidget* dock() const { return window->findChild<QDockWidget*>("ProgramDock"); }
    ProgramPane* pane() const { return window->findChild<ProgramPane*>("ProgramPane"); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }

    std::unique_ptr<QTemporaryDir> files;
    std::unique_ptr<MainWindow> window;
};

namespace {

const QByteArray kLongCoordinates = "Screen 12\r\nX=0:Y=0\r\n"
                                    "Line (1,2)-(3,4),5\r\n"
                                    "Line (-1234567,-7654321)-(2345678,8765432),15\r\n"
                                    "Line (5,6)-(7,8),9\r\n"
                                    "End\r\n";

} // namespace

void PaneWidthTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "shtrihomat", "shtrihomat").clear();
    files = std::make_unique<QTemporaryDir>();
    openWindow();
}

void PaneWidthTest::openWindow() {
    window = std::make_unique<MainWindow>(std::make_unique<FakeSaveDialogs>());
    window->adjustSize();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void PaneWidthTest::openProgram(const QByteArray& text) {
    const QString path = files->filePath("program.bas");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    QVERIFY(window->openFile(path));
}

void PaneWidthTest::showPane() {
    if (!action("ShowProgram")->isChecked()) {
        action("ShowProgram")->trigger();
    }
    QVERIFY(QTest::qWaitFor([this] { return pane()->isVisible(); }));
}

bool PaneWidthTest::everyRowFitsNow() const {
    const QFontMetrics metrics(pane()->font());
    const int view = pane()->viewport()->width();
    for (std::uint64_t row = 0; row < pane()->rowCount(); ++row) {
        if (metrics.horizontalAdvance(pane()->rowText(row)) + 2 * ProgramPane::kRowMargin > view) {
            return false;
        }
    }
    return pane()->horizontalScrollBar()->maximum() == 0;
}

// The pane learns how wide its rows are as it paints them, and the window lays it out again
// once events are handled.
bool PaneWidthTest::everyRowFits() const {
    return QTest::qWaitFor([this] { return everyRowFitsNow(); }, 5000);
}

void PaneWidthTest::everyRowFitsWhenThePaneIsShown_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("numbered");
    QTest::newRow("a new drawing") << QByteArray() << true;
    QTest::newRow("long coordinates, numbered") << kLongCoordinates << true;
    QTest::newRow("long coordinates, unnumbered") << kLongCoordinates << false;
}

// Drawn or opened before the pane is first shown; the canvas keeps its size where the screen
// leaves room for both.
void PaneWidthTest::everyRowFitsWhenThePaneIsShown() {
    QFETCH(QByteArray, program);
    QFETCH(bool, numbered);
    if (!program.isEmpty()) {
        openProgram(program);
    }
    if (window->editor().numbered() != numbered) {
        action("Nomb")->trigger();
    }
    showPane();
    QVERIFY(everyRowFits());
    clickOn(window->findChild<QWidget*>("Picture1"), {30, 40});
    QVERIFY(everyRowFits());
}

void PaneWidthTest::everyRowFitsAfterARestart_data() {
    QTest::addColumn<int>("leftWidth");
    QTest::newRow("as it was shown") << 0;
    QTest::newRow("narrowed by hand") << 40;
}

// The pane is remembered as shown; however narrow it was left, it comes back wide enough.
void PaneWidthTest::everyRowFitsAfterARestart() {
    QFETCH(int, leftWidth);
    openProgram(kLongCoordinates);
    showPane();
    if (leftWidth > 0) {
        window->resizeDocks({dock()}, {leftWidth}, Qt::Horizontal);
        QApplication::processEvents();
    }
    window->close();
    openWindow();
    QVERIFY(dock()->isVisible());
    QVERIFY(everyRowFits());
    openProgram(kLongCoordinates);
    QVERIFY(everyRowFits());
}

// Past half the screen the pane stops growing, and scrolls sideways instead. Run on a screen
// 400 pixels wide (800 device pixels at twice the scale).
void PaneWidthTest::aRowTooLongForHalfTheScreenTakesHalfTheScreen() {
    openProgram("Screen 12\r\nX=0:Y=0\r\n"
                "Line (-2000000000,-2000000000)-(-2000000000,-2000000000),15\r\n"
                "Line (5,6)-(7,8),9\r\n"
                "End\r\n");
    showPane();
    const int half = window->screen()->availableGeometry().width() / 2;
    QVERIFY(QTest::qWaitFor([this] { return pane()->horizontalScrollBar()->maximum() > 0; }));
    QCOMPARE(pane()->width(), half);
    QVERIFY(!everyRowFitsNow());
}

QTEST_MAIN(PaneWidthTest)
#include "pane_width_test.moc"
