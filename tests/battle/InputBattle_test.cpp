// A fight started and ended by the game's own battle entry and exit and played only through
// the mouse: a spell dragged from the hotbar onto a figure, a skill picked on a figure's ring,
// the mode switched on the mode button, mana moved with the slider, a reserve brought in by
// Reinforcements through the reserve picker, and the fight left to end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/ManaSlider.h"
#include "battle/ScreenFixture.h"
#include "battle/SpellButtons.h"
#include "model/TestTables.h"
#include "screens/_SelectReserves/SelectFollower.h"
#include "screens/SelectReserves.h"
#include "skill/Spell.h"

using namespace ysmar;

namespace {

constexpr int CONVERT = 0;
constexpr int REINFORCEMENTS = 8;
constexpr int HEAL = 10;

// The game's spell numbering with plain stand-ins: Convert (on an enemy), Reinforcements
// (no target) and Heal (on an ally) where the effect tables expect them.
void installSpells() {
    std::vector<skill::Spell> spells;
    for (int i = 0; i < skill::Spell::COUNT; ++i) {
        auto s = test::makeSpell("Spell " + std::to_string(i), 0, 0, 1, 2);
        s.target = skill::Spell::ALLY;
        spells.push_back(s);
    }
    spells[CONVERT].name = "Convert";
    spells[CONVERT].target = skill::Spell::ENEMY;
    spells[REINFORCEMENTS].name = "Reinforcements";
    spells[REINFORCEMENTS].target = skill::Spell::INSTANT;
    spells[REINFORCEMENTS].mana = 5;
    spells[HEAL].name = "Heal";
    spells[HEAL].mana = 3;
    auto bytes = test::writeAll(spells);
    skill::Spell::init(bytes);
    for (const auto& s : skill::Spell::list) {
        s->image = s->id % 8;
    }
}

class InputBattle : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        installSpells();
        player = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
        enemy = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
        Main::player = player;
        player->max_ysmar = player->mp_ysmar = 40;
        player->max_follower = player->mp_follower = 20;
        player->hotbar = {HEAL, CONVERT, REINFORCEMENTS};
        battle = std::make_shared<Battle>(player, enemy);
    }

    // Centre of hotbar place i on the logical screen.
    static double slotX(int i) { return 60 + 32 * i + 16; }
    static constexpr double SLOT_Y = 204;

    // A click on Reinforcements' hotbar place; the first card of the picker it opens, once the
    // picker has slid in (null when none opened).
    std::shared_ptr<ui::_SelectReserves::SelectFollower> openReservePicker() {
        press(slotX(2), SLOT_Y);
        release(slotX(2), SLOT_Y);
        frames(2);
        std::shared_ptr<ui::_SelectReserves::SelectFollower> card;
        for (const auto& c : view->ui->children()) {
            if (auto picker = std::dynamic_pointer_cast<ui::SelectReserves>(c); picker && !picker->isClosing()) {
                for (const auto& part : picker->children()) {
                    if (auto row = std::dynamic_pointer_cast<platform::Sprite>(part)) {
                        for (const auto& r : row->children()) {
                            card = card ? card : std::dynamic_pointer_cast<ui::_SelectReserves::SelectFollower>(r);
                        }
                    }
                }
            }
        }
        frames(12);  // the picker slides in
        return card;
    }

    // A press, a few moves and a release in logical coordinates.
    void dragTo(double fromX, double fromY, double toX, double toY) {
        press(fromX, fromY);
        for (int s = 1; s <= 4; ++s) {
            move(fromX + (toX - fromX) * s / 4, fromY + (toY - fromY) * s / 4);
            frames(1);
        }
        release(toX, toY);
    }
};

