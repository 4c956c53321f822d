// The battle controls: the hotbar's places, cool-down and usable states; drag icons aiming by
// target kind; the skill ring and the skill icon; the mode button; the mana slider's limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/DragIcon.h"
#include "battle/ManaSlider.h"
#include "battle/ModeButton.h"
#include "battle/ModeSelector.h"
#include "battle/ScreenFixture.h"
#include "battle/SkillIcon.h"
#include "battle/SkillRing.h"
#include "battle/SkillRingIcon.h"
#include "battle/SpellButton.h"
#include "battle/SpellButtons.h"

using namespace ysmar;

namespace {

class Controls : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        player->hotbar = {1, 2, 4};
        player->max_ysmar = player->mp_ysmar = 20;
        for (int i = 0; i < 2; ++i) {
            add(battle->team1, test::KNIGHT, 100, "Ally" + std::to_string(i));
        }
        for (int i = 0; i < 3; ++i) {
            add(battle->team2, test::IMP, 100, "Foe" + std::to_string(i));
        }
        for (auto* team : {&battle->team1, &battle->team2}) {
            for (const auto& f : *team) {
                f->nextTurn = f->maxNextTurn = 1000;
            }
        }
    }

    void start() {
        show();
        frames(12);
    }

    std::shared_ptr<SpellButton> button(int i) const {
        return std::dynamic_pointer_cast<SpellButton>(view->spells->getChildAt(i));
    }

    std::shared_ptr<ModeButton> modeButton() const {
        for (const auto& c : view->ui->children()) {
            if (auto m = std::dynamic_pointer_cast<ModeButton>(c)) {
                return m;
            }
        }
        return nullptr;
    }

    // A drag icon for the code, pressed at (x, y) of the logical screen.
    std::shared_ptr<DragIcon> drag(int code, double x, double y) {
        auto icon = DragIcon::create(view, code, [this](int c, const std::shared_ptr<FollowerRenderer>& t) {
            casts.push_back(std::to_string(c) + (t ? "@" + t->follower->name : ""));
        });
        Main::instance->addChild(icon);
        platform::MouseEvent e(platform::MouseEvent::MOUSE_DOWN, 2 * x, 2 * y, 0, 0, true);
        icon->init(e);
        return icon;
    }

    std::vector<std::string> casts;
};

TEST_F(Controls, TheHotbarFillsPlacesAndMovesEntries) {
    start();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(view->spells->getChildAt(i)->x(), 32 * i);
        EXPECT_EQ(std::dynamic_pointer_cast<SpellButton>(view->spells->getChildAt(i)) != nullptr, i < 3) << i;
    }
    player->hotbar.push_back(3);
    frames(1);
    EXPECT_EQ(button(3)->spell, 3);
    // Place 0 dropped on place 5 of a four-entry bar goes to the end.
    view->spells->setSpell(5, 1);
    EXPECT_EQ(player->hotbar, (std::vector<int>{2, 4, 3, 1}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(button(i)->spell, player->hotbar[static_cast<std::size_t>(i)]);
    }
    // A new code on an occupied place replaces the entry.
    view->spells->setSpell(1, -1);
    EXPECT_EQ(player->hotbar, (std::vector<int>{2, -1, 3, 1}));
    EXPECT_EQ(button(1)->spell, -1);
}

TEST_F(Controls, ACastStartsTheCoolDownAndManaAndResultDisableButtons) {
    start();
    skill::Spell::list[1]->recharge = 2;
    SpellButtons::doCast(1, figure(true, 0));
    EXPECT_EQ(player->max_recharge, 72);
    frames(1);
    EXPECT_TRUE(button(0)->time->visible());
    EXPECT_NEAR(button(0)->time->scaleX(), 71.0 / 72, 1e-9);
    frames(70);
    EXPECT_TRUE(button(2)->time->visible());
    frames(1);
    EXPECT_FALSE(button(2)->time->visible());
    // Too little mana: darkened with the neutral background; a press does nothing.
    player->mp_ysmar = 1;
    frames(1);
    EXPECT_FALSE(button(2)->enabled);
    EXPECT_TRUE(button(2)->disabled->visible());
    EXPECT_EQ(button(2)->colorTransform().redMultiplier, 0.75);
    press(60 + 64 + 16, 204);
    release(60 + 64 + 16, 204);
    EXPECT_EQ(Main::instance->numChildren(), 2);  // no drag icon beside the view layers
    player->mp_ysmar = 20;
    battle->result = Battle::TEAM1_VICTORY;
    frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(button(i)->enabled) << i;
    }
}

