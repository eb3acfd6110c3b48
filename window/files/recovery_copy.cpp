#include "window/files/recovery_copy.h"

#include "window/files/system_error_text.h"

#include "drawing/recovery/journal_reader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr int kTickMilliseconds = 500;
constexpr qint64 kReadPiece = 256 * 1024;
const QString kJournalSuffix = ".journal";

QString lockPathOf(const QString& journal) {
    return journal + ".lock";
}

// A lock is stale only when the editor that took it is gone, never by its age: an editor
// may run for days.
std::unique_ptr<QLockFile> lockOf(const QString& journal) {
    auto lock = std::make_unique<QLockFile>(lockPathOf(journal));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoveryCopy::RecoveryCopy(drawing::Editor& editor, const QString& folder, QObject* parent)
    : QObject(parent), editor_(editor), folder_(folder),
      writer_(std::make_unique<drawing::JournalWriter>()) {
    timer_.setInterval(kTickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopy::tick);
}

// A quit: what would be lost goes to the disk now; a copy that holds nothing unsaved goes.
RecoveryCopy::~RecoveryCopy() {
    editor_.setEditLog(nullptr);
    if (editor_.wouldLoseWork()) {
        flush();
    } else if (file_.isOpen()) {
        file_.close();
        QFile::remove(file_.fileName());
    }
}

QString RecoveryCopy::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery";
}

RecoveryCopy::Restored RecoveryCopy::restoreOrphan() {
    QDir dir(folder_);
    const QFileInfoList journals =
        dir.entryInfoList({"*" + kJournalSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& journal : journals) {
        auto lock = lockOf(journal.filePath());
        if (!lock->tryLock(0)) {
            continue; // its editor is still running
        }
        QFile file(journal.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        drawing::JournalReader reader(editor_);
        while (!file.atEnd()) {
            const QByteArray piece = file.read(kReadPiece);
            reader.feed(std::string_view(piece.constData(), std::size_t(piece.size())));
        }
        const auto outcome = reader.finish();
        if (outcome == drawing::JournalReader::Outcome::Whole) {
            if (!editor_.wouldLoseWork()) {
                file.remove();
                lock->unlock();
                continue;
            }
            // The copy goes on as this editor's own.
            file.close();
            file_.setFileName(journal.filePath());
            lock_ = std::move(lock);
            writer_ = std::make_unique<drawing::JournalWriter>(true);
            if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
                fail(fileErrorText(file_, 0));
            }
            return Restored::Drawing;
        }
        // Whatever could be read goes on in a new journal; the bad file stays aside, unread
        // by later starts.
        file.seek(0);
        const QByteArray beginning = file.read(qint64(reader.wholeBytes()));
        file.close();
        QFile::rename(journal.filePath(),
                      journal.filePath() + ".damaged-" +
                          QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss"));
        lock->unlock();
        if (editor_.wouldLoseWork()) {
            writer_ = std::make_unique<drawing::JournalWriter>(!beginning.isEmpty());
            openNewJournal(beginning);
        }
        return Restored::DamagedCopy;
    }
    return Restored::Nothing;
}

void RecoveryCopy::start() {
    editor_.setEditLog(writer_.get());
    timer_.start();
}

// Drawing never waits here: the journal's entries pile up in memory between ticks.
void RecoveryCopy::tick() {
    if (broken_) {
        return;
    }
    if (writer_->hasPending()) {
        if (!file_.isOpen() && (!editor_.wouldLoseWork() || !openNewJournal())) {
            return;
        }
        if (write(writer_->takeBlock())) {
            unsynced_ = true;
        }
    } else if (unsynced_) {
        // Drawing paused: now the disk gets it.
        unsynced_ = !sync();
    }
}

bool RecoveryCopy::flush() {
    if (broken_) {
        return false;
    }
    if (!file_.isOpen() && !(editor_.wouldLoseWork() && openNewJournal())) {
        return !editor_.wouldLoseWork();
    }
    const bool written = !writer_->hasPending() || write(writer_->takeBlock());
    unsynced_ = !(written && sync());
    return written && !unsynced_;
}

QString RecoveryCopy::newJournalPath() const {
    return QDir(folder_).filePath(
        QString("%1-%2%3")
            .arg(QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss-zzz"))
            .arg(QCoreApplication::applicationPid())
            .arg(kJournalSuffix));
}

bool RecoveryCopy::openNewJournal(const QByteArray& beginning) {
    if (!QDir().mkpath(folder_)) {
        fail(tr("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder_)));
        return false;
    }
    const QString path = newJournalPath();
    lock_ = lockOf(path);
    if (!lock_->tryLock(0)) {
        fail(tr("Не удалось занять %1").arg(QDir::toNativeSeparators(lockPathOf(path))));
        return false;
    }
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail(fileErrorText(file_, 0));
        return false;
    }
    return beginning.isEmpty() || write(beginning.toStdString());
}

bool RecoveryCopy::write(const std::string& bytes) {
    if (file_.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file_.flush()) {
        fail(fileErrorText(file_, 0));
        return false;
    }
    return true;
}

bool RecoveryCopy::sync() {
    if (::fdatasync(file_.handle()) != 0) {
        fail(tr("Копия не записана на диск."));
        return false;
    }
    return true;
}

// A journal that missed a block must take no more: later blocks would be done again on a
// drawing that lacks it. The copy stays as it last was whole.
void RecoveryCopy::fail(const QString& reason) {
    broken_ = true;
    if (!failedOnce_) {
        failedOnce_ = true;
        emit failed(reason);
    }
}
