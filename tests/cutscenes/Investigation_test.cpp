/*
 * Walks Scene13, the visits to Nimiah's abode, through story stages 7 to 9: the accusation, the
 * checks that wait for the sealing items, the fights with the celestial and the lich started from
 * an area cell, and the weapons given as reports. Scene13 keeps its progress in the static state
 * bits; the fights set them when they start, and the visits read them to choose what to say and
 * give. Each test starts with newStory and visits through the map point. It then checks the boxes
 * played, the stage, the owned weapons and the autosave.
 */
#include "cutscenes/StoryFixture.h"

#include "cutscenes/Scene13.h"
#include "model/Ysmar.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"

using namespace ysmar;
using namespace ysmar::test;
using cutscenes::Scene13;
using map::MapPoint;

namespace {

class InvestigationTest : public StoryTest {
protected:
    void visit() {
        // Enters through the map point as the player does, then waits for the scene to take the
        // view.
        map::MapConfrontation::nimiahs_abode();
        ASSERT_TRUE(waitForScene<Scene13>());
    }

    // The conversation's speakers, a box paged over several pages counted once.
    std::vector<std::string> play() {
        std::vector<std::string> who;
        for (const auto& p : playBoxes()) {
            std::string first = p.text.substr(0, p.text.find('\n'));
            first.erase(std::remove_if(first.begin(), first.end(), [](char c) { return c > 0 && c < 32; }),
                        first.end());
            // Pop-ups are named by their first line with characters 1 to 31 removed, so a weapon
            // pop-up reads "popup:Found a ...!"; other pages go by speaker.
            who.push_back(p.popup ? "popup:" + first : p.speaker);
            EXPECT_EQ(p.text.find('$'), std::string::npos) << p.text;
        }
        // Only adjacent repeats are dropped, so a speaker paged over several boxes counts once but
        // a returning speaker counts again.
        who.erase(std::unique(who.begin(), who.end()), who.end());
        return who;
    }

    static std::vector<std::string> alternate(const std::string& first, const std::string& second, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            // Even places get first and odd places second: n 3 gives first, second, first.
            out.push_back(i % 2 == 0 ? first : second);
        }
        return out;
    }

    // The pop-up of a weapon found.
    static std::string found(int id) { return "popup:Found a " + Equipment::list[std::size_t(id)]->name + "!"; }

    static int weapon(int id) {
        // Owned counts come from Main::equipment_list by id; an id past its end reads as 0.
        return static_cast<std::size_t>(id) < Main::equipment_list.size() ? Main::equipment_list[std::size_t(id)] : 0;
    }

    // An area of 2 by 2 chunks whose cell (x, y) holds an event, and a party walker on (px, py).
    void makeArea(int x, int y, int px, int py) {
        events = std::make_shared<CountingEvents>([](world::Events::GroupList&) {});
        area = std::make_shared<world::Area>(2, 2, 0);
        area->events = events;
        // Fills the event cell with a fixed value; the fight clears its low byte and the test
        // checks that the other bits remain.
        cell(x, y) = 0x1234507;
        walker = std::make_shared<world::Followers>(nullptr, px, py);
    }
    std::int32_t& cell(int x, int y) {
        // Cells live in 16 by 16 chunks laid out row by row: (20, 5) is chunk 0 * 2 + 1 = 1, tile
        // 4 + 16 * 5 = 84, and (3, 30) is chunk 1 * 2 + 0 = 2, tile 3 + 16 * 14 = 227.
        return area->chunks[std::size_t((y / 16) * area->width + x / 16)]->tiles[std::size_t(x % 16 + 16 * (y % 16))];
    }

    std::shared_ptr<CountingEvents> events;
    std::shared_ptr<world::Area> area;
    std::shared_ptr<world::Followers> walker;
};

}  // namespace

