// The recovery copy across processes: the editor is started, driven, quit or killed, and
// started again, each time as a child process in the same temporary home.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void drawingComesBackAfterANormalQuit();
    void drawingComesBackAfterAKill();
    void aSavedDrawingLeavesNoCopy();
    void aDrawingClearedByNewComesBackWithUndo();
    void aFileGivenAtStartOpensOnTopOfTheRecoveredDrawing();
    void aRunningEditorsCopyIsLeftToIt();
    void aCopyCutShortGivesBackItsWholeBeginning();
    void theRestoredNoteStaysUnderTheNextNote();
    void aCopyThatCannotBeWrittenIsToldOnceAndDrawingGoesOn();
    void quitAsksOnlyWhileNoCopyKeepsTheDrawing();
    void aCopyIsKeptOnlyWhileQuittingWouldLoseWork_data();
    void aCopyIsKeptOnlyWhileQuittingWouldLoseWork();
    void twoCopiesAreNeverCombined();
    void aDamagedCopyStaysUntilItsReplacementIsOnTheDisk();
    void aCopyIsCompactedToWhatUndoAndRedoReach();
    void aCopyOfTheFirstVersionGoesOnInANewCopy();
    void aRestoredCopyKeepsTheCompactForm_data();
    void aRestoredCopyKeepsTheCompactForm();

private:
    QProcessEnvironment environment() const;
    // Runs the editor with these steps to its end and returns what it printed.
    QString run(const QStringList& steps);
    // Starts the editor with these steps, the last of them "hang".
    void start(QProcess& process, const QStringList& steps);
    QStringList journals() const;
    QStringList damagedAside() const {
        return QDir(recoveryFolder()).entryList({"*.damaged-*"}, QDir::Files);
    }
    QString journalPath(const QString& name) const {
        return QDir(recoveryFolder()).filePath(name);
    }
    QString recoveryFolder() const { return home->filePath("data/shtrihomat/recovery"); }

    std::unique_ptr<QTemporaryDir> home;
};

void RecoveryTest::init() {
    home = std::make_unique<QTemporaryDir>();
}

QProcessEnvironment RecoveryTest::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home->path());
    env.insert("XDG_DATA_HOME", home->filePath("data"));
    env.insert("XDG_CONFIG_HOME", home->filePath("config"));
    env.insert("XDG_CACHE_HOME", home->filePath("cache"));
    return env;
}

QString RecoveryTest::run(const QStringList& steps) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(RECOVERY_CHILD, steps);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return "<failed>";
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void RecoveryTest::start(QProcess& process, const QStringList& steps) {
    process.setProcessEnvironment(environment());
    process.start(RECOVERY_CHILD, steps);
    QVERIFY(process.waitForStarted());
    while (!process.readAllStandardOutput().contains("ready")) {
        QVERIFY(process.waitForReadyRead(30000));
    }
}

QStringList RecoveryTest::journals() const {
    return QDir(recoveryFolder()).entryList({"*.journal"}, QDir::Files);
}

const QString kTwoClicks = "program:\nScreen 12\nX=0:Y=0\n"
                           "Line (100+X,49+Y)-(100+X,50+Y),12\n"
                           "Line (100+X,50+Y)-(200+X,80+Y),12\nEnd\n";

void RecoveryTest::drawingComesBackAfterANormalQuit() {
    QCOMPARE(run({"click:100,50", "click:200,80"}), QString());
    QCOMPARE(journals().size(), 1);
    const QString after = run({"report"});
    QVERIFY2(after.startsWith(kTwoClicks + "file: \nmodified: 1\n"
                              "notice: Восстановлен несохранённый рисунок\nundo steps: 2\n"),
             qPrintable(after));
}

