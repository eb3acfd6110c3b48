// The program pane's width, run at a whole and a doubled screen scale (QT_SCALE_FACTOR): it
// starts as wide as a numbered row of everyday coordinates needs, up to half the screen's
// width; it never widens by itself, longer rows scroll sideways; the width the user gives it
// stays, across starts too, and is kept as soon as it changes.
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

    void paneStartsAsWideAsAnEverydayRow_data();
    void paneStartsAsWideAsAnEverydayRow();
    void theUsersWidthStays_data();
    void theUsersWidthStays();
    void theWidthIsKeptAsSoonAsItChanges();
    void onANarrowScreenThePaneStartsAtHalfTheScreen();
    void aWindowLeftLargerThanTheDesktopComesBackOnIt();

private:
    void openWindow();
    void openProgram(const QByteArray& text);
    void showPane();
    bool fits(const QString& row) const;
    QDockWidget* dock() const { return window->findChild<QDockWidget*>("ProgramDock"); }
    ProgramPane* pane() const { return window->findChild<ProgramPane*>("ProgramPane"); }
    QWidget* canvas() const { return window->findChild<QWidget*>("Picture1"); }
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
// A numbered row of three-digit coordinates, as long as such rows come.
const QString kEverydayRow = "29990 Line (100+X,100+Y)-(500+X,300+Y),12";

} // namespace

void PaneWidthTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "shtrihomat", "shtrihomat").clear();
    files = std::make_unique<QTemporaryDir>();
    openWindow();
}

// As the editor starts: where it was left, or at its own size the first time.
void PaneWidthTest::openWindow() {
    window = std::make_unique<MainWindow>(std::make_unique<FakeSaveDialogs>());
    if (!window->restorePlacement()) {
        window->adjustSize();
    }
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

bool PaneWidthTest::fits(const QString& row) const {
    return QFontMetrics(pane()->font()).horizontalAdvance(row) + 2 * ProgramPane::kRowMargin <=
           pane()->viewport()->width();
}

void PaneWidthTest::paneStartsAsWideAsAnEverydayRow_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("numbered");
    QTest::newRow("a new drawing") << QByteArray() << true;
    QTest::newRow("long coordinates, numbered") << kLongCoordinates << true;
    QTest::newRow("long coordinates, unnumbered") << kLongCoordinates << false;
}

// Drawn or opened before the pane is first shown, or after: the pane starts wide enough for an
// everyday row and no wider than a few characters more, and a longer row scrolls sideways;
// neither the pane, the canvas nor the window changes its width by itself.
void PaneWidthTest::paneStartsAsWideAsAnEverydayRow() {
    QFETCH(QByteArray, program);
    QFETCH(bool, numbered);
    if (!program.isEmpty()) {
        openProgram(program);
    }
    if (window->editor().numbered() != numbered) {
        action("Nomb")->trigger();
    }
    const int canvasWidth = canvas()->width();
    showPane();
    QVERIFY(fits(kEverydayRow));
    QVERIFY(!fits(kEverydayRow + "+X+Y+X+Y"));
    QCOMPARE(canvas()->width(), canvasWidth);
    const int paneWidth = dock()->width();
    const QRect frame = window->frameGeometry();
    openProgram(kLongCoordinates);
    clickOn(canvas(), {30, 40});
    QVERIFY(QTest::qWaitFor([this] { return pane()->horizontalScrollBar()->maximum() > 0; }));
    QTest::qWait(50);
    QCOMPARE(dock()->width(), paneWidth);
    QCOMPARE(canvas()->width(), canvasWidth);
    QCOMPARE(window->frameGeometry(), frame);
}

void PaneWidthTest::theUsersWidthStays_data() {
    QTest::addColumn<int>("given");
    QTest::newRow("narrowed by hand") << 120;
    QTest::newRow("widened by hand") << 400;
}

// Given by hand, the width stays when the pane is hidden and shown again, and after a restart.
void PaneWidthTest::theUsersWidthStays() {
    QFETCH(int, given);
    openProgram(kLongCoordinates);
    showPane();
    // The separator between canvas and pane, dragged in a window made wide enough for it.
    window->resize(window->width() + given, window->height());
    window->resizeDocks({dock()}, {given}, Qt::Horizontal);
    QTRY_COMPARE(dock()->width(), given);
    const int canvasWidth = canvas()->width();
    action("ShowProgram")->trigger();
    QVERIFY(!dock()->isVisible());
    action("ShowProgram")->trigger();
    QTRY_COMPARE(dock()->width(), given);
    QCOMPARE(canvas()->width(), canvasWidth);
    window->close();
    openWindow();
    QVERIFY(dock()->isVisible());
    QTRY_COMPARE(dock()->width(), given);
    action("ShowProgram")->trigger();
    window->close();
    openWindow();
    QVERIFY(!dock()->isVisible());
    showPane();
    QTRY_COMPARE(dock()->width(), given);
}

// An editor that ends without closing (killed) leaves the pane's place and width behind.
void PaneWidthTest::theWidthIsKeptAsSoonAsItChanges() {
    showPane();
    window->resizeDocks({dock()}, {300}, Qt::Horizontal);
    QTRY_COMPARE(dock()->width(), 300);
    const auto left = std::move(window);
    openWindow();
    QVERIFY(dock()->isVisible());
    QTRY_COMPARE(dock()->width(), 300);
}

// On a desktop of 720 pixels (1440 device pixels at twice the scale), too narrow for the
// canvas and an everyday row: the pane starts at no more than half of it, and the window stays
// on the desktop, the canvas giving up what is missing.
void PaneWidthTest::onANarrowScreenThePaneStartsAtHalfTheScreen() {
    const QRect room = window->screen()->availableGeometry();
    window->move(room.right() + 1 - window->frameGeometry().width(), room.top());
    QTRY_VERIFY(room.contains(window->frameGeometry()));
    openProgram(kLongCoordinates);
    showPane();
    QVERIFY(QTest::qWaitFor([this] { return pane()->horizontalScrollBar()->maximum() > 0; }));
    QVERIFY(pane()->width() <= room.width() / 2);
    QVERIFY(pane()->width() >= room.width() / 4);
    QVERIFY2(room.contains(window->frameGeometry()),
             qPrintable(QString("%1 %2")
                            .arg(window->frameGeometry().left())
                            .arg(window->frameGeometry().right())));
}

// Left larger than the desktop (on a larger screen, once), the window comes back whole on it.
void PaneWidthTest::aWindowLeftLargerThanTheDesktopComesBackOnIt() {
    const QRect room = window->screen()->availableGeometry();
    window->setGeometry(QRect(room.topLeft(), room.size() * 2));
    QTRY_VERIFY(window->width() > room.width());
    window->close();
    openWindow();
    QTRY_VERIFY2(room.contains(window->frameGeometry()),
                 qPrintable(QString("%1 × %2 at %3,%4 in %5 × %6")
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(room.width())
                                .arg(room.height())));
}

QTEST_MAIN(PaneWidthTest)
#include "pane_width_test.moc"
