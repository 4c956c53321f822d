#pragma once

#include <filesystem>
#include <string>

namespace ysmar::test {

// A stand-in for a desktop program (a file dialog, a browser opener): a script at `file` that
// writes its arguments, one a line, to `argsFile`, prints `output` and exits with `exitCode`.
// Put its folder alone on $PATH (ScopedEnv) so that the game finds it and nothing else.
void fakeProgram(const std::filesystem::path& file, const std::filesystem::path& argsFile,
                 const std::string& output, int exitCode = 0);

}  // namespace ysmar::test
