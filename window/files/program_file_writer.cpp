#include "window/files/program_file_writer.h"

#include "window/files/atomic_save.h"
#include "window/files/file_closer.h"

#include "drawing/format/program_file.h"

#include <QFile>
#include <QIODevice>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pieces made but not yet written: enough to keep the writing thread busy, few enough that a
// Save holds only a megabyte or so of text at a time.
constexpr std::size_t kPiecesInFlight = 3;

// Writes the pieces of a file on a thread of its own, so that making the text and writing it
// overlap. The file is the writing thread's alone until finish() returns.
class PieceWriter {
public:
    explicit PieceWriter(QIODevice& file)
        : file_(file), spare_(kPiecesInFlight), thread_([this] { writeAll(); }) {}
    ~PieceWriter() { finish(); }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    // Takes a copy of the piece; false once a write has failed.
    bool take(std::string_view piece) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !spare_.empty() || error_; });
        if (error_) {
            return false;
        }
        std::string buffer = std::move(spare_.back());
        spare_.pop_back();
        lock.unlock();
        buffer.assign(piece);
        lock.lock();
        waiting_.push_back(std::move(buffer));
        changed_.notify_all();
        return true;
    }
    // Waits until every piece is written. On failure, errno holds the failed write's reason,
    // as the caller reads it right after.
    bool finish() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) {
            thread_.join();
        }
        if (error_) {
            errno = *error_;
        }
        return !error_;
    }

private:
    void writeAll() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
            if (waiting_.empty()) {
                return;
            }
            std::string piece = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            const auto size = static_cast<qint64>(piece.size());
            // The reason of the write that fails, not of some earlier call.
            errno = 0;
            const bool whole = file_.write(piece.data(), size) == size;
            const int error = errno;
            lock.lock();
            spare_.push_back(std::move(piece));
            if (!whole) {
                error_ = error;
                waiting_.clear();
            }
            changed_.notify_all();
        }
    }

    QIODevice& file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> spare_;
    std::deque<std::string> waiting_;
    bool closing_ = false;
    std::optional<int> error_;
    std::thread thread_;
};

// The file a Save replaces, held open until the Save is done. Replacing a file frees its
// blocks and drops its pages from memory when its last reference goes (about 20 ms for 45 MB
// here); holding it open moves that work from the replacement, which the user waits for, to
// the closer's thread after it. Without a regular file to hold, nothing is held; a reference
// that only names the file (O_PATH) never opens a pipe or a device, which opening would wake.
class ReplacedFile {
public:
    ReplacedFile(const QString& path, FileCloser* closer)
        : fd_(open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC)), closer_(closer) {
        struct stat status {};
        if (fd_ >= 0 && (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~ReplacedFile() {
        if (fd_ < 0) {
            return;
        }
        if (closer_) {
            closer_->close(fd_);
        } else {
            close(fd_);
        }
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    int fd_;
    FileCloser* closer_;
};

} // namespace

std::optional<QString> writeProgramFile(const QString& path, const drawing::StatementRecord& record,
                                        bool numbered, drawing::Target target, bool compact,
                                        FileCloser* closer, bool figureComments) {
    const ReplacedFile replaced(path, closer);
    return saveAtomically(path, [&](QIODevice& file) {
        PieceWriter writer(file);
        const bool made = drawing::produceProgramFile(
            record, numbered, [&writer](std::string_view piece) { return writer.take(piece); },
            target, compact, figureComments);
        return writer.finish() && made;
    });
}
