#pragma once

#include <chrono>

namespace ysmar::test {

// The longest a test waits for something a working program does at once: a reply from a server
// on this machine, a server's thread starting, a child process's output, a short sound ending.
// A run beside other builds and test runs on the same cores may take a hundred times longer
// than a quiet one; the wait is spent in full only when the test fails anyway.
inline constexpr std::chrono::seconds kPatience{30};

}  // namespace ysmar::test
