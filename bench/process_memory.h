#pragma once

// What the benchmarks measure of this process's memory, and a way to measure it apart.
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// A size that /proc/self/status gives for this process, in bytes.
inline double statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// Bytes the heap holds now, whether in its arena or mapped on their own.
inline double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Resident memory of this process now, in bytes.
inline double residentBytes() {
    return statusBytes("VmRSS:");
}

// Peak resident memory of this process so far, in bytes.
inline double peakResidentBytes() {
    return statusBytes("VmHWM:");
}

// Runs `measure` in a child process of its own, so that nothing else in this run moves what it
// measures, and hands back what it returned; nothing when the child could not be made or died.
template <typename Result, typename Measure> std::optional<Result> inChild(Measure measure) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // What earlier benchmarks freed would otherwise be reused without growing the resident
        // size, and their peak would hide this one's: give it back, and start the peak afresh.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const Result result = measure();
        [[maybe_unused]] auto written = write(pipeEnds[1], &result, sizeof result);
        _exit(0);
    }
    close(pipeEnds[1]);
    Result result{};
    const bool got = child > 0 && ::read(pipeEnds[0], &result, sizeof result) == sizeof result;
    close(pipeEnds[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    return got ? std::optional(result) : std::nullopt;
}

