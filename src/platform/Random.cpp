/*
 * Keeps one process-wide generator and an optional replacement source behind a mutex, built on
 * first use by state(). next uses the source when one is installed and the generator otherwise.
 * seed resets the generator and drops the source. ScopedSource swaps a source in and restores the
 * previous one when it is destroyed.
 */
#include "platform/Random.h"

#include <mutex>
#include <random>

namespace ysmar::platform {

namespace {

struct State {
    std::mutex mutex;
    std::mt19937_64 generator{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    Random::Source source;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

double Random::next() {
    State& s = state();
    Source source;
    {
        std::lock_guard lock(s.mutex);
        if (!s.source) {
            // The shift by 11 keeps the top 53 bits, so the largest result is (2^53 - 1) / 2^53,
            // just below 1.
            return static_cast<double>(s.generator() >> 11) * 0x1.0p-53;
        }
        source = s.source;
    }
    // Called outside the lock: a test's source may itself draw from the generator.
    return source();
}

void Random::seed(std::uint64_t seed) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.generator.seed(seed);
    s.source = nullptr;
}

void Random::setSource(Source source) {
    exchangeSource(std::move(source));
}

Random::Source Random::exchangeSource(Source source) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.source, source);
    return source;
}

Random::ScopedSource::ScopedSource(Source source) : previous_(exchangeSource(std::move(source))) {}

Random::ScopedSource::~ScopedSource() {
    exchangeSource(std::move(previous_));
}

}  // namespace ysmar::platform
