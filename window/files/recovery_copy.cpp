#include "window/files/recovery_copy.h"

#include "window/files/atomic_save.h"
#include "window/files/background_read.h"
#include "window/files/read_in_pieces.h"
#include "window/files/system_error_text.h"

#include "drawing/recovery/journal_reader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTickMilliseconds = 500;
const QString kJournalSuffix = ".journal";

QString lockPathOf(const QString& journal) {
    return journal + ".lock";
}

// The system's reason why `folder` cannot be made, or takes no new file; 0 when it can.
int folderProblem(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    std::error_code made;
    std::filesystem::create_directories(path.toStdString(), made);
    if (made) {
        return made.value();
    }
    return ::access(path.constData(), W_OK) == 0 ? 0 : errno;
}

// A lock is stale only when the editor that took it is gone, never by its age: an editor
// may run for days.
std::unique_ptr<QLockFile> lockOf(const QString& journal) {
    auto lock = std::make_unique<QLockFile>(lockPathOf(journal));
    lock->setStaleLockTime(0);
    return lock;
}

// What reading a journal into an editor gave: how far it was whole, and whether this version
// may append to it.
struct JournalRead {
    drawing::JournalReader::Outcome outcome;
    bool ofThisVersion;
};

// The journal read into an editor, or why the file could not be read (it may be whole on the
// disk: it is left for a later start); nothing once `cancelled` stopped it.
using ReadJournal = std::optional<std::variant<JournalRead, QString>>;

// How far a restore is: the bytes read, and how much of the drawing they brought is painted
// (a restore paints what it recorded as it ends).
struct RestoreProgress {
    std::atomic<qint64> bytesRead{0};
    std::atomic<double> painted{0};
};

double paintedShare(const drawing::Editor& editor) {
    const std::size_t statements = editor.record().size();
    return statements == 0 ? 0.0 : 1.0 - double(editor.unpainted()) / double(statements);
}

ReadJournal readJournal(const QString& path, drawing::Editor& into,
                        const std::atomic<bool>& cancelled, RestoreProgress& progress) {
    drawing::JournalReader reader(into);
    if (const auto problem = readInPieces(path, [&](std::string_view piece) {
            if (cancelled) {
                return false;
            }
            reader.feed(piece);
            progress.painted = paintedShare(into);
            progress.bytesRead += qint64(piece.size());
            return true;
        })) {
        return *problem;
    }
    if (cancelled) {
        return std::nullopt;
    }
    const double paintedBefore = progress.painted;
    const auto outcome = reader.finish([&](double share) {
        progress.painted = paintedBefore + (1 - paintedBefore) * share;
    });
    progress.painted = 1;
    return JournalRead{outcome, reader.ofThisVersion()};
}

// A journal read into a drawing of its own on a thread of its own, every step done again there.
class JournalRestore : public BackgroundRead {
public:
    JournalRestore(const QString& path, drawing::Editor& into)
        : size_(QFileInfo(path).size()), thread_([this, path, &into] {
              result_ = readJournal(path, into, cancelled_, progress_);
              finishFromReadingThread();
          }) {}
    ~JournalRestore() override {
        cancel();
        join();
    }

    void cancel() override { cancelled_ = true; }
    double progress() const override {
        const double read = size_ <= 0 ? 1.0 : double(progress_.bytesRead) / double(size_);
        return readAndPainted(read, progress_.painted);
    }
    // Waits for the thread: the journal read, or nothing when cancelled.
    ReadJournal join() {
        if (thread_.joinable()) {
            thread_.join();
        }
        return cancelled_ ? std::nullopt : result_;
    }

private:
    const qint64 size_;
    std::atomic<bool> cancelled_{false};
    RestoreProgress progress_;
    ReadJournal result_;
    std::thread thread_;
};

bool syncFolder(const QString& folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0) {
        return false;
    }
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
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
    if (compaction_.valid()) {
        finishCompaction();
    }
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

