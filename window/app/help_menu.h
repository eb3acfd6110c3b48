#pragma once

#include <QMenu>
#include <QPointer>

// "Справка": the About box, which says what runs (the name, the version, what it does, the
// licence, the acknowledgement of the fonts letters are drawn in), and Qt's own About Qt.
class HelpMenu : public QMenu {
    Q_OBJECT

public:
    explicit HelpMenu(QWidget* window);

private:
    void showAbout();
    static QString fontsAcknowledgement();

    // The box while it is open: asking again brings it forward instead of a second one.
    QPointer<QWidget> about_;
};
