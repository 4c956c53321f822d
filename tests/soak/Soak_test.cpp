// The soak run checked against planted faults: views that trap the player, a view that lets
// the player out, memory that grows, and the starts from saved games (the tournament's start
// wins both of its fights).
#include "battle/Battle.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Ysmar.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "screens/FollowerManager.h"
#include "shell/Main.h"
#include "shell/Quittable.h"
#include "soak/SoakRun.h"
#include "soak/StartSaves.h"
#include "support/TempDir.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/Tile.h"
#include "world/quest/Volcano1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace ysmar::soak {
namespace {

std::filesystem::path contentDir() {
    const char* dir = std::getenv("THALORIC_CONTENT_DIR");
    return dir ? dir : "";
}

// A view with no way out: a still picture that answers nothing.
class StillTrap : public platform::Sprite {
public:
    void draw() {
        graphics().beginFill(0x335577);
        graphics().drawRect(40, 40, 200, 100);
        graphics().endFill();
    }
};

// A view with no way out that never stops moving: four pictures in a loop.
class BlinkingTrap : public platform::Sprite {
public:
    void start() {
        addEventListener(platform::Event::ENTER_FRAME,
                         std::weak_ptr<BlinkingTrap>(std::static_pointer_cast<BlinkingTrap>(shared_from_this())),
                         &BlinkingTrap::step);
    }
    void step(platform::Event&) {
        static const std::uint32_t colours[] = {0xAA2222, 0x22AA22, 0x2222AA, 0xAAAA22};
        graphics().clear();
        graphics().beginFill(colours[(ticks_++ / 6) % 4]);
        graphics().drawRect(100, 60, 60 + 10 * ((ticks_ / 24) % 4), 60);
        graphics().endFill();
    }

private:
    long ticks_ = 0;
};

// A still view that Escape leaves for the title, as the credits and the scenes do.
class EscapableStill : public Quittable {
public:
    void onEscape() override {
        if (Main::instance) {
            Main::instance->returnToTitle();
        }
    }
};

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (contentDir().empty() || !std::filesystem::exists(contentDir() / "manifest")) {
            GTEST_SKIP() << "no built game content (THALORIC_CONTENT_DIR)";
        }
        options.content = contentDir();
        options.seed = 1;
    }

    // Replaces the view at frame `at` (once), without the quick-menu button.
    void plant(long at, std::function<std::shared_ptr<platform::DisplayObject>()> make) {
        options.beforeFrame = [at, make = std::move(make)](long frame) {
            if (frame == at && Main::instance) {
                Main::instance->setView(make(), false);
            }
        };
    }

    SoakOptions options;
};

TEST_F(SoakTest, AViewWithoutAWayOutFailsTheRunOnceTheLimitHasPassed) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<platform::DisplayObject>()> make;
    };
    const Case cases[] = {
        {"still", [] {
             auto v = std::make_shared<StillTrap>();
             v->draw();
             return v;
         }},
        {"looping animation", [] {
             auto v = std::make_shared<BlinkingTrap>();
             v->start();
             return v;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long at = 300;
        options.frames = 2000;
        options.stuckFrames = 600;
        plant(at, c.make);
        const auto result = runSoak(options);
        EXPECT_FALSE(result.passed);
        // Noticed one limit after the last new picture: the first sample of the trap, or the
        // last of its loop's pictures.
        EXPECT_GE(result.stuckAt, at + options.stuckFrames);
        EXPECT_LE(result.stuckAt, at + options.stuckFrames + 4 * 6 * 4);
        ASSERT_EQ(result.failures.size(), 1u);
        EXPECT_NE(result.failures[0].find("trapped player"), std::string::npos);
        EXPECT_NE(result.failures[0].find("Trap"), std::string::npos) << "names the view on screen";
    }
}

TEST_F(SoakTest, AStillViewThatEscapeLeavesIsNoTrap) {
    options.frames = 1500;
    options.stuckFrames = 600;
    plant(300, [] { return std::make_shared<EscapableStill>(); });
    const auto result = runSoak(options);
    EXPECT_TRUE(result.passed) << (result.failures.empty() ? "" : result.failures[0]);
    EXPECT_EQ(result.stuckAt, -1);
    EXPECT_EQ(result.reached.at("view ysmar::soak::(anonymous namespace)::EscapableStill").arrivals, 1);
}

TEST_F(SoakTest, StartsFromABuiltStartSaveAndFromASaveFile) {
    test::TempDir dir;
    const auto copy = dir.path() / "start.sav";
    struct Seen {
        std::size_t party = 0;
        int stage = -1;
        int gold = -1;
        bool onMap = false;
    } fromBuilt, fromFile;
    const auto& row = startSaves().at(0);
    ASSERT_EQ(row.name, "midgame");

    options.startSave = row.name;
    options.writeSave = copy;
    auto result = runSoak(options);
    EXPECT_TRUE(result.passed) << (result.failures.empty() ? "" : result.failures[0]);
    ASSERT_TRUE(std::filesystem::is_regular_file(copy));

    options.writeSave.clear();
    options.frames = 60;
    options.expect = {"ysmar::map::MapRenderer", "ysmar::NoSuchScreen"};
    options.beforeFrame = [&](long frame) {
        if (frame == 0) {
            fromBuilt = {Main::player_team.size(), map::MapPoint::getPart(), Main::gold, Main::isMap()};
        }
    };
    result = runSoak(options);
    EXPECT_EQ(fromBuilt.party, row.party.size());
    EXPECT_EQ(fromBuilt.stage, row.storyStage);
    EXPECT_EQ(fromBuilt.gold, row.gold);
    EXPECT_TRUE(fromBuilt.onMap);
    EXPECT_GT(result.inGameFrames, 0);
    // The one expectation never met is the run's one failure.
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0], "never reached ysmar::NoSuchScreen");

    options.startSave.clear();
    options.saveFile = copy;
    options.expect.clear();
    options.beforeFrame = [&](long frame) {
        if (frame == 0) {
            fromFile = {Main::player_team.size(), map::MapPoint::getPart(), Main::gold, Main::isMap()};
        }
    };
    result = runSoak(options);
    EXPECT_TRUE(result.passed) << (result.failures.empty() ? "" : result.failures[0]);
    EXPECT_EQ(fromFile.party, row.party.size());
    EXPECT_EQ(fromFile.stage, row.storyStage);
    EXPECT_EQ(fromFile.gold, row.gold);
    EXPECT_TRUE(fromFile.onMap);
    EXPECT_NE(formatReach(result.reached).find("view ysmar::map::MapRenderer"), std::string::npos);
}

