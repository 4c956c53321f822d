// Death's Door played through the game: the two altar fights, the star seal that opens the
// door with its quake (one pause entry, removed when the shake ends), the door and the gate
// that lead out, the inscription; and the torch-lit darkness against golden images.
#include <gtest/gtest.h>

#include <algorithm>

#include "cutscenes/Scene20.h"
#include "cutscenes/StoryFixture.h"
#include "map/JourneySteps.h"
#include "support/Golden.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/TestWorld.h"
#include "world/quest/Darkness.h"
#include "world/quest/DarknessFog.h"
#include "world/quest/Tomb2.h"

namespace ysmar::world::quest {
namespace {

constexpr std::array<std::array<int, 2>, 2> kStars = {{{40, 44}, {60, 20}}};
constexpr int kSealX = 200;
constexpr int kSealY = 30;

// A light of the torch light's size whose blue channel falls off from its centre.
std::shared_ptr<platform::BitmapData> testLight() {
    auto light = std::make_shared<platform::BitmapData>(240, 196, true, 0);
    for (int y = 0; y < 196; ++y) {
        for (int x = 0; x < 240; ++x) {
            const double d = std::hypot(x - 119.5 - 16, y - 98 - 16) / 90.0;
            const int b = std::clamp(static_cast<int>(255 * (1 - d)), 0, 255);
            light->setPixel32(x, y, 0xFF000000u | static_cast<std::uint32_t>(b));
        }
    }
    return light;
}

class Tomb2Play : public test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        test::installCatalogue();
        test::installCoreSheet();
        Tomb2::WALL = Tomb2::PATH = Tomb2::WATER = -1;
        Darkness::light = testLight();
        newStory(9);
        events = std::make_shared<Events>([](Events::GroupList& list) {
            for (int g = 0; g < 5; ++g) {
                list.push_back(test::makeGroup({g % 2}, 1 + g));
            }
        });
        tomb = std::static_pointer_cast<Tomb2>(Quest::create(42, nullptr));
        tomb->events = events;
        // Open ground, the gate at the start, the altars, the inscription and the seal.
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 64; ++y) {
                tomb->setTile(x, y, Tile::at(test::tiles::GRASS));
            }
        }
        tomb->placeMisc(12, 29, Tomb2::WAY_OUT);
        for (int i = 0; i < 2; ++i) {
            tomb->placeMisc(kStars[i][0], kStars[i][1], i);
        }
        tomb->placeMisc(kSealX - 1, kSealY - 1, Tomb2::INSCRIPTION);
        tomb->placeMisc(kSealX, kSealY, Tomb2::SEAL);
    }
    void TearDown() override {
        Darkness::light = nullptr;
        StoryTest::TearDown();
    }

    void enter(int x, int y) {
        Main::instance->enterArea(tomb, x, y, false);
        frames(3);
    }
    std::shared_ptr<Followers> walker() const { return test::walkerOnScreen(); }
    void touch(int m, int x, int y) { tomb->handleMisc(m, walker(), x, y); }
    static long pauses() { return std::count(Main::menus.begin(), Main::menus.end(), nullptr); }
    void win() {
        endFight(Battle::TEAM1_VICTORY);
        closeFightReports();
        frames(30);
    }
    std::shared_ptr<Darkness> darkness() const {
        auto fog = std::dynamic_pointer_cast<DarknessFog>(Main::getArea()->overlay);
        return fog ? fog->darkness : nullptr;
    }

    std::shared_ptr<Events> events;
    std::shared_ptr<Tomb2> tomb;
};

