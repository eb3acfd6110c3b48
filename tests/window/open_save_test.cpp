#include "main_window_fixture.h"
#include "test_support.h"

#include "window/widgets/program_pane.h"

#include "drawing/format/program_file.h"
#include "drawing/record/colours.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// A house's roof in red and its floor in yellow, moved by X and Y as a person might edit it.
const QByteArray kHouse = "10 SCREEN 12\r\n"
                          "20 X=100:Y=50\r\n"
                          "30 LINE (0+X,40+Y)-(40+X,0+Y),12\r\n"
                          "40 LINE (40+X,0+Y)-(80+X,40+Y),12\r\n"
                          "50 LINE (0+X,40+Y)-(80+X,40+Y),14\r\n"
                          "60 END\r\n";

} // namespace

// Open, Save after Open and Export through the real window and its File menu.
class OpenSaveTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensAProgramAndGoesOnDrawingFromItsEnd();
    void commentsShowInThePaneAndGoWithTheirStatement();
    void handWrittenProgramOpensToItsPictureAndSavesInTheEditorsForm();
    void refusedProgramIsNamedWithItsLineAndTheDrawingKept();
    void refusalNamesTheFilesLineAndItsNumberInTheProgram_data();
    void refusalNamesTheFilesLineAndItsNumberInTheProgram();
    void saveAfterOpenWritesTheFileInPlaceWithoutADialog();
    void missingOrUnopenableFileIsRefusedInRussian();
    void anotherExistingFileIsAskedAbout();
    void successfulSaveSaysSoWithoutMovingTheLayout();
    void exportWritesQBasicsWholeScreen();
    void exportFailureIsReported();
    void droppedProgramOpens();
    void undoOfAnOpeningBringsBackThePreviousDrawingAndItsFile();
    void closingWithNoCopyAsksAndSavesWhenTold();

private:
    void click(QPoint at) { clickOn(canvas(), at); }
    void open(const QString& name) {
        dialogs->openAnswers = {path(name)};
        action("Open")->trigger();
    }
    QString savedProgram() const {
        return QString::fromLatin1(drawing::programFileText(window->editor().record(),
                                                            window->editor().numbered()));
    }
};

// No recent files from another test: dialogs start where this one's files are.
void OpenSaveTest::init() {
    initWindow();
}

void OpenSaveTest::cleanup() {
    cleanupWindow();
}

void OpenSaveTest::opensAProgramAndGoesOnDrawingFromItsEnd() {
    QVERIFY(QDir(files->path()).mkdir("Рисунки"));
    write("Рисунки/дом.bas", kHouse);
    click({5, 5});
    action("Nomb")->trigger(); // off: the file's numbering wins
    QTest::mouseClick(window->findChild<QWidget*>("Colors(1)"), Qt::LeftButton);

    open("Рисунки/дом.bas");
    QVERIFY(dialogs->openFailures.isEmpty());
    QCOMPARE(window->windowTitle().replace("[*]", ""), QString("дом.bas — Штрихомат"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(action("Nomb")->isChecked());
    QCOMPARE(label("Label1"), QString("Строк = 6"));
    const QImage shown = canvas()->grab().toImage();
    QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::black)); // the previous drawing is gone
    QCOMPARE(shown.pixelColor(120, 70), screenColour(12));
    QCOMPARE(shown.pixelColor(140, 50), screenColour(12));
    QCOMPARE(shown.pixelColor(150, 90), screenColour(14));

    // A fan sprays from the file's last end point, in the colour picked before opening.
    sendMouse(canvas(), QEvent::MouseButtonPress, {200, 100}, Qt::LeftButton, Qt::LeftButton,
              Qt::ShiftModifier);
    sendMouse(canvas(), QEvent::MouseMove, {200, 100}, Qt::NoButton, Qt::LeftButton,
              Qt::ShiftModifier);
    sendMouse(canvas(), QEvent::MouseButtonRelease, {200, 100}, Qt::LeftButton, Qt::NoButton);
    QVERIFY(savedProgram().endsWith("50 Line (100+X,90+Y)-(180+X,90+Y),14\r\n"
                                    "60 Line (180+X,90+Y)-(200+X,100+Y),2\r\n70 End\r\n"));
    QVERIFY(window->isWindowModified());
    // The polyline ended at the opening: a click starts a new one where it is.
    click({300, 100});
    QVERIFY(savedProgram().endsWith("70 Line (300+X,99+Y)-(300+X,100+Y),2\r\n80 End\r\n"));
}

