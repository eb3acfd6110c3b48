#include "main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

namespace {

// Qt's own dialogs and buttons speak Russian too, when Qt's translations are installed.
void loadQtTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

void centreOnScreen(QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    window.move(available.center() - window.frameGeometry().center() + window.pos());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("shtrihomat");
    QApplication::setApplicationDisplayName(QObject::tr("Штрихомат"));
    loadQtTranslations(app);

    MainWindow window;
    window.adjustSize();
    centreOnScreen(window);
    window.show();
    return QApplication::exec();
}
