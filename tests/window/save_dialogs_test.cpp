/*
 * Drives the real dialogs of QtSaveDialogs and checks what they show and what path, answer or
 * target comes back. The dialog calls block until the dialog closes, so a test first arms
 * whenModalOpens with a handler and only then makes the call. The handler runs inside the dialog's
 * own event loop, copies what it sees into the test's locals and accepts or rejects, which lets
 * the call return. The checks after the call compare those locals with Russian texts, so
 * initTestCase has to set the language first. Files live in a temporary folder made anew by the
 * test that needs one.
 */
#include "window/app/program_language.h"
#include "window/files/save_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace {

// Runs `answer` on the modal dialog once it is open.
void whenModalOpens(std::function<void(QWidget*)> answer) {
    // The zero timer fires only when an event loop runs, which here is the loop the dialog starts.
    // The handler is captured by value because this function has returned long before that.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // The loop may turn before the dialog is up; a fresh timer tries again on the next
            // turn instead of giving up.
            whenModalOpens(answer);
            return;
        }
        // Runs once per arming. The handler has to close the dialog, or the call that opened it
        // never returns; the locals it captured by reference live on because that call is still on
        // the stack.
        answer(modal);
    });
}

} // namespace

// Qt Test finds the private slots through the meta-object: initTestCase runs before the others,
// and a slot ending in _data fills the table for the slot of the same name without the ending,
// which then runs once per row.
class SaveDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void saveDialogOffersBasFilesAndAddsTheExtension();
    void saveDialogStartsAtTheSuggestedFolderAndName();
    void saveDialogsFileTypeIsTheTarget_data();
    void saveDialogsFileTypeIsTheTarget();
    void saveDialogForAnUntitledDrawingOffersTheFolderAndNoName();
    void cancelledSaveDialogGivesNoPath();
    void failureMessageNamesTheFileAndTheReasonInRussian();
    void overwriteQuestionDefaultsToNo();
    void openDialogOffersBasFilesAndStartsInTheFolder();
    void openFailureNamesTheFileAndTheReason();
    void exportDialogOffersPngAndAddsTheExtension();
    void detailViewShowsWholeRussianTexts_data();
    void detailViewShowsWholeRussianTexts();
};

// As the program starts: Qt's own texts in its language (Russian in the tests' plain locale).
void SaveDialogsTest::initTestCase() {
    // Sets the language for the whole run. A locale that leads to another language fails here, and
    // Qt Test then skips the remaining tests instead of reporting every Russian text as wrong.
    QCOMPARE(speakUsersLanguage(), ProgramLanguage::Russian);
}

void SaveDialogsTest::saveDialogOffersBasFilesAndAddsTheExtension() {
    QTemporaryDir folder;
    QtSaveDialogs dialogs;
    drawing::Target target = drawing::Target::QBasicScreen12;
    QStringList filters;
    QStringList buttons;
    bool confirmsOverwrite = false;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        // Button texts carry an & before their shortcut letter; it is removed so that the plain
        // words can be compared.
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            buttons.append(button->text().remove('&'));
        }
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        QCOMPARE(dialog->objectName(), QString("Dialog1"));
        // The call below suggests no folder and no name, so the handler supplies both. The name
        // has no extension: "домик" has to come back as "домик.bas".
        dialog->setDirectory(folder.path());
        dialog->selectFile("домик");
        // QFileDialog makes accept() protected, while in QDialog it is public. The call through
        // the base is virtual and still runs QFileDialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    const QString path = dialogs.askSavePath(nullptr, QString(), QString(), target);
    QCOMPARE(filters, QStringList({"QBASIC, QuickBASIC, QB64 — SCREEN 12 (*.bas)",
                                   "GW-BASIC, PC-BASIC — SCREEN 9 (*.bas)"}));
    // The target goes in and out by reference; accepting without touching the file type has to
    // leave it as it was.
    QCOMPARE(target, drawing::Target::QBasicScreen12);
    // Qt's own texts speak Russian too.
    QVERIFY2(buttons.contains("Сохранить") && buttons.contains("Отмена"),
             qPrintable(buttons.join(", ")));
    // The window asks, since only it knows which file is the drawing's own.
    QVERIFY(!confirmsOverwrite);
    QCOMPARE(path, folder.filePath("домик.bas"));
}