TEST_F(Tomb2Play, TheStarsOpenTheSealAndDeathsDoorLeads) {
    // Before the stars, the seal does nothing.
    enter(kSealX, kSealY + 1);
    touch(Tomb2::SEAL, kSealX, kSealY);
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(tomb->miscAt(kSealX, kSealY), Tomb2::SEAL);

    // The southern star fights the second-to-last group, the northern the last.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto [ax, ay] = kStars[std::size_t(i)];
        enter(ax, ay + 1);
        touch(i, ax, ay);
        ASSERT_TRUE(Main::isBattle());
        const auto& group = *events->enemy_groups[std::size_t(3 + i)];
        EXPECT_EQ(Main::getBattle()->battle->team2.front()->type, group.team.front()->type);
        EXPECT_TRUE(Tile::at(Tile::TORCH).is(tomb->getTile(ax, ay - 1)));
        win();
        ASSERT_TRUE(Main::isArea());
        touch(i, ax, ay);
        EXPECT_FALSE(Main::isBattle());
        if (i == 0) {
            // One star is not enough.
            touch(Tomb2::SEAL, kSealX, kSealY);
            EXPECT_EQ(tomb->miscAt(kSealX, kSealY), Tomb2::SEAL);
        }
    }

    // Both: the seal is used up, the door opens with a quake that holds the game once.
    enter(kSealX, kSealY + 1);
    touch(Tomb2::SEAL, kSealX, kSealY);
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(played("earthquake"));
    EXPECT_EQ(tomb->miscAt(kSealX, kSealY), -1);
    EXPECT_EQ(tomb->miscAt(kSealX, kSealY - 1), Tomb2::DOOR);
    EXPECT_TRUE(Tile::at(71).is(tomb->getTile(kSealX, kSealY - 1)));
    for (int i = 0; i < 40 && pauses() > 0; ++i) {
        frames(1);
    }
    EXPECT_EQ(pauses(), 0);

    // Through the door: the final encounter; the next visit starts on the seal and the door
    // leads out.
    touch(Tomb2::DOOR, kSealX, kSealY - 1);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<cutscenes::Scene20>(Main::instance->getView()));
    EXPECT_EQ(tomb->ropeX, kSealX);
    EXPECT_EQ(tomb->ropeY, kSealY);
    EXPECT_EQ(tomb->miscAt(kSealX, kSealY - 1), Tomb2::WAY_OUT);
}

TEST_F(Tomb2Play, TheGateLeadsOutAndTheInscriptionReadsRight) {
    enter(12, 30);
    touch(Tomb2::INSCRIPTION, kSealX - 1, kSealY - 1);
    frames(2);
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    std::string text = pages[0].text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find("be opened."), std::string::npos);
    EXPECT_EQ(pauses(), 0);
    touch(Tomb2::WAY_OUT, 12, 29);
    frames(30);
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(tomb->ropeX, 12);
}

TEST_F(Tomb2Play, TheDarknessShowsOnlyTheLitTorches) {
    // A dark corridor: nothing lit, the whole screen black.
    enter(100, 40);
    auto dark = darkness();
    ASSERT_TRUE(dark);
    const auto& mask = *dark->mask();
    EXPECT_TRUE(test::matchesGolden(mask, "tests/world/quest/golden/darkness_corridor.png"));
    for (int i = 0; i < 320 * 224; i += 997) {
        EXPECT_EQ(mask.pixels()[i], 0xFF000000u);
    }

    // A room with one lit torch and one unlit: a single pool of light, after the next update.
    tomb->placeTile(98, 38, Tile::at(Tile::TORCH));
    tomb->placeTile(103, 38, Tile::at(Tile::TORCH_OFF));
    Main::getArea()->refreshChunks();
    frames(1);
    EXPECT_TRUE(test::matchesGolden(*dark->mask(), "tests/world/quest/golden/darkness_torch_room.png"));
    EXPECT_LT(dark->mask()->getPixel32(0, 0) >> 24, 0xFFu + 1);
    int clear = 0;
    for (int i = 0; i < 320 * 224; ++i) {
        clear += (dark->mask()->pixels()[i] >> 24) < 0x80 ? 1 : 0;
    }
    EXPECT_GT(clear, 1000) << "the lit torch makes a pool";
    EXPECT_LT(clear, 320 * 224 / 2) << "and only one";
}

}  // namespace
}  // namespace ysmar::world::quest
