#pragma once

#include "window/save_dialogs.h"

#include <QStringList>

// Answers the save dialog from a queue of paths ("" cancels) and remembers every failure shown.
class FakeSaveDialogs : public SaveDialogs {
public:
    struct Failure {
        QString path;
        QString reason;
    };

    QString askSavePath(QWidget*) override {
        ++asked;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void reportSaveFailure(QWidget*, const QString& path, const QString& reason) override {
        failures.append({path, reason});
    }

    QStringList answers;
    int asked = 0;
    QList<Failure> failures;
};
