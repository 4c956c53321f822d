/*
 * Plays the stage-11 aftermath through the story fixture: both parts of Scene16, with each part's
 * music and speakers in order, then the return to the map with stage 12 autosaved.
 */
#include "cutscenes/StoryFixture.h"

#include "cutscenes/Scene1.h"
#include "cutscenes/Scene16.h"

using namespace ysmar;
using namespace ysmar::test;
using cutscenes::Scene16;

namespace {
class AftermathTest : public StoryTest {};

// This keeps only the speakers, in page order, so a whole scene compares as one vector.
std::vector<std::string> speakersOf(const std::vector<StoryTest::Page>& pages) {
    std::vector<std::string> out;
    for (const auto& p : pages) {
        out.push_back(p.speaker);
    }
    return out;
}
}  // namespace

TEST_F(AftermathTest, PeaceBetweenRivalsThenTheTournamentIsAnnounced) {
    newStory(11, FollowerType::GOOD, Ysmar::FEMALE);
    ASSERT_TRUE(visible(60));
    map::MapConfrontation::aftermath();
    ASSERT_TRUE(waitForScene<Scene16>());
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Cutscene5"));
    auto part1 = playBoxes();
    for (const auto& p : part1) {
        EXPECT_EQ(p.align, 1);
    }
    EXPECT_EQ(speakersOf(part1), (std::vector<std::string>{"Ryus", "Nyx", "Ryus", "Nyx", "Ryus", "Nyx", "Ryus",
                                                           "Nyx+Ryus", "Ryus", "Nyx", "Ryus", "Nyx", "Ryus",
                                                           "Nyx"}))
        << "line 7 is said by both, the rival on the right";

    // A second wait is needed because part two is a new Scene16, marked by its part2 flag.
    auto part2 = waitForScene<Scene16>();
    ASSERT_TRUE(part2);
    EXPECT_TRUE(part2->part2);
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Cutscene1"));
    // The stamp is taken before part two, so the later mismatch shows a save was written at its
    // end.
    const auto stamp = autosaveStamp();
    auto pages = playBoxes();
    EXPECT_EQ(speakersOf(pages),
              (std::vector<std::string>{"AcademyHead", "AcademyHead", "AcademyHead", "Nimiah", "Ryus", "AcademyHead",
                                        "Boudri", "AcademyHead", "Nyx"}))
        << "the announcement runs to three pages in one box";
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(stage(), 12);
    EXPECT_FALSE(visible(60));
    EXPECT_NE(autosaveStamp(), stamp);
    // The autosave keeps the stage in the low four bits of progress.
    EXPECT_EQ(autosaved().progress & 15, 12);
}
