#pragma once

#include <QString>

class QWidget;

// The questions and messages of the Save command, behind one interface so that tests can
// answer them without a person.
class SaveDialogs {
public:
    virtual ~SaveDialogs() = default;
    // The path to save to, or an empty string when the user cancels.
    virtual QString askSavePath(QWidget* parent) = 0;
    virtual void reportSaveFailure(QWidget* parent, const QString& path, const QString& reason) = 0;
};

// The real ones: Qt's save-file dialog and a message box, speaking Russian when Qt's own
// translations are installed. They are loaded when the first dialog opens, not at start.
class QtSaveDialogs : public SaveDialogs {
public:
    QString askSavePath(QWidget* parent) override;
    void reportSaveFailure(QWidget* parent, const QString& path, const QString& reason) override;

private:
    void loadQtTranslations();

    bool translationsTried_ = false;
};
