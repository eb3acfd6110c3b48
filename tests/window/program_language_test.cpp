/*
 * Checks which language the program speaks and that the window, its messages and Qt's own texts
 * follow it. The language is picked once, before any window is made, and compared with the one
 * EXPECTED_LANGUAGE names; that choice also selects the table of expected texts the window tests
 * read. One run therefore covers one language, and the other needs a second run with a different
 * environment. Each test gets its own window and temporary directory. The rule that picks the
 * language is tested separately on plain lists, so its rows hold in either run.
 */
#include "fake_save_dialogs.h"
#include "test_support.h"

#include "window/app/main_window.h"
#include "window/app/program_language.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Lets the enum be stored in a QVariant, which is how QTest's data tables carry their values.
Q_DECLARE_METATYPE(ProgramLanguage)

namespace {

// What the window shows in each language: the test runs once in either (EXPECTED_LANGUAGE).
struct Texts {
    // Menu entries are written as itemTexts builds them: text, a space, then the shortcut. An
    // entry without a shortcut ends in the space, and "-" is a separator.
    QStringList menuBar;
    QStringList fileMenu;
    QStringList toolMenu;
    QStringList helpMenu;
    QString aboutTitle;
    QString coordTip;
    QString swatchTip;
    QString count;
    QString refusal;
    QString missingFile;
    // 1000 segments and the three fixed lines make 1003. Russian groups the digits with a no-break
    // space, English with a comma.
    QString saved;
    QString qtCancel;
    // A folder's type in Qt's file dialogs.
    QString qtFolder;
};

// The values are matched to the fields by position. Two texts in the wrong order would still
// compile, so a new field needs its value at the same place in both tables.
const Texts kRussian{
    {"&Файл", "&Правка", "&Вид", "&Инструменты", "&Справка"},
    {"&Новый Ctrl+N", "&Открыть… Ctrl+O", "&Последние файлы ", "&Сохранить Ctrl+S",
     "Сохранить &как… Ctrl+Shift+S", "&Экспортировать изображение… Ctrl+E", "Под&ложка ", "-",
     "Но&меровать ", "&Компактная запись Ctrl+Shift+D", "Комментарии &фигур ", "-",
     "В&ыход Ctrl+Q"},
    {"Отрезки 1", "Прямоугольник 2", "Закрашенный прямоугольник 3", "Окружность 4", "Заливка 5",
     "Точка 6", "Эллипс 7", "Кривая 8", "Многоугольник 9", "Выбор 0", "Текст Ctrl+T", "-",
     "&Граница заливки ", "&Точность кривой "},
    {"&О программе ", "О &Qt "},
    "О программе «Штрихомат»",
    "Координаты",
    "Цвет 12",
    "Строк = 3",
    "Строка 3 (номер 30 в программе): «PRINT \"R50\"» — такого оператора в рисунке не бывает "
    "(бывают SCREEN, X=, Y=, LINE, CIRCLE, PAINT, PSET, PRESET, DRAW, COLOR, CLS и END).",
    "Нет такого файла или папки.",
    "Сохранено в «точка.bas», строк: 1\u00a0003",
    "Отмена",
    "Папка",
};

const Texts kEnglish{
    {"&File", "&Edit", "&View", "&Tools", "&Help"},
    {"&New Ctrl+N", "&Open… Ctrl+O", "Open &Recent ", "&Save Ctrl+S", "Save &As… Ctrl+Shift+S",
     "&Export Picture… Ctrl+E", "&Picture to Trace ", "-", "N&umber Lines ",
     "&Compact Form Ctrl+Shift+D", "&Figure Comments ", "-", "E&xit Ctrl+Q"},
    {"Segments 1", "Box 2", "Filled Box 3", "Circle 4", "Fill 5", "Point 6", "Ellipse 7",
     "Curve 8", "Polygon 9", "Select 0", "Text Ctrl+T", "-", "Fill &Border ",
     "Curve &Tolerance "},
    {"&About Shtrihomat ", "About &Qt "},
    "About Shtrihomat",
    "Coordinates",
    "Colour 12",
    "Lines = 3",
    "Line 3 (number 30 in the program): “PRINT \"R50\"” is no statement of a drawing (those "
    "are SCREEN, X=, Y=, LINE, CIRCLE, PAINT, PSET, PRESET, DRAW, COLOR, CLS and END).",
    "No such file or folder.",
    "Saved to “точка.bas”, lines: 1,003",
    "Cancel",
    "Folder",
};

// Separators are listed too, so a comparison checks the order and grouping of a menu as well as
// its words.
QStringList itemTexts(const QList<QAction*>& items) {
    QStringList texts;
    for (const QAction* item : items) {
        texts.append(item->isSeparator() ? "-" : item->text() + " " + item->shortcut().toString());
    }
    return texts;
}

} // namespace

// The program's language: the rule that picks it, and the window, its messages and Qt's own
// texts in the language picked at start.
class ProgramLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstEnglishOrRussianLanguageDecides_data();
    void firstEnglishOrRussianLanguageDecides();
    void menusInTheProgramsLanguage();
    void tooltipsAndReadouts();
    void refusalAndSystemMessages();
    void savedNoticeCountsInTheLanguagesNumbers();
    void qtsOwnTextsFollow();

private:
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }

    ProgramLanguage language = ProgramLanguage::Russian;
    // Null until initTestCase has run. If that fails, QTest runs none of the tests, so they can
    // use it unchecked.
    const Texts* expected = nullptr;
    std::unique_ptr<QTemporaryDir> files;
    // Owned by the window and gone with it; valid only between init and cleanup.
    FakeSaveDialogs* dialogs = nullptr;
    MainWindow* window = nullptr;
};

