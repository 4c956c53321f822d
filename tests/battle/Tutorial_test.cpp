// The battle tutorial: when it starts or is skipped, its chain of bubbles with their pauses,
// the wait for a cast of Convert (dragged from the hotbar while the clock stands still), the
// dialogue box, and the count-in that lets the fight go on.
#include <gtest/gtest.h>

#include <memory>

#include "battle/DragIcon.h"
#include "battle/ScreenFixture.h"
#include "battle/SpellButtons.h"
#include "shell/help/BounceHelp.h"
#include "ui/DialogBox.h"

using namespace ysmar;

namespace {

class Tutorial : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        skill::Spell::list[0]->target = skill::Spell::ENEMY;
        player->hotbar = {0};
        add(battle->team1, test::KNIGHT, 100, "Ally");
        add(battle->team2, test::IMP, 100, "Imp");
        for (const auto& f : battle->team1) {
            f->nextTurn = f->maxNextTurn = 1000;
        }
        battle->team2[0]->nextTurn = battle->team2[0]->maxNextTurn = 1000;
        Main::setHelp(0);
    }

    // A tap held over one frame (the bubbles read the held button).
    void tap() {
        host->mouseDown(300, 300);
        frames(1);
        host->mouseUp(300, 300);
    }

    int stored() const { return store->getInt("help").value_or(-1); }

    // Taps the screen every few frames until the tutorial reaches the stage (or the limit).
    bool tapUntil(int stage, int limit = 400) {
        for (int i = 0; i < limit && Main::SHOW_HELP < stage; ++i) {
            frames(1);
            if (i % 8 == 7) {
                tap();
            }
        }
        return Main::SHOW_HELP >= stage;
    }

    int bubbles(const platform::Sprite& layer) const {
        int n = 0;
        for (const auto& c : layer.children()) {
            n += std::dynamic_pointer_cast<help::BounceHelp>(c) != nullptr ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Tutorial, SkippedAgainstACastingGodOrPastTheSixthPlace) {
    for (const bool activeGod : {true, false}) {
        Main::setHelp(3);
        enemy->spell_lvls.assign(enemy->spell_lvls.size(), activeGod ? 1 : 0);
        map::MapLocation::cur_location = activeGod ? 0 : 7;
        show();
        frames(30);
        EXPECT_EQ(Main::SHOW_HELP, 999);
        EXPECT_EQ(stored(), 999);
        EXPECT_EQ(view->paused, 0);
        EXPECT_EQ(bubbles(*Main::instance->inner), 0);
    }
}

TEST_F(Tutorial, AnInterruptedChainStartsAgainAtStepFive) {
    Main::setHelp(11);
    show();
    frames(1);
    EXPECT_EQ(Main::SHOW_HELP, 5);
    EXPECT_EQ(stored(), 5);
    EXPECT_EQ(bubbles(*Main::instance->inner), 1);
    // Paused once the first bubble shows (after its delay of 24 frames).
    EXPECT_EQ(view->paused, 0);
    frames(30);
    EXPECT_EQ(view->paused, 1);
}

TEST_F(Tutorial, TheChainPausesWaitsForConvertAndCountsIn) {
    show();
    ASSERT_TRUE(tapUntil(6));
    EXPECT_EQ(view->paused, 0);  // step 6 lets the fight run
    EXPECT_EQ(bubbles(*view), 1);
    ASSERT_TRUE(tapUntil(7));
    EXPECT_EQ(view->paused, 1);
    EXPECT_EQ(bubbles(*view->ui), 1);
    ASSERT_TRUE(tapUntil(9));
    EXPECT_EQ(view->spells->ct, 72);
    ASSERT_TRUE(tapUntil(11));
    frames(1);
    EXPECT_EQ(view->paused, 2);
    EXPECT_EQ(stored(), 11);

    // The clock stands still, but Convert can be dragged onto the enemy.
    const int clock = view->frame;
    frames(50);
    EXPECT_EQ(view->frame, clock);
    EXPECT_EQ(battle->result, Battle::IN_PROGRESS);
    const auto imp = figure(false, 0);
    host->mouseDown(2 * 76, 2 * 204);
    for (int s = 1; s <= 4; ++s) {
        host->mouseMove(2 * (76 + (imp->x() - 76) * s / 4), 2 * (204 + (imp->y() - 204) * s / 4));
    }
    host->mouseUp(2 * imp->x(), 2 * imp->y());
    EXPECT_GT(imp->follower->convert, 0);
    EXPECT_EQ(Main::SHOW_HELP, 12);
    EXPECT_EQ(view->paused, 1);
    frames(1);
    ASSERT_EQ(Main::menus.size(), 1u);
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
    ASSERT_NE(box, nullptr);
    // A second cast while the box is up does not open another one.
    view->onConvert();
    frames(1);
    EXPECT_EQ(Main::menus.size(), 1u);

    // Closing the box runs step 13 once; its bubble leads to "Ready?", "Go!" and the fight.
    for (int i = 0; i < 200 && !Main::menus.empty(); ++i) {
        frames(1);
        if (i % 6 == 5) {
            tap();
        }
    }
    ASSERT_TRUE(Main::menus.empty());
    frames(20);
    EXPECT_EQ(Main::SHOW_HELP, 13);
    EXPECT_EQ(bubbles(*Main::instance->inner), 1);
    view->onConvert();
    frames(1);
    EXPECT_TRUE(Main::menus.empty());
    for (int i = 0; i < 600 && view->paused != 0; ++i) {
        frames(1);
        if (i % 8 == 7 && i < 100) {
            tap();
        }
    }
    EXPECT_EQ(view->paused, 0);
    EXPECT_EQ(Main::SHOW_HELP, 13);
}

TEST_F(Tutorial, WaitingForAConvertThatCanNoLongerBeCastGoesOn) {
    show();
    frames(1);
    Main::setHelp(10);
    view->continueHelp6();
    frames(2);
    EXPECT_EQ(view->paused, 2);
    EXPECT_EQ(Main::SHOW_HELP, 11);
    const int before = bubbles(*Main::instance->inner);
    player->mp_ysmar = 0;  // spent on other spells
    frames(1);
    EXPECT_EQ(Main::SHOW_HELP, 13);
    EXPECT_EQ(view->paused, 1);
    EXPECT_EQ(bubbles(*Main::instance->inner), before + 1);
}

TEST_F(Tutorial, StepSevenAfterItsStageOnlyResumes) {
    show();
    frames(1);
    Main::setHelp(13);
    view->paused = 1;
    EXPECT_TRUE(view->continueHelp7());
    EXPECT_EQ(view->paused, 0);
    EXPECT_EQ(Main::SHOW_HELP, 13);
}

}  // namespace