// A title above SCREEN and a note before a line: rows of the pane as Save writes them, the
// title above the header; the line picked on the canvas takes its note along, arrows move it,
// and Save writes both, and the title where it stood.
void OpenSaveTest::commentsShowInThePaneAndGoWithTheirStatement() {
    write("titled.bas", "' A house\r\nSCREEN 12\r\nLINE (10,10)-(90,10),12\r\n"
                        "REM the floor\r\nLINE (10,60)-(90,60),4\r\n' the end\r\n");
    open("titled.bas");
    QVERIFY(dialogs->openFailures.isEmpty());
    if (!action("ShowProgram")->isChecked()) {
        action("ShowProgram")->trigger();
    }
    auto* pane = window->findChild<ProgramPane*>("ProgramPane");
    const QStringList rows{"' A house",     "Screen 12",
                           "X=0:Y=0",       "Line (10+X,10+Y)-(90+X,10+Y),12",
                           "REM the floor", "Line (10+X,60+Y)-(90+X,60+Y),4",
                           "' the end",     "End"};
    QCOMPARE(pane->rowCount(), std::uint64_t(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(pane->rowText(std::uint64_t(row)), rows[row]);
    }
    action("toolSelect")->trigger();
    click({50, 60});
    QCOMPARE(window->editor().selection(), (std::vector<std::size_t>{1, 2}));
    // One pixel, then ten, quickly.
    QTest::keyClick(canvas(), Qt::Key_Up);
    QTest::keyClick(canvas(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(window->editor().selection(), (std::vector<std::size_t>{1, 2}));
    action("SavesAs")->trigger();
    QCOMPARE(QString::fromLatin1(fileContent(path("titled.bas"))),
             QString("' A house\r\nScreen 12\r\nX=0:Y=0\r\nLine (10+X,10+Y)-(90+X,10+Y),12\r\n"
                     "REM the floor\r\nLine (10+X,49+Y)-(90+X,49+Y),4\r\n' the end\r\nEnd\r\n"));
}

// A program as a person writes it: comments after statements, COLOR, several statements on a
// line, STEP, a turned and scaled DRAW, PRESET. It opens to its picture, its comments on lines
// of their own before their statements; Save writes the editor's form, which opens to the same.
void OpenSaveTest::handWrittenProgramOpensToItsPictureAndSavesInTheEditorsForm() {
    write("от руки.bas", "10 SCREEN 9 ' a sign\r\n"
                         "20 COLOR 14: PSET (20,20)\r\n"
                         "30 LINE -STEP(40,0): LINE -STEP(0,20) ' its edge\r\n"
                         "40 DRAW \"A1S8U5\": REM a turned step, 13 across\r\n"
                         "50 PRESET STEP(0,0)\r\n");
    open("от руки.bas");
    QVERIFY(dialogs->openFailures.isEmpty());
    const QImage opened = canvas()->grab().toImage();
    QCOMPARE(opened.pixelColor(20, 20), screenColour(14));
    QCOMPARE(opened.pixelColor(60, 20), screenColour(14));
    QCOMPARE(opened.pixelColor(60, 40), screenColour(14));
    QCOMPARE(opened.pixelColor(48, 40), screenColour(14));
    QCOMPARE(opened.pixelColor(47, 40), screenColour(0));
    QCOMPARE(opened.pixelColor(46, 40), screenColour(0));

    action("SavesAs")->trigger();
    const QByteArray saved = fileContent(path("от руки.bas"));
    QVERIFY2(saved.startsWith("10 ' a sign\r\n20 SCREEN 9\r\n30 X=0:Y=0\r\n"
                              "40 PSet (20+X,20+Y),14\r\n50 ' its edge\r\n"),
             saved.constData());
    QVERIFY2(saved.contains(" REM a turned step, 13 across\r\n"), saved.constData());
    QVERIFY2(!saved.contains("STEP") && !saved.contains("COLOR"), saved.constData());

    write("снова.bas", saved);
    open("снова.bas");
    QVERIFY(dialogs->openFailures.isEmpty());
    QCOMPARE(canvas()->grab().toImage(), opened);
    QFile::remove(path("снова.bas"));
    action("SavesAs")->trigger();
    QCOMPARE(QString::fromLatin1(fileContent(path("снова.bas"))), QString::fromLatin1(saved));
}

void OpenSaveTest::refusedProgramIsNamedWithItsLineAndTheDrawingKept() {
    write("дом.bas", kHouse);
    write("круг.bas", "10 SCREEN 12\r\n\r\n30 PRINT \"R50\"\r\n");
    open("дом.bas");
    click({300, 200});
    const QString before = savedProgram();

    open("круг.bas");
    QCOMPARE(dialogs->openFailures.size(), 1);
    QCOMPARE(dialogs->openFailures[0].path, path("круг.bas"));
    QCOMPARE(
        dialogs->openFailures[0].reason,
        QString(
            "Строка 3 (номер 30 в программе): «PRINT \"R50\"» — такого оператора "
            "в рисунке не бывает "
            "(бывают SCREEN, X=, Y=, LINE, CIRCLE, PAINT, PSET, PRESET, DRAW, COLOR, CLS и END)."));
    QCOMPARE(savedProgram(), before);
    QCOMPARE(window->windowTitle().replace("[*]", ""), QString("дом.bas — Штрихомат"));
    QVERIFY(window->isWindowModified());
    QCOMPARE(canvas()->grab().toImage().pixelColor(300, 200), screenColour(12));
}

void OpenSaveTest::refusalNamesTheFilesLineAndItsNumberInTheProgram_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    const QString colour = "«Line (1,1)-(2,2),256» — цвет должен быть от 0 до 15; номера от 16 "
                           "до 255 открываются цветом 15, как их рисует BASIC (в DRAW — только в "
                           "P, не в C).";
    QTest::newRow("numbered") << QByteArray("10 SCREEN 12\r\n\r\n40 Line (1,1)-(2,2),256\r\n")
                              << "Строка 3 (номер 40 в программе): " + colour;
    QTest::newRow("not numbered") << QByteArray("SCREEN 12\r\nLine (1,1)-(2,2),256\r\n")
                                  << "Строка 2: " + colour;
    QTest::newRow("no line to name") << QByteArray("10 X=0:Y=0\r\n")
                                     << QString("в файле нет оператора SCREEN 12 (или SCREEN 9).");
    // What stays refused of the spellings people write, each with what the editor could not
    // draw.
    const QByteArray head("SCREEN 9\r\nPSET (10,10)\r\n");
    QTest::newRow("step after a first point")
        << head + "LINE (25,25)-STEP(50,50)\r\n"
        << QString("Строка 3: «LINE (25,25)-STEP(50,50)» — STEP во второй точке LINE после "
                   "первой: BASIC отсчитывает его от прежней точки, а руководство QuickBASIC — "
                   "от первой точки линии, и неясно, что нарисовать; напишите вторую точку без "
                   "STEP.");
    QTest::newRow("colour with a background")
        << head + "COLOR 14,1\r\n"
        << QString("Строка 3: «COLOR 14,1» — COLOR открывается только с одним цветом от 1 до 15, "
                   "без фона.");
    QTest::newRow("cls after drawing")
        << head + "CLS\r\n"
        << QString("Строка 3: «CLS» — CLS стёр бы нарисованное до него (открывается только CLS "
                   "без чисел до первого рисующего оператора).");
    QTest::newRow("turn on screen 12")
        << QByteArray("SCREEN 12\r\nDRAW \"TA30R9\"\r\n")
        << QString("Строка 2: «DRAW \"TA30R9\"» — повороты DRAW (A, TA) открываются только на "
                   "SCREEN 9: на SCREEN 12 они зависят от формы точек, которую не удалось "
                   "измерить.");
    QTest::newRow("another variable")
        << head + "LINE (A,1)-(2,2)\r\n"
        << QString("Строка 3: «LINE (A,1)-(2,2)» — из переменных рисунок знает только X и Y: "
                   "напишите числа вместо других.");
    QTest::newRow("a loop")
        << head + "FOR I = 1 TO 5: PSET (I,I): NEXT I\r\n"
        << QString("Строка 3: «FOR I = 1 TO 5» — циклы, переходы, условия и ввод не "
                   "открываются: рисунок — это программа из рисующих операторов одного за "
                   "другим.");
    QTest::newRow("a view")
        << head + "VIEW (1,1)-(9,9)\r\n"
        << QString("Строка 3: «VIEW (1,1)-(9,9)» — VIEW, WINDOW и PALETTE меняют то, как экран "
                   "показывает рисунок, а холст так не рисует.");
    QTest::newRow("a line style")
        << head + "LINE (1,1)-(9,9),2,,&HF0F0\r\n"
        << QString("Строка 3: «LINE (1,1)-(9,9),2,,&HF0F0» — LINE открывается только в виде "
                   "LINE (x1,y1)-(x2,y2),цвет (или с ,B или ,BF в конце), без стиля линии.");
    QTest::newRow("a tile")
        << head + "PAINT (5,5),CHR$(1)\r\n"
        << QString("Строка 3: «PAINT (5,5),CHR$(1)» — PAINT открывается только в виде "
                   "PAINT (x,y),цвет,граница, без узора и фона.");
    // A CIRCLE refused is told what is wrong with it, and nothing of other statements.
    const QString circleForm = " — CIRCLE открывается в виде CIRCLE (x,y),радиус,цвет,начало,"
                               "конец,сжатие: после радиуса можно опустить любое, но не оставить "
                               "запятую в конце.";
    QTest::newRow("a circle without its radius") << head + "CIRCLE (1,2)\r\n"
                                                 << "Строка 3: «CIRCLE (1,2)»" + circleForm;
    QTest::newRow("a circle ending in commas") << head + "CIRCLE (1,2),5,,,,\r\n"
                                               << "Строка 3: «CIRCLE (1,2),5,,,,»" + circleForm;
    QTest::newRow("a start angle past 2 pi")
        << head + "CIRCLE (50,50),5,2,7,1\r\n"
        << QString("Строка 3: «CIRCLE (50,50),5,2,7,1» — угол дуги CIRCLE больше 2π (6.283185): "
                   "BASIC остановится на нём с ошибкой.");
    QTest::newRow("an aspect in quotes")
        << head + "CIRCLE (50,50),5,2,,,\"2\"\r\n"
        << QString("Строка 3: «CIRCLE (50,50),5,2,,,\"2\"» — начало, конец и сжатие CIRCLE "
                   "пишутся числами, как 1.5, -.5 или 2E-1, не больше 1.7E+38.");
    QTest::newRow("a negative radius")
        << head + "CIRCLE (50,50),-5\r\n"
        << QString("Строка 3: «CIRCLE (50,50),-5» — радиус CIRCLE должен быть от 0 до 32767.");
}

void OpenSaveTest::refusalNamesTheFilesLineAndItsNumberInTheProgram() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    write("круг.bas", text);
    open("круг.bas");
    QCOMPARE(dialogs->openFailures.size(), 1);
    QCOMPARE(dialogs->openFailures[0].reason, reason);
}

void OpenSaveTest::saveAfterOpenWritesTheFileInPlaceWithoutADialog() {
    write("дом.bas", kHouse);
    open("дом.bas");
    click({10, 10});
    action("SavesAs")->trigger();
    QCOMPARE(dialogs->asked, 0);
    QVERIFY(dialogs->overwriteAsked.isEmpty());
    QVERIFY(dialogs->failures.isEmpty());
    QCOMPARE(fileContent(path("дом.bas")), savedProgram().toLatin1());
    QVERIFY(fileContent(path("дом.bas")).startsWith("10 Screen 12\r\n20 X=0:Y=0\r\n"
                                                    "30 Line (100+X,90+Y)-(140+X,50+Y),12\r\n"));
    QVERIFY(!window->isWindowModified());

    // After New, the dialog starts in the folder where the last Save went, with no name; the
    // next Open there too.
    action("New")->trigger();
    dialogs->answers = {QString()};
    action("SavesAs")->trigger();
    QCOMPARE(dialogs->suggestions, QStringList({files->path() + "/"}));
    action("Open")->trigger();
    QCOMPARE(dialogs->openFolders, QStringList({QString(), files->path()}));
}

// Open of what is no program file: the message names the reason in the program's words.
void OpenSaveTest::missingOrUnopenableFileIsRefusedInRussian() {
    QVERIFY(QDir(files->path()).mkdir("папка.bas"));
    write("дом.bas", kHouse);
    open("дом.bas");
    for (const char* name : {"нет.bas", "папка.bas", "дом.bas/нет.bas"}) {
        open(name);
    }
    QCOMPARE(dialogs->openFailures.size(), 3);
    QCOMPARE(dialogs->openFailures[0].reason, QString("Нет такого файла или папки."));
    QCOMPARE(dialogs->openFailures[1].reason, QString("Это папка, а не файл."));
    QCOMPARE(dialogs->openFailures[2].reason, QString("Часть пути — не папка."));
    QCOMPARE(window->windowTitle().replace("[*]", ""), QString("дом.bas — Штрихомат"));
}

void OpenSaveTest::anotherExistingFileIsAskedAbout() {
    write("дом.bas", kHouse);
    write("чужой.bas", "10 PRINT 1\r\n");
    open("дом.bas");
    dialogs->answers = {path("чужой.bas"), path("новый.bas")};
    dialogs->overwriteAnswers = {false};
    action("SaveAs")->trigger();
    // Declined: the dialog comes back at the file named, and the other name is saved instead.
    QCOMPARE(dialogs->overwriteAsked, QStringList({path("чужой.bas")}));
    QCOMPARE(dialogs->suggestions, QStringList({path("дом.bas"), path("чужой.bas")}));
    QCOMPARE(fileContent(path("чужой.bas")), QByteArray("10 PRINT 1\r\n"));
    QCOMPARE(fileContent(path("новый.bas")), savedProgram().toLatin1());

    // The drawing's own file is now the new one; the old one is another file again.
    dialogs->answers = {path("дом.bas")};
    action("SaveAs")->trigger();
    QCOMPARE(dialogs->overwriteAsked, QStringList({path("чужой.bas"), path("дом.bas")}));
    QCOMPARE(window->windowTitle().replace("[*]", ""), QString("дом.bas — Штрихомат"));
}

void OpenSaveTest::successfulSaveSaysSoWithoutMovingTheLayout() {
    const QSize canvasBefore = canvas()->size();
    auto* notice = window->findChild<QLabel*>("Notice");
    QVERIFY(notice && !notice->isVisible());
    click({10, 10});
    dialogs->answers = {path("точка.bas")};
    action("SavesAs")->trigger();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("Сохранено в «точка.bas», строк: 4"));
    // It floats over the canvas's view, inside the part that shows the drawing.
    QCOMPARE(notice->parentWidget(), window->findChild<QWidget*>("CanvasView"));
    const QRect shown(canvas()->mapTo(notice->parentWidget(), QPoint(0, 0)), canvas()->size());
    QVERIFY(shown.contains(notice->geometry()));
    QCOMPARE(canvas()->size(), canvasBefore);
    // It lets the pointer through: a click on it still draws.
    click(canvas()->mapFrom(notice->parentWidget(), notice->geometry().center()));
    QCOMPARE(window->editor().record().size(), std::size_t{2});
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 6000);
}

