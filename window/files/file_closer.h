#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Closes file descriptors on one thread of its own, one after another, so that the work the
// system does when the last reference to a replaced file goes (freeing its blocks, dropping
// its pages) is not waited for. The thread starts with the first descriptor and is joined,
// every descriptor closed, when the closer goes. Should no thread be had, a descriptor is
// closed at once.
class FileCloser {
public:
    FileCloser() = default;
    ~FileCloser();
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

    // Takes the descriptor over.
    void close(int descriptor);

private:
    void closeAll();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};
