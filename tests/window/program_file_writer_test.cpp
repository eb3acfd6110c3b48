/*
 * Runs writeProgramFile against real folders and compares what is on the disk afterwards. A save
 * that succeeds must leave exactly the program's text; one that fails must give a reason, keep the
 * old content and leave no extra file. A full disk is imitated in a forked child with a limit on
 * file size, so the limit never touches the test itself. One more test counts threads and
 * descriptors while many saves share a FileCloser.
 */
#include "test_support.h"

#include "window/files/file_closer.h"
#include "window/files/program_file_writer.h"

#include "drawing/format/program_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const drawing::StatementRecord kEmptyDrawing;
// A drawing with no statements still has the two header lines and "End", numbered in tens and
// ended with CR LF.
const QByteArray kEmptyDrawingFile = "10 Screen 12\r\n20 X=0:Y=0\r\n30 End\r\n";

// The same statement is repeated, so just the size matters: 3000 bytes give 3000 / 48 = 62
// statements, and 3000000 give 62500.
drawing::StatementRecord drawingOfSize(std::size_t bytes) {
    drawing::StatementRecord program;
    // Each numbered line of this drawing takes about 48 bytes.
    for (std::size_t i = 0; i < bytes / 48; ++i) {
        program.append({{100, 200}, {300, 300}, 12, 0});
    }
    return program;
}
const QByteArray kOldContent = "old content that must survive\r\n";

// The checks return from this helper alone when they fail: the failure is recorded, but the caller
// goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden and system entries are listed too, so that a leftover dot file shows up and the pipe is
// counted; QDir leaves pipes out without the System flag.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

// The write runs in a child whose file-size limit is `limit` bytes, as on a full disk.
// Returns what the child's write reported: 0 success, 1 failure with the system's reason,
// 2 failure without a reason a person could act on.
int writeWithFileSizeLimit(const QString& path, const drawing::StatementRecord& program,
                           rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        // Past the limit the system sends SIGXFSZ, which would kill the child. Ignored, it lets
        // the write fail with an error code that writeProgramFile can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        const auto failure = writeProgramFile(path, program, true);
        if (!failure) {
            // _exit skips the exit handlers and buffers copied from the parent, which must run
            // there and not twice.
            _exit(0);
        }
        _exit(failure->isEmpty() || failure->contains("Unknown error") ? 2 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which matches none of the three results.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class ProgramFileWriterTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheBytesAndReplacesAnExistingFile();
    void writesToACyrillicPath();
    void failuresLeaveNothingBehind_data();
    void failuresLeaveNothingBehind();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void savesInARowShareOneClosingThreadThatLetsEveryFileGo();
};

namespace {

// Linux keeps one entry per thread in /proc/self/task and one per open descriptor in
// /proc/self/fd, so counting entries counts those.
int entriesOf(const char* folder) {
    return static_cast<int>(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

} // namespace

// Each Save holds the file it replaces until it is done; a closer lets them go on one thread of
// its own, however many Saves come, and none is left open once the closer has gone.
void ProgramFileWriterTest::savesInARowShareOneClosingThreadThatLetsEveryFileGo() {
    QTemporaryDir dir;
    const QString path = dir.filePath("often.bas");
    writeFile(path, kOldContent);
    const int descriptors = entriesOf("/proc/self/fd");
    const int threads = entriesOf("/proc/self/task");
    {
        // The inner block ends the closer before the final counts, which expect the thread and the
        // held files to be gone by then.
        FileCloser closer;
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(writeProgramFile(path, drawingOfSize(4096), true,
                                      drawing::Target::QBasicScreen12, false, &closer),
                     std::nullopt);
            // Checked after each save, while the closer lives: one thread more is allowed, and a
            // thread for each save would break this early in the loop.
            QVERIFY(entriesOf("/proc/self/task") <= threads + 1);
        }
    }
    QCOMPARE(entriesOf("/proc/self/task"), threads);
    QCOMPARE(entriesOf("/proc/self/fd"), descriptors);
    QCOMPARE(fileContent(path), QByteArray::fromStdString(
                                    drawing::programFileText(drawingOfSize(4096), true)));
}

void ProgramFileWriterTest::writesTheBytesAndReplacesAnExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("existing.bas");
    // The old content is doubled to 62 bytes, longer than the 34 of the new file, so a tail left
    // from the old file would show.
    writeFile(path, kOldContent + kOldContent);
    QCOMPARE(writeProgramFile(path, kEmptyDrawing, true), std::nullopt);
    QCOMPARE(fileContent(path), kEmptyDrawingFile);
}

void ProgramFileWriterTest::writesToACyrillicPath() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Рисунки"));
    const QString path = dir.filePath("Рисунки/домик.bas");
    QCOMPARE(writeProgramFile(path, kEmptyDrawing, true), std::nullopt);
    QCOMPARE(fileContent(path), kEmptyDrawingFile);
    // The folder holds the file alone, with no temporary one beside it.
    QCOMPARE(entries(dir.filePath("Рисунки")), QStringList({"домик.bas"}));
}

void ProgramFileWriterTest::failuresLeaveNothingBehind_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "missing/drawing.bas";
    QTest::newRow("a folder as the name") << "folder";
    QTest::newRow("through a regular file") << "plain.txt/drawing.bas";
    // Opening a pipe for writing waits until somebody reads it, so here the writer has to refuse
    // instead of hanging.
    QTest::newRow("a pipe") << "pipe.bas";
}

// Each fault holds for root too, where permission bits would stop nothing.
void ProgramFileWriterTest::failuresLeaveNothingBehind() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    writeFile(dir.filePath("plain.txt"), kOldContent);
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe.bas")).constData(), 0600), 0);
    // Taken once the scene is complete, so that the later comparison finds both added and missing
    // entries.
    const QStringList before = entries(dir.path());

    const auto failure = writeProgramFile(dir.filePath(target), kEmptyDrawing, true);
    QVERIFY(failure.has_value());
    QVERIFY(!failure->isEmpty());
    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(fileContent(dir.filePath("plain.txt")), kOldContent);
    QVERIFY(entries(dir.filePath("folder")).isEmpty());
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(dir.filePath("pipe.bas")).constData(), &info), 0);
    // The name alone is not enough: a regular file put in the pipe's place would have the same
    // one.
    QVERIFY(S_ISFIFO(info.st_mode));
}

void ProgramFileWriterTest::fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<int>("programSize");
    // A few kilobytes: smaller than any write buffer, where a buffered write only fails late.
    QTest::newRow("small drawing") << 3000;
    QTest::newRow("large drawing") << 3000000;
}

void ProgramFileWriterTest::fullDiskKeepsTheOldFile() {
    QFETCH(int, programSize);
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.bas");
    writeFile(path, kOldContent);
    const drawing::StatementRecord program = drawingOfSize(std::size_t(programSize));

    // 1024 bytes are fewer than either drawing needs. The result must be 1, a failure with a
    // reason that a person can act on.
    QCOMPARE(writeWithFileSizeLimit(path, program, 1024), 1);
    QCOMPARE(fileContent(path), kOldContent);
    QCOMPARE(entries(dir.path()), QStringList({"drawing.bas"}));

    // The same save without the limit succeeds, so it was the limit that stopped the first one. A
    // new child is forked, and the small limit ended with the old one.
    QCOMPARE(writeWithFileSizeLimit(path, program, RLIM_INFINITY), 0);
    QCOMPARE(fileContent(path), QByteArray::fromStdString(drawing::programFileText(program, true)));
}

QTEST_GUILESS_MAIN(ProgramFileWriterTest)
#include "program_file_writer_test.moc"
