// The size estimate behind the count's PC-BASIC warning, held against PC-BASIC itself: the
// longest drawing of one statement repeated that the estimate lets pass must load and run
// there, and one statement more must answer "Out of memory". Every kind has a row; each
// draws little, so that PC-BASIC runs it quickly. A program saved for SCREEN 12 is loaded with
// its first statement changed to SCREEN 9, one saved for SCREEN 9 as it is.
#include "window/files/program_file_writer.h"

#include "drawing/format/basic_limits.h"
#include "drawing/format/compact_layout.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

Q_DECLARE_METATYPE(drawing::Shape)

class PcBasicMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void warningStartsWherePcBasicRunsOutOfMemory_data();
    void warningStartsWherePcBasicRunsOutOfMemory();

    // The compact form against PC-BASIC the same way, for click chains and fans of random
    // points in 100–639 × 100–349, and how many more segments it fits than the plain form.
    void compactFormFitsMore_data();
    void compactFormFitsMore();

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

void PcBasicMemoryTest::compactFormFitsMore_data() {
    QTest::addColumn<bool>("fan");
    QTest::addColumn<double>("leastRatio");
    QTest::newRow("click chain") << false << 3.5;
    QTest::newRow("fan") << true << 3.0;
}

void PcBasicMemoryTest::compactFormFitsMore() {
    QFETCH(bool, fan);
    QFETCH(double, leastRatio);
    std::mt19937 random(1500);
    std::uniform_int_distribution<int> x(100, 639), y(100, 349);
    drawing::StatementRecord record;
    drawing::CompactLayout layout;
    drawing::ProgramLimits plain, compact;
    std::size_t plainFits = 0;
    drawing::Point anchor{x(random), y(random)};
    while (!compact.passesPcBasicMemory()) {
        const drawing::Point to{x(random), y(random)};
        const auto segment = drawing::Shape::line(anchor, to, 12);
        anchor = fan ? anchor : to;
        record.append(drawing::RecordedStatement::of(segment));
        plain.append(segment);
        plainFits += plain.passesPcBasicMemory() ? 0 : 1;
        layout.follow(record, record.size() - 1);
        compact.setCompact(drawing::ProgramLimits::CompactProgram{
            layout.pcBasicBytes(), layout.lines() + drawing::kProgramHeader.size() + 1});
    }
    const std::size_t compactFits = record.size() - 1;
    qInfo("%s: %zu segments plain, %zu compact: %.2f times", fan ? "fan" : "click chain",
          plainFits, compactFits, double(compactFits) / double(plainFits));
    QVERIFY(double(compactFits) >= leastRatio * double(plainFits));

    QTemporaryDir folder;
    const QString past = folder.filePath("past.bas");
    QVERIFY(!writeProgramFile(past, record, true, drawing::Target::GwBasicScreen9, true));
    record.truncate(compactFits);
    const QString last = folder.filePath("last.bas");
    QVERIFY(!writeProgramFile(last, record, true, drawing::Target::GwBasicScreen9, true));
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
