#include "window/files/recent_files.h"

#include "window/files/program_settings.h"

#include <QFileInfo>

namespace {

constexpr const char* kRecentFilesKey = "files/recent";

} // namespace

RecentFiles::RecentFiles(QObject* parent)
    : QObject(parent), paths_(programSettings().value(kRecentFilesKey).toStringList()) {
    paths_ = paths_.mid(0, kLongest);
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    paths_ = paths_.mid(0, kLongest);
    keep();
}

void RecentFiles::remove(const QString& path) {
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
