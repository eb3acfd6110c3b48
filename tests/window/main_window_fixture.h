#pragma once

#include "fake_save_dialogs.h"

#include "window/app/main_window.h"
#include "window/files/program_settings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real main window as a window test meets it: started as at a first start (no recent
// files, no remembered window or layout), its dialogs answered by a FakeSaveDialogs, with a
// folder of the test's own for its files. A Qt Test class derives from it after QObject and
// calls initWindow() from its init() and cleanupWindow() from its cleanup().
class MainWindowFixture {
protected:
    void initWindow() {
        programSettings().clear();
        files = std::make_unique<QTemporaryDir>();
        openWindow();
    }
    void cleanupWindow() {
        delete window;
        window = nullptr;
    }
    // Opens a window with new fake dialogs, shown and exposed; as at a second start when one
    // was open before, which goes only once the new one has read the settings.
    void openWindow() {
        auto fake = std::make_unique<FakeSaveDialogs>();
        FakeSaveDialogs* answering = fake.get();
        auto* opened = new MainWindow(std::move(fake));
        delete window;
        window = opened;
        dialogs = answering;
        window->adjustSize();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    QWidget* canvas() const { return window->findChild<QWidget*>("Picture1"); }
    const drawing::StatementRecord& record() const { return window->editor().record(); }
    // The window takes the keys, as a person's click on it gives it them.
    void activate() {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    // As shown: a readout may follow the drawing once the window's events come round.
    QString label(const char* name) const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return window->findChild<QLabel*>(name)->text();
    }
    QString path(const QString& name) const { return files->filePath(name); }

    // Saves through File → Save As to the test's file `name`, for `target`.
    void saveAs(const QString& name, drawing::Target target) {
        dialogs->answers = {path(name)};
        dialogs->targetAnswers = {target};
        action("SaveAs")->trigger();
    }
    // Writes `bytes` to the test's file `name`.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // Writes `bytes` to the test's file `name` and opens it through File → Open, which must
    // take it.
    void open(const QString& name, const QByteArray& bytes) {
        write(name, bytes);
        if (QTest::currentTestFailed()) {
            return;
        }
        dialogs->openAnswers = {path(name)};
        action("Open")->trigger();
        QVERIFY(dialogs->openFailures.isEmpty());
    }

    std::unique_ptr<QTemporaryDir> files;
    FakeSaveDialogs* dialogs = nullptr;
    MainWindow* window = nullptr;
};
