// The libFuzzer entry of one fuzz program: it is linked with exactly one file of
// fuzz/targets/, whose target it runs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

using ysmar::fuzz::targets;

namespace {
// The real stderr, kept before the run closes the program's own (-close_fd_mask=2 keeps the
// readers' trace lines out of the log): a broken rule is reported here.
FILE* report = stderr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (FILE* kept = fdopen(dup(2), "w")) {
        report = kept;
    }
    if (targets().size() != 1) {
        std::fprintf(stderr, "a fuzz program runs one target, this one has %zu\n", targets().size());
        std::abort();
    }
    if (targets().front().setup) {
        targets().front().setup();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& target = targets().front();
    const std::string fault = ysmar::fuzz::check(target, data, size);
    if (!fault.empty()) {
        std::fprintf(report, "%s: %s\n  input: %s\n", target.name.c_str(), fault.c_str(),
                     ysmar::fuzz::hex(data, size).c_str());
        std::fflush(report);
        std::abort();
    }
    return 0;
}
