// The second half of the story from a game set at stage 8 by code, until the first half
// reaches it by play.
#include "shell/LateStory.h"

#include "map/MapRenderer.h"

#include <chrono>
#include <cstdio>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class LateStoryFromCode : public LateStory {
protected:
    // A Good god at stage 8 with a party as the first half leaves it, on the map.
    void stageEight() {
        auto title = toTitle();
        ASSERT_TRUE(title);
        Main::instance->initPlayer("Ona", Ysmar::FEMALE, FollowerType::GOOD, 0);
        for (const auto& f : Main::player_team) {
            Main::loseFollower(*f);
        }
        Main::player_team.clear();
        for (auto [species, level] :
             std::vector<std::pair<int, int>>{{0, 22}, {23, 21}, {2, 21}, {29, 21}, {13, 20}, {30, 21}}) {
            auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(species), level);
            Main::player_team.push_back(f);
            Main::ownFollower(*f);
        }
        Main::gold = 900;
        Main::player->gainExp(4000);
        map::MapPoint::addProgress(8);
        Main::instance->setView(map::MapRenderer::create(), true);
        toMap();
        Main::SHOW_HELP = 13;
    }
};

}  // namespace

TEST_F(LateStoryFromCode, FromNimiahToTheCredits) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    platform::Random::seed(81);
    stageEight();
    const auto start = std::chrono::steady_clock::now();
    lateStory();
    std::printf("late story: %lld ms, %d fights on the way\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count()),
                fightsOnTheWay);
}