void OpenSaveTest::exportWritesQBasicsWholeScreen() {
    window->resize(300, 200); // smaller than QBASIC's screen: the picture still holds it all
    QApplication::processEvents();
    write("дом.bas", kHouse);
    open("дом.bas");
    dialogs->exportAnswers = {path("дом-картинка.png")};
    action("ExportImage")->trigger();
    QCOMPARE(dialogs->exportSuggestions, QStringList({path("дом.png")}));
    QVERIFY(dialogs->failures.isEmpty());
    QImage picture(path("дом-картинка.png"));
    QCOMPARE(picture.size(), QSize(640, 480));
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             paintedScreen(window->editor().record(), {640, 480}));
    QCOMPARE(picture.pixelColor(150, 90), screenColour(14));
    QCOMPARE(picture.pixelColor(100, 91), QColor(Qt::black));
    QVERIFY(window->findChild<QLabel*>("Notice")->text().contains("дом-картинка.png"));
}

void OpenSaveTest::exportFailureIsReported() {
    QVERIFY(QDir(files->path()).mkdir("папка.png"));
    dialogs->exportAnswers = {path("папка.png")};
    action("ExportImage")->trigger();
    QCOMPARE(dialogs->failures.size(), 1);
    QCOMPARE(dialogs->failures[0].path, path("папка.png"));
    QCOMPARE(dialogs->failures[0].reason, QString("Это папка, а не файл."));
}