// From stage 7 the first visit accuses and moves to stage 8. With no items, a visit only checks
// progress. Items 21 and 22 together name the Overworld and reach stage 9, while item 22 alone
// names the Underworld. A later visit with nothing new replays the sealing items and leaves state
// 0.
TEST_F(InvestigationTest, TheAccusationThenProofFromEitherSealingItem) {
    newStory(7);
    visit();
    EXPECT_EQ(stage(), 8);
    EXPECT_EQ(play(), alternate("Nyx", "Nimiah", 11));
    EXPECT_TRUE(showingMap());

    // Nothing found yet: the progress check, and the stage stays.
    visit();
    EXPECT_EQ(play(), (std::vector<std::string>{"Nimiah", "Nyx"}));
    EXPECT_EQ(stage(), 8);

    // Both items: the Book of Sealing names the Overworld.
    Main::addToInventory(Main::item_list, 21);
    Main::addToInventory(Main::item_list, 22);
    visit();
    auto pages = playBoxes();
    EXPECT_EQ(stage(), 9);
    EXPECT_EQ(Scene13::location_name, "Overworld");
    bool named = false;
    for (const auto& p : pages) {
        named = named || p.text.find("Overworld") != std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(pages.front().speaker, "Nyx");
    EXPECT_TRUE(visible(46)) << "stage 9 shows the case's last point";

    // The amulet alone names the Underworld.
    newStory(8);
    Main::addToInventory(Main::item_list, 22);
    visit();
    playBoxes();
    EXPECT_EQ(Scene13::location_name, "Underworld");

    // Later, with nothing new: the sealing items again.
    visit();
    EXPECT_EQ(play(), (std::vector<std::string>{"Nyx", "Nimiah"}));
    EXPECT_EQ(Scene13::state, 0);
}

// Both foes fought by injected input, then the reports: each a weapon, both in one visit
// when both foes were beaten before it.
TEST_F(InvestigationTest, BothFoesFoughtThenBothReportsInOneVisit) {
    // The celestial fight marks the state and clears the foe from its cell when it starts. The
    // enemy's level is checked against Area::getEnemyLevel for the same team, plus 5. After a
    // victory the map returns with the rope at (19, 5), the walker's cell, and the autosave's bits
    // 16 to 19 carry the state.
    newStory(9);
    // The celestial: one line, then the fight; a victory gives a treasure and the map.
    makeArea(20, 5, 19, 5);
    dropAutosave();
    Scene13::fightCelestial(area, walker, 20, 5);
    ASSERT_EQ(Main::menus.front(), nullptr) << "the area stands still while they talk";
    EXPECT_EQ(play(), (std::vector<std::string>{"Nyx"}));
    ASSERT_TRUE(Main::isBattle());
    EXPECT_EQ(Scene13::state, Scene13::CELESTIAL_FOUGHT) << "counted as fought when the fight starts";
    EXPECT_EQ(cell(20, 5) & 0xFF, 0) << "the foe has left its cell";
    EXPECT_EQ(cell(20, 5) & ~0xFF, 0x1234500) << "the rest of the cell stays";
    auto battle = Main::getBattle()->battle;
    EXPECT_EQ(battle->enemy->alignment, FollowerType::NEUTRAL);
    EXPECT_EQ(battle->enemy->max_ysmar, 0);
    EXPECT_EQ(battle->enemy->mp_follower, battle->enemy->max_follower);
    EXPECT_EQ(battle->enemy->spell_lvls.at(0), -1);
    world::EnemyGroup probe;
    for (const auto& f : battle->team2) {
        probe.team.push_back(f);
    }
    EXPECT_EQ(battle->enemy->level, world::Area::getEnemyLevel(Main::player->level, probe) + 5);
    std::vector<int> species;
    for (const auto& f : battle->team2) {
        species.push_back(f->type->id);
    }
    std::sort(species.begin(), species.end());
    EXPECT_EQ(species, (std::vector<int>{93, 94, 95, 96, 97, 98}));
    endFight(Battle::TEAM1_VICTORY);
    EXPECT_EQ(events->boxes, (std::vector<bool>{true})) << "a quiet treasure";
    closeFightReports();
    frames(10);
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(area->ropeX, 19);
    EXPECT_EQ(area->ropeY, 5);
    EXPECT_EQ(autosaved().progress >> 16 & 15, Scene13::CELESTIAL_FOUGHT);

    // The lich: four lines, then its fight.
    makeArea(3, 30, 4, 30);
    Scene13::fightLich(area, walker, 3, 30);
    EXPECT_EQ(play(), (std::vector<std::string>{"Nyx", "Lich", "Nyx", "Lich"}));
    ASSERT_TRUE(Main::isBattle());
    EXPECT_EQ(Scene13::state, Scene13::CELESTIAL_FOUGHT | Scene13::LICH_FOUGHT);
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    frames(10);
    EXPECT_TRUE(showingMap());

    // Both reported in one visit: a weapon after each.
    visit();
    EXPECT_EQ(play(), (std::vector<std::string>{"Nyx", "Nimiah", found(20), "Nyx", "Nimiah",
                                                found(41)}));
    EXPECT_EQ(weapon(20), 1);
    EXPECT_EQ(weapon(41), 1);
    EXPECT_EQ(Scene13::state, Scene13::COMPLETE);
    EXPECT_FALSE(visible(41)) << "Nimiah's point is gone";
    EXPECT_TRUE(showingMap());
    const auto saved = autosaved();
    EXPECT_EQ(saved.progress >> 16 & 15, Scene13::COMPLETE);
    ASSERT_GT(saved.equipment.size(), 41u);
    EXPECT_EQ(saved.equipment[41], 1);
}

// Setting the progress flag directly marks a foe as fought without a battle. LICH_FOUGHT alone
// gives weapon 20 and the Underworld report, and Nimiah's point stays; adding CELESTIAL_FOUGHT
// gives weapon 41 and completes the state.
TEST_F(InvestigationTest, OneFoeAtATimeGivesTheFirstWeaponThenTheSecond) {
    newStory(9);
    MapPoint::setProgressFlag(4, Scene13::LICH_FOUGHT);
    visit();
    EXPECT_EQ(play(), (std::vector<std::string>{"Nyx", "Nimiah", found(20)}));
    EXPECT_EQ(Scene13::location_name, "Underworld");
    EXPECT_EQ(Scene13::state, Scene13::LICH_FOUGHT | Scene13::UNDERWORLD_REPORTED);
    EXPECT_EQ(weapon(20), 1);
    EXPECT_EQ(weapon(41), 0);
    EXPECT_TRUE(visible(41));

    MapPoint::setProgressFlag(4, Scene13::state | Scene13::CELESTIAL_FOUGHT);
    visit();
    EXPECT_EQ(play(), (std::vector<std::string>{"Nyx", "Nimiah", found(41)}));
    EXPECT_EQ(Scene13::state, Scene13::COMPLETE);
    EXPECT_EQ(weapon(41), 1);
}

// A lost lich fight leads to GameOver and hands out no treasure box.
TEST_F(InvestigationTest, ALostEncounterEndsTheGame) {
    newStory(9);
    makeArea(5, 5, 4, 5);
    Scene13::fightLich(area, walker, 5, 5);
    play();
    endFight(Battle::TEAM2_VICTORY);
    frames(40);
    EXPECT_NE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()), nullptr);
    EXPECT_TRUE(events->boxes.empty());
}
