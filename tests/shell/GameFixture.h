#pragma once

// A game in play for the shell's save, flow and battle tests: the Main on a headless stage,
// the model's test tables plus three items and two books, the play-time clock fixed, and
// the data folder (saves, autosave, custom species) in a temporary folder.

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "platform/Clock.h"
#include "shell/SaveRecord.h"
#include "shell/ShellFixture.h"
#include "support/ScopedEnv.h"

#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

class GameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        installTables();
        Item::list.clear();
        for (const char* name : {"Bread", "Potion", "Rope"}) {
            auto item = std::make_shared<Item>();
            item->name = name;
            item->id = static_cast<int>(Item::list.size());
            Item::list.push_back(item);
        }
        Book::list.clear();
        for (int i = 0; i < 2; ++i) {
            auto book = std::make_shared<Book>();
            book->name = "Tome " + std::to_string(i);
            book->id = i;
            Book::list.push_back(book);
        }
        platform::Clock::setSource([this] { return now; });
        SaveRecord::resetMapHooks();
        startMain();
    }

    void TearDown() override {
        ShellTest::TearDown();
        platform::Clock::setSource({});
        Follower::oldVer = false;
    }

    // The game in play as record bytes (the save the game would write now).
    static std::vector<std::uint8_t> snapshot() {
        platform::ByteArray bytes;
        SaveRecord::write(bytes);
        return bytes.bytes();
    }

    // A late game: custom species, a full team, reserves, a roster, stock and a bestiary.
    void buildGame(int rosterSize = 3, int level = 12) {
        Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, ANGEL);
        FollowerType::list.push_back(customSpecies("Golemite", FollowerType::TOTAL));
        FollowerType::list.push_back(customSpecies("Mirewalker", FollowerType::TOTAL + 1));
        auto add = [&](Main::FollowerList& into, int species, const std::string& name) {
            auto f = std::make_shared<Follower>(
                Main::player, FollowerType::list[static_cast<std::size_t>(species)], level, 23, 22);
            if (!name.empty()) {
                f->name = name;
            }
            f->add_hp = 7;
            f->add_def = -3;
            into.push_back(f);
            Main::ownFollower(*f);
        };
        // (Not the wyrm: its flat experience curve puts it at the top level whatever it has.)
        for (int species : {0, 1, 2, 4, 5}) {
            add(Main::player_team, species, species == ANGEL ? "Bramble" : "");
        }
        add(Main::player_team, FollowerType::TOTAL, "");
        add(Main::player_reserves, FollowerType::TOTAL + 1, "Murk");
        add(Main::player_reserves, KNIGHT, "");
        for (int i = 0; i < rosterSize; ++i) {
            add(Main::player_list, 10 + i % 100, "");
        }
        Main::item_list = {3, 0, 127};
        Main::equipment_list.assign(Equipment::list.size(), 0);
        Main::equipment_list[23] = 2;
        Main::book_list = {0, 5};
        Main::gold = 123456;
        Main::player->gainExp(5000);
        Main::_viewFollower(40, 3);
    }

    double now = 1000;
    TempDir data;
    ScopedEnv xdg{"XDG_DATA_HOME", data.path().string()};
};

}  // namespace ysmar::test
