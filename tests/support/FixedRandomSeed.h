#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace ysmar::test {

// Starts every test from the same seed of the game's random source, and drops a source a test
// before it left behind: a test that draws (a shake, a flash, a fight, a generated area) takes
// the same numbers on every run, whether it runs alone or after the rest of its program. A
// test that seeds the source or installs one of its own still does so over this.
class FixedRandomSeed : public testing::EmptyTestEventListener {
public:
    static constexpr std::uint64_t SEED = 1;

    void OnTestStart(const testing::TestInfo& test) override;
};

}  // namespace ysmar::test