// Random play may save over the start save's slot; the start after a restart (every tenth
// "Exit") loads the start save itself again, not what play left in the slot.
TEST_F(SoakTest, ARestartStartsFromTheStartSaveNotFromWhatPlaySavedOverItsSlot) {
    test::TempDir dir;
    const auto copy = dir.path() / "start.sav";
    const auto& row = startSaves().at(0);
    options.startSave = row.name;
    options.writeSave = copy;
    ASSERT_TRUE(runSoak(options).passed);

    options.startSave.clear();
    options.writeSave.clear();
    options.saveFile = copy;
    options.frames = 30;
    int goldAfterRestart = -1;
    options.beforeFrame = [&](long frame) {
        if (frame == 1) {
            std::ofstream(Main::getDataDir() / kStartSlot, std::ios::binary | std::ios::trunc) << "not a saved game";
        }
        if (frame >= 1 && frame <= 10) {
            Main::instance->stage()->quit();
        }
        if (frame == 20) {
            goldAfterRestart = Main::gold;
        }
    };
    const auto result = runSoak(options);
    EXPECT_TRUE(result.passed) << (result.failures.empty() ? "" : result.failures[0]);
    EXPECT_EQ(result.restarts, 1);
    EXPECT_EQ(goldAfterRestart, row.gold);
}

// A start save can open the map over its point and put the party deep inside its area: the
// volcano's save starts a few free steps short of a real vent of the wall across the cave.
TEST_F(SoakTest, AStartSaveOpensOverItsPointAndStartsBesideItsObject) {
    const StartSave* row = findStartSave("smoldermount");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->startBeside, 1);
    struct Seen {
        bool map = false;
        double pointX = 0, pointY = 0;
        int x = -1, y = -1;
        int nearestVent = 1 << 20;
        bool free = false;
    } seen;
    options.startSave = row->name;
    options.frames = 40;
    options.beforeFrame = [&](long frame) {
        if (frame == 0) {
            // The save was loaded and its point is about to be entered: the map shows it.
            const auto& point = *map::MapPoint::list.at(static_cast<std::size_t>(row->enter));
            seen.map = true;
            seen.pointX = map::MapRenderer::mapX + point.x;
            seen.pointY = map::MapRenderer::mapY + point.y;
        }
        auto view = Main::getArea();
        if (seen.x >= 0 || !view || !dynamic_cast<world::quest::Volcano1*>(view->area.get())) {
            return;
        }
        for (int i = 0; i < view->object->numChildren(); ++i) {
            if (auto walker = std::dynamic_pointer_cast<world::Followers>(view->object->getChildAt(i))) {
                walker->leaderCell(seen.x, seen.y);
            }
        }
        const auto& area = *view->area;
        seen.free = seen.x >= 0 && world::Followers::canMove(seen.x, seen.y, area);
        for (int y = 0; y < area.getTileHeight(); ++y) {
            for (int x = 0; x < area.getTileWidth(); ++x) {
                const int byte = world::Tile::unpackEvent(area.getTile(x, y));
                if (byte != 0 && area.getMiscId(byte - 1) == world::quest::Volcano1::VENT) {
                    seen.nearestVent = std::min(seen.nearestVent, std::abs(x - seen.x) + std::abs(y - seen.y));
                }
            }
        }
    };
    const auto result = runSoak(options);
    EXPECT_TRUE(result.passed) << (result.failures.empty() ? "" : result.failures[0]);
    ASSERT_TRUE(seen.map);
    EXPECT_GE(seen.pointX, 0);
    EXPECT_LT(seen.pointX, Main::WIDTH);
    EXPECT_GE(seen.pointY, 0);
    EXPECT_LT(seen.pointY, Main::HEIGHT);
    ASSERT_GE(seen.x, 0) << "the volcano never showed";
    EXPECT_TRUE(seen.free);
    // Beside the vent, then four steps of walking back: far from the cave's start at (12, 32).
    EXPECT_GE(seen.nearestVent, 1);
    EXPECT_LE(seen.nearestVent, 5);
    EXPECT_GT(seen.x, 100);
}

