// The size estimate behind the count's PC-BASIC warning, held against PC-BASIC itself: the
// longest drawing of a kind that the estimate lets pass must load and run there, and one
// segment more must answer "Out of memory".
#include "window/files/program_file_writer.h"

#include "drawing/format/basic_limits.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(drawing::Segment)

class PcBasicMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void warningStartsWherePcBasicRunsOutOfMemory_data();
    void warningStartsWherePcBasicRunsOutOfMemory();

private:
    static QString loadAndRun(const QString& path);
};

void PcBasicMemoryTest::warningStartsWherePcBasicRunsOutOfMemory_data() {
    QTest::addColumn<drawing::Segment>("segment");
    QTest::newRow("three-digit coordinates") << drawing::Segment{{100, 49}, {100, 50}, 12};
    QTest::newRow("one-digit numbers") << drawing::Segment{{1, 1}, {1, 1}, 1};
    QTest::newRow("long and negative numbers") << drawing::Segment{{-40, 900}, {5000, -900}, 15};
    QTest::newRow("mixed widths") << drawing::Segment{{7, 300}, {12, -3}, 9};
}

void PcBasicMemoryTest::warningStartsWherePcBasicRunsOutOfMemory() {
    QFETCH(drawing::Segment, segment);
    drawing::StatementRecord record;
    drawing::ProgramLimits limits;
    while (!limits.passesPcBasicMemory()) {
        record.append({segment.from, segment.to, segment.colour, 0});
        limits.append(segment);
    }
    QTemporaryDir folder;
    const QString past = folder.filePath("past.bas");
    QVERIFY(!writeProgramFile(past, record, true));
    record.truncate(record.size() - 1);
    const QString last = folder.filePath("last.bas");
    QVERIFY(!writeProgramFile(last, record, true));

    QCOMPARE(loadAndRun(last), QString());
    QVERIFY2(loadAndRun(past).startsWith("Out of memory"), qPrintable(loadAndRun(past)));
}

QString PcBasicMemoryTest::loadAndRun(const QString& path) {
    QProcess pcbasic;
    pcbasic.start(LOAD_IN_PCBASIC, {path});
    if (!pcbasic.waitForFinished(120'000) || pcbasic.exitCode() != 0) {
        return "PC-BASIC failed: " + QString::fromLocal8Bit(pcbasic.readAllStandardError());
    }
    return QString::fromLocal8Bit(pcbasic.readAllStandardOutput()).trimmed();
}

QTEST_GUILESS_MAIN(PcBasicMemoryTest)
#include "pcbasic_memory_test.moc"