TEST_F(Controls, CastingWithoutABattleScreenDoesNothing) {
    start();
    Main::instance->setView(std::make_shared<platform::Sprite>(), false);
    const int mana = player->mp_ysmar;
    SpellButtons::doCast(1, nullptr);
    EXPECT_EQ(player->mp_ysmar, mana);
    EXPECT_EQ(player->recharge, 0);
}

TEST_F(Controls, ConvertIsOffAgainstACastingGod) {
    player->hotbar = {0};
    enemy->spell_lvls[0] = 1;
    start();
    EXPECT_FALSE(button(0)->enabled);
    EXPECT_FALSE(SpellButtons::isEnabled(0, *view));
}

TEST_F(Controls, ItemsCountDownAndGoOffAtZero) {
    Main::item_list = {1};
    player->hotbar = {-1};
    start();
    EXPECT_TRUE(button(0)->enabled);
    Main::item_list[0] = 0;
    frames(1);
    EXPECT_FALSE(button(0)->enabled);
    EXPECT_EQ(button(0)->ct, 0);
}

TEST_F(Controls, DragIconsAimByTargetKind) {
    start();
    const auto foe0 = figure(false, 0);
    const auto foe1 = figure(false, 1);
    auto& spells = skill::Spell::list;
    // A spell on all enemies selects every living enemy and names no target.
    spells[3]->target = skill::Spell::ENEMIES;
    battle->team2[2]->hp = 0;
    frames(12);
    auto icon = drag(3, 100, 200);
    move(foe1->x(), foe1->y());
    EXPECT_EQ(foe0->scaleY(), 1.25);
    EXPECT_EQ(foe1->scaleY(), 1.25);
    EXPECT_EQ(figure(false, 2)->scaleY(), 1);
    EXPECT_EQ(icon->desc, "Cast " + spells[3]->name);
    // A drop on the hotbar's fifth place puts the code into place 4.
    move(60 + 4 * 32 + 16, 204);
    release(60 + 4 * 32 + 16, 204);
    EXPECT_TRUE(casts.empty());
    ASSERT_EQ(player->hotbar.size(), 4u);
    EXPECT_EQ(player->hotbar[3], 3);
    EXPECT_EQ(foe0->scaleY(), 1);

    // Convert over a summoned golem selects nothing; over a foe it aims.
    spells[0]->target = skill::Spell::ENEMY;
    battle->team2[0]->orig_type = FollowerType::list[130];
    icon = drag(0, 100, 200);
    move(foe0->x(), foe0->y());
    EXPECT_EQ(icon->target, nullptr);
    move(foe1->x(), foe1->y());
    EXPECT_EQ(icon->target, foe1);
    EXPECT_EQ(icon->desc, "Cast " + spells[0]->name + " on Foe1");
    // The target dies before the release: nothing is cast.
    battle->team2[1]->hp = 0;
    release(foe1->x(), foe1->y());
    EXPECT_TRUE(casts.empty());
}

TEST_F(Controls, DragIconsWaitForTheCoolDownAndTheWindows) {
    start();
    const auto ally = figure(true, 0);
    player->recharge = 10;
    auto icon = drag(1, 100, 200);
    EXPECT_TRUE(icon->darken);
    move(ally->x(), ally->y());
    release(ally->x(), ally->y());
    EXPECT_TRUE(casts.empty());
    player->recharge = 0;
    // Paused by a window: only the hotbar takes the drop.
    view->pause();
    icon = drag(1, 100, 200);
    EXPECT_FALSE(icon->canUse);
    move(ally->x(), ally->y());
    release(ally->x(), ally->y());
    EXPECT_TRUE(casts.empty());
    // The tutorial's stop (2) leaves the icons usable.
    view->paused = 2;
    icon = drag(1, 100, 200);
    EXPECT_TRUE(icon->canUse);
    move(ally->x(), ally->y());
    release(ally->x(), ally->y());
    EXPECT_EQ(casts, (std::vector<std::string>{"1@Ally0"}));
}

TEST_F(Controls, AShortPressIsAClick) {
    start();
    int clicked = 0;
    auto icon = DragIcon::create(view, 1, [](int, const std::shared_ptr<FollowerRenderer>&) {}, 0.75,
                                 [&clicked](platform::MouseEvent&) { ++clicked; });
    Main::instance->addChild(icon);
    platform::MouseEvent e(platform::MouseEvent::MOUSE_DOWN, 200, 400, 0, 0, true);
    icon->init(e);
    EXPECT_FALSE(icon->visible());
    move(100 + 8, 200 + 7);
    release(100 + 8, 200 + 7);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(icon->parent(), nullptr);
}

