/*
 * Starts helper programs with posix_spawn, passing the argument strings straight through as argv.
 * run ties the child's standard output to a close-on-exec pipe, reads it until end of file, then
 * waits for the exit status. launch spawns with every output sent to /dev/null and hands the wait
 * to a detached thread. Actions sets up the child's standard streams for one spawn, and waitFor
 * turns a wait status into an exit code.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace ysmar::platform {

namespace fs = std::filesystem;

namespace {

// The pointers borrow the strings' storage, so argv must outlive the spawn; posix_spawn needs the
// closing null entry.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) {
        out.push_back(const_cast<char*>(a.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

// The child's standard streams: input from /dev/null, output to `outFd` (or /dev/null when
// -1), errors to /dev/null.
class Actions {
public:
    explicit Actions(int outFd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        if (outFd >= 0) {
            // The dup2 copy on fd 1 does not keep close-on-exec, so the child keeps the pipe's
            // write end while the original descriptors close at exec.
            posix_spawn_file_actions_adddup2(&actions_, outFd, 1);
        } else {
            posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
    }
    ~Actions() { posix_spawn_file_actions_destroy(&actions_); }
    Actions(const Actions&) = delete;
    Actions& operator=(const Actions&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

std::optional<int> waitFor(pid_t pid) {
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure gives nothing.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    // A child ended by a signal gives nothing rather than an exit code.
    if (!WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

}  // namespace

fs::path ChildProcess::findInPath(const std::string& name) {
    // An empty name, or one holding a slash, is never searched for.
    if (name.empty() || name.find('/') != std::string::npos) {
        return {};
    }
    const char* env = std::getenv("PATH");
    std::string path = env ? env : "/usr/bin:/bin";
    std::size_t start = 0;
    // The loop runs while start <= size so that the entry after the last colon is visited:
    // "/a::/b" yields "/a", "" and "/b".
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string folder = path.substr(start, end - start);
        start = end + 1;
        // Relative entries, not only empty ones, are skipped.
        if (folder.empty() || folder[0] != '/') {
            continue;
        }
        fs::path candidate = fs::path(folder) / name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::optional<ChildProcess::Result> ChildProcess::run(const std::vector<std::string>& argv,
                                                      std::size_t maxOutput) {
    if (argv.empty()) {
        return std::nullopt;
    }
    int fds[2];
    // O_CLOEXEC keeps both pipe ends from leaking into this child or any other program started at
    // the same time.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    pid_t pid = 0;
    int rc;
    {
        Actions actions(fds[1]);
        auto args = argvOf(argv);
        // posix_spawn, unlike posix_spawnp, does not search $PATH, so argv[0] must already be a
        // path.
        rc = ::posix_spawn(&pid, argv[0].c_str(), actions.get(), nullptr, args.data(), environ);
    }
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    Result result;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        // Keep reading past the limit so the child never blocks on a full pipe.
        std::size_t keep =
            std::min<std::size_t>(static_cast<std::size_t>(n), maxOutput - result.output.size());
        result.output.append(buffer, keep);
    }
    ::close(fds[0]);
    auto code = waitFor(pid);
    if (!code) {
        return std::nullopt;
    }
    result.exitCode = *code;
    return result;
}

bool ChildProcess::launch(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    pid_t pid = 0;
    Actions actions(-1);
    auto args = argvOf(argv);
    if (::posix_spawn(&pid, argv[0].c_str(), actions.get(), nullptr, args.data(), environ) != 0) {
        return false;
    }
    // The detached thread blocks in waitpid so that the ended child does not stay behind as a
    // zombie.
    std::thread([pid] { waitFor(pid); }).detach();
    return true;
}

}  // namespace ysmar::platform
