// A fight nobody can fight on: both sides' only skill costs mana they do not have. The player
// is told, and the fight ends as a draw after a short grace unless the player acts in time.
#include <gtest/gtest.h>

#include <memory>

#include "ScreenFixture.h"
#include "model/Item.h"
#include "screens/ItemList.h"
#include "skill/Skill.h"
#include "ui/DialogBox.h"

namespace ysmar::test {
namespace {

class StuckFight : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        BattleRenderer::FRAME_RATE = 16;
        mine = add(battle->team1, IMP, 100, "Mine");
        theirs = add(battle->team2, IMP, 100, "Theirs");
        battle->start();
        skill::Skill::list[BITE]->mana = 1;
        for (const auto& f : {mine, theirs}) {
            f->skills = {BITE};
            f->mp = 0;
            f->max_hp = f->hp = 100;
        }
        // Bread and a mana draught, two of the draught.
        for (int id : {0, 1}) {
            auto item = std::make_shared<Item>();
            item->id = id;
            item->name = "Item " + std::to_string(id);
            Item::list.push_back(item);
        }
        Main::item_list = {0, 2};
        show();
    }
    void TearDown() override {
        Item::list.clear();
        ScreenTest::TearDown();
    }

    // Runs whole ticks until the notice shows or the fight ends; the tick count then.
    int untilNotice(int limit = 60) {
        for (int i = 0; i < limit * BattleRenderer::FRAME_RATE; ++i) {
            frames(1);
            if (view->stuckNotice != nullptr || battle->result != Battle::IN_PROGRESS) {
                break;
            }
        }
        return battle->ct;
    }
    void runTicks(int n) { frames(n * BattleRenderer::FRAME_RATE); }

    std::shared_ptr<Follower> mine;
    std::shared_ptr<Follower> theirs;
};

TEST_F(StuckFight, NobodyCanActSoThePlayerIsToldAndTheFightEndsAsADrawAfterTheGrace) {
    const int seen = untilNotice();
    ASSERT_EQ(battle->result, Battle::IN_PROGRESS);
    ASSERT_NE(view->stuckNotice, nullptr) << "the player is not told";
    EXPECT_LE(seen, 10) << "every follower has had a turn long before";
    EXPECT_NE(view->stuckNotice->parent(), nullptr);
    runTicks(Battle::STUCK_GRACE - 1);
    EXPECT_EQ(battle->result, Battle::IN_PROGRESS) << "the grace is cut short";
    runTicks(1);
    EXPECT_EQ(battle->result, Battle::DRAW);
    EXPECT_EQ(battle->ct, seen + Battle::STUCK_GRACE);
    EXPECT_EQ(mine->hp, 100);
    EXPECT_EQ(theirs->hp, 100);
    // The result shows, the notice goes, and the fight's end function runs once.
    frames(200);
    EXPECT_EQ(view->stuckNotice, nullptr);
    EXPECT_EQ(ended, 1);
}

TEST_F(StuckFight, AManaDraughtUsedInTimeLetsTheFightGoOn) {
    const int seen = untilNotice();
    ASSERT_NE(view->stuckNotice, nullptr);
    runTicks(2);
    ASSERT_TRUE(ui::ItemList::useItemBattle2(1, mine));
    EXPECT_EQ(mine->mp, 2);
    // Past the tick on which the fight would have been a draw.
    runTicks(Battle::STUCK_GRACE - 1);
    EXPECT_EQ(battle->result, Battle::IN_PROGRESS) << "ended at tick " << battle->ct << ", stuck at " << seen;
    EXPECT_LT(theirs->hp, 100) << "the bite did not come";
    EXPECT_LT(mine->mp, 2);
}

TEST_F(StuckFight, AnyMoveOfThePlayerStartsTheCountAgain) {
    // The mode, the skill switches and the mana split are moves of the player too.
    const int seen = untilNotice();
    ASSERT_NE(view->stuckNotice, nullptr);
    runTicks(Battle::STUCK_GRACE - 1);
    const int moved = battle->ct;
    battle->setSkillsEnabled(*mine, 1);
    frames(1);
    EXPECT_EQ(view->stuckNotice, nullptr) << "the notice stays while everyone looks again";
    runTicks(Battle::STUCK_GRACE * 4);
    EXPECT_EQ(battle->result, Battle::DRAW) << "still stuck, it ends in the end";
    EXPECT_GT(battle->ct, moved + Battle::STUCK_GRACE) << "stuck at " << seen;
}

}  // namespace
}  // namespace ysmar::test
