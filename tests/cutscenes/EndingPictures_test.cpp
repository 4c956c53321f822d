#include "cutscenes/TrialFixture.h"

#include "cutscenes/Scene19.h"
#include "cutscenes/Scene20.h"
#include "platform/Random.h"
#include "support/Golden.h"

using namespace ysmar;
using namespace ysmar::test;

namespace {

using EndingPictures = TrialTest;

}  // namespace

TEST_F(EndingPictures, GoldenCelebrationAndTheEnd) {
    // The party lights flicker by random steps: a fixed sequence gives one picture.
    platform::Random::seed(3);
    Main::instance->setView(std::make_shared<cutscenes::Scene19>(2), false);
    frames(20);        // the start delay
    readBoxes(2);      // the appointment
    frames(60);        // the lights fade in behind Lindi's picture
    EXPECT_TRUE(matchesGolden(wholeScreen(), "tests/cutscenes/golden/celebration.png"));

    // The ending over a part of the scene that plays nothing.
    Main::instance->setView(std::make_shared<cutscenes::Scene19>(9), false);
    frames(20);
    cutscenes::Scene20::endGame();
    frames(40);
    EXPECT_TRUE(matchesGolden(wholeScreen(), "tests/cutscenes/golden/the_end.png"));
}