void SaveDialogsTest::saveDialogsFileTypeIsTheTarget_data() {
    QTest::addColumn<drawing::Target>("offered");
    QTest::addColumn<int>("chosenFilter");
    QTest::addColumn<drawing::Target>("chosen");
    // In chosenFilter, -1 leaves the file type alone and other values index the dialog's filters.
    // This row starts from SCREEN 9, the second filter, so a dialog that just began at its first
    // one would fail.
    QTest::newRow("kept") << drawing::Target::GwBasicScreen9 << -1
                          << drawing::Target::GwBasicScreen9;
    QTest::newRow("to SCREEN 9") << drawing::Target::QBasicScreen12 << 1
                                 << drawing::Target::GwBasicScreen9;
    QTest::newRow("to SCREEN 12") << drawing::Target::GwBasicScreen9 << 0
                                  << drawing::Target::QBasicScreen12;
}

// The dialog starts at the drawing's target, and the file type chosen is the target saved for.
void SaveDialogsTest::saveDialogsFileTypeIsTheTarget() {
    QFETCH(drawing::Target, offered);
    QFETCH(int, chosenFilter);
    QFETCH(drawing::Target, chosen);
    QTemporaryDir folder;
    QtSaveDialogs dialogs;
    drawing::Target target = offered;
    QString startedAt;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Read before the choice below changes it, since the starting filter is checked separately
        // from the final target.
        startedAt = dialog->selectedNameFilter();
        if (chosenFilter >= 0) {
            dialog->selectNameFilter(dialog->nameFilters().value(chosenFilter));
        }
        dialog->setDirectory(folder.path());
        dialog->selectFile("цель");
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.askSavePath(nullptr, QString(), QString(), target),
             folder.filePath("цель.bas"));
    // The target's number serves as the index into targetFilters(), so the enumerators and that
    // list have to keep the same order.
    QCOMPARE(startedAt, QtSaveDialogs::targetFilters().value(static_cast<int>(offered)));
    QCOMPARE(target, chosen);
}

// So that Ctrl+S and Enter save the drawing where it came from.
void SaveDialogsTest::saveDialogStartsAtTheSuggestedFolderAndName() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("Рисунки"));
    const QString own = folder.filePath("Рисунки/дом.bas");
    // Creates an empty file, closed again as the temporary QFile is destroyed, so that the
    // suggested name belongs to a file that exists.
    QFile(own).open(QIODevice::WriteOnly);
    QtSaveDialogs dialogs;
    drawing::Target target = drawing::Target::QBasicScreen12;
    QString directory;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        directory = dialog->directory().absolutePath();
        // Accepted untouched, as Enter would do: folder and name in the result can come only from
        // the suggestion. The save dialog leaves the overwrite question to the window, so no
        // second modal opens over the existing file.
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.askSavePath(nullptr, folder.filePath("Рисунки"), "дом.bas", target), own);
    QCOMPARE(directory, folder.filePath("Рисунки"));
}

// Not the name of the drawing saved last: Enter must not replace another drawing's file.
void SaveDialogsTest::saveDialogForAnUntitledDrawingOffersTheFolderAndNoName() {
    QTemporaryDir folder;
    // Gives the folder a drawing whose name could be offered by mistake.
    QFile(folder.filePath("прошлый.bas")).open(QIODevice::WriteOnly);
    QtSaveDialogs dialogs;
    drawing::Target target = drawing::Target::QBasicScreen12;
    QString directory;
    // A marker that differs from the expected empty text, so the check passes only if the name
    // field was really read.
    QString name = "<none>";
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        directory = dialog->directory().absolutePath();
        // This is the object name inside Qt's own widget dialog; a platform's native dialog has no
        // such child to find.
        name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        static_cast<QDialog*>(dialog)->reject();
    });
    QCOMPARE(dialogs.askSavePath(nullptr, folder.path(), QString(), target), QString());
    QCOMPARE(directory, folder.path());
    QCOMPARE(name, QString());
}

void SaveDialogsTest::cancelledSaveDialogGivesNoPath() {
    QtSaveDialogs dialogs;
    drawing::Target target = drawing::Target::QBasicScreen12;
    // Closes the dialog as Cancel does; the call then has to return an empty string, which is how
    // callers tell that no file was chosen.
    whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QCOMPARE(dialogs.askSavePath(nullptr, QString(), QString(), target), QString());
}