void RecoveryTest::drawingComesBackAfterAKill() {
    QProcess editor;
    start(editor, {"click:100,50", "click:200,80", "settle", "hang"});
    ::kill(pid_t(editor.processId()), SIGKILL);
    QVERIFY(editor.waitForFinished());
    const QString after = run({"report"});
    QVERIFY2(after.startsWith(kTwoClicks), qPrintable(after));
    QVERIFY2(after.contains("undo steps: 2\n"), qPrintable(after));
}

void RecoveryTest::aSavedDrawingLeavesNoCopy() {
    const QString saved = home->filePath("дом.bas");
    run({"click:100,50", "click:200,80", QString("save:%1").arg(saved)});
    QVERIFY(QFile::exists(saved));
    QCOMPARE(journals(), QStringList());
    QVERIFY(run({"report"}).startsWith(
        "program:\nScreen 12\nX=0:Y=0\nEnd\nfile: \nmodified: 0\nnotice: \nundo steps: 0\n"));
}

void RecoveryTest::aDrawingClearedByNewComesBackWithUndo() {
    run({"click:100,50", "click:200,80", "new"});
    const QString after = run({"report"});
    QVERIFY2(after.startsWith("program:\nScreen 12\nX=0:Y=0\nEnd\n"), qPrintable(after));
    QVERIFY2(after.contains("undo steps: 3\n"), qPrintable(after));
}

// The copy first, then the file on top as one step: undo shows the recovered drawing.
void RecoveryTest::aFileGivenAtStartOpensOnTopOfTheRecoveredDrawing() {
    const QString file = home->filePath("точка.bas");
    QFile program(file);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("Screen 12\r\nX=0:Y=0\r\nLine (1+X,1+Y)-(5+X,5+Y),3\r\nEnd\r\n");
    program.close();
    run({"click:100,50", "click:200,80"});
    const QString after = run({"--file", file, "undo", "report"});
    QVERIFY2(after.startsWith(kTwoClicks), qPrintable(after));
}

// A second editor started while the first runs leaves the first one's copy alone.
void RecoveryTest::aRunningEditorsCopyIsLeftToIt() {
    QProcess first;
    start(first, {"click:100,50", "click:200,80", "flush", "hang"});
    const QString second = run({"report"});
    QVERIFY2(second.startsWith("program:\nScreen 12\nX=0:Y=0\nEnd\n"), qPrintable(second));
    QCOMPARE(journals().size(), 1);
    first.kill();
    first.waitForFinished();
}