// The tournament's start save is there to play the end of the story: its party wins both
// fights by the battle's own ticks, with no spell cast and nothing pressed, and nobody runs
// from the fight (a follower above its god's level would). The final's party is the one the
// party screen is closed with: the reserves fill the places of the fallen of the first fight.
TEST_F(SoakTest, TheTournamentStartSaveWinsBothFightsOnItsOwn) {
    struct Fight {
        std::string against;
        int result = Battle::IN_PROGRESS;
        std::size_t fled = 0;
    };
    std::vector<Fight> fights;
    options.startSave = "tournament";
    options.frames = 3000;
    options.beforeFrame = [&](long frame) {
        if (frame == 0) {
            map::MapConfrontation::start_battle = [&](const std::shared_ptr<Battle>& battle, int,
                                                      std::function<void()> onEnd) {
                battle->isHost = true;  // nothing shows the fight
                battle->start();
                for (int tick = 0; battle->result == Battle::IN_PROGRESS && tick < 10 * Battle::MAX_CT; ++tick) {
                    battle->handleFrame();
                }
                fights.push_back({battle->enemy->name, battle->result, battle->escape1.size()});
                onEnd();
            };
        }
        // The party screen between the fights: the fallen make room for the reserves.
        auto party = Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::FollowerManager>(Main::menus.back());
        if (party && !party->isClosing()) {
            // The screen writes its columns back when it closes: the reserves move over there.
            while (party->active->numChildren() < Battle::MAX_SIZE && party->reserve->numChildren() > 0) {
                party->active->addChild(party->reserve->getChildAt(0));
            }
            party->beginClose();
        }
    };
    const auto result = runSoak(options);
    map::MapConfrontation::start_battle = nullptr;
    EXPECT_TRUE(result.passed) << (result.failures.empty() ? "" : result.failures[0]);
    ASSERT_EQ(fights.size(), 2u);
    for (const auto& f : fights) {
        EXPECT_EQ(f.result, Battle::TEAM1_VICTORY) << f.against;
        EXPECT_EQ(f.fled, 0u) << f.against;
    }
    EXPECT_EQ(fights[0].against, "Boudri");
}

TEST(SoakMemory, OnlyGrowthThatKeepsOnFails) {
    const long m = 100;
    struct Case {
        const char* name;
        std::vector<long> samples;
        bool grows;
    };
    const Case cases[] = {
        {"flat", {1000, 1000, 1010, 990, 1000, 1005}, false},
        {"steady growth", {1000, 1100, 1200, 1300, 1400, 1500}, true},
        {"growth within the margin", {1000, 1020, 1040, 1060, 1080, 1100}, false},
        {"a spike in the middle", {1000, 1000, 5000, 5000, 1000, 1000}, false},
        {"a step up early, then flat", {1000, 1500, 1500, 1500, 1500, 1500}, false},
        {"one low sample at the end", {1000, 1000, 1000, 1500, 1500, 1000}, false},
        {"too few samples", {1000, 2000, 3000, 4000, 5000}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keepsGrowing(c.samples, m), c.grows) << c.name;
    }
}

TEST(SoakMemory, HeapInUseCountsWhatIsHeldAndNotWhatWasFreed) {
    const auto base = heapInUse();
    auto block = std::make_unique<char[]>(8 << 20);
    block[0] = 1;
    EXPECT_GE(heapInUse(), base + (8 << 20));
    block.reset();
    // Freed memory no longer counts, even where the allocator keeps it (a sanitizer's quarantine).
    EXPECT_LT(heapInUse(), base + (1 << 20));
}

}  // namespace
}  // namespace ysmar::soak
