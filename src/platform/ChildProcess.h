#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ysmar::platform {

// Runs helper programs (the desktop's file chooser, the browser opener) directly with an
// argument vector. No shell is ever involved, so nothing in an argument (a path, an
// address) can be read as a command.
class ChildProcess {
public:
    struct Result {
        int exitCode = -1;
        std::string output;  // what the program wrote on its standard output
    };

    // The executable of that name in one of the $PATH folders, or an empty path. Empty
    // entries of $PATH (the working folder) are not searched.
    static std::filesystem::path findInPath(const std::string& name);

    // Runs argv[0] (a full path) and waits for it to end. Its standard input and error are
    // /dev/null; its output is kept up to `maxOutput` bytes. Nothing when it could not be
    // started or did not exit normally.
    static std::optional<Result> run(const std::vector<std::string>& argv, std::size_t maxOutput = 64 * 1024);

    // Starts argv[0] without waiting (a browser may run for hours); it is reaped in the
    // background when it ends. False when it could not be started.
    static bool launch(const std::vector<std::string>& argv);
};

}  // namespace ysmar::platform
