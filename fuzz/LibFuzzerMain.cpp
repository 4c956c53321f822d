// The libFuzzer entry of one fuzz program: it is linked with exactly one file of
// fuzz/targets/, whose target it runs.
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

using ysmar::fuzz::targets;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
        std::fprintf(stderr, "%s: %s\n  input: %s\n", target.name.c_str(), fault.c_str(),
                     ysmar::fuzz::hex(data, size).c_str());
        std::abort();
    }
    return 0;
}
