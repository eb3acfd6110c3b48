// The editor as a person starts it, driven by a script on its command line, so that the
// recovery test can quit it, kill it and start it again in processes of their own:
//
//     recovery_child [--file-size-limit BYTES] [--file F] step...
//
// A file size limit makes every file the editor writes stop growing there, as on a full disk.
//
// Steps: click:X,Y  new  undo  compact (Файл → Компактная запись)  save:PATH  flush (the copy
// written now)  settle (the copy caught up by itself, as it does within a second)  hang (say
// "ready", then wait to be killed)  quit:ANSWER (Ctrl+Q; should the editor ask about unsaved
// work, the answer is the button: Save, Discard or Cancel; prints whether it asked and whether
// the window closed)  report (print the drawing, its file, its mark, the notice
// and how many steps undo takes back, and last whether the drawing is in the compact form).
#include "test_support.h"

#include "window/app/application.h"

#include "drawing/format/program_file.h"

#include <QAction>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <thread>

#include <sys/resource.h>

namespace {

// Save as a person does it: Ctrl+S, the name typed into Qt's dialog, Enter.
void save(MainWindow& window, const QString& path) {
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    window.findChild<QAction*>("SaveAs")->trigger();
}

// The program as Save would write it unnumbered, with plain line ends.
QByteArray programText(const drawing::Editor& editor) {
    return QByteArray::fromStdString(drawing::programFileText(editor.record(), false))
        .replace("\r\n", "\n");
}

// Quit as a person does it, answering the question about unsaved work should it come.
void quit(MainWindow& window, const QString& answer) {
    bool asked = false;
    QTimer::singleShot(0, [&asked, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->objectName() == "UnsavedWorkQuestion") {
            asked = true;
            const auto button = answer == "Save"      ? QMessageBox::Save
                                : answer == "Discard" ? QMessageBox::Discard
                                                      : QMessageBox::Cancel;
            box->button(button)->click();
        }
    });
    window.findChild<QAction*>("Exitus")->trigger();
    std::printf("asked: %d\nclosed: %d\n", asked, !window.isVisible());
}

void report(MainWindow& window) {
    const drawing::Editor& editor = window.editor();
    const auto* notice = window.findChild<QLabel*>("Notice");
    std::printf("program:\n%s", programText(editor).constData());
    std::printf("file: %s\nmodified: %d\nnotice: %s\n", editor.fileName().c_str(),
                editor.modified(), notice->isVisible() ? qPrintable(notice->text()) : "");
    const bool compact = editor.compact();
    int steps = 0;
    auto* undo = window.findChild<QAction*>("Undo");
    while (editor.canUndo()) {
        undo->trigger();
        ++steps;
    }
    std::printf("undo steps: %d\nafter undoing all:\n%s", steps,
                programText(editor).constData());
    std::printf("compact: %d\n", compact);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList steps = QApplication::arguments().mid(1);
    if (steps.value(0) == "--file-size-limit") {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = steps.value(1).toULongLong();
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        steps = steps.mid(2);
    }
    QString file;
    if (steps.value(0) == "--file") {
        file = steps.value(1);
        steps = steps.mid(2);
    }
    const auto window = showEditorWindow(file);
    QWidget* canvas = window->findChild<QWidget*>("Picture1");
    for (const QString& step : steps) {
        const QString argument = step.section(':', 1);
        if (step.startsWith("click:")) {
            clickOn(canvas, QPoint(argument.section(',', 0, 0).toInt(),
                                 argument.section(',', 1).toInt()));
        } else if (step == "new") {
            window->findChild<QAction*>("New")->trigger();
        } else if (step.startsWith("save:")) {
            save(*window, argument);
        } else if (step == "compact") {
            window->findChild<QAction*>("CompactForm")->trigger();
        } else if (step == "undo") {
            window->findChild<QAction*>("Undo")->trigger();
        } else if (step == "flush") {
            std::printf("flushed: %d\n", window->flushRecoveryCopy());
        } else if (step == "settle") {
            // As the editor runs by itself: its timer brings the copy up to date.
            if (!QTest::qWaitFor([&] { return window->recoveryCopySettled(); }, 10000)) {
                return 1;
            }
        } else if (step == "hang") {
            std::printf("ready\n");
            std::fflush(stdout);
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        } else if (step.startsWith("quit:")) {
            quit(*window, argument);
        } else if (step == "report") {
            report(*window);
        }
    }
    std::fflush(stdout);
    return 0;
}