void RecoveryTest::aCopyCutShortGivesBackItsWholeBeginning() {
    QProcess editor;
    start(editor, {"click:100,50", "flush", "click:200,80", "flush", "hang"});
    ::kill(pid_t(editor.processId()), SIGKILL);
    QVERIFY(editor.waitForFinished());
    QCOMPARE(journals().size(), 1);
    QFile journal(QDir(recoveryFolder()).filePath(journals().first()));
    QVERIFY(journal.resize(journal.size() - 3));
    const QString after = run({"report"});
    QVERIFY2(after.startsWith("program:\nScreen 12\nX=0:Y=0\n"
                              "Line (100+X,49+Y)-(100+X,50+Y),12\nEnd\n"),
             qPrintable(after));
    QVERIFY2(after.contains("notice: Копия несохранённого рисунка была повреждена"),
             qPrintable(after));
    const QStringList aside =
        QDir(recoveryFolder()).entryList({"*.damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
}

// A quick Save right after the start: its note comes under the note of what was restored, which
// stays to be read.
void RecoveryTest::theRestoredNoteStaysUnderTheNextNote() {
    QProcess editor;
    start(editor, {"click:100,50", "flush", "hang"});
    ::kill(pid_t(editor.processId()), SIGKILL);
    QVERIFY(editor.waitForFinished());
    const QString after = run({"save:" + home->filePath("сразу.bas"), "report"});
    QVERIFY2(after.contains("notice: Восстановлен несохранённый рисунок\nСохранено в «сразу.bas»"),
             qPrintable(after));
}

// A file where the copies' folder should be: the copy cannot be made, the notice says so,
// and drawing goes on.
void RecoveryTest::aCopyThatCannotBeWrittenIsToldOnceAndDrawingGoesOn() {
    QVERIFY(QDir().mkpath(QFileInfo(recoveryFolder()).path()));
    QFile blocker(recoveryFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString after = run({"click:100,50", "settle", "click:200,80", "settle", "report"});
    QVERIFY2(after.startsWith(kTwoClicks), qPrintable(after));
    QVERIFY2(after.contains("notice: Копия несохранённого рисунка не записывается"),
             qPrintable(after));
    // With the folder named, and the system's reason after it, as a sentence of its own.
    const QString folder = QDir::toNativeSeparators(recoveryFolder());
    QVERIFY2(after.contains("Не удалось создать папку " + folder + ": Часть пути — не папка.\n"),
             qPrintable(after));
}

// Quitting asks nothing while the copy keeps unsaved work; with no copy (its folder cannot be
// made), it asks, and Cancel keeps the editor running with its drawing.
void RecoveryTest::quitAsksOnlyWhileNoCopyKeepsTheDrawing() {
    QCOMPARE(run({"click:100,50", "quit:Cancel"}), QString("asked: 0\nclosed: 1\n"));
    QCOMPARE(journals().size(), 1);

    QVERIFY(QDir(recoveryFolder()).removeRecursively());
    QFile blocker(recoveryFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString cancelled = run({"click:100,50", "click:200,80", "quit:Cancel", "report"});
    QVERIFY2(cancelled.startsWith("asked: 1\nclosed: 0\n" + kTwoClicks), qPrintable(cancelled));
    QCOMPARE(run({"click:100,50", "quit:Discard"}), QString("asked: 1\nclosed: 1\n"));
    // Nothing to lose: nothing to ask.
    QCOMPARE(run({"quit:Cancel"}), QString("asked: 0\nclosed: 1\n"));
}

void RecoveryTest::aCopyIsKeptOnlyWhileQuittingWouldLoseWork_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("killed");
    // Whether the next start brings a drawing back.
    QTest::addColumn<bool>("restored");
    // "save" saves in the test's own home (which is made after these rows).
    const QString save = "save";
    QTest::newRow("nothing drawn, quit") << QStringList{} << false << false;
    QTest::newRow("drawn, quit") << QStringList{"click:100,50", "click:200,80"} << false << true;
    QTest::newRow("drawn, killed")
        << QStringList{"click:100,50", "click:200,80", "flush"} << true << true;
    QTest::newRow("saved, quit") << QStringList{"click:100,50", "click:200,80", save} << false
                                 << false;
    QTest::newRow("saved, killed")
        << QStringList{"click:100,50", "flush", "click:200,80", save, "flush"} << true << false;
    QTest::newRow("saved, then drawn, quit")
        << QStringList{"click:100,50", save, "click:200,80"} << false << true;
    QTest::newRow("undone, quit") << QStringList{"click:100,50", "undo"} << false << true;
    QTest::newRow("cleared by New, quit") << QStringList{"click:100,50", "new"} << false << true;
    QTest::newRow("saved, then New, quit")
        << QStringList{"click:100,50", save, "new"} << false << false;
}

// A copy outlives its editor only while it holds work that no file does. A killed editor's
// copy that holds none is deleted by the next start, which then starts empty.
void RecoveryTest::aCopyIsKeptOnlyWhileQuittingWouldLoseWork() {
    QFETCH(QStringList, steps);
    QFETCH(bool, killed);
    QFETCH(bool, restored);
    steps.replaceInStrings(QRegularExpression("^save$"), "save:" + home->filePath("дом.bas"));
    if (killed) {
        QProcess editor;
        start(editor, steps + QStringList{"hang"});
        ::kill(pid_t(editor.processId()), SIGKILL);
        QVERIFY(editor.waitForFinished());
        QCOMPARE(journals().size(), 1);
    } else {
        QCOMPARE(run(steps).contains("<failed>"), false);
        QCOMPARE(journals().size(), restored ? 1 : 0);
    }
    const QString after = run({"report"});
    QVERIFY2(after.contains(restored ? "notice: Восстановлен несохранённый рисунок\n"
                                     : "notice: \n"),
             qPrintable(after));
    // That start undid everything it had: what it brought back can still be redone.
    QCOMPARE(journals().size(), restored ? 1 : 0);
}

// Two editors ended with a copy each: the newer was saved before its editor was killed, the
// older holds two unsaved clicks. The newer holds nothing to lose and goes; the older comes
// back alone, untitled, with its own two steps.
void RecoveryTest::twoCopiesAreNeverCombined() {
    QProcess older;
    start(older, {"click:100,50", "click:200,80", "flush", "hang"});
    QProcess newer;
    start(newer, {"click:300,300", "click:350,320", "flush",
                  "save:" + home->filePath("a.bas"), "flush", "hang"});
    QCOMPARE(journals().size(), 2);
    for (QProcess* editor : {&newer, &older}) {
        ::kill(pid_t(editor->processId()), SIGKILL);
        QVERIFY(editor->waitForFinished());
    }
    const QString after = run({"report"});
    QVERIFY2(after.startsWith(kTwoClicks + "file: \nmodified: 1\n"
                              "notice: Восстановлен несохранённый рисунок\nundo steps: 2\n"
                              "after undoing all:\nScreen 12\nX=0:Y=0\nEnd\n"),
             qPrintable(after));
    QCOMPARE(journals().size(), 1);
}

// A copy cut in its second block, brought back by an editor whose files cannot grow past 256
// bytes (as on a full disk): the drawing comes back and the notice tells that its copy is not
// written; the damaged copy stays as it was, where the next start reads it again. That start
// writes the replacement, and only then moves the damaged copy aside.
void RecoveryTest::aDamagedCopyStaysUntilItsReplacementIsOnTheDisk() {
    QStringList steps;
    for (int i = 0; i < 60; ++i) {
        steps << QString("click:%1,%2").arg(10 + 5 * i).arg(i % 2 == 0 ? 50 : 90);
        if (i == 29 || i == 59) {
            steps << "flush";
        }
    }
    QProcess editor;
    start(editor, steps + QStringList{"hang"});
    ::kill(pid_t(editor.processId()), SIGKILL);
    QVERIFY(editor.waitForFinished());
    QCOMPARE(journals().size(), 1);
    const QString damagedName = journals().first();
    QFile journal(journalPath(damagedName));
    QVERIFY(journal.resize(journal.size() - 3));
    QFile damaged(journalPath(damagedName));
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    const QByteArray damagedBytes = damaged.readAll();
    damaged.close();

    const QString full = run({"--file-size-limit", "256", "report"});
    QVERIFY2(full.contains("notice: Копия несохранённого рисунка была повреждена: восстановлено "
                           "её целое начало\nКопия несохранённого рисунка не записывается"),
             qPrintable(full));
    QVERIFY2(full.contains("undo steps: 30\n"), qPrintable(full));
    QCOMPARE(journals(), QStringList{damagedName});
    QCOMPARE(damagedAside(), QStringList());
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QCOMPARE(damaged.readAll(), damagedBytes);
    damaged.close();

    QCOMPARE(run({"flush"}), QString("flushed: 1\n"));
    QCOMPARE(damagedAside().size(), 1);
    QCOMPARE(journals().size(), 1);
    QVERIFY(journals().first() != damagedName);
    // The replacement holds the whole beginning: the next start has all thirty steps again.
    const QString after = run({"report"});
    QVERIFY2(after.contains("notice: Восстановлен несохранённый рисунок\nundo steps: 30\n"),
             qPrintable(after));
}


// Drawing and undoing it all, round after round: the copy is rewritten to what the present
// drawing and its history need, and still brings them back.
void RecoveryTest::aCopyIsCompactedToWhatUndoAndRedoReach() {
    constexpr int kClicks = 1500;
    QStringList steps;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < kClicks; ++i) {
            steps << QString("click:%1,%2").arg(10 + i % 500).arg(10 + i % 300);
        }
        steps << "settle";
        for (int i = 0; i < kClicks; ++i) {
            steps << "undo";
        }
        steps << "settle";
    }
    steps << "click:100,50" << "click:200,80" << "flush";
    QCOMPARE(run(steps), QString("flushed: 1\n"));
    QCOMPARE(journals().size(), 1);
    // Four rounds as written would take four times what one round's 1,500 steps take.
    const qint64 oneRound = kClicks * (20 + 1);
    QVERIFY2(QFileInfo(journalPath(journals().first())).size() < 2 * oneRound,
             qPrintable(QString::number(QFileInfo(journalPath(journals().first())).size())));
    const QString after = run({"report"});
    QVERIFY2(after.startsWith(kTwoClicks), qPrintable(after));
    QVERIFY2(after.contains("undo steps: 2\n"), qPrintable(after));
}

// A copy of the first version comes back, and what is drawn after it is kept in a copy of this
// version, never appended to the old one, whose reader would take it for damage.
void RecoveryTest::aCopyOfTheFirstVersionGoesOnInANewCopy() {
    QVERIFY(QDir().mkpath(recoveryFolder()));
    QVERIFY(QFile::copy(JOURNAL_OF_THE_FIRST_VERSION, journalPath("old.journal")));
    QCOMPARE(run({"click:100,50", "flush"}), QString("flushed: 1\n"));
    QCOMPARE(journals().size(), 1);
    QVERIFY(journals().first() != "old.journal");
    QCOMPARE(damagedAside(), QStringList());
    const QString after = run({"report"});
    QVERIFY2(after.contains("Line (100+X,49+Y)-(100+X,50+Y),12\nEnd\n"), qPrintable(after));
    QVERIFY2(after.contains("Line (5+X,6+Y)-(5+X,7+Y),12\nLine (5+X,7+Y)-(-40+X,900+Y),12\n"),
             qPrintable(after));
    QVERIFY2(after.contains("notice: Восстановлен несохранённый рисунок\n"), qPrintable(after));
}

void RecoveryTest::aRestoredCopyKeepsTheCompactForm_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QString>("form");
    const QStringList chain{"click:100,50", "click:200,80", "click:150,90"};
    QTest::newRow("switched on, killed") << chain + QStringList{"compact"} << true << "1";
    QTest::newRow("switched on before drawing, killed")
        << QStringList{"compact"} + chain << true << "1";
    QTest::newRow("switched on and off, killed")
        << chain + QStringList{"compact", "compact"} << true << "0";
    QTest::newRow("switched on, quit") << chain + QStringList{"compact"} << false << "1";
}

// The form is kept with the drawing, so a copy brought back after a crash writes it as before.
void RecoveryTest::aRestoredCopyKeepsTheCompactForm() {
    QFETCH(QStringList, steps);
    QFETCH(bool, killed);
    QFETCH(QString, form);
    if (killed) {
        QProcess editor;
        start(editor, steps + QStringList{"settle", "hang"});
        ::kill(pid_t(editor.processId()), SIGKILL);
        QVERIFY(editor.waitForFinished());
    } else {
        QCOMPARE(run(steps), QString());
    }
    const QString after = run({"report"});
    QVERIFY2(after.contains("undo steps: 3\n"), qPrintable(after));
    QVERIFY2(after.endsWith("compact: " + form + "\n"), qPrintable(after));
}

QTEST_GUILESS_MAIN(RecoveryTest)
#include "recovery_test.moc"
