#pragma once

#include "window/files/save_dialogs.h"

#include "drawing/document/editor.h"

#include <QCoreApplication>
#include <QString>

class Notice;
class QWidget;

// The File menu's commands that go to disk: Open, Save and Export. They remember where the
// drawing was last saved, so that each dialog starts there.
class FileCommands {
    Q_DECLARE_TR_FUNCTIONS(FileCommands)

public:
    FileCommands(drawing::Editor& editor, SaveDialogs& dialogs, QWidget& window, Notice& notice);

    void open();
    // Replaces the drawing with the program at `path`; when it does not open, says why and
    // keeps the drawing as it was. Returns whether it opened.
    bool openFile(const QString& path);
    void save();
    void exportImage();

private:
    // The drawing's file, or the last one saved since the start, or empty.
    QString startingPath() const;
    QString chooseSavePath();
    bool isDrawingsOwnFile(const QString& path) const;

    drawing::Editor& editor_;
    SaveDialogs& dialogs_;
    QWidget& window_;
    Notice& notice_;
    QString lastSaved_;
};