TEST_F(Controls, TheRingOpensSlowlyAndLeavesOneSkill) {
    battle->team1[0]->skills = {0, 3, 4};
    battle->team1[0]->skills_enabled = 1 | 4;
    start();
    const auto own = figure(true, 0);
    press(own->x(), own->y());
    auto ring = own->ring;
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->numChildren(), 3);
    const double icons[3][2] = {{16, -16}, {-16, 16}, {-48, -16}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ring->getChildAt(i)->x(), icons[i][0], 1e-9);
        EXPECT_NEAR(ring->getChildAt(i)->y(), icons[i][1], 1e-9);
    }
    // The disabled skill is darkened and has no turn bar.
    auto middle = std::dynamic_pointer_cast<SkillRingIcon>(ring->getChildAt(1));
    EXPECT_EQ(middle->time, nullptr);
    // Within the first frames a drag highlights nothing and the release changes nothing.
    frames(3);
    move(own->x() - 32, own->y());
    move(own->x() - 32, own->y());
    release(own->x() - 32, own->y());
    EXPECT_EQ(battle->team1[0]->skills_enabled, 5);
    frames(2);
    // Open: the disabled middle skill can still be chosen, alone.
    press(own->x(), own->y());
    frames(8);
    move(own->x(), own->y() + 32);
    move(own->x(), own->y() + 32);
    middle = std::dynamic_pointer_cast<SkillRingIcon>(own->ring->getChildAt(1));
    EXPECT_TRUE(middle->isOver);
    release(own->x(), own->y() + 32);
    EXPECT_EQ(battle->team1[0]->skills_enabled, 2);
}

TEST_F(Controls, ASkillIconRisesAndFades) {
    start();
    auto icon = SkillIcon::create(1, 50, 60);
    view->addChild(icon);
    const double expected[] = {0.075, 0.15, 0.225, 0.3, 0.375, 0.45, 0.525, 0.6, 0.675, 0.75, 0.675};
    for (double a : expected) {
        frames(1);
        EXPECT_NEAR(icon->alpha(), a, 1e-9);
    }
    Main::menus.push_back(nullptr);
    frames(5);
    EXPECT_EQ(icon->ct, 11);
    Main::menus.clear();
    frames(9);
    EXPECT_EQ(icon->parent(), nullptr);
}

TEST_F(Controls, TheModeButtonOffersRunOnlyAgainstAPassiveGod) {
    player->mode = 1;
    start();
    auto mode = modeButton();
    ASSERT_EQ(mode->modes.size(), 3u);
    press(20, 204);
    EXPECT_TRUE(mode->open);
    EXPECT_EQ(mode->modes[0]->y(), -32);
    EXPECT_EQ(mode->modes[2]->y(), -64);
    // A release outside every icon keeps the mode.
    release(200, 100);
    EXPECT_FALSE(mode->open);
    EXPECT_EQ(player->mode, 1);
    press(20, 204);
    move(20, 140);
    release(20, 140);
    EXPECT_EQ(player->mode, 2);
    // A press while a window is open does nothing.
    Main::menus.push_back(nullptr);
    press(20, 204);
    EXPECT_FALSE(mode->open);
    release(20, 204);
    Main::menus.clear();

    enemy->spell_lvls[0] = 2;
    EXPECT_EQ(ModeButton::create(battle)->modes.size(), 2u);
}

TEST_F(Controls, TheManaSliderMovesCapacityWithinTheFreeMana) {
    player->max_follower = 8;
    player->mp_follower = 7;
    player->max_ysmar = 6;
    player->mp_ysmar = 5;
    start();
    auto slider = view->slider;
    EXPECT_EQ(slider->thumb->x(), 8 * 306.0 / 14);
    // Far right: the followers gain only what the god has free (5).
    const double y = 174;
    press(7 + slider->thumb->x(), y);
    move(310, y);
    EXPECT_EQ(player->max_follower, 13);
    EXPECT_EQ(player->mp_follower, 12);
    EXPECT_EQ(player->mp_ysmar, 0);
    EXPECT_EQ(player->max_ysmar, 1);
    // Far left: the god gains what the followers have free, never below zero capacity.
    move(0, y);
    release(0, y);
    EXPECT_EQ(player->max_follower, 1);
    EXPECT_EQ(player->mp_follower, 0);
    EXPECT_EQ(player->max_ysmar + player->max_follower, 14);
    // A god without a follower pool shows the whole bar as its own.
    player->max_follower = player->mp_follower = 0;
    player->max_ysmar = player->mp_ysmar = 14;
    slider->update();
    EXPECT_EQ(slider->thumb->x(), 0);
    EXPECT_EQ(slider->ysmar_mp, 306);
    // No capacity at all: empty bars, no division by zero.
    player->max_ysmar = player->mp_ysmar = 0;
    slider->update();
    EXPECT_EQ(slider->ysmar_mp, 0);
    EXPECT_EQ(slider->follower_mp, 0);
}

}  // namespace
