#pragma once

// The late game the save benchmarks load: six in the team, six in reserve and a hundred on
// the roster, all at the top follower level, every inventory count at its most, and every
// custom species slot (ids 131 to 999) taken, read from the built tables.

#include <memory>
#include <string>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "shell/Main.h"
#include "support/BuiltTables.h"

namespace ysmar::bench {

// False, with nothing set up, when the content is not built.
inline bool setUpLateGame() {
    const auto data = test::benchDataDir();
    if (!test::loadBuiltTables(data)) {
        return false;
    }
    platform::ByteArray items(platform::Files::readFile(data / "items"));
    Item::init(items);
    platform::ByteArray books(platform::Files::readFile(data / "books"));
    Book::init(books);

    FollowerType::reset();
    for (int id = FollowerType::TOTAL; id < 1000; ++id) {
        auto t = std::make_shared<FollowerType>(
            *FollowerType::list[static_cast<std::size_t>(id % FollowerType::COUNT)]);
        t->id = id;
        t->name = "Custom " + std::to_string(id);
        platform::ByteArray bytes;
        t->write(bytes);  // as a saved game would bring it back
        bytes.setPosition(0);
        FollowerType::list.push_back(FollowerType::read(bytes, id));
    }

    Main::player = std::make_shared<Ysmar>(FollowerType::GOOD, Ysmar::MAX_LEVEL);
    Main::player->name = "Late Game";
    Main::player->hotbar = {0, 1, 2, 3};
    const int level = FollowerType::MAX_LEVEL;
    auto make = [&](int i) {
        const auto species = static_cast<std::size_t>(i % 2 == 0 ? i % FollowerType::COUNT
                                                                 : FollowerType::TOTAL + i * 7 % 869);
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list[species], level, 1 + i % 20, 22);
        f->add_hp = f->add_mp = f->add_skl = f->add_def = 100;
        Main::ownFollower(*f);
        return f;
    };
    Main::player_team.clear();
    Main::player_reserves.clear();
    Main::player_list.clear();
    for (int i = 0; i < 6; ++i) {
        Main::player_team.push_back(make(i));
        Main::player_reserves.push_back(make(6 + i));
    }
    for (int i = 0; i < 100; ++i) {
        Main::player_list.push_back(make(12 + i));
    }
    Main::item_list.assign(Item::list.size(), 127);
    Main::equipment_list.assign(Equipment::list.size(), 127);
    Main::book_list.assign(Book::list.size(), 127);
    Main::known_follower.assign(1000, 4);
    Main::gold = 99999999;
    return true;
}

}  // namespace ysmar::bench
