#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/Book.h"
#include "model/Follower.h"
#include "model/Item.h"
#include "platform/Clock.h"
#include "shell/Main.h"
#include "shell/SaveRecord.h"

using namespace ysmar;

namespace {

// The whole-game record: read into a record, made the game in play, written as the game
// would save it now. The play-time clock stands still, so the time written is the time read.
void readWrite(platform::ByteArray& in, platform::ByteArray& out) {
    auto record = SaveRecord::parse(in);
    record.commit();
    Main::stTime = Main::getTime();
    SaveRecord::write(out);
}

void setup() {
    fuzz::installModelTables();
    Item::list.clear();
    Book::list.clear();
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_shared<Item>();
        item->name = "Item " + std::to_string(i);
        item->id = i;
        Item::list.push_back(item);
        auto book = std::make_shared<Book>();
        book->name = "Book " + std::to_string(i);
        book->id = i;
        Book::list.push_back(book);
    }
    platform::Clock::setSource([] { return 1000.0; });
    SaveRecord::resetMapHooks();
}

// A game in play: the god, a custom species, a team, reserves, a roster, stock and a bestiary.
fuzz::Seeds seeds() {
    FollowerType::reset();
    auto custom = std::make_shared<FollowerType>(fuzz::balancedDesign(FollowerType::TOTAL));
    FollowerType::list.push_back(custom);

    auto god = std::make_shared<Ysmar>(FollowerType::GOOD, 9);
    god->name = "Nyx";
    god->spell_lvls = {1, 0, 2, 0, 1};
    god->hotbar = {2, 0};
    Main::player = god;
    Main::gold = 500;
    Main::loadTime = 900;
    Main::stTime = Main::getTime();
    Main::player_team = {std::make_shared<Follower>(god, FollowerType::list[test::ANGEL], 6),
                         std::make_shared<Follower>(god, custom, 3)};
    auto named = std::make_shared<Follower>(god, FollowerType::list[test::KNIGHT], 12, 23, 22);
    named->name = "Rex";
    Main::player_reserves = {named};
    Main::player_list = {std::make_shared<Follower>(god, FollowerType::list[test::IMP], 2)};
    Main::item_list = {2, 127, 0};
    Main::equipment_list.assign(Equipment::list.size(), 0);
    Main::equipment_list[23] = 1;
    Main::book_list = {0, 3, 1};
    Main::known_follower.assign(10, 0);
    Main::known_follower[test::ANGEL] = 2;
    // Once through the reader, as the game saves it after a load: the bestiary read back is
    // raised to what the owned followers show.
    platform::ByteArray in(fuzz::written([](auto& b) { SaveRecord::write(b); }));
    platform::ByteArray out;
    readWrite(in, out);
    FollowerType::reset();
    return {out.bytes()};
}

}  // namespace

THALORIC_FUZZ_TARGET(save_record) {
    return {.setup = setup, .readWrite = readWrite, .seeds = seeds};
}
