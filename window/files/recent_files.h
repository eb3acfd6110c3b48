#pragma once

#include <QObject>
#include <QStringList>

// The files last opened or saved, newest first, kept in the program's settings between runs.
class RecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int kLongest = 8;

    explicit RecentFiles(QObject* parent = nullptr);

    QStringList paths() const { return paths_; }
    // Puts `path` first, once, and forgets the oldest beyond the list's length.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

signals:
    void changed();

private:
    void reload();
    void keep();

    QStringList paths_;
};
