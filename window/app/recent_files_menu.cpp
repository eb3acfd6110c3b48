#include "window/app/recent_files_menu.h"

#include "window/files/recent_files.h"

#include <QDir>
#include <QFileInfo>

// The items are made once and only relabelled: the list changes while one of them is being
// chosen, and deleting an action inside its own signal is not safe.
RecentFilesMenu::RecentFilesMenu(RecentFiles& recent, std::function<void(const QString& path)> open,
                                 QWidget* parent)
    : QMenu(tr("&Последние файлы"), parent), recent_(recent), open_(std::move(open)) {
    setObjectName("RecentFiles");
    menuAction()->setObjectName("RecentFilesMenu");
    setToolTipsVisible(true);
    for (int i = 0; i < RecentFiles::kLongest; ++i) {
        QAction* item = addAction(QString(), this, [this, i] { open_(recent_.paths().value(i)); });
        item->setObjectName(QString("RecentFile%1").arg(i + 1));
        items_.append(item);
    }
    addSeparator()->setObjectName("RecentFilesEnd");
    addAction(tr("&Очистить список"), &recent_, &RecentFiles::clear)
        ->setObjectName("ClearRecentFiles");
    connect(&recent_, &RecentFiles::changed, this, &RecentFilesMenu::relabel);
    relabel();
}

void RecentFilesMenu::relabel() {
    const QStringList paths = recent_.paths();
    for (int i = 0; i < items_.size(); ++i) {
        const QFileInfo file(paths.value(i));
        // An ampersand in a file's name is shown, not taken for a keyboard mark.
        items_[i]->setText(QString("&%1 %2").arg(i + 1).arg(file.fileName().replace('&', "&&")));
        items_[i]->setToolTip(QDir::toNativeSeparators(file.absolutePath()));
        items_[i]->setVisible(i < paths.size());
    }
    menuAction()->setEnabled(!paths.isEmpty());
}
