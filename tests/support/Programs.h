#pragma once

#include <filesystem>

namespace ysmar::test {

// The game and the picture tool of this build folder: in the sanitizer build, the sanitized
// programs. The test programs that start them depend on them, so they are built first.
std::filesystem::path gameProgram();
std::filesystem::path artProgram();

}  // namespace ysmar::test
