#pragma once

#include <cstddef>

namespace ysmar::test {

// The memory the program holds, in bytes: the allocator's bytes in use (AddressSanitizer's own
// count in a sanitized build, without its quarantine).
std::size_t heapInUse();

}  // namespace ysmar::test
