#include "window/files/recent_files.h"

#include "window/files/program_settings.h"

#include <QFileInfo>

namespace {

constexpr const char* kRecentFilesKey = "files/recent";

} // namespace

RecentFiles::RecentFiles(QObject* parent) : QObject(parent) {
    reload();
}

// Another editor may have changed the list since: each change starts from the list as kept.
void RecentFiles::reload() {
    QSettings settings = programSettings();
    settings.sync();
    paths_ = settings.value(kRecentFilesKey).toStringList().mid(0, kLongest);
}

void RecentFiles::add(const QString& path) {
    reload();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    paths_ = paths_.mid(0, kLongest);
    keep();
}

void RecentFiles::remove(const QString& path) {
    reload();
    if (paths_.removeAll(QFileInfo(path).absoluteFilePath()) > 0) {
        keep();
    }
}

void RecentFiles::clear() {
    paths_.clear();
    keep();
}

// Written at once, so that another editor started meanwhile sees the list as it is now.
void RecentFiles::keep() {
    programSettings().setValue(kRecentFilesKey, paths_);
    emit changed();
}
