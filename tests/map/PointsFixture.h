#pragma once

// A game in play for the map points' tests: the shell's game fixture with tables large enough
// for the story's boss fights (weapons 0 to 41, spells 0 to 25), a god of the chosen gender
// and alignment, and helpers to read what the points opened.

#include "shell/GameFixture.h"

#include "model/Equipment.h"
#include "shell/Screens.h"
#include "skill/Spell.h"
#include "ui/Text.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

// Weapons 0 to 41 and every spell: the tables the story's boss fights name.
inline void installStoryTables() {
    auto weapons = testWeapons();
    while (weapons.size() < 42) {
        weapons.push_back(makeWeapon("Spear " + std::to_string(weapons.size()), weapons.size() % 2 == 0, 0, 4));
    }
    auto weaponBytes = writeAll(weapons);
    Equipment::init(weaponBytes);
    auto spells = testSpells();
    while (spells.size() < static_cast<std::size_t>(skill::Spell::COUNT)) {
        spells.push_back(makeSpell("Spell " + std::to_string(spells.size()), 0, 0, 1, 2));
    }
    auto spellBytes = writeAll(spells);
    skill::Spell::init(spellBytes);
}

class MapPointsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        installStoryTables();
        Screens::reset();
    }

    void TearDown() override {
        Screens::reset();
        GameTest::TearDown();
    }

    // A new game of that god with `active` followers in the party and `reserves` in reserve.
    void newGame(int gender, int alignment, std::size_t active = 1, std::size_t reserves = 0) {
        Main::instance->initPlayer("Nyx", gender, alignment, KNIGHT);
        while (Main::player_team.size() < active) {
            Main::player_team.push_back(follower(IMP, 4));
        }
        Main::player_team.resize(active);
        while (Main::player_reserves.size() < reserves) {
            Main::player_reserves.push_back(follower(ANGEL, 4));
        }
    }

    static std::shared_ptr<Follower> follower(int species, int level) {
        return std::make_shared<Follower>(Main::player, FollowerType::list[static_cast<std::size_t>(species)],
                                          level);
    }

    // The glyphs a text shows (blanks are not drawn).
    static std::string shown(const ui::Text& text) {
        std::string s;
        for (int i = 0; i < text.length(); ++i) {
            if (i < static_cast<int>(text.tileData().size() / 3)) {
                s += static_cast<char>(text.charAt(i));
            }
        }
        return s;
    }

    // Whether a sound effect (not music) of that word was started.
    bool played(const std::string& word) const {
        for (const auto& e : audio->events()) {
            if (!e.music && e.kind == platform::SilentAudio::Event::Kind::Play &&
                e.path.find("/" + word + ".") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Clicks through the end-of-battle reports (the input listeners must be installed).
    void closeReports() {
        for (int click = 0; click < 40 && !Main::menus.empty(); ++click) {
            frames(300);
            waitForInput();
            host->mouseDown(10, 400);
            frames(1);
            host->mouseUp(10, 400);
            frames(30);
        }
    }

    static std::filesystem::path autosavePath() { return Main::getDataDir() / "autosave"; }
};

}  // namespace ysmar::test
