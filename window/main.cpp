#include "application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto window = showEditorWindow();
    return QApplication::exec();
}
