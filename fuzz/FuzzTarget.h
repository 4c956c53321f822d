#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar::fuzz {

// Whole inputs for a target, as our own writers produce them.
using Seeds = std::vector<std::vector<std::uint8_t>>;

// One record reader under the fuzzer. Each file of fuzz/targets/ registers one target with
// THALORIC_FUZZ_TARGET; it is built into its own libFuzzer program (`make fuzz`) and its
// corpus runs in the ordinary tests.
struct Target {
    // Every field has a default, so a target lists only what it needs.
    std::string name = {};
    // Builds what the reader needs (the tables, an owner god); run once before the first input.
    std::function<void()> setup = {};
    // Reads one record from `in` and writes what it read to `out`. Bytes that hold no record
    // throw platform::EOFError or InvalidRecord.
    std::function<void(platform::ByteArray& in, platform::ByteArray& out)> readWrite = {};
    // Records our own writers produce: the seeds of the corpus.
    std::function<Seeds()> seeds = {};
};

// Every registered target, in registration order.
std::vector<Target>& targets();

struct Registration {
    explicit Registration(Target target);
};

// "" when the bytes keep the rules, else what went wrong. The bytes may be refused (the
// end-of-file error or InvalidRecord) or read; a record that reads must write bytes that
// read again, whole, and write the same bytes once more.
std::string check(const Target& target, const std::uint8_t* data, std::size_t size);

// The bytes as hex, for a report.
std::string hex(const std::uint8_t* data, std::size_t size);

// Runs `write` on a fresh byte array and returns the bytes: a seed from one of our writers.
std::vector<std::uint8_t> written(const std::function<void(platform::ByteArray&)>& write);

}  // namespace ysmar::fuzz

// Registers a target: THALORIC_FUZZ_TARGET(follower) { return {...}; } with the fields of
// Target after the name.
#define THALORIC_FUZZ_TARGET(NAME)                                                \
    static ::ysmar::fuzz::Target thaloricFuzzTarget_##NAME();                     \
    static const ::ysmar::fuzz::Registration thaloricFuzzRegistration_##NAME{[] { \
        auto t = thaloricFuzzTarget_##NAME();                                     \
        t.name = #NAME;                                                           \
        return t;                                                                 \
    }()};                                                                         \
    static ::ysmar::fuzz::Target thaloricFuzzTarget_##NAME()
