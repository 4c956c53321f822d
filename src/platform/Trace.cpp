/*
 * Each line goes to stderr and is flushed at once.
 */
#include "platform/Trace.h"

#include <cstdio>

namespace ysmar::platform {

void trace(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

}  // namespace ysmar::platform
