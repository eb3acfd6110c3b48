/*
 * Runs openProgramFile on its own thread, keeps the outcome in result_ and then announces the end.
 */
#include "window/files/file_opening.h"

#include "window/files/system_error_text.h"

#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <new>

FileOpening::FileOpening(const drawing::Sheet::Canvas& canvas, const QString& path,
                         const drawing::lettering::Lettering* letters, QObject* parent)
    : BackgroundRead(parent), path_(path), size_(QFileInfo(path).size()), opening_(canvas, letters),
      thread_(&FileOpening::open, this) {}

// Joining comes before the members go, as the thread uses them until it returns.
FileOpening::~FileOpening() {
    opening_.cancel();
    thread_.join();
}

double FileOpening::progress() const {
    // An empty or missing file has size 0 and counts as fully read, which avoids dividing by zero.
    const double read = size_ <= 0 ? 1.0 : double(opening_.bytesRead()) / double(size_);
    return readAndPainted(read, opening_.paintedShare());
}

void FileOpening::open() {
    try {
        result_ = openProgramFile(path_, opening_);
    } catch (const std::bad_alloc&) {
        result_ = systemErrorText(ENOMEM);
    }
    finishFromReadingThread();
}
