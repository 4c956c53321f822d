// Smoldermount and Godmount played through the game: the burns of the real vents over the
// walker's figures (never past the figures or the team), the painted vents, the Balrog's
// niche and the Goddess's opening, the Crazy Gnoll's questions and sale with the pause entries
// they hold, and the pairing of the two quests in both orders.
#include <gtest/gtest.h>

#include <algorithm>

#include "cutscenes/Scene17.h"
#include "cutscenes/Scene18.h"
#include "cutscenes/StoryFixture.h"
#include "map/JourneySteps.h"
#include "map/MapLocation.h"
#include "model/EType.h"
#include "screens/ConfirmBuySell.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/TestWorld.h"
#include "world/quest/Cave2.h"
#include "world/quest/Volcano1.h"

namespace ysmar::world::quest {
namespace {

class PairPlay : public test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        test::installCatalogue();
        newStory(10);
        events = std::make_shared<Events>([](Events::GroupList& list) { list.push_back(test::makeGroup({0}, 1)); });
        volcano = std::static_pointer_cast<Volcano1>(Quest::create(40, nullptr));
        volcano->events = events;
        volcano->placeMisc(30, 32, Volcano1::VENT);
        volcano->placeMisc(30, 20, Volcano1::PAINTED);
        volcano->placeMisc(30, 21, Volcano1::PAINTED);
        volcano->placeMisc(200, 29, Volcano1::BALROG);
        cave = std::static_pointer_cast<Cave2>(Quest::create(39, nullptr));
        cave->events = events;
        cave->placeMisc(13, 30, Cave2::GNOLL);
        cave->placeMisc(200, 29, Cave2::OPENING);
    }
    void TearDown() override {
        map::MapPoint::list.clear();
        StoryTest::TearDown();
    }
    void enter(const std::shared_ptr<Area>& area, int x, int y) {
        Main::instance->enterArea(area, x, y, false);
        frames(3);
    }
    std::shared_ptr<Followers> walker() const { return test::walkerOnScreen(); }
    static long pauses() { return std::count(Main::menus.begin(), Main::menus.end(), nullptr); }
    void waitUnpaused() {
        for (int i = 0; i < 200 && pauses() > 0; ++i) {
            frames(1);
        }
    }

    std::shared_ptr<Events> events;
    std::shared_ptr<Volcano1> volcano;
    std::shared_ptr<Cave2> cave;
};

TEST_F(PairPlay, ARealVentBurnsEachFollowerOnceAndPushesThePartyBack) {
    volcano->state = 1;
    enter(volcano, 28, 32);
    ASSERT_EQ(Main::player_team.size(), 4u);
    std::vector<double> before;
    for (const auto& f : Main::player_team) {
        before.push_back(f->hp);
    }
    volcano->handleMisc(Volcano1::VENT, walker(), 30, 32);
    EXPECT_EQ(pauses(), 1) << "the game holds while the numbers rise";
    waitUnpaused();
    EXPECT_EQ(pauses(), 0);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& f = *Main::player_team[i];
        EXPECT_NEAR(f.hp, std::max(0.0, before[i] - 2 * EType::getMod(1, *f.type)), 1e-3) << i;
    }
}

TEST_F(PairPlay, BurnsNeverGoPastTheFiguresOrTheTeam) {
    volcano->state = 1;
    // More figures than followers: the team shrank after the walker was built.
    enter(volcano, 28, 32);
    Main::player_team.resize(2);
    Volcano1::flameDamage(walker(), 2);
    waitUnpaused();
    EXPECT_EQ(pauses(), 0);
    // No figures at all: the pause still ends.
    Volcano1::flameDamage(nullptr, 2);
    waitUnpaused();
    EXPECT_EQ(pauses(), 0);
    // Off the area view before the numbers finish: no damage, the pause ends.
    enter(volcano, 28, 32);
    const double hp = Main::player_team[0]->hp;
    Volcano1::flameDamage(walker(), 2);
    Main::instance->setView(std::make_shared<platform::Sprite>(), false);
    Main::pause(nullptr);
    waitUnpaused();
    EXPECT_EQ(Main::player_team[0]->hp, hp);
}

TEST_F(PairPlay, APaintedVentSpeaksOnceAndTheBalrogsNicheLeadsOut) {
    volcano->state = 1;
    enter(volcano, 30, 19);
    volcano->handleMisc(Volcano1::PAINTED, walker(), 30, 20);
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(volcano->miscAt(30, 20), -1);
    EXPECT_EQ(volcano->miscAt(30, 21), -1);
    EXPECT_FALSE(volcano->miscBlocking(Volcano1::VENT));
    EXPECT_FALSE(volcano->miscBlocking(Volcano1::TRAP));
    volcano->state = 0;
    EXPECT_TRUE(volcano->miscBlocking(Volcano1::TRAP)) << "traps block while the content is placed";
    volcano->state = 1;

    enter(volcano, 200, 30);
    volcano->handleMisc(Volcano1::BALROG, walker(), 200, 29);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<cutscenes::Scene18>(Main::instance->getView()));
    EXPECT_TRUE(volcano->isComplete());
    EXPECT_EQ(volcano->ropeX, 200);
    EXPECT_EQ(volcano->ropeY, 30);
    EXPECT_EQ(volcano->miscAt(200, 29), Volcano1::WAY_OUT);
}

