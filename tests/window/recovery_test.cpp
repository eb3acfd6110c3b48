// The recovery copy across processes: the editor is started, driven, quit or killed, and
// started again, each time as a child process in the same temporary home.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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
    void aCopyThatCannotBeWrittenIsToldOnceAndDrawingGoesOn();

private:
    QProcessEnvironment environment() const;
    // Runs the editor with these steps to its end and returns what it printed.
    QString run(const QStringList& steps);
    // Starts the editor with these steps, the last of them "hang".
    void start(QProcess& process, const QStringList& steps);
    QStringList journals() const;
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
}

QTEST_GUILESS_MAIN(RecoveryTest)
#include "recovery_test.moc"
