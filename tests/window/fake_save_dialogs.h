#pragma once

#include "window/files/save_dialogs.h"

#include <QStringList>

// Answers the file dialogs from queues of paths ("" cancels, as does an empty queue) and the
// overwrite question from a queue of answers (yes when empty), and remembers what each dialog
// was offered and every failure shown.
class FakeSaveDialogs : public SaveDialogs {
public:
    struct Failure {
        QString path;
        QString reason;
    };

    QString askSavePath(QWidget*, const QString& suggested) override {
        ++asked;
        suggestions.append(suggested);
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
    QString askExportPath(QWidget*, const QString& suggested) override {
        exportSuggestions.append(suggested);
        return exportAnswers.isEmpty() ? QString() : exportAnswers.takeFirst();
    }

    QStringList answers;
    int asked = 0;
    QStringList suggestions;
    QList<bool> overwriteAnswers;
    QStringList overwriteAsked;
    QList<Failure> failures;
    QStringList openAnswers;
    QStringList openFolders;
    QList<Failure> openFailures;
    QStringList exportAnswers;
    QStringList exportSuggestions;
};
