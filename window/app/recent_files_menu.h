#pragma once

#include <QMenu>

#include <functional>

class RecentFiles;

// "Последние файлы": one item a recent file, newest first, numbered for the keyboard, its
// folder in the tooltip; and an item that clears the list. Follows the list as it changes.
class RecentFilesMenu : public QMenu {
    Q_OBJECT

public:
    RecentFilesMenu(RecentFiles& recent, std::function<void(const QString& path)> open,
                    QWidget* parent = nullptr);

private:
    void relabel();

    RecentFiles& recent_;
    std::function<void(const QString&)> open_;
    QList<QAction*> items_;
};
