/*
 * Opens the real main window with faked file dialogs, triggers the two actions of the Help menu
 * and reads the message boxes they bring up. The About box leaves the caller running, so tests
 * look for it among the window's children straight after triggering it. About Qt holds the caller
 * in an event loop of its own, so it is read and closed by a timer set beforehand. Each test gets
 * a new window, deleted afterwards.
 */
#include "fake_save_dialogs.h"

#include "window/app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Справка: the About box says what runs, and About Qt is Qt's own.
class HelpMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpIsTheMenuBarsLastMenu();
    void aboutSaysTheNameVersionPurposeAndLicence();
    void aboutAcknowledgesTheStrokeFonts();
    void askingAgainBringsTheSameBoxForward();
    void theWindowWorksOnOnceTheBoxCloses();
    void aboutQtIsQtsOwnBox();

private:
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QList<QMessageBox*> aboutBoxes() const {
        return window->findChildren<QMessageBox*>("AboutBox");
    }

    MainWindow* window = nullptr;
};

void HelpMenuTest::init() {
    window = new MainWindow(std::make_unique<FakeSaveDialogs>());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void HelpMenuTest::cleanup() {
    // The About boxes are children of the window, so one that a test leaves open is deleted with
    // it.
    delete window;
    window = nullptr;
}

void HelpMenuTest::helpIsTheMenuBarsLastMenu() {
    const QList<QAction*> menus = window->menuBar()->actions();
    QVERIFY(!menus.isEmpty());
    QMenu* help = menus.last()->menu();
    QVERIFY(help);
    QCOMPARE(help->objectName(), "Help");
    QCOMPARE(help->title(), "&Справка");
    // Compares the full list, so a further entry, a separator or a changed order fails here.
    QCOMPARE(help->actions(), (QList<QAction*>{action("About"), action("AboutQt")}));
}

void HelpMenuTest::aboutSaysTheNameVersionPurposeAndLicence() {
    action("About")->trigger();
    QCOMPARE(aboutBoxes().size(), 1);
    QMessageBox* box = aboutBoxes().first();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(box->windowTitle(), "О программе «Штрихомат»");
    QVERIFY(!box->iconPixmap().isNull());
    const QString text = box->text();
    // The macro must expand to a string literal: the compiler joins it to the text before it.
    QVERIFY2(text.contains("Штрихомат " SHTRIHOMAT_EXPECTED_VERSION), qPrintable(text));
    QVERIFY2(text.contains("программой на QBASIC"), qPrintable(text));
    QVERIFY2(text.contains("GPL-3.0-or-later"), qPrintable(text));
    QVERIFY2(text.contains("https://www.gnu.org/licenses/gpl-3.0.html"), qPrintable(text));
    // The address is a link a click opens.
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    // The name is the one Qt itself gives the label holding a message box's text.
    QVERIFY(label);
    QVERIFY(label->openExternalLinks());
}

// The Hershey fonts' licence asks that their acknowledgement go with their data.
void HelpMenuTest::aboutAcknowledgesTheStrokeFonts() {
    action("About")->trigger();
    QCOMPARE(aboutBoxes().size(), 1);
    const QString text = aboutBoxes().first()->text();
    for (const char* words : {"шрифтами Hershey", "Dr. A. V. Hershey",
                              "U. S. National Bureau of Standards", "James Hurt",
                              "Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821",
                              "mit-eddie!ci-dandelion!hurt"}) {
        QVERIFY2(text.contains(QString::fromUtf8(words)), qPrintable(text));
    }
}

// Quick repeated asks, as from a menu clicked again before the box shows.
void HelpMenuTest::askingAgainBringsTheSameBoxForward() {
    action("About")->trigger();
    // value(0) gives null when there is no box, where first() would require one.
    QPointer<QMessageBox> first = aboutBoxes().value(0);
    QVERIFY(first);
    for (int i = 0; i < 3; ++i) {
        action("About")->trigger();
    }
    // Comparing the whole list checks both that no second box was made and that the first was not
    // replaced.
    QCOMPARE(aboutBoxes(), (QList<QMessageBox*>{first.data()}));
}

void HelpMenuTest::theWindowWorksOnOnceTheBoxCloses() {
    // The second round shows that a closed box does not stop a new one from opening.
    for (int round = 0; round < 2; ++round) {
        action("About")->trigger();
        QPointer<QMessageBox> box = aboutBoxes().value(0);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTest::keyClick(box, Qt::Key_Escape);
        // The box may be deleted a little after Esc, from the event loop, so this waits until the
        // QPointer turns null.
        QTRY_VERIFY(!box);
        QVERIFY(!QApplication::activeModalWidget());
    }
}

// Qt's box waits for its answer: it is read and closed from the event loop it runs.
void HelpMenuTest::aboutQtIsQtsOwnBox() {
    QString title;
    QString text;
    // Has to be set before the trigger, which does not return until the box closes. For the same
    // reason the locals captured by reference are still alive when the timer fires.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        // Joined so that the version is found whichever of the two texts holds it.
        text = box->text() + box->informativeText();
        box->reject();
    });
    action("AboutQt")->trigger();
    // The Russian title means that Qt's own strings must be translated as well as the program's.
    QCOMPARE(title, "О Qt");
    QVERIFY2(text.contains(QT_VERSION_STR), qPrintable(text));
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(HelpMenuTest)
#include "help_menu_test.moc"
