// A follower's skill list: switched on and off for battle, shown only, or asking which skill
// a new one replaces.
#include "screens/ScreensFixture.h"

#include "battle/Battle.h"
#include "platform/Random.h"
#include "screens/ShowSkills.h"
#include "skill/Skill.h"

using namespace ysmar;
using test::ScreensTest;
using ui::ShowSkills;

namespace {

// Adds two helpers to the screen fixture: one opens a skill window and settles it, the other
// judges a row by its colour.
class SkillList : public ScreensTest {
protected:
    // Runs twelve frames after showing the window, then clears the recorded audio, so that
    // played() counts only the sounds made by the test's own clicks.
    std::shared_ptr<ShowSkills> open(std::shared_ptr<ShowSkills> window) {
        show(window);
        frames(12);
        audio->clearEvents();
        return window;
    }
    // A row counts as dimmed when its red multiplier is below 1. A switched-off row is expected at
    // 0.75 in the six-skill test.
    static bool dimmed(const platform::DisplayObject& row) { return row.colorTransform().redMultiplier < 1; }
};

TEST_F(SkillList, ASkillSwitchesOffAndOnAgainAndUnknownRowsDoNothing) {
    auto f = follower("Ser Brann");
    f->skills = {test::ATTACK, test::TACKLE};
    // The value 15 sets bits 0 to 3, so both skill slots (bits 0 and 1) start switched on. Bits 2
    // and 3 belong to no skill here.
    f->skills_enabled = 15;
    auto list = open(ui::Window::create<ShowSkills>(f));
    // The view-only case of the next test has three skills and the same height, 158, so the height
    // does not follow the number of skills.
    EXPECT_EQ(list->winHeight(), 158);
    auto all = texts(*list);
    EXPECT_TRUE(has(all, "SerBrann'sSkills:"));
    // Two skills fill two of the four rows, so the two rows left over read "Unknown".
    EXPECT_EQ(std::count(all.begin(), all.end(), "Unknown"), 2);
    ASSERT_TRUE(list->rowButton(0) && list->rowButton(1));
    // A row without a skill gets no button.
    EXPECT_EQ(list->rowButton(2), nullptr);

    // The first click clears bit 0 of the mask: 15 becomes 14.
    clickOn(*list->rowButton(0));
    EXPECT_EQ(f->skills_enabled, 14);
    EXPECT_TRUE(dimmed(*list->row(0)));
    EXPECT_FALSE(dimmed(*list->row(1)));
    // The button's first child is hidden while the skill is on and shown once it is switched off.
    EXPECT_TRUE(list->rowButton(0)->getChildAt(0)->visible()) << "the neutral tile covers the element";
    EXPECT_EQ(played("click"), 1);

    clickOn(*list->rowButton(0));
    // A second click sets the bit again: 14 becomes 15.
    EXPECT_EQ(f->skills_enabled, 15);
    EXPECT_FALSE(dimmed(*list->row(0)));
    EXPECT_FALSE(list->rowButton(0)->getChildAt(0)->visible());

    // The third row is "Unknown": a click there changes nothing and keeps the window open.
    const auto unknown = list->localToGlobal({20, 20 + 34 * 2 + 16});
    // Raw mouse events are sent because the "Unknown" row has no button that clickOn could use.
    host->mouseDown(unknown.x, unknown.y);
    host->mouseUp(unknown.x, unknown.y);
    frames(1);
    EXPECT_EQ(f->skills_enabled, 15);
    EXPECT_EQ(top<ShowSkills>(), list);

    // Nothing keeps the player from switching every skill off.
    clickOn(*list->rowButton(0));
    clickOn(*list->rowButton(1));
    // Only bits 0 and 1 are cleared: 15 becomes 12. Masking with 3 checks just the two skill bits.
    EXPECT_EQ(f->skills_enabled & 3, 0);
}

TEST_F(SkillList, ViewOnlyAndReplaceModes) {
    auto f = follower("Imp", test::IMP);
    f->skills = {test::FIREBALL, test::BITE, test::HEAL};
    struct Case {
        bool replace;
        bool canToggle;
        int height;
    };
    // The view-only case has no callback, no toggling and a height of 158. The replace case has a
    // callback, allows toggling, and is 194 high because it adds the row for the offered skill.
    for (const Case c : {Case{false, false, 158}, Case{true, true, 194}}) {
        std::vector<int> reported;
        // In the view-only case this std::function stays empty when it is passed to the window.
        std::function<void(int)> onSelect;
        if (c.replace) {
            onSelect = [&](int i) { reported.push_back(i); };
        }
        f->skills_enabled = 15;
        auto list = open(ui::Window::create<ShowSkills>(f, onSelect, test::ICE_SHARD, c.canToggle));
        EXPECT_EQ(list->winHeight(), c.height);
        const auto all = texts(*list);
        EXPECT_EQ(has(all, "Replacewhichskillwith:"), c.replace);
        EXPECT_EQ(has(all, "Imp'sSkills:"), !c.replace);
        // The offered skill's row takes no click; a skill row reports its index, once.
        if (c.replace) {
            ASSERT_NE(list->newSkillRow(), nullptr);
            clickOn(*list->newSkillRow());
            EXPECT_TRUE(reported.empty());
        }
        clickOn(*list->rowButton(1));
        // Toggling is allowed in the replace case too, yet the mask stays 15: there the callback
        // takes the click instead.
        EXPECT_EQ(f->skills_enabled, 15) << "only the toggle mode writes the mask";
        EXPECT_EQ(reported, c.replace ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(list->row(1)->colorTransform().redMultiplier, 1);
        // Closing every window and letting the frames run means each case starts with no window
        // open.
        Main::closeAll();
        frames(12);
    }
}

TEST_F(SkillList, AFollowerWithMoreThanFourSkillsTogglesTheRowItClicks) {
    auto f = follower("Many");
    f->skills = {test::ATTACK, test::TACKLE, test::BITE, test::FIREBALL, test::HEAL, test::SHOOT};
    // The mask 63 sets bits 0 to 5, one bit for each of the six skills.
    f->skills_enabled = (1 << 6) - 1;
    auto list = open(ui::Window::create<ShowSkills>(f));
    const auto all = texts(*list);
    // "Heal" is the fifth skill, index 4, so it falls past the four rows shown.
    EXPECT_FALSE(has(all, "Heal")) << "four rows fit the window";
    clickOn(*list->rowButton(2));
    // A click on row 2 clears bit 2: 63 - 4 = 59.
    EXPECT_EQ(f->skills_enabled, (1 << 6) - 1 - 4);
    for (int i = 0; i < ShowSkills::ROWS; ++i) {
        EXPECT_EQ(list->row(i)->colorTransform().redMultiplier, i == 2 ? 0.75 : 1) << i;
    }
    EXPECT_TRUE(has(texts(*list), "Many'sSkills:"));
    // Bit 5 is still set, and enableSkill(5) clears it even though no row shows that skill: 59 -
    // 32 = 27.
    list->enableSkill(5);
    EXPECT_EQ(f->skills_enabled, (1 << 6) - 1 - 4 - 32) << "a skill without a row still has its bit";
}

TEST_F(SkillList, ABattleLeavesASkillSwitchedOffInTheListUnused) {
    // The same skill twice: only the switch tells the two slots apart.
    auto f = follower("Brann", 51);
    f->skills = {test::ATTACK, test::ATTACK};
    // Both slots start on (mask 3), and the click on row 0 leaves only bit 1: 3 becomes 2.
    f->skills_enabled = 3;
    auto list = open(ui::Window::create<ShowSkills>(f));
    clickOn(*list->rowButton(0));
    ASSERT_EQ(f->skills_enabled, 2);
    Main::closeAll();
    frames(12);

    auto enemy = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
    auto battle = std::make_shared<Battle>(Main::player, enemy);
    battle->isHost = true;
    auto foe = follower("Foe", 51, enemy);
    // The foe has no skills, so every use that gets recorded comes from the follower.
    foe->skills.clear();
    f->max_hp = f->hp = foe->max_hp = foe->hp = 100;
    // The follower's turn counter starts at 1 and the foe's at 1000, so the follower is the one
    // expected to act within the loop.
    foe->nextTurn = foe->maxNextTurn = 1000;
    f->nextTurn = f->maxNextTurn = 1;
    battle->team1 = {f};
    battle->team2 = {foe};
    std::vector<int> slots;
    // Each use of a skill records the slot it came from. That slot is the only way to tell the two
    // copies of the same skill apart.
    battle->onUseSkill = [&](Battle::Team&, int, int slot, const std::shared_ptr<Follower>&) { slots.push_back(slot); };
    // A low draw takes the first slot with any weight: the second, since the first is off.
    platform::Random::ScopedSource pick([] { return 0.01; });
    test::ScriptedRandom draws{0.5, 0.5, 0.5, 0.5};
    // The loop runs at most twelve frames and stops early once two uses have been recorded.
    for (int i = 0; i < 12 && slots.size() < 2; ++i) {
        battle->handleFrame(true);
    }
    ASSERT_FALSE(slots.empty());
    EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](int s) { return s == 1; }));
}

}  // namespace
