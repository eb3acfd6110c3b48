#pragma once

#include "window/files/save_dialogs.h"

#include <QStringList>

// Answers the file dialogs from queues of paths ("" cancels, as does an empty queue) and the
// overwrite question from a queue of answers (yes when empty), and remembers what each dialog
// was offered and every failure shown. A save dialog's offer is remembered as "folder/name":
// "folder/" when it offered no name, "" when it offered nothing. The save dialog's file type
// is the target: each dialog's offered target is remembered, and the chosen one taken from a
// queue of targets (the offered one kept when it is empty).
class FakeSaveDialogs : public SaveDialogs {
public:
    struct Failure {
        QString path;
        QString reason;
    };

    QString askSavePath(QWidget*, const QString& folder, const QString& name,
                        drawing::Target& target) override {
        ++asked;
        suggestions.append(offer(folder, name));
        offeredTargets.append(target);
        if (!targetAnswers.isEmpty()) {
            target = targetAnswers.takeFirst();
        }
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    bool confirmOverwrite(QWidget*, const QString& path) override {
        overwriteAsked.append(path);
        return overwriteAnswers.isEmpty() || overwriteAnswers.takeFirst();
    }
    void reportSaveFailure(QWidget*, const QString& path, const QString& reason) override {
        failures.append({path, reason});
    }
    QString askOpenPath(QWidget*, const QString& folder) override {
        openFolders.append(folder);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    void reportOpenFailure(QWidget*, const QString& path, const QString& reason) override {
        openFailures.append({path, reason});
    }
    QString askExportPath(QWidget*, const QString& folder, const QString& name) override {
        exportSuggestions.append(offer(folder, name));
        return exportAnswers.isEmpty() ? QString() : exportAnswers.takeFirst();
    }

    // Discard when no answer is queued, so that closing a window in a test goes on as it did.
    UnsavedWork askAboutUnsavedWork(QWidget*, const QString& why) override {
        unsavedWorkAsked.append(why);
        return unsavedWorkAnswers.isEmpty() ? UnsavedWork::Discard
                                            : unsavedWorkAnswers.takeFirst();
    }

    static QString offer(const QString& folder, const QString& name) {
        return folder.isEmpty() && name.isEmpty() ? QString() : folder + '/' + name;
    }

    QStringList answers;
    int asked = 0;
    QStringList suggestions;
    QList<drawing::Target> targetAnswers;
    QList<drawing::Target> offeredTargets;
    QList<bool> overwriteAnswers;
    QStringList overwriteAsked;
    QList<Failure> failures;
    QStringList openAnswers;
    QStringList openFolders;
    QList<Failure> openFailures;
    QStringList exportAnswers;
    QStringList exportSuggestions;
    QList<UnsavedWork> unsavedWorkAnswers;
    QStringList unsavedWorkAsked;
};
