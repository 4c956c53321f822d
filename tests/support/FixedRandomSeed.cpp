/*
 * Seeds the game's random source with SEED when a test starts.
 */
#include "support/FixedRandomSeed.h"

#include "platform/Random.h"

namespace ysmar::test {

void FixedRandomSeed::OnTestStart(const testing::TestInfo&) {
    platform::Random::seed(SEED);
}

}  // namespace ysmar::test
