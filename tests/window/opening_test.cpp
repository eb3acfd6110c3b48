#include "fake_save_dialogs.h"
#include "test_support.h"

#include "window/app/main_window.h"
#include "window/files/program_settings.h"

#include "drawing/format/program_file.h"
#include "drawing/recovery/journal_writer.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// Enough statements that opening them takes a good part of a second, even on a quick machine.
constexpr std::size_t kLargeDrawing = 1'000'000;

drawing::StatementRecord largeDrawing() {
    drawing::StatementRecord record;
    for (std::size_t i = 0; i < kLargeDrawing; ++i) {
        const auto x = std::int32_t(i * 7 % 600);
        const auto y = std::int32_t(i * 13 % 440);
        record.append({{x, y}, {x + 30, y + 25}, drawing::ColourNumber(1 + i % 15), 0});
    }
    return record;
}

// How many threads this process runs.
int threadCount() {
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

// Open of a large file through the real window: the window runs on while the file is read and
// painted on a thread of its own, refuses input meanwhile, and can be cancelled or closed.
class OpeningTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theWindowRunsOnAndShowsHowFarItHasRead();
    void cancelKeepsTheDrawingAsItWas_data();
    void cancelKeepsTheDrawingAsItWas();
    void anotherOpenWhileOneRunsIsRefused();
    void aRefusalAfterManyPiecesNamesItsLine();
    void closingTheWindowCancelsTheOpening_data();
    void closingTheWindowCancelsTheOpening();
    void aRestoreRunsAsAnOpenDoesAndCancelledKeepsTheCopy();

private:
    QWidget* canvas() const { return window->findChild<QWidget*>("Picture1"); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QProgressDialog* progress() const {
        return window->findChild<QProgressDialog*>("OpeningProgress");
    }
    QString path(const QString& name) const { return files->filePath(name); }
    void writeLarge(const QString& name, const std::string& after = {}) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(drawing::produceProgramFile(largeDrawing(), true, [&](std::string_view piece) {
            return file.write(piece.data(), qint64(piece.size())) == qint64(piece.size());
        }));
        file.write(after.data(), qint64(after.size()));
    }
    // Opens `name` through the File menu, doing `meanwhile` once, on the window's thread, while
    // the opening runs (and its progress shows).
    void openWhile(const QString& name, const std::function<void()>& meanwhile) {
        bool done = false;
        QTimer tick;
        tick.setInterval(1);
        connect(&tick, &QTimer::timeout, [&] {
            ++ticksWhileOpening;
            if (!done && progress() != nullptr && progress()->isVisible()) {
                done = true;
                meanwhile();
            }
        });
        tick.start();
        dialogs->openAnswers = {path(name)};
        action("Open")->trigger();
        tick.stop();
        QVERIFY2(done, "the opening ended before its progress showed");
    }

    std::unique_ptr<QTemporaryDir> files;
    FakeSaveDialogs* dialogs = nullptr;
    MainWindow* window = nullptr;
    int ticksWhileOpening = 0;
};

void OpeningTest::initTestCase() {
    files = std::make_unique<QTemporaryDir>();
    writeLarge("большой.bas");
}

void OpeningTest::init() {
    programSettings().clear();
    auto fake = std::make_unique<FakeSaveDialogs>();
    dialogs = fake.get();
    window = new MainWindow(std::move(fake));
    // Shown at once, so that whatever the opening takes, the test meets it while it runs.
    window->setOpeningProgressDelay(std::chrono::milliseconds(0));
    window->adjustSize();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Active, as a person's window is, so that its shortcuts are at hand.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    ticksWhileOpening = 0;
    clickOn(canvas(), {5, 5});
    QCOMPARE(window->editor().record().size(), std::size_t{1});
}

void OpeningTest::cleanup() {
    delete window;
    window = nullptr;
}

// While it runs the old drawing stays, timers run, a click on the canvas draws nothing, and
// the progress names the file; then the file's drawing is there, its opening one step.
void OpeningTest::theWindowRunsOnAndShowsHowFarItHasRead() {
    openWhile("большой.bas", [&] {
        QCOMPARE(window->editor().record().size(), std::size_t{1});
        QVERIFY(progress()->labelText().contains("большой.bas"));
        WindowHand hand;
        hand.click(canvas(), {50, 50});
        hand.pause();
        hand.click(canvas(), {80, 60});
        QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->editor().record().size(), std::size_t{1});
    });
    QVERIFY(ticksWhileOpening > 1);
    QVERIFY(dialogs->openFailures.isEmpty());
    QCOMPARE(window->editor().record().size(), kLargeDrawing);
    QCOMPARE(QString::fromStdString(window->editor().fileName()), path("большой.bas"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(progress() == nullptr || !progress()->isVisible());
    // Input is taken again, and undo goes back to the drawing before, with no click of the
    // time it ran.
    clickOn(canvas(), {200, 200});
    QCOMPARE(window->editor().record().size(), kLargeDrawing + 1);
    action("Undo")->trigger();
    action("Undo")->trigger();
    QCOMPARE(window->editor().record().size(), std::size_t{1});
}

void OpeningTest::cancelKeepsTheDrawingAsItWas_data() {
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("the progress's Cancel") << false;
    QTest::newRow("Esc") << true;
}

void OpeningTest::cancelKeepsTheDrawingAsItWas() {
    QFETCH(bool, byEsc);
    const QString title = window->windowTitle();
    const QImage before = canvas()->grab().toImage();
    openWhile("большой.bas", [&] {
        if (byEsc) {
            QTest::keyClick(canvas(), Qt::Key_Escape);
        } else {
            const auto buttons = progress()->findChildren<QAbstractButton*>();
            QCOMPARE(buttons.size(), 1);
            QTest::mouseClick(buttons.first(), Qt::LeftButton);
        }
    });
    QVERIFY(dialogs->openFailures.isEmpty());
    QCOMPARE(window->editor().record().size(), std::size_t{1});
    QVERIFY(!window->editor().canRedo());
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(canvas()->grab().toImage(), before);
    // Cancelled, it is not a recent file either: opening again starts in no other folder.
    action("Open")->trigger();
    QCOMPARE(dialogs->openFolders.last(), QString());
}

// Open from the menu, a recent file or a dropped file while one runs: nothing is asked, and
// the first opening ends as it would have.
void OpeningTest::anotherOpenWhileOneRunsIsRefused() {
    writeLarge("второй.bas");
    openWhile("большой.bas", [&] {
        dialogs->openAnswers = {path("второй.bas")};
        action("Open")->trigger();
        QTest::keyClick(canvas(), Qt::Key_O, Qt::ControlModifier);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("второй.bas"))});
        const QPoint at = canvas()->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(window->openFile(path("второй.bas")) == false);
    });
    QCOMPARE(dialogs->openFolders.size(), 1);
    QCOMPARE(QString::fromStdString(window->editor().fileName()), path("большой.bas"));
    QCOMPARE(window->editor().record().size(), kLargeDrawing);
    action("Undo")->trigger();
    QCOMPARE(window->editor().record().size(), std::size_t{1});
}

