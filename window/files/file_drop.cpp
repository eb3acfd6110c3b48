/*
 * Filters the window's events so that one local .bas file can be dragged onto it, and passes the
 * dropped path to a callback. The same test decides on drag and on drop, so both accept the same
 * files.
 */
#include "window/files/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

FileDrop::FileDrop(QWidget& window, std::function<void(const QString& path)> open)
    : QObject(&window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QString FileDrop::programFileIn(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().constFirst();
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    // Goes by the suffix alone, in either case: A.BAS passes, and an empty path fails because it
    // has no suffix.
    return QFileInfo(path).suffix().compare("bas", Qt::CaseInsensitive) == 0 ? path : QString();
}

bool FileDrop::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!programFileIn(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        // False leaves the event to the window's own handling.
        return false;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = programFileIn(drop->mimeData());
        if (path.isEmpty()) {
            return false;
        }
        drop->acceptProposedAction();
        open_(path);
        return true;
    }
    default:
        return false;
    }
}
