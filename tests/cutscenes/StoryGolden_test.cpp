#include "cutscenes/SceneFixture.h"

#include "cutscenes/Scene15.h"
#include "cutscenes/Scene2.h"
#include "platform/Random.h"

using namespace ysmar;
using namespace ysmar::test;

namespace {
class StoryGolden : public SceneTest {};
}  // namespace

// The rival's first words at Amber Isle: a centred box, the rival's portrait above it.
TEST_F(StoryGolden, ARivalsPage) {
    const int rival = cutscenes::Scene1::rivalSpeaker();
    show(cutscenes::Scene1::talk(rival, cutscenes::Scene2::dialog[0], {}, cutscenes::Scene2::ALIGN));
    frames(5);
    click(160, 200);  // the whole page at once
    frames(1);
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/cutscenes/golden/rival_page.png"));
}

// Aia's first words of the finale, with the darkness grown in behind her portrait.
TEST_F(StoryGolden, TheFinalesDarkness) {
    platform::Random::ScopedSource fixed([] { return 0.25; });
    auto box = cutscenes::Scene15::startDarkness(cutscenes::Scene15::AIA, cutscenes::Scene15::dialog[11], {});
    show(box);
    frames(5);
    click(160, 200);
    frames(110);  // past the 96 frames of its fade-in
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/cutscenes/golden/aia_darkness.png"));
    cutscenes::Scene15::sfx.reset();
}
