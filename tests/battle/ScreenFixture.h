#pragma once

// A headless game showing a battle screen: the shell started on a 640 by 448 stage (one
// logical pixel is two stage pixels), small stand-in sheets drawn here (a core sheet, a font,
// four rows of battle backgrounds, a noise texture), the test tables, and a fight between two
// hand-built teams that the screen shows as the current view with its panel above it.

#include <filesystem>
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "map/MapLocation.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "platform/BitmapData.h"
#include "platform/Random.h"
#include "shell/ShellFixture.h"
#include "skill/Spell.h"

namespace ysmar::test {

// Writes core.png, font.png, ui-bg.png, backgrounds.png, noise.png and thumb.png into the folder.
void writeBattleSheets(const std::filesystem::path& folder);

class ScreenTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fight, before the screen is built.
    std::shared_ptr<Ysmar> player;
    std::shared_ptr<Ysmar> enemy;
    std::shared_ptr<Battle> battle;
    std::shared_ptr<BattleRenderer> view;
    int ended = 0;

    // A follower of the species with pinned stats (hp of hp).
    std::shared_ptr<Follower> add(Battle::Team& team, int species = KNIGHT, double hp = 100,
                                  const std::string& name = "", int level = 0);
    // Builds the screen at the location and shows it, as the game's battle start does.
    void show(int location = BattleRenderer::FIELD);
    // Mouse in logical coordinates.
    void press(double x, double y) {
        waitForInput();
        host->mouseDown(2 * x, 2 * y);
    }
    void release(double x, double y) { host->mouseUp(2 * x, 2 * y); }
    void move(double x, double y) { host->mouseMove(2 * x, 2 * y); }
    // The figure at child index i of a team layer.
    std::shared_ptr<FollowerRenderer> figure(bool first, int i) const;
    // The logical screen as drawn: the view and the panel.
    platform::BitmapData snapshot() const;

    TempDir sheets;
};

}  // namespace ysmar::test
