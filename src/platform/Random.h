#pragma once

#include <cstdint>
#include <functional>

namespace ysmar::platform {

// The game's one source of uniform random numbers in [0, 1). The game itself never seeds
// it (it starts from the system's entropy); tests seed it or replace it with a sequence
// of their own, so that a generated area or a fight comes out the same every run.
//
// The generator is a 64-bit Mersenne Twister, whose raw output the C++ standard fixes; a
// number is its top 53 bits times 2^-53. That gives the same doubles for the same seed
// with every compiler and library, which a std::uniform_real_distribution would not.
class Random {
public:
    // One draw in [0, 1), from the installed source or the generator.
    static double next();

    // Restarts the generator from a seed (and drops any installed source).
    static void seed(std::uint64_t seed);

    // Replaces the draws with a function of the test's own; an empty function goes back
    // to the generator, which continues where it was.
    using Source = std::function<double()>;
    static void setSource(Source source);

    // Installs a source for one scope and puts the previous one back when it ends.
    class ScopedSource {
    public:
        explicit ScopedSource(Source source);
        ~ScopedSource();
        ScopedSource(const ScopedSource&) = delete;
        ScopedSource& operator=(const ScopedSource&) = delete;

    private:
        Source previous_;
    };

private:
    static Source exchangeSource(Source source);
};

}  // namespace ysmar::platform
