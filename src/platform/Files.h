#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ysmar::platform {

// A file operation that did not happen: the message names the path and the reason.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& what) : std::runtime_error(what) {}
};

// Whole-file access for saves, the custom species file, exports and the settings store.
//
// Every write is atomic: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target, and the folder itself is synced. A
// crash, a full disk or a power cut therefore leaves either the old file or the new one,
// never a half-written mix, and any failure is thrown to the caller as a FileError.
class Files {
public:
    enum class Mode {
        Normal,   // read-write for the owner, readable by others (as the umask allows)
        Private,  // owner only (0600): the settings store may hold a login
    };

    // Throws FileError when the file is missing, unreadable or larger than `maxBytes`.
    static std::vector<std::uint8_t> readFile(const std::filesystem::path& path,
                                              std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    static void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                          Mode mode = Mode::Normal);
    static void writeFile(const std::filesystem::path& path, const std::string& text,
                          Mode mode = Mode::Normal);

    static bool exists(const std::filesystem::path& path);
    // Creates the folder and any missing parents; throws FileError when it cannot.
    static void createDirectory(const std::filesystem::path& path);
    // Names of the regular files in a folder, unsorted (callers sort by their own rule);
    // empty when the folder does not exist. Temporary files of unfinished writes are left out.
    static std::vector<std::string> listDirectory(const std::filesystem::path& path);

    static std::filesystem::path workingDirectory();
    static void setWorkingDirectory(const std::filesystem::path& path);
    // The folder holding the running program (from /proc/self/exe).
    static std::filesystem::path programDirectory();

    // For tests: runs just before the rename that publishes a write. Throwing from it
    // stands for a crash or failure at the last moment; the old file must survive it.
    static void setBeforeRenameHookForTest(std::function<void(const std::filesystem::path& temp)> hook);

    // True for the names that unfinished writes use for their temporary files.
    static bool isTemporaryName(const std::string& name);
    // True only for the exact names writeFile gives the temporary files of a write of `path`:
    // ".<file name>.partial-" and ten letters or digits.
    static bool isTemporaryNameOf(const std::filesystem::path& path, const std::string& name);
    // A write takes well under this; a temporary file older than it was left by a write that
    // never finished (the program killed or the machine down in the middle of it).
    static constexpr std::chrono::seconds STALE_AGE{60};
    // Removes the temporary files in the folder that are older than STALE_AGE; how many. For
    // the game's own folders only: any hidden ".partial-" name counts.
    static int removeStaleTemporaries(const std::filesystem::path& folder);
    // Removes what unfinished writes of this one file left beside it (older than STALE_AGE),
    // and nothing else of its folder, which may be anyone's; how many.
    static int removeStaleTemporariesOf(const std::filesystem::path& path);
};

}  // namespace ysmar::platform