TEST_F(InputBattle, PlayedOnlyByTheMouse) {
    platform::Random::ScopedSource fixed([] { return 0.5; });
    BattleRenderer::FRAME_RATE = 16;
    auto hurt = add(battle->team1, test::KNIGHT, 100, "Hurt");
    auto second = add(battle->team1, test::KNIGHT, 100, "Second");
    for (int i = 0; i < 2; ++i) {
        add(battle->team2, test::KNIGHT, 100, "Foe");
    }
    auto reserve = std::make_shared<Follower>(player, FollowerType::list[test::KNIGHT], 0);
    reserve->name = "Reserve";
    Main::player_reserves = {reserve};
    int nexted = 0;
    Main::instance->startBattle(battle, BattleRenderer::FIELD, [this, &nexted] {
        Main::instance->endBattle(battle, [&nexted] { ++nexted; }, nullptr);
        ++ended;
    });
    view = BattleRenderer::current(*battle);
    ASSERT_NE(view, nullptr);
    second->skills = FollowerType::list[test::KNIGHT]->skills;
    for (const auto& f : battle->team2) {
        f->hp = 3;
    }
    hurt->hp = 40;
    frames(52);  // the mosaic (39 frames) has cleared and the figures have walked in

    // A spell dragged from the hotbar onto a figure.
    const auto target = view->team1->getChildAt(0);
    const int mana = player->mp_ysmar;
    dragTo(slotX(0), SLOT_Y, target->x(), target->y());
    frames(1);
    EXPECT_GT(hurt->hp, 40);
    EXPECT_EQ(player->mp_ysmar, mana - 3);
    EXPECT_EQ(player->recharge, 2 * 16 - 1);

    // A skill picked on the ring: press on the figure, wait for the ring, drag to its left icon.
    auto own = figure(true, 1);
    ASSERT_NE(own, nullptr) << view->team1->numChildren() << " " << battle->team1.size();
    ASSERT_EQ(own->follower->skills.size(), 4u);
    press(own->x(), own->y());
    frames(8);
    move(own->x() - 32, own->y());
    move(own->x() - 32, own->y());
    release(own->x() - 32, own->y());
    EXPECT_EQ(own->follower->skills_enabled, 4);
    frames(1);

    // The mode switched: press on the current mode, release over DEFEND above it.
    press(20, 204);
    move(20, 172);
    release(20, 172);
    EXPECT_EQ(player->mode, 1);

    // Mana moved with the slider: the thumb dragged right gives capacity to the followers.
    const int total = player->max_ysmar + player->max_follower;
    const int followerCap = player->max_follower;
    const int followerMana = player->mp_follower;
    const double thumbX = 7 + view->slider->thumb->x();
    press(thumbX, 174);
    move(thumbX + 20, 174);
    move(thumbX + 45, 174);
    release(thumbX + 45, 174);
    const int moved = player->max_follower - followerCap;
    EXPECT_EQ(moved, 9);  // 45 of 306 pixels of 60
    EXPECT_EQ(player->mp_follower, followerMana + moved);
    EXPECT_EQ(player->max_ysmar + player->max_follower, total);
    frames(1);
    EXPECT_EQ(view->slider->thumb->x(), player->max_follower * 306.0 / total);
    const int godMana = player->mp_ysmar;

    // A reserve brought in by Reinforcements: a click on its hotbar place, then on the picker.
    while (player->recharge > 0) {
        frames(1);
    }
    auto card = openReservePicker();
    ASSERT_NE(card, nullptr);
    const auto at = card->localToGlobal({16, 16});
    host->mouseDown(at.x, at.y);
    host->mouseUp(at.x, at.y);
    frames(2);
    ASSERT_EQ(battle->team1.size(), 3u);
    EXPECT_EQ(battle->team1.back(), reserve);
    EXPECT_TRUE(Main::player_reserves.empty());
    EXPECT_EQ(player->mp_ysmar, godMana - 5);
    EXPECT_NE(BattleRenderer::getRenderer(*view->team1, reserve.get()), nullptr);

    // Back to ATTACK (defending followers do not strike): DEFEND is the current mode, ATTACK
    // the first icon above it. The fight ends, the end function runs once and the game's
    // battle exit reports and goes on.
    frames(30);  // the picker has slid out
    press(20, 204);
    move(20, 172);
    release(20, 172);
    EXPECT_EQ(player->mode, 0);
    for (int i = 0; i < 3000 && ended == 0; ++i) {
        frames(1);
    }
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Main::player_team.size(), 3u);
    for (int i = 0; i < 400 && nexted == 0; ++i) {
        host->mouseDown(300, 300);
        frames(1);
        host->mouseUp(300, 300);
        frames(1);
    }
    EXPECT_EQ(nexted, 1);
    EXPECT_EQ(ended, 1);
}

}  // namespace

namespace {

// Reinforcements: a double click on the picker's card (both clicks, or both releases, before
// the next frame, or the second a frame later while the picker slides out) brings the reserve
// in once and charges the spell once.
TEST_F(InputBattle, ADoubleClickOnTheReservePickerBringsOneFollowerAndChargesOnce) {
    add(battle->team1, test::KNIGHT, 100, "Front");
    add(battle->team2, test::KNIGHT, 100, "Foe");
    battle->team2[0]->nextTurn = battle->team2[0]->maxNextTurn = 100000;
    battle->team1[0]->nextTurn = battle->team1[0]->maxNextTurn = 100000;
    Main::instance->startBattle(battle, BattleRenderer::FIELD, [] {});
    view = BattleRenderer::current(*battle);
    ASSERT_NE(view, nullptr);
    frames(52);
    for (int gap : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "frames between the clicks: " << gap);
        auto reserve = std::make_shared<Follower>(player, FollowerType::list[test::KNIGHT], 0);
        Main::player_reserves = {reserve};
        battle->team1.resize(1);
        player->recharge = 0;
        const int godMana = player->mp_ysmar;
        frames(1);  // the cool-down bar goes
        auto card = openReservePicker();
        ASSERT_NE(card, nullptr);
        const auto at = card->localToGlobal({16, 16});
        host->mouseDown(at.x, at.y);
        host->mouseUp(at.x, at.y);
        frames(gap);
        host->mouseDown(at.x, at.y);
        host->mouseUp(at.x, at.y);
        frames(2);
        ASSERT_EQ(battle->team1.size(), 2u);
        EXPECT_EQ(battle->team1.back(), reserve);
        EXPECT_EQ(player->mp_ysmar, godMana - 5);
        frames(30);  // the picker has slid out
    }
}

}  // namespace
