#pragma once

#include "drawing/format/program_format.h"

#include <QString>

class QFileDialog;
class QWidget;

// The questions and messages of the File menu's commands, behind one interface so that tests
// can answer them without a person.
class SaveDialogs {
public:
    enum class UnsavedWork { Save, Discard, Cancel };

    virtual ~SaveDialogs() = default;
    // The path to save to, the dialog starting in `folder` (or where it likes when empty) with
    // `name` filled in (or none), or an empty string when the user cancels. It does not ask
    // about replacing a file: only the caller knows which file the drawing came from. Its
    // file types are the targets: it starts at `target`, and leaves there the one chosen.
    virtual QString askSavePath(QWidget* parent, const QString& folder, const QString& name,
                                drawing::Target& target) = 0;
    // Whether the existing file at `path` may be replaced.
    virtual bool confirmOverwrite(QWidget* parent, const QString& path) = 0;
    virtual void reportSaveFailure(QWidget* parent, const QString& path, const QString& reason) = 0;
    // The program to open, the dialog starting in `folder` (or where it likes when empty), or
    // an empty string when the user cancels.
    virtual QString askOpenPath(QWidget* parent, const QString& folder) = 0;
    virtual void reportOpenFailure(QWidget* parent, const QString& path, const QString& reason) = 0;
    // The picture's path, starting as askSavePath does; replacing a file is asked about here.
    virtual QString askExportPath(QWidget* parent, const QString& folder, const QString& name) = 0;
    // What to do with unsaved work that closing would lose, `why` saying why nothing keeps it.
    virtual UnsavedWork askAboutUnsavedWork(QWidget* parent, const QString& why) = 0;
};

// The real ones: Qt's file dialogs and message boxes, in the program's language once Qt's own
// translations are installed at start.
class QtSaveDialogs : public SaveDialogs {
public:
    QString askSavePath(QWidget* parent, const QString& folder, const QString& name,
                        drawing::Target& target) override;
    // The save dialog's file types, one a target, in the order of drawing::Target.
    static QStringList targetFilters();
    bool confirmOverwrite(QWidget* parent, const QString& path) override;
    void reportSaveFailure(QWidget* parent, const QString& path, const QString& reason) override;
    QString askOpenPath(QWidget* parent, const QString& folder) override;
    void reportOpenFailure(QWidget* parent, const QString& path, const QString& reason) override;
    QString askExportPath(QWidget* parent, const QString& folder, const QString& name) override;
    UnsavedWork askAboutUnsavedWork(QWidget* parent, const QString& why) override;

private:
    // A file dialog set up for saving or opening.
    void prepare(QFileDialog& dialog, const char* name, bool saving);
    // Both failures say the same: which file, and the system's reason.
    void reportFailure(QWidget* parent, const QString& message, const QString& path,
                       const QString& reason);
};