void SaveDialogsTest::failureMessageNamesTheFileAndTheReasonInRussian() {
    QtSaveDialogs dialogs;
    QString text;
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        box->accept();
    });
    // The reason is passed in English on purpose of the check: only the sentence around it is
    // Russian, and the reason follows on its own line unchanged.
    dialogs.reportSaveFailure(nullptr, "/home/ученик/рисунок.bas", "No space left on device");
    QCOMPARE(text, QString("Не удалось сохранить файл «/home/ученик/рисунок.bas».\n"
                           "No space left on device"));
}

void SaveDialogsTest::overwriteQuestionDefaultsToNo() {
    QtSaveDialogs dialogs;
    QString text;
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        // Return presses the default button. Were that Yes, confirmOverwrite would return true and
        // a hasty Enter would replace the file.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!dialogs.confirmOverwrite(nullptr, "/tmp/дом.bas"));
    QCOMPARE(text, QString("Файл «/tmp/дом.bas» уже существует.\nЗаменить его?"));
}

void SaveDialogsTest::openDialogOffersBasFilesAndStartsInTheFolder() {
    QTemporaryDir folder;
    QFile(folder.filePath("дом.bas")).open(QIODevice::WriteOnly);
    QtSaveDialogs dialogs;
    QStringList filters;
    QString directory;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // The object names tell the two dialogs apart: the save dialog is Dialog1, this one
        // OpenDialog.
        QCOMPARE(dialog->objectName(), QString("OpenDialog"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        // The bare name is resolved against the folder the dialog started in, so the full path
        // returned also depends on that folder.
        dialog->selectFile("дом.bas");
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.askOpenPath(nullptr, folder.path()), folder.filePath("дом.bas"));
    QCOMPARE(filters, QStringList({"Файлы QBASIC (*.bas)", "Все файлы (*)"}));
    QCOMPARE(directory, folder.path());
}

void SaveDialogsTest::openFailureNamesTheFileAndTheReason() {
    QtSaveDialogs dialogs;
    QString text;
    // Shared by both boxes below. It has to be armed again before the second call, because an
    // armed handler answers one dialog only.
    const auto readTheBox = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        box->accept();
    };
    whenModalOpens(readTheBox);
    dialogs.reportOpenFailure(nullptr, "/home/ученик/круг.bas", "Строка 3: «CIRCLE (1,1),5».");
    QCOMPARE(text, QString("Не удалось открыть файл «/home/ученик/круг.bas».\n"
                           "Строка 3: «CIRCLE (1,1),5»."));
    // A reason that names no line begins its own sentence all the same.
    whenModalOpens(readTheBox);
    // The reason goes in with a small "в" and is expected back with a capital "В", whereas "Строка
    // 3" above already began with one.
    dialogs.reportOpenFailure(nullptr, "/home/ученик/пусто.bas",
                              "в файле нет оператора SCREEN 12 (или SCREEN 9).");
    QCOMPARE(text, QString("Не удалось открыть файл «/home/ученик/пусто.bas».\n"
                           "В файле нет оператора SCREEN 12 (или SCREEN 9)."));
}

void SaveDialogsTest::exportDialogOffersPngAndAddsTheExtension() {
    QTemporaryDir folder;
    QtSaveDialogs dialogs;
    QStringList filters;
    QString title;
    bool confirmsOverwrite = false;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // Replaces the suggested "дом.png" by a name without extension, so the ending in the
        // result was added by the dialog. The folder is empty, so accepting raises no overwrite
        // question.
        dialog->selectFile("дом");
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.askExportPath(nullptr, folder.path(), "дом.png"),
             folder.filePath("дом.png"));
    QCOMPARE(filters, QStringList({"Изображения PNG (*.png)"}));
    // Its own title, not Save As's.
    QCOMPARE(title, QString("Экспортировать изображение"));
    // Unlike the save dialog, this one asks about an existing file itself.
    QVERIFY(confirmsOverwrite);
}

using AskPath = void (*)(QtSaveDialogs&, const QString& folder);
// Lets the function pointer travel through the test's data table, whose columns need a registered
// meta-type.
Q_DECLARE_METATYPE(AskPath)