void OpenSaveTest::droppedProgramOpens() {
    write("дом.bas", kHouse);
    write("дом.txt", kHouse);
    const auto drop = [&](const QString& name) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(name))});
        const QPoint at = canvas()->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        return enter.isAccepted();
    };
    QVERIFY(!drop("дом.txt"));
    QVERIFY(window->editor().record().empty());
    QVERIFY(drop("дом.bas"));
    // It opens once the drop is over.
    QTRY_COMPARE(window->editor().record().size(), std::size_t{3});
    QCOMPARE(QString::fromStdString(window->editor().fileName()), path("дом.bas"));
}

// With no recovery copy (its folder cannot be made: a file stands there), closing asks; Save
// saves and closes, a Save dialog cancelled keeps the window, Cancel keeps it too.
void OpenSaveTest::closingWithNoCopyAsksAndSavesWhenTold() {
    write("не папка", "");
    window->keepRecoveryCopy(path("не папка"));
    click({10, 10});
    using Answer = SaveDialogs::UnsavedWork;
    dialogs->unsavedWorkAnswers = {Answer::Cancel, Answer::Save};
    QVERIFY(!window->close());
    QVERIFY(!window->close()); // the Save dialog cancelled
    QCOMPARE(dialogs->unsavedWorkAsked.size(), 2);
    QVERIFY(!dialogs->unsavedWorkAsked.first().isEmpty()); // the copy's reason
    dialogs->unsavedWorkAnswers = {Answer::Save};
    dialogs->answers = {path("при выходе.bas")};
    QVERIFY(window->close());
    QCOMPARE(fileContent(path("при выходе.bas")), savedProgram().toLatin1());
    QVERIFY(!window->isWindowModified());
}

