#include "window/app/application.h"

#include "window/app/deferred_icon_style.h"
#include "window/files/recovery_copy.h"

#include <QCommandLineParser>
#include <QScreen>

namespace {

void centreOnScreen(QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    // Moves by the distance between the two centres: for a desktop of 1920x1080 at (0,0) and an
    // 800x600 frame at (100,100), 959-499+100 gives x 560.
    window.move(available.center() - window.frameGeometry().center() + window.pos());
}

} // namespace

QString fileFromCommandLine(const QStringList& arguments) {
    QApplication::setApplicationVersion(SHTRIHOMAT_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QObject::tr("Штрихомат: рисунок из отрезков, сохраняемый программой на QBASIC."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QObject::tr("файл"),
                                 QObject::tr("Программа .bas, которую открыть."),
                                 QObject::tr("[файл]"));
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        qWarning("%s", qPrintable(QObject::tr("Можно открыть только один файл.")));
        // Ends the process with exit code 1, so the return below sees one name or none.
        parser.showHelp(1);
    }
    // With no name given, value(0) yields an empty string rather than failing.
    return files.value(0);
}

std::unique_ptr<MainWindow> showEditorWindow(const QString& file) {
    QApplication::setApplicationName("shtrihomat");
    // No display name: the window's title names the program itself, and Qt would append the
    // name again to a title that differs from it ("Штрихомат* — Штрихомат").

    // Once, and owned by the application from then on.
    if (!dynamic_cast<DeferredIconStyle*>(QApplication::style())) {
        QApplication::setStyle(new DeferredIconStyle);
    }
    auto window = std::make_unique<MainWindow>();
    if (!window->restorePlacement()) {
        window->adjustSize();
        centreOnScreen(*window);
    }
    window->show();
    window->keepRecoveryCopy(RecoveryCopy::defaultFolder());
    // Not when the window was closed while its recovery copy came back.
    if (!file.isEmpty() && window->isVisible()) {
        window->openOrStartFile(file);
    }
    return window;
}
