#include "main_window.h"

#include "canvas_widget.h"
#include "file_commands.h"
#include "file_drop.h"
#include "notice.h"
#include "status_strip.h"

#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QVBoxLayout>

MainWindow::MainWindow(std::unique_ptr<SaveDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), editor_(std::make_unique<drawing::Editor>()),
      dialogs_(std::move(dialogs)), canvas_(new CanvasWidget(*editor_)),
      strip_(new StatusStrip(*editor_)), notice_(new Notice(canvas_)),
      files_(std::make_unique<FileCommands>(*editor_, *dialogs_, *this, *notice_)) {
    setObjectName("Form1");
    fileStateChanged(editor_->fileName(), editor_->modified());
    setWindowIcon(QIcon(":/icons/shtrihomat.svg"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 1);
    layout->addWidget(strip_);
    setCentralWidget(central);
    createMenu();
    new FileDrop(*this, [this](const QString& path) { openFile(path); });
    editor_->addListener(*this);
}

// The widgets go first: they stop listening to the editor as they are destroyed.
MainWindow::~MainWindow() {
    editor_->removeListener(*this);
    delete centralWidget();
}

void MainWindow::createMenu() {
    QMenu* files = menuBar()->addMenu(tr("&Файл"));
    files->setObjectName("Files");
    const auto addCommand = [&](const char* name, const QString& text, const QKeySequence& keys,
                                auto command) {
        QAction* action = files->addAction(text, keys, this, command);
        action->setObjectName(name);
        return action;
    };
    drawing::Editor& editor = *editor_;
    addCommand("New", tr("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N),
               [&editor] { editor.newDrawing(); });
    addCommand("Open", tr("Открыть…"), QKeySequence(Qt::CTRL | Qt::Key_O),
               [this] { files_->open(); });
    addCommand("SavesAs", tr("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S),
               [this] { files_->save(); });
    addCommand("ExportImage", tr("Экспортировать изображение…"), {},
               [this] { files_->exportImage(); });
    files->addSeparator()->setObjectName("retr");
    numbering_ = addCommand("Nomb", tr("Номеровать"), {}, [&editor] { editor.toggleNumbering(); });
    numbering_->setCheckable(true);
    numbering_->setChecked(editor.numbered());
    files->addSeparator()->setObjectName("kojikjh");
    addCommand("Exitus", tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}

void MainWindow::numberingChanged(bool numbered) {
    numbering_->setChecked(numbered);
}

// The file's name before the program's, with Qt's mark for unsaved changes.
void MainWindow::fileStateChanged(const std::string& fileName, bool modified) {
    const QString program = tr("Штрихомат");
    setWindowTitle(fileName.empty()
                       ? program + "[*]"
                       : QString("%1[*] — %2")
                             .arg(QFileInfo(QString::fromStdString(fileName)).fileName(), program));
    setWindowModified(modified);
}

bool MainWindow::openFile(const QString& path) {
    return files_->openFile(path);
}

void MainWindow::showNotice(const QString& text) {
    notice_->showMessage(text);
}