void ProgramLanguageTest::initTestCase() {
    // This has to come before the first MainWindow, whose texts are expected in the language
    // picked here.
    language = speakUsersLanguage();
    // Any value but "en", or none at all, means that Russian is expected.
    const bool english = qEnvironmentVariable("EXPECTED_LANGUAGE") == "en";
    QCOMPARE(language, english ? ProgramLanguage::English : ProgramLanguage::Russian);
    expected = english ? &kEnglish : &kRussian;
}

void ProgramLanguageTest::init() {
    files = std::make_unique<QTemporaryDir>();
    auto fake = std::make_unique<FakeSaveDialogs>();
    // Taken before the move, so that a test can still queue answers and read the failures.
    dialogs = fake.get();
    window = new MainWindow(std::move(fake));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The window goes first; its directory stays until the next init replaces it, so files are still
// there while the window closes.
void ProgramLanguageTest::cleanup() {
    delete window;
    window = nullptr;
}

void ProgramLanguageTest::firstEnglishOrRussianLanguageDecides_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<ProgramLanguage>("spoken");
    using enum ProgramLanguage;
    // Only the language part of a name counts: "en-US" and "en-GB" both mean English.
    QTest::newRow("English") << QStringList{"en-US"} << English;
    QTest::newRow("British English") << QStringList{"en-GB", "en"} << English;
    QTest::newRow("Russian") << QStringList{"ru-RU"} << Russian;
    QTest::newRow("English, then Russian") << QStringList{"en-US", "ru-RU"} << English;
    QTest::newRow("Russian, then English") << QStringList{"ru-RU", "en-US"} << Russian;
    // Languages the program does not speak are passed over, and the first English or Russian one
    // after them decides.
    QTest::newRow("German, then English") << QStringList{"de-DE", "de", "en"} << English;
    QTest::newRow("Ukrainian, Russian, English") << QStringList{"uk-UA", "ru", "en"} << Russian;
    // With neither language in the list the answer is Russian. The C locale and an empty list end
    // the same way.
    QTest::newRow("German only") << QStringList{"de-DE"} << Russian;
    QTest::newRow("the C locale") << QLocale::c().uiLanguages() << Russian;
    QTest::newRow("none") << QStringList{} << Russian;
}

void ProgramLanguageTest::firstEnglishOrRussianLanguageDecides() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(ProgramLanguage, spoken);
    QCOMPARE(languageFor(uiLanguages), spoken);
}

void ProgramLanguageTest::menusInTheProgramsLanguage() {
    // Titles on the bar have no shortcut, so itemTexts leaves a space at their end; it is removed
    // here and the table holds the bare titles.
    QCOMPARE(itemTexts(window->menuBar()->actions()).replaceInStrings(" ", ""), expected->menuBar);
    QCOMPARE(itemTexts(window->findChild<QMenu*>("Files")->actions()), expected->fileMenu);
    QCOMPARE(itemTexts(window->findChild<QMenu*>("ToolMenu")->actions()), expected->toolMenu);
    QCOMPARE(itemTexts(window->findChild<QMenu*>("Help")->actions()), expected->helpMenu);
    action("About")->trigger();
    // The box can be looked up right after the trigger, so About must show it without waiting for
    // it to be closed.
    const auto* about = window->findChild<QWidget*>("AboutBox");
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), expected->aboutTitle);
}

void ProgramLanguageTest::tooltipsAndReadouts() {
    QCOMPARE(window->findChild<QLabel*>("Coord")->toolTip(), expected->coordTip);
    // The name's 11 belongs to colour 12.
    QCOMPARE(window->findChild<QWidget*>("Colors(11)")->toolTip(), expected->swatchTip);
    // An empty drawing already counts three lines: Screen, X=0:Y=0 and End.
    QCOMPARE(window->findChild<QLabel*>("Label1")->text(), expected->count);
}

void ProgramLanguageTest::refusalAndSystemMessages() {
    const QString circle = files->filePath("круг.bas");
    QFile file(circle);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("10 SCREEN 12\r\n\r\n30 PRINT \"R50\"\r\n");
    file.close();
    QVERIFY(!window->openFile(circle));
    QVERIFY(!window->openFile(files->filePath("нет.bas")));
    // The fake is new for this test, so exactly these two failures are in it, in the order the
    // files were opened.
    QCOMPARE(dialogs->openFailures.size(), 2);
    QCOMPARE(dialogs->openFailures[0].reason, expected->refusal);
    QCOMPARE(dialogs->openFailures[1].reason, expected->missingFile);
}

// A thousand segments, so that the count needs the language's digit grouping.
void ProgramLanguageTest::savedNoticeCountsInTheLanguagesNumbers() {
    QWidget* canvas = window->findChild<QWidget*>("Picture1");
    for (int i = 0; i < 1000; ++i) {
        // The clicks fill a block 100 wide and 10 high, from (10, 10) to (109, 19), and no two
        // fall on the same pixel. Each adds one segment, the first included.
        clickOn(canvas, QPoint(10 + i % 100, 10 + i / 100));
    }
    dialogs->answers = {files->filePath("точка.bas")};
    action("SavesAs")->trigger();
    QVERIFY(dialogs->failures.isEmpty());
    QCOMPARE(window->findChild<QLabel*>("Notice")->text(), expected->saved);
}

void ProgramLanguageTest::qtsOwnTextsFollow() {
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // The ampersand marks the access key, which depends on the platform's style, so only the word
    // itself is compared.
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), expected->qtCancel);
    // The temporary directory is a real folder, so Qt names its type, in the language picked at
    // start.
    QCOMPARE(QFileIconProvider().type(QFileInfo(files->path())), expected->qtFolder);
}

QTEST_MAIN(ProgramLanguageTest)
#include "program_language_test.moc"