QTEST_MAIN(OpenSaveTest)
// Opening is one step: Ctrl+Z brings back the drawing before it, its file and numbering, so
// that a Save then offers that drawing's file, not the opened one.
void OpenSaveTest::undoOfAnOpeningBringsBackThePreviousDrawingAndItsFile() {
    write("дом.bas", kHouse);
    click({5, 5});
    action("Nomb")->trigger();
    dialogs->answers = {path("точка.bas")};
    action("SavesAs")->trigger();
    open("дом.bas");
    QVERIFY(action("Nomb")->isChecked());

    action("Undo")->trigger();
    QCOMPARE(window->windowTitle().replace("[*]", ""), QString("точка.bas — Штрихомат"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(!action("Nomb")->isChecked());
    QCOMPARE(savedProgram(), QString("Screen 12\r\nX=0:Y=0\r\nLine (5+X,4+Y)-(5+X,5+Y),12\r\n"
                                     "End\r\n"));
    QCOMPARE(canvas()->grab().toImage().pixelColor(120, 70), QColor(Qt::black));

    action("Redo")->trigger();
    QCOMPARE(window->windowTitle().replace("[*]", ""), QString("дом.bas — Штрихомат"));
    QCOMPARE(canvas()->grab().toImage().pixelColor(120, 70), screenColour(12));
}

#include "open_save_test.moc"
