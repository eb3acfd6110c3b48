#include "main_window.h"

#include "canvas_widget.h"
#include "program_file_writer.h"
#include "status_strip.h"

#include <QIcon>
#include <QMenuBar>
#include <QVBoxLayout>

MainWindow::MainWindow(std::unique_ptr<SaveDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)), canvas_(new CanvasWidget),
      strip_(new StatusStrip) {
    setObjectName("Form1");
    setWindowTitle(tr("Штрихомат"));
    setWindowIcon(QIcon(":/icons/shtrihomat.svg"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 1);
    layout->addWidget(strip_);
    setCentralWidget(central);
    createMenu();

    editor_ = std::make_unique<drawing::Editor>(*canvas_);
    showPenState();

    connect(canvas_, &CanvasWidget::pointerMoved, this, &MainWindow::onPointerMoved);
    connect(canvas_, &CanvasWidget::pointerPressed, this, &MainWindow::onPointerPressed);
    connect(canvas_, &CanvasWidget::imageCleared, this,
            [this] { canvas_->redraw(editor_->program()); });
    connect(strip_, &StatusStrip::swatchClicked, this, &MainWindow::selectSwatch);
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenu() {
    QMenu* files = menuBar()->addMenu(tr("&Файл"));
    files->setObjectName("Files");
    const auto addCommand = [&](const char* name, const QString& text, const QKeySequence& keys,
                                auto command) {
        QAction* action = files->addAction(text, keys, this, command);
        action->setObjectName(name);
        return action;
    };
    addCommand("New", tr("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::newDrawing);
    addCommand("SavesAs", tr("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::save);
    files->addSeparator()->setObjectName("retr");
    numbering_ = addCommand("Nomb", tr("Номеровать"), {}, &MainWindow::toggleNumbering);
    numbering_->setCheckable(true);
    numbering_->setChecked(true);
    files->addSeparator()->setObjectName("kojikjh");
    addCommand("Exitus", tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::close);
}

void MainWindow::onPointerMoved(const drawing::PointerEvent& event) {
    editor_->pointerMoved(event);
    showPenState();
}

void MainWindow::onPointerPressed(const drawing::PointerEvent& event) {
    editor_->pointerPressed(event);
    showPenState();
}

void MainWindow::selectSwatch(int index) {
    editor_->selectSwatch(index);
    showPenState();
}

void MainWindow::newDrawing() {
    editor_->newDrawing();
    showPenState();
}

void MainWindow::toggleNumbering() {
    editor_->toggleNumbering();
    numbering_->setChecked(editor_->numbered());
}

void MainWindow::save() {
    const QString path = dialogs_->askSavePath(this);
    if (path.isEmpty()) {
        return;
    }
    if (const auto failure = writeProgramFile(path, editor_->program(), editor_->numbered())) {
        dialogs_->reportSaveFailure(this, path, *failure);
    }
}

void MainWindow::showPenState() {
    const drawing::Pen& pen = editor_->pen();
    canvas_->showRubberBand(pen.rubberBand(), editor_->palette().currentColour());
    strip_->setCoordText(QString::fromStdString(pen.coordCaption()));
    strip_->setCountText(QString::fromStdString(pen.countCaption()));
}
