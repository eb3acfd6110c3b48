#include "window/save_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `answer` on the modal dialog once it is open.
void whenModalOpens(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            whenModalOpens(answer);
            return;
        }
        answer(modal);
    });
}

} // namespace

class SaveDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void saveDialogOffersBasFilesAndAddsTheExtension();
    void cancelledSaveDialogGivesNoPath();
    void failureMessageNamesTheFileAndTheReasonInRussian();
};

void SaveDialogsTest::saveDialogOffersBasFilesAndAddsTheExtension() {
    QTemporaryDir folder;
    QtSaveDialogs dialogs;
    QStringList filters;
    QStringList buttons;
    bool confirmsOverwrite = false;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            buttons.append(button->text().remove('&'));
        }
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDirectory(folder.path());
        dialog->selectFile("домик");
        static_cast<QDialog*>(dialog)->accept();
    });
    const QString path = dialogs.askSavePath(nullptr);
    QCOMPARE(filters, QStringList({"Файлы QBASIC (*.bas)"}));
    // Qt's own texts speak Russian too.
    QVERIFY2(buttons.contains("Сохранить") && buttons.contains("Отмена"),
             qPrintable(buttons.join(", ")));
    QVERIFY(confirmsOverwrite);
    QCOMPARE(path, folder.filePath("домик.bas"));
}

void SaveDialogsTest::cancelledSaveDialogGivesNoPath() {
    QtSaveDialogs dialogs;
    whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QCOMPARE(dialogs.askSavePath(nullptr), QString());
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
    dialogs.reportSaveFailure(nullptr, "/home/ученик/рисунок.bas", "No space left on device");
    QCOMPARE(text, QString("Не удалось сохранить файл «/home/ученик/рисунок.bas».\n"
                           "No space left on device"));
}

QTEST_MAIN(SaveDialogsTest)
#include "save_dialogs_test.moc"
