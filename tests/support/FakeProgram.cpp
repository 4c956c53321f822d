/*
 * Writes a shell script that writes each argument it gets, one to a line, into argsFile, prints
 * output and exits with exitCode, then makes it executable.
 */
#include "support/FakeProgram.h"

#include "platform/Files.h"

#include <sys/stat.h>

namespace ysmar::test {

void fakeProgram(const std::filesystem::path& file, const std::filesystem::path& argsFile,
                 const std::string& output, int exitCode) {
    // The redirect after done truncates argsFile on each run.
    platform::Files::writeFile(file, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                         argsFile.string() + "'\nprintf '%s' '" + output + "'\nexit " +
                                         std::to_string(exitCode) + "\n");
    ::chmod(file.c_str(), 0755);
}

}  // namespace ysmar::test
