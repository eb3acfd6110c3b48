#include "window/app/application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString file = fileFromCommandLine(QApplication::arguments());
    const auto window = showEditorWindow(file);
    return QApplication::exec();
}
