#include "support/ReadCap.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

namespace ysmar::test {

namespace fs = std::filesystem;

namespace {

// How far the descriptor has read: the position its /proc/self/fdinfo entry gives.
std::uint64_t positionOf(const std::string& fd) {
    std::ifstream info("/proc/self/fdinfo/" + fd);
    std::string label;
    std::uint64_t pos = 0;
    return info >> label >> pos && label == "pos:" ? pos : 0;
}

}  // namespace

ReadCap::ReadCap(const fs::path& file, std::uint64_t bytes)
    : file_(fs::canonical(file)), bytes_(bytes), thread_([this](std::stop_token stop) { watch(stop); }) {}

ReadCap::~ReadCap() {
    thread_.request_stop();
    thread_.join();
}

void ReadCap::watch(std::stop_token stop) {
    while (!stop.stop_requested()) {
        // Stepped with error codes: a descriptor closed while the folder is read is no fault.
        std::error_code ec;
        for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code linkEc;
            if (fs::read_symlink(it->path(), linkEc) != file_ || linkEc) {
                continue;
            }
            const std::string fd = it->path().filename().string();
            if (positionOf(fd) <= bytes_) {
                continue;
            }
            // A descriptor open for writing only in its place: its reader's next read fails.
            const int closed = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (closed >= 0) {
                ::dup2(closed, std::stoi(fd));
                ::close(closed);
                cut_ = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace ysmar::test
