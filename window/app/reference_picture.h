#pragma once

#include "window/files/picture_dialogs.h"

#include "drawing/document/editor.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>

class CanvasWidget;
class QAction;
class QActionGroup;
class QMenu;
class QThread;
class QWidget;

// "Файл → Подложка": a picture to trace, shown under the drawing where its pixels are black,
// from the canvas's origin at its own size or fitted to BASIC's screen, at 25, 50 or 75 %
// transparency. It is the view's, never the drawing's: no statement, export, clipboard, undo
// step or journal entry ever holds it. It is remembered for the drawing's file and comes back,
// read on a thread of its own, when that file is opened again; a drawing opened, restored or
// started anew drops the one before.
class ReferencePicture : public QObject, private drawing::DrawingListener {
    Q_OBJECT

public:
    static constexpr int kTransparencies[] = {25, 50, 75};
    static constexpr int kDefaultTransparency = 50;

    ReferencePicture(drawing::Editor& editor, CanvasWidget& canvas, QWidget* parent);
    ~ReferencePicture() override;

    QMenu* menu() const { return menu_; }
    // Tests answer the picture's questions themselves.
    void setDialogs(std::unique_ptr<PictureDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    // Puts the picture at `path` under the drawing, or tells why it cannot be read; whether it
    // could.
    bool open(const QString& path);
    void remove();
    const QString& path() const { return path_; }
    // Whether a remembered picture is still being read.
    bool loading() const { return !loader_.isNull(); }

private:
    struct Look {
        bool fitted = false;
        int transparency = kDefaultTransparency;
        bool shown = true;
    };

    void createMenu(QWidget* parent);
    void askAndOpen();
    void take(const QString& path, const QImage& picture, const Look& look);
    void showOnCanvas();
    void updateActions();
    void rememberForFile() const;
    void restoreForFile();
    void readInBackground(const QString& path, const Look& look);
    void drawingReplaced() override;
    void fileStateChanged(const std::string& fileName, bool modified) override;

    drawing::Editor& editor_;
    CanvasWidget& canvas_;
    QWidget* parent_;
    std::unique_ptr<PictureDialogs> dialogs_;
    QMenu* menu_ = nullptr;
    QAction* fit_ = nullptr;
    QAction* show_ = nullptr;
    QAction* remove_ = nullptr;
    QActionGroup* transparency_ = nullptr;
    QString path_;
    QImage picture_;
    Look look_;
    // The drawing's file the picture belongs to, and whether the drawing was just replaced.
    std::string fileName_;
    bool replaced_ = false;
    QPointer<QThread> loader_;
};