// A file refused at its end, after many pieces were read and painted, is reported with its
// line as a small one is, and the drawing stays as it was.
void OpeningTest::aRefusalAfterManyPiecesNamesItsLine() {
    writeLarge("отказ.bas", "99999990 Print 1\r\n");
    openWhile("отказ.bas", [&] { QCOMPARE(window->editor().record().size(), std::size_t{1}); });
    QCOMPARE(dialogs->openFailures.size(), 1);
    const qsizetype line = qsizetype(drawing::kProgramHeader.size() + kLargeDrawing + 2);
    QVERIFY2(dialogs->openFailures[0].reason.startsWith(
                 QString("Строка %1 (номер 99999990 в программе): «Print 1»").arg(line)),
             qPrintable(dialogs->openFailures[0].reason));
    QCOMPARE(window->editor().record().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(window->editor().fileName()), QString());
}

void OpeningTest::closingTheWindowCancelsTheOpening_data() {
    QTest::addColumn<bool>("byQuitKey");
    QTest::newRow("closed") << false;
    QTest::newRow("Ctrl+Q") << true;
}

// Closing or quitting while a file opens ends the opening and its threads; the drawing kept
// is the one before it.
void OpeningTest::closingTheWindowCancelsTheOpening() {
    QFETCH(bool, byQuitKey);
    const int threadsBefore = threadCount();
    openWhile("большой.bas", [&] {
        QVERIFY(threadCount() > threadsBefore);
        if (byQuitKey) {
            QTest::keyClick(canvas(), Qt::Key_Q, Qt::ControlModifier);
        } else {
            window->close();
        }
    });
    QVERIFY(!window->isVisible());
    QCOMPARE(window->editor().record().size(), std::size_t{1});
    QVERIFY(dialogs->openFailures.isEmpty());
    QTRY_COMPARE(threadCount(), threadsBefore);
}

// The recovery copy of a large drawing, drawn a segment a step, comes back at start with the
// window running and its progress shown; cancelled, the window starts empty and the copy stays,
// to come back whole at the next start.
void OpeningTest::aRestoreRunsAsAnOpenDoesAndCancelledKeepsTheCopy() {
    const QString folder = path("копии");
    QVERIFY(QDir().mkpath(folder));
    {
        QFile file(folder + "/оставленная.journal");
        QVERIFY(file.open(QIODevice::WriteOnly));
        drawing::JournalWriter writer;
        std::size_t entries = 0;
        for (const drawing::RecordedStatement& s : largeDrawing()) {
            writer.record(drawing::AppendStatement{{s.from, s.to, s.colour, drawing::StepStart}});
            if (++entries % 4096 == 0) {
                file.write(QByteArray::fromStdString(writer.takeBlock()));
            }
        }
        file.write(QByteArray::fromStdString(writer.takeBlock()));
    }
    delete window;
    for (const bool cancel : {true, false}) {
        auto fake = std::make_unique<FakeSaveDialogs>();
        window = new MainWindow(std::move(fake));
        window->setOpeningProgressDelay(std::chrono::milliseconds(0));
        window->show();
        bool shown = false;
        int ticks = 0;
        QTimer tick;
        tick.setInterval(1);
        connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            if (!shown && progress() != nullptr && progress()->isVisible()) {
                shown = true;
                QVERIFY(progress()->labelText().contains("Восстанавливается"));
                if (cancel) {
                    QTest::keyClick(canvas(), Qt::Key_Escape);
                }
            }
        });
        tick.start();
        window->keepRecoveryCopy(folder);
        tick.stop();
        QVERIFY(shown);
        QVERIFY(ticks > 0);
        QCOMPARE(window->editor().record().size(), cancel ? 0 : kLargeDrawing);
        QCOMPARE(window->findChild<QLabel*>("Notice")->text().section(QChar('\n'), 0, 0),
                 cancel ? QString("Копия несохранённого рисунка оставлена до следующего запуска")
                        : QString("Восстановлен несохранённый рисунок"));
        QCOMPARE(QDir(folder).entryList({"*.journal"}, QDir::Files).size(), 1);
        delete window;
    }
    window = nullptr;
}

QTEST_MAIN(OpeningTest)
#include "opening_test.moc"