void SaveDialogsTest::detailViewShowsWholeRussianTexts_data() {
    QTest::addColumn<AskPath>("ask");
    // The explicit AskPath turns the lambda into a plain function pointer; the row's << would
    // otherwise see the lambda's own type, which does not match the column.
    QTest::newRow("open") << AskPath([](QtSaveDialogs& d, const QString& folder) {
        d.askOpenPath(nullptr, folder);
    });
    QTest::newRow("save as") << AskPath([](QtSaveDialogs& d, const QString& folder) {
        // Needed only because askSavePath takes the target by reference; its final value is not
        // looked at.
        drawing::Target target = drawing::Target::QBasicScreen12;
        d.askSavePath(nullptr, folder, {}, target);
    });
    QTest::newRow("export") << AskPath([](QtSaveDialogs& d, const QString& folder) {
        d.askExportPath(nullptr, folder, {});
    });
}

// Qt's dialog in Russian: a folder's type is Russian too, and the size, type and date columns
// are as wide as what they show (Qt sizes them for English dates, which are shorter).
void SaveDialogsTest::detailViewShowsWholeRussianTexts() {
    QFETCH(AskPath, ask);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("рисунки"));
    // One file for each dialog's file type: each shows the folder and one file.
    for (const char* name : {"дом.bas", "дом.png"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Gives the size column a number of several digits to fit, not just a zero.
        file.write(QByteArray(123'456, ' '));
    }
    // Qt's dialog keeps its columns in its own settings (of this test's home): each row starts
    // from Qt's widths, not from those an earlier dialog left.
    QSettings(QSettings::UserScope, "QtProject").remove("FileDialog");
    QtSaveDialogs dialogs;
    QStringList folderRow;
    QList<int> widths, widthsNeeded;
    whenModalOpens([&](QWidget* modal) {
        // If the view is not found, the model stays null, measure keeps returning false and the
        // lists stay empty, so the checks after the call fail without a null pointer being used.
        auto* details = modal->findChild<QTreeView*>("treeView");
        QAbstractItemModel* model = details ? details->model() : nullptr;
        const QModelIndex root = details ? details->rootIndex() : QModelIndex();
        // The rows, their types and the columns' widths come in bit by bit, after the dialog
        // shows: measured until both rows are typed and every column fits, or time runs out.
        const auto measure = [&] {
            // measure runs many times; clearing first means the checks see the last pass alone.
            folderRow.clear();
            widths.clear();
            widthsNeeded.clear();
            // Two rows are the folder and the one file that passes the dialog's filter; before
            // both are listed there is nothing to measure.
            if (!model || model->rowCount(root) != 2) {
                return false;
            }
            bool typed = true, fits = true;
            for (int row = 0; row < 2; ++row) {
                typed = typed && !model->index(row, 2, root).data().toString().isEmpty();
            }
            // The folder is looked up by name, so the test does not depend on how the view sorts
            // its rows.
            const auto folderAt = model->match(model->index(0, 0, root), Qt::DisplayRole,
                                               "рисунки", 1, Qt::MatchExactly);
            for (int column = 0; column < model->columnCount(root) && !folderAt.isEmpty();
                 ++column) {
                folderRow.append(model->index(folderAt[0].row(), column, root).data().toString());
            }
            // Column 0, the name, is left out; 1 to 3 are size, type and date. The width needed is
            // the widest cell: with hints of 80 and 95 a column of 90 does not fit, one of 95
            // does.
            for (int column = 1; column <= 3; ++column) {
                widths.append(details->header()->sectionSize(column));
                int needed = 0;
                for (int row = 0; row < 2; ++row) {
                    needed = std::max(
                        needed, details->sizeHintForIndex(model->index(row, column, root)).width());
                }
                widthsNeeded.append(needed);
                fits = fits && widths.back() >= needed;
            }
            return typed && fits;
        };
        // The result is not used: on a timeout the checks below fail with the last widths
        // measured, and the dialog still has to be rejected for ask to return.
        QTest::qWaitFor(measure);
        static_cast<QDialog*>(modal)->reject();
    });
    ask(dialogs, folder.path());
    QCOMPARE(folderRow.value(2), QString("Папка"));
    // Without this, empty lists would let the loop below pass with nothing compared.
    QCOMPARE(widths.size(), 3);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // The lists begin at column 1, so index 0 is reported as column 1.
        QVERIFY2(widths[i] >= widthsNeeded[i],
                 qPrintable(QString("column %1: %2 < %3").arg(i + 1).arg(widths[i]).arg(
                     widthsNeeded[i])));
    }
}

// Supplies main() with a QApplication. The class with Q_OBJECT is declared in a .cpp file, so its
// moc output is included right after.
QTEST_MAIN(SaveDialogsTest)
#include "save_dialogs_test.moc"
