#pragma once

#include <QObject>

#include <optional>

class QDockWidget;
class QMainWindow;

// Keeps where a window's docks stand, whether they are shown, the width the user gave one dock
// and the window's own size and place in the settings as soon as the dock changes, not only
// when the window closes: an editor that ends without closing (killed, or the session gone)
// comes back with them as they were.
class DockMemory : public QObject {
public:
    struct Keys {
        const char* geometry;
        const char* layout;
        int layoutVersion;
        const char* width;
    };

    DockMemory(QMainWindow& window, QDockWidget& dock, Keys keys);

    // The dock's width as the user last left it, docked; none before it was ever shown.
    std::optional<int> width() const;
    // Keeps the window's size and place and where its docks stand, now; only while it is shown.
    void keepLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:

    QMainWindow& window_;
    QDockWidget& dock_;
    Keys keys_;
};