RecoveryCopy::Restored RecoveryCopy::restoreOrphan(const WaitFor& waitFor) {
    const QFileInfoList journals =
        QDir(folder_).entryInfoList({"*" + kJournalSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& journal : journals) {
        const QString path = journal.filePath();
        auto lock = lockOf(path);
        if (!lock->tryLock(0)) {
            continue; // its editor is still running
        }
        // A drawing of its own, so that nothing of another copy can mix in.
        drawing::Editor scratch(editor_.image().width(), editor_.image().height());
        JournalRestore restore(path, scratch);
        if (waitFor) {
            waitFor(restore);
        }
        const ReadJournal readOrNot = restore.join();
        if (!readOrNot) {
            return Restored::Cancelled; // the copy stays for a later start, its lock let go
        }
        const auto& read = *readOrNot;
        if (const auto* problem = std::get_if<QString>(&read)) {
            qWarning("%s: %s", qPrintable(QDir::toNativeSeparators(path)), qPrintable(*problem));
            return Restored::UnreadableCopy;
        }
        const JournalRead& journalRead = std::get<JournalRead>(read);
        const bool whole = journalRead.outcome == drawing::JournalReader::Outcome::Whole;
        if (whole && !scratch.wouldLoseWork()) {
            // Its editor was killed after everything was saved. Should it fail to go, the next
            // start finds the same, and goes on to the older copies again.
            QFile::remove(path);
            continue;
        }
        if (scratch.wouldLoseWork()) {
            editor_.adopt(scratch);
        }
        if (whole && journalRead.ofThisVersion) {
            continueJournal(path, std::move(lock));
            return Restored::Drawing;
        }
        replaceCopy(path, whole ? OldCopy::Remove : OldCopy::MoveAside);
        return whole ? Restored::Drawing : Restored::DamagedCopy;
    }
    return Restored::Nothing;
}

void RecoveryCopy::continueJournal(const QString& path, std::unique_ptr<QLockFile> lock) {
    file_.setFileName(path);
    lock_ = std::move(lock);
    writer_ = std::make_unique<drawing::JournalWriter>(true);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail(fileErrorText(file_, 0));
    }
}

