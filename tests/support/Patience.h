#pragma once

#include <chrono>

namespace ysmar::test {

// The longest a test waits for something a working program does at once: a reply from a server
// on this machine, a server's thread starting, a child process's output, a short sound ending.
// A run beside other builds and test runs on the same cores may take a hundred times longer
// than a quiet one; the wait is spent in full only when the test fails anyway.
inline constexpr std::chrono::seconds kPatience{30};

// The other wall-clock bounds of the tests lie beyond the patience, so that a loaded machine
// cannot break them before it breaks a wait anyway.

// The longest a client told to give up after a fraction of a second may take to report it: a
// test that asserts the client gave up on a server that does not answer allows this much.
inline constexpr std::chrono::seconds kGivingUp = kPatience * 3 / 2;

// The longest a test server holds a request it was told to keep unanswered, so that a
// forgotten release or stop cannot hang a test run. A held request stays unanswered past every
// other bound: its answer would come after the client gave up (kGivingUp).
inline constexpr std::chrono::seconds kLongestHold = kPatience * 2;

static_assert(kPatience < kGivingUp && kGivingUp < kLongestHold);

}  // namespace ysmar::test
