#pragma once

#include <QString>

class QWidget;

// The questions and messages of the picture to trace, behind one interface so that tests can
// answer them without a person.
class PictureDialogs {
public:
    virtual ~PictureDialogs() = default;
    // The picture to open, the dialog starting in `folder` (or where it likes when empty), or an
    // empty string when the user cancels.
    virtual QString askPicturePath(QWidget* parent, const QString& folder) = 0;
    virtual void reportUnreadablePicture(QWidget* parent, const QString& path,
                                         const QString& reason) = 0;
};

// The real ones: Qt's file dialog, offering what Qt's image readers read, and a message box.
class QtPictureDialogs : public PictureDialogs {
public:
    QString askPicturePath(QWidget* parent, const QString& folder) override;
    void reportUnreadablePicture(QWidget* parent, const QString& path,
                                 const QString& reason) override;
};
