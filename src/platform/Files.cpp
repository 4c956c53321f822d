/*
 * Reads and writes whole files through POSIX calls and std::filesystem. writeFile creates a
 * uniquely named hidden file beside the target with O_EXCL, then writes, fsyncs and closes it,
 * checking each result. It then runs the optional test hook, renames the file over the target and
 * syncs the folder; a failure before the rename unlinks the temporary file. One name pattern ties
 * together randomSuffix, isTemporaryName, isTemporaryNameOf and listDirectory, and removeStale
 * deletes matching files older than STALE_AGE. The hook is the only shared state and is guarded by
 * hookMutex.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>

#include "platform/Trace.h"

namespace ysmar::platform {

namespace fs = std::filesystem;

namespace {

// Temporary files are hidden and carry this marker: ".<name>.partial-<random>".
constexpr const char* kTempMarker = ".partial-";

// Guards beforeRenameHook. writeFile copies the hook under this lock and calls the copy after
// releasing it, so a hook can itself call setBeforeRenameHookForTest without deadlocking.
std::mutex hookMutex;
std::function<void(const fs::path&)> beforeRenameHook;

// Callers pass errno directly as the argument, so it is read right after the failing call and
// before any later call can change it.
std::string describe(const std::string& action, const fs::path& path, int err) {
    return action + " " + path.string() + ": " + std::strerror(err);
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    // A negative descriptor means none is owned, so a failed open can be wrapped and nothing gets
    // closed.
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // Copying is deleted so a descriptor has exactly one owner and is closed once.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result (close can report a delayed write error).
    int release() {
        int rc = ::close(fd_);
        // Marking the descriptor as gone keeps the destructor from closing it a second time after
        // release.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// The length of the random part of a temporary name.
constexpr std::size_t kSuffixLength = 10;

// Always returns exactly kSuffixLength characters from 0-9 and a-z, the alphabet isTemporaryNameOf
// checks. Ten base-36 digits need less than 64 bits, so every character comes from the 64-bit
// value.
std::string randomSuffix() {
    static std::atomic<unsigned> counter{0};
    // The generator is thread_local, so no lock is needed; the pid in the seed's high bits
    // separates processes that draw the same random_device value.
    thread_local std::mt19937_64 gen(std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32));
    // XOR with the process-wide counter makes each draw also depend on how many suffixes the
    // process has made.
    std::uint64_t v = gen() ^ counter.fetch_add(1);
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (std::size_t i = 0; i < kSuffixLength; ++i) {
        // Digits come out least significant first; the order only needs to be consistent.
        s += digits[v % 36];
        v /= 36;
    }
    return s;
}

void syncFolder(const fs::path& folder) {
    // parent_path of a bare file name is empty, so an empty folder means the current directory. A
    // folder that cannot be opened is silently skipped because the rename has already happened.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename has happened either way.
    ::fsync(fd);
    ::close(fd);
}

// Removes the regular files of the folder whose names `matches` and that are older than
// Files::STALE_AGE; how many.
int removeStale(const fs::path& folder, const std::function<bool(const std::string&)>& matches) {
    // Paths are collected first and removed afterwards, so the folder is not modified while it is
    // being iterated.
    std::vector<fs::path> stale;
    std::error_code ec;
    // A missing or unreadable folder removes nothing and returns 0 rather than throwing.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) {
        return 0;
    }
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : it) {
        std::error_code entryEc;
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (!entry.is_regular_file(entryEc) || !matches(entry.path().filename().string())) {
            continue;
        }
        const auto written = entry.last_write_time(entryEc);
        // An entry whose write time cannot be read is kept. A time in the future gives a negative
        // age, so that entry is kept too.
        if (!entryEc && now - written >= Files::STALE_AGE) {
            stale.push_back(entry.path());
        }
    }
    int removed = 0;
    for (const auto& path : stale) {
        std::error_code removeEc;
        // remove returns false with no error when the file is already gone; that case is neither
        // counted nor traced.
        if (fs::remove(path, removeEc)) {
            ++removed;
        } else if (removeEc) {
            platform::trace("cannot remove the left-over " + path.string() + ": " + removeEc.message());
        }
    }
    return removed;
}

}  // namespace

// The type and size checks use fstat on the open descriptor, so they apply to the very file that
// is read. An empty file gives an empty vector.
std::vector<std::uint8_t> Files::readFile(const fs::path& path, std::size_t maxBytes) {
    // Non-blocking open: a named pipe chosen as an import file must not hang the game (it
    // is refused below); for a regular file the flag changes nothing.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        throw FileError(describe("cannot open", path, errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        throw FileError(describe("cannot read", path, errno));
    }
    if (!S_ISREG(st.st_mode)) {
        throw FileError("cannot read " + path.string() + ": not a regular file");
    }
    // This first size check refuses a file that is too large before any memory is reserved for it.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        throw FileError("cannot read " + path.string() + ": file too large");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    // A 64 KiB stack buffer; the bytes are then appended to the vector that was reserved from the
    // stat size.
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A read interrupted by a signal is retried instead of being treated as a failure.
            if (errno == EINTR) {
                continue;
            }
            throw FileError(describe("cannot read", path, errno));
        }
        if (n == 0) {
            break;
        }
        // The limit is checked again while reading, because the file can grow after fstat; a file
        // that passed the first check and then grew past maxBytes still throws.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            throw FileError("cannot read " + path.string() + ": file too large");
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void Files::writeFile(const fs::path& path, std::span<const std::uint8_t> bytes, Mode mode) {
    // Rejects paths such as "dir/" whose file name is empty, since there is no target to rename
    // onto.
    if (path.filename().empty()) {
        throw FileError("cannot write " + path.string() + ": not a file name");
    }
    const fs::path folder = path.parent_path();
    // 0666 is narrowed by the process umask at creation; Private is then forced to exactly 0600
    // below.
    const mode_t perms = mode == Mode::Private ? 0600 : 0666;
    fs::path temp;
    int raw = -1;
    // Up to 16 names are tried. EEXIST means the name is taken, so a new suffix is drawn; any
    // other open error throws at once.
    for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
        // Built by appending: GCC 12 warns falsely about "." + std::string.
        std::string name(1, '.');
        // For a target "save.dat" the name is ".save.dat.partial-" followed by ten suffix
        // characters. It sits in the target's folder, so the later rename stays within one file
        // system.
        name.append(path.filename().string()).append(kTempMarker).append(randomSuffix());
        temp = folder / name;
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, perms);
        if (raw < 0 && errno != EEXIST) {
            throw FileError(describe("cannot write", path, errno));
        }
    }
    if (raw < 0) {
        throw FileError("cannot write " + path.string() + ": no free temporary name");
    }
    Fd fd(raw);
    // fail unlinks the temporary file and throws. When it is called before release, the descriptor
    // is still open and Fd closes it during unwinding.
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        throw FileError(describe("cannot write", path, err));
    };
    // The umask may have taken bits away, never added any; make a private file exactly 0600.
    if (mode == Mode::Private && ::fchmod(fd.get(), 0600) != 0) {
        fail(errno);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may store fewer bytes than asked, so the loop advances done until every byte is
        // written. Empty input writes nothing and still produces an empty file.
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // Syncing before the rename puts the data on disk before the target name refers to it;
    // otherwise a crash could leave the name pointing at an incomplete file.
    if (::fsync(fd.get()) != 0) {
        fail(errno);
    }
    // Closing goes through release so its result is checked, since close can report a delayed
    // write error.
    if (fd.release() != 0) {
        fail(errno);
    }
    std::function<void(const fs::path&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = beforeRenameHook;
    }
    if (hook) {
        // An exception from the hook removes the temporary file and is rethrown unchanged; the
        // target file is left untouched.
        try {
            hook(temp);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    }
    // rename replaces the target in one step. If it fails, fail removes the temporary file and the
    // old target stays in place.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        fail(errno);
    }
    // Syncing the folder makes the new name itself durable.
    syncFolder(folder);
}

void Files::writeFile(const fs::path& path, const std::string& text, Mode mode) {
    // The string's bytes are written as they are, with no encoding change; an empty string writes
    // an empty file.
    writeFile(path,
              std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
              mode);
}

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    // Any error while checking, such as a permission problem, reports false.
    return fs::exists(path, ec);
}

void Files::createDirectory(const fs::path& path) {
    std::error_code ec;
    // create_directories succeeds without creating anything when the path already exists, so the
    // is_directory check catches an existing non-folder at that path.
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        throw FileError("cannot create folder " + path.string() + ": " +
                        (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
}

std::vector<std::string> Files::listDirectory(const fs::path& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder gives an empty list instead of throwing.
    fs::directory_iterator it(path, ec);
    if (ec) {
        return names;
    }
    for (const auto& entry : it) {
        std::error_code typeEc;
        // Entries whose type cannot be read are skipped, as are folders and other non-regular
        // files.
        if (!entry.is_regular_file(typeEc)) {
            continue;
        }
        std::string name = entry.path().filename().string();
        // The broad isTemporaryName test is used, so hidden files of unfinished writes to any
        // target are left out.
        if (!isTemporaryName(name)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

fs::path Files::workingDirectory() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    if (ec) {
        throw FileError("cannot get the working folder: " + ec.message());
    }
    return p;
}

void Files::setWorkingDirectory(const fs::path& path) {
    std::error_code ec;
    fs::current_path(path, ec);
    if (ec) {
        throw FileError("cannot change to folder " + path.string() + ": " + ec.message());
    }
}

fs::path Files::programDirectory() {
    std::error_code ec;
    // This relies on the Linux /proc file system; the link names the running executable, and its
    // parent folder is returned.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw FileError("cannot find the program's folder: " + ec.message());
    }
    return exe.parent_path();
}

void Files::setBeforeRenameHookForTest(std::function<void(const fs::path&)> hook) {
    std::lock_guard lock(hookMutex);
    beforeRenameHook = std::move(hook);
}

bool Files::isTemporaryName(const std::string& name) {
    // Broad on purpose: any name that starts with "." and contains the marker anywhere matches,
    // including names with no suffix or a different suffix length.
    return !name.empty() && name[0] == '.' && name.find(kTempMarker) != std::string::npos;
}

bool Files::isTemporaryNameOf(const fs::path& path, const std::string& name) {
    std::string prefix(1, '.');
    prefix.append(path.filename().string()).append(kTempMarker);
    // Matches only names of exactly prefix plus kSuffixLength characters. For target "a/save.dat",
    // ".save.dat.partial-" followed by ten digits or lowercase letters matches, while a longer
    // name or one with uppercase letters does not.
    if (path.filename().empty() || name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix)) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

int Files::removeStaleTemporaries(const fs::path& folder) {
    // Uses the broad name test, so any hidden ".partial-" file old enough is removed from this
    // folder.
    return removeStale(folder, [](const std::string& name) { return isTemporaryName(name); });
}

int Files::removeStaleTemporariesOf(const fs::path& path) {
    // Looks in the file's own folder and removes only the exact temporary names of this target;
    // the lambda captures path by reference, which is valid because removeStale finishes before
    // returning.
    return removeStale(path.parent_path(),
                       [&path](const std::string& name) { return isTemporaryNameOf(path, name); });
}

}  // namespace ysmar::platform
