#pragma once

#include "window/files/file_closer.h"
#include "window/files/program_file_reader.h"
#include "window/files/save_dialogs.h"

#include "drawing/document/editor.h"

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class FileOpening;
class Notice;
class RecentFiles;
class QWidget;

// The File menu's commands that go to disk: Open, Save, Save As, the recent files and Export.
// Every file opened or saved goes first in the recent files; a dialog with no file of the
// drawing's own to start at starts in the folder of the newest of them.
class FileCommands {
    Q_DECLARE_TR_FUNCTIONS(FileCommands)

public:
    FileCommands(drawing::Editor& editor, SaveDialogs& dialogs, RecentFiles& recent,
                 QWidget& window, Notice& notice);
    ~FileCommands();

    void open();
    // Replaces the drawing with the program at `path`; when it does not open, says why and
    // keeps the drawing as it was. Returns whether it opened. The file is read and painted on
    // a thread of its own while the window waits (OpeningWait); cancelled, or refused while
    // another opening runs, it keeps the drawing as it was too.
    bool openFile(const QString& path);
    // As openFile, but a file that has gone since it was listed leaves the list, with a note.
    void openRecent(const QString& path);
    // A file named on the command line: opened, or, when there is none yet, an empty drawing
    // with its name that the first Save creates, as text editors do.
    bool openOrStartFile(const QString& path);
    // Writes the drawing to its own file at once; an untitled one is asked for a name.
    void save();
    void saveAs();
    void exportImage();
    void setOpeningProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }
    std::chrono::milliseconds openingProgressDelay() const { return progressDelay_; }
    // Called after every program that opens, whichever way it came.
    void setAfterOpen(std::function<void()> afterOpen) { afterOpen_ = std::move(afterOpen); }
    // Whether Save writes the figures' comment lines (Файл → Комментарии фигур).
    void setFigureComments(bool written) { figureComments_ = written; }

private:
    bool figureComments_ = true;
    // The drawing's file's folder, or the newest recent file's, or empty.
    QString startingFolder() const;
    // Asks for a name and a target, starting at `folder`, `name` and the drawing's target,
    // until the user cancels (empty) or names a file that may be written.
    QString chooseSavePath(QString folder, QString name, drawing::Target& target);
    bool isDrawingsOwnFile(const QString& path) const;
    OpenedFile readInBackground(const QString& path);
    void writeTo(const QString& path, drawing::Target target);

    drawing::Editor& editor_;
    SaveDialogs& dialogs_;
    RecentFiles& recent_;
    QWidget& window_;
    Notice& notice_;
    FileCloser closer_;
    std::function<void()> afterOpen_;
    std::unique_ptr<FileOpening> opening_;
    std::chrono::milliseconds progressDelay_;
};
