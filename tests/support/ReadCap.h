#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <thread>

namespace ysmar::test {

// Cuts short the reading of a file that never ends (a /proc file): while the object lives, a
// thread of its own watches every descriptor of the program open on the file, and one read
// past `bytes` is cut (its further reads fail). A test whose fault would read such a file
// until the memory runs out then ends quickly and tells why through cut().
class ReadCap {
public:
    ReadCap(const std::filesystem::path& file, std::uint64_t bytes);
    ~ReadCap();
    ReadCap(const ReadCap&) = delete;
    ReadCap& operator=(const ReadCap&) = delete;

    // Whether a descriptor was read past the cap and cut.
    bool cut() const { return cut_; }

private:
    void watch(std::stop_token stop);

    std::filesystem::path file_;  // as the descriptors' links name it
    std::uint64_t bytes_;
    std::atomic<bool> cut_{false};
    std::jthread thread_;
};

}  // namespace ysmar::test