// The new copy holds what the old one brought back, compacted. Should it fail, the old one
// stays where the next start reads it again.
void RecoveryCopy::replaceCopy(const QString& path, OldCopy old) {
    if (editor_.wouldLoseWork()) {
        writer_ = std::make_unique<drawing::JournalWriter>();
        const std::string compacted = writer_->compactedJournal(editor_);
        if (compacted.empty()) {
            fail(tr("Копия слишком велика, чтобы записать её заново."));
            return;
        }
        if (!claimNewJournal() || !rewrite(compacted)) {
            return;
        }
    }
    const bool gone =
        old == OldCopy::Remove
            ? QFile::remove(path)
            : QFile::rename(path, path + ".damaged-" +
                                      QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss")) ||
                  QFile::remove(path);
    if (!gone) {
        // Its drawing is in the new copy already; at worst a later start offers it again.
        qWarning("%s: could not be moved aside", qPrintable(QDir::toNativeSeparators(path)));
    }
}

void RecoveryCopy::start() {
    if (!broken_) {
        editor_.setEditLog(writer_.get());
    }
    timer_.start();
}

// Drawing never waits here: the journal's entries pile up in memory between ticks.
void RecoveryCopy::tick() {
    if (broken_) {
        return;
    }
    if (compaction_.valid()) {
        // Meanwhile the edits wait in memory, to go after the new copy.
        if (compaction_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        finishCompaction();
        if (broken_) {
            return;
        }
    }
    if (writer_->hasPending()) {
        if (!file_.isOpen() && (!editor_.wouldLoseWork() || !openNewJournal())) {
            return;
        }
        if (writeBlock()) {
            unsynced_ = true;
        }
    } else if (unsynced_) {
        // Drawing paused: now the disk gets it, and a copy grown far past what the drawing
        // needs is written anew, which costs the drawing's size.
        unsynced_ = !sync();
        if (!unsynced_) {
            compactIfWorthIt();
        }
    }
}

bool RecoveryCopy::flush() {
    if (compaction_.valid()) {
        finishCompaction();
    }
    if (broken_) {
        return false;
    }
    if (!file_.isOpen() && !(editor_.wouldLoseWork() && openNewJournal())) {
        return !editor_.wouldLoseWork();
    }
    const bool written = !writer_->hasPending() || writeBlock();
    unsynced_ = !(written && sync());
    return written && !unsynced_;
}

// A long day's undone drawing would otherwise stay in the copy, and in the time a restore takes.
// The copy is written anew and synced on a thread of its own, so that the window never waits
// for the disk; it is called only when nothing is pending, so the old copy holds what the new
// one does. Should writing it anew fail (a nearly full disk, say), the copy goes on as it was,
// whole, and is not compacted again in this editor's life.
void RecoveryCopy::compactIfWorthIt() {
    if (compactionFailed_ ||
        !drawing::JournalWriter::worthCompacting(editor_, std::uint64_t(file_.size()))) {
        return;
    }
    std::string compacted = writer_->compactedJournal(editor_);
    if (compacted.empty()) {
        compactionFailed_ = true;
        return;
    }
    file_.close();
    try {
        compaction_ = std::async(std::launch::async,
                                 [path = file_.fileName(), bytes = std::move(compacted)] {
                                     return replaceFile(path, bytes);
                                 });
    } catch (const std::system_error&) {
        qWarning("no thread to compact the recovery copy on");
        compactionFailed_ = true;
        reopen();
    }
}

void RecoveryCopy::finishCompaction() {
    if (const auto failure = compaction_.get()) {
        qWarning("%s", qPrintable(*failure));
        compactionFailed_ = true;
    }
    reopen();
}

QString RecoveryCopy::newJournalPath() const {
    return QDir(folder_).filePath(
        QString("%1-%2%3")
            .arg(QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss-zzz"))
            .arg(QCoreApplication::applicationPid())
            .arg(kJournalSuffix));
}

bool RecoveryCopy::claimNewJournal() {
    if (!QDir().mkpath(folder_)) {
        fail(tr("Не удалось создать папку %1: %2")
                 .arg(QDir::toNativeSeparators(folder_), systemErrorText(folderProblem(folder_))));
        return false;
    }
    const QString path = newJournalPath();
    lock_ = lockOf(path);
    if (!lock_->tryLock(0)) {
        // A folder that takes files has the lock held by someone else.
        const int problem = folderProblem(folder_);
        fail(tr("Не удалось занять %1: %2")
                 .arg(QDir::toNativeSeparators(lockPathOf(path)),
                      systemErrorText(problem != 0 ? problem : EBUSY)));
        return false;
    }
    file_.setFileName(path);
    return true;
}

bool RecoveryCopy::openNewJournal() {
    if (!claimNewJournal()) {
        return false;
    }
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail(fileErrorText(file_, 0));
        return false;
    }
    return true;
}

bool RecoveryCopy::rewrite(const std::string& bytes) {
    if (const auto failure = replaceContents(bytes)) {
        fail(*failure);
        return false;
    }
    return reopen();
}

std::optional<QString> RecoveryCopy::replaceContents(const std::string& bytes) {
    file_.close();
    return replaceFile(file_.fileName(), bytes);
}

std::optional<QString> RecoveryCopy::replaceFile(const QString& path, const std::string& bytes) {
    const auto failure = saveAtomically(path, [&bytes](QIODevice& out) {
        return out.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) &&
               ::fdatasync(static_cast<QFileDevice&>(out).handle()) == 0;
    });
    if (failure) {
        return failure;
    }
    // The rename is on the disk only once the folder is.
    if (!syncFolder(QFileInfo(path).absolutePath())) {
        return tr("Копия не записана на диск.");
    }
    return std::nullopt;
}

bool RecoveryCopy::reopen() {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail(fileErrorText(file_, 0));
        return false;
    }
    unsynced_ = false;
    return true;
}

// A block the journal refuses (more than a block's length can state) is a failure like a write
// that did not reach the disk.
bool RecoveryCopy::writeBlock() {
    const std::string& block = writer_->takeBlock();
    if (writer_->refused()) {
        fail(tr("Правка слишком велика для одного блока копии."));
        return false;
    }
    return write(block);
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
// Nothing will write the edits from now on, so they are no longer encoded, and what was
// pending is let go.
void RecoveryCopy::fail(const QString& reason) {
    if (!broken_) {
        broken_ = true;
        failure_ = reason;
        editor_.setEditLog(nullptr);
        writer_ = std::make_unique<drawing::JournalWriter>(true);
        emit failed(reason);
    }
}
