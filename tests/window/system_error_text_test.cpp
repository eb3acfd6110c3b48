#include "window/files/system_error_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// The system's reasons for a failed file operation, in the program's words, never the C
// library's or Qt's (which follow the system's locale and would mix languages).
class SystemErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void codesHaveTextsOfTheirOwn_data();
    void codesHaveTextsOfTheirOwn();
    void qtsReportLeadsBackToTheCodeWhenErrnoIsLost();
    void failureWithoutASystemCodeIsNamedByItsKind();
};

void SystemErrorTextTest::codesHaveTextsOfTheirOwn_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("no such file") << ENOENT << "Нет такого файла или папки.";
    QTest::newRow("disk full") << ENOSPC << "Нет места на диске.";
    QTest::newRow("quota") << EDQUOT << "Исчерпана дисковая квота.";
    QTest::newRow("no permission") << EACCES << "Нет прав на доступ к файлу или папке.";
    QTest::newRow("read-only disk") << EROFS << "Диск доступен только для чтения.";
    QTest::newRow("a folder") << EISDIR << "Это папка, а не файл.";
    QTest::newRow("through a file") << ENOTDIR << "Часть пути — не папка.";
    QTest::newRow("too large") << EFBIG << "Файл слишком велик.";
    QTest::newRow("disk fault") << EIO << "Ошибка ввода-вывода на диске.";
    QTest::newRow("unknown") << 9999 << "Системная ошибка номер 9999.";
}

void SystemErrorTextTest::codesHaveTextsOfTheirOwn() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(systemErrorText(code), text);
    QFile unused;
    QCOMPARE(fileErrorText(unused, code), text);
}

// Qt words an open's failure from errno; errno itself may be gone by the time it is asked.
void SystemErrorTextTest::qtsReportLeadsBackToTheCodeWhenErrnoIsLost() {
    QTemporaryDir folder;
    QFile missing(folder.filePath("нет/рисунок.bas"));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    QCOMPARE(fileErrorText(missing, 0), QString("Нет такого файла или папки."));
}

// Qt refuses some operations itself, in its own words, with no system code behind them.
void SystemErrorTextTest::failureWithoutASystemCodeIsNamedByItsKind() {
    QTemporaryDir folder;
    QFile missing(folder.filePath("нет.bas"));
    QVERIFY(!missing.rename(folder.filePath("есть.bas")));
    QCOMPARE(missing.error(), QFileDevice::RenameError);
    QCOMPARE(fileErrorText(missing, 0), QString("Файл не удалось заменить."));
}

QTEST_MAIN(SystemErrorTextTest)
#include "system_error_text_test.moc"
