/*
 * Hands descriptors from the caller to a single worker through a list guarded by a mutex; the
 * destructor sets a stop flag, wakes the worker and waits for it.
 */
#include "window/files/file_closer.h"

#include <system_error>
#include <utility>

#include <unistd.h>

FileCloser::~FileCloser() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void FileCloser::close(int descriptor) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { closeAll(); });
        } catch (const std::system_error&) {
            lock.unlock();
            ::close(descriptor);
            return;
        }
    }
    waiting_.push_back(descriptor);
    lock.unlock();
    changed_.notify_all();
}

void FileCloser::closeAll() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
        // An empty list here means stopping_ is set, so what was queued is closed before the
        // thread ends.
        if (waiting_.empty()) {
            return;
        }
        // Taken whole, so that close() can queue more while these are closed without the lock.
        const std::vector<int> closing = std::exchange(waiting_, {});
        lock.unlock();
        for (const int descriptor : closing) {
            ::close(descriptor);
        }
        lock.lock();
    }
}