TEST_F(PairPlay, TheGnollAnswersThreeQuestionsThenOnlySells) {
    enter(cave, 12, 32);
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u) << "the intro line";
    enter(cave, 12, 32);
    EXPECT_TRUE(Main::menus.empty()) << "once only";

    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        cave->handleMisc(Cave2::GNOLL, walker(), 13, 30);
        EXPECT_EQ(pauses(), 1);
        playBoxes();
        choose(0);  // Question
        pages = playBoxes();
        ASSERT_GE(pages.size(), 2u);
        EXPECT_EQ(pages[0].text.substr(0, 12), Cave2::dialog[std::size_t(1 + 2 * q)].substr(0, 12));
        EXPECT_EQ(pauses(), 0);
        EXPECT_EQ(cave->state & 3, q + 1);
    }
    // The fourth bump goes straight to the sale; too poor: the notice, then play goes on.
    Main::gold = 19;
    cave->handleMisc(Cave2::GNOLL, walker(), 13, 30);
    pages = playBoxes();
    ASSERT_EQ(pages.size(), 2u) << "the greeting, then the notice";
    EXPECT_EQ(pages[1].text, "Not enough money!");
    EXPECT_EQ(pauses(), 0);

    // With 39 gold at most one; closing the sale buys nothing and ends the pause.
    Main::gold = 39;
    cave->handleMisc(Cave2::GNOLL, walker(), 13, 30);
    playBoxes();
    frames(6);
    auto sale = Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::ConfirmBuySell>(Main::menus.back());
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->id, Cave2::TORCH);
    EXPECT_EQ(sale->cost, Cave2::PRICE);
    host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    frames(30);
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(Main::gold, 39);
}

TEST_F(PairPlay, BuyingGrowsTheItemListBeforeWriting) {
    Main::item_list.assign(3, 0);
    Main::gold = 100;
    Main::pause(nullptr);
    Cave2::doBuy(Cave2::TORCH, 3, 60);
    EXPECT_EQ(item(Cave2::TORCH), 3);
    EXPECT_EQ(Main::gold, 40);
    EXPECT_EQ(pauses(), 0);
    Main::pause(nullptr);
    Cave2::doBuy(Cave2::TORCH, 0, 0);
    EXPECT_EQ(item(Cave2::TORCH), 3);
    EXPECT_EQ(pauses(), 0);
}

TEST_F(PairPlay, TheGoddessOpeningCompletesAndThePairCompletesEachOtherInBothOrders) {
    auto& godmount = static_cast<map::MapLocation&>(*map::MapPoint::list[Volcano1::PARTNER_POINT]);
    auto& smoldermount = static_cast<map::MapLocation&>(*map::MapPoint::list[Cave2::PARTNER_POINT]);
    godmount.area = cave;
    smoldermount.area = volcano;
    cave->update();
    volcano->update();
    EXPECT_FALSE(cave->isComplete());
    EXPECT_FALSE(volcano->isComplete());

    // The cave first: the opening completes it; the volcano's Balrog becomes a way out.
    cave->state = 0x08;
    enter(cave, 200, 30);
    cave->handleMisc(Cave2::OPENING, walker(), 200, 29);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<cutscenes::Scene17>(Main::instance->getView()));
    EXPECT_TRUE(cave->isComplete());
    EXPECT_EQ(cave->ropeY, 30);
    volcano->update();
    EXPECT_TRUE(volcano->isComplete());
    EXPECT_EQ(volcano->miscAt(200, 29), Volcano1::WAY_OUT);
    EXPECT_EQ(volcano->miscAt(11, 30), Volcano1::NOTE);
    enter(volcano, 12, 32);
    EXPECT_TRUE(Main::menus.empty()) << "no intro after the partner";
    volcano->handleMisc(Volcano1::NOTE, walker(), 11, 30);
    frames(2);
    auto box = topBox();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text().find("qualified for the"), std::string::npos);

    // The volcano first, with a fresh cave: its opening becomes a way out and the note appears.
    auto fresh = std::static_pointer_cast<Cave2>(Quest::create(39, nullptr));
    fresh->events = events;
    fresh->placeMisc(200, 29, Cave2::OPENING);
    godmount.area = fresh;
    fresh->update();
    EXPECT_TRUE(fresh->isComplete());
    EXPECT_EQ(fresh->state & 0x18, 0x18);
    EXPECT_EQ(fresh->miscAt(200, 29), Cave2::WAY_OUT);
    EXPECT_EQ(fresh->miscAt(11, 30), Cave2::NOTE);
}

}  // namespace
}  // namespace ysmar::world::quest
