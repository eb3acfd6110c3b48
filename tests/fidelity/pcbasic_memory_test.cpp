// The size estimate behind the count's PC-BASIC warning, held against PC-BASIC itself: the
// longest drawing of one statement repeated that the estimate lets pass must load and run
// there, and one statement more must answer "Out of memory". Every kind has a row; each
// draws little, so that PC-BASIC runs it quickly. A program saved for SCREEN 12 is loaded with
// its first statement changed to SCREEN 9, one saved for SCREEN 9 as it is.
#include "window/files/program_file_writer.h"

#include "drawing/format/basic_limits.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(drawing::Shape)

class PcBasicMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void warningStartsWherePcBasicRunsOutOfMemory_data();
    void warningStartsWherePcBasicRunsOutOfMemory();

private:
    static QString loadAndRun(const QString& path);
};

void PcBasicMemoryTest::warningStartsWherePcBasicRunsOutOfMemory_data() {
    using drawing::Shape;
    using drawing::Target;
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<Target>("target");
    const Target twelve = Target::QBasicScreen12;
    const Target nine = Target::GwBasicScreen9;
    QTest::newRow("three-digit coordinates") << Shape::line({100, 49}, {100, 50}, 12) << twelve;
    QTest::newRow("one-digit numbers") << Shape::line({1, 1}, {1, 1}, 1) << twelve;
    QTest::newRow("long and negative numbers")
        << Shape::line({-40, 900}, {5000, -900}, 15) << twelve;
    QTest::newRow("mixed widths") << Shape::line({7, 300}, {12, -3}, 9) << twelve;
    QTest::newRow("box") << Shape::box({-40, 90}, {50, -9}, 15) << twelve;
    QTest::newRow("filled box") << Shape::filledBox({100, 49}, {7, 50}, 12) << twelve;
    QTest::newRow("circle") << Shape::circle({320, 240}, 2, 14) << twelve;
    // Started on its border: PC-BASIC paints nothing, and runs the line all the same.
    QTest::newRow("fill") << Shape::paint({1, 1}, 1, 0) << twelve;
    QTest::newRow("point") << Shape::point({-5, 300}, 1) << twelve;
    QTest::newRow("three-digit coordinates for SCREEN 9")
        << Shape::line({100, 49}, {100, 50}, 12) << nine;
    QTest::newRow("box for SCREEN 9") << Shape::box({-40, 90}, {50, -9}, 15) << nine;
}

void PcBasicMemoryTest::warningStartsWherePcBasicRunsOutOfMemory() {
    QFETCH(drawing::Shape, shape);
    QFETCH(drawing::Target, target);
    drawing::StatementRecord record;
    drawing::ProgramLimits limits;
    while (!limits.passesPcBasicMemory()) {
        record.append(drawing::RecordedStatement::of(shape));
        limits.append(shape);
    }
    QTemporaryDir folder;
    const QString past = folder.filePath("past.bas");
    QVERIFY(!writeProgramFile(past, record, true, target));
    record.truncate(record.size() - 1);
    const QString last = folder.filePath("last.bas");
    QVERIFY(!writeProgramFile(last, record, true, target));

    QCOMPARE(loadAndRun(last), QString());
    const QString pastSaid = loadAndRun(past);
    QVERIFY2(pastSaid.startsWith("Out of memory"), qPrintable(pastSaid));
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
