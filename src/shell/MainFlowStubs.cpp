// TODO(Main): stand-ins for the game flow and the save files until they land; each does
// the least the title screen, the credits and the game-over screen need.
#include "shell/Main.h"

#include "battle/BattleRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"

namespace ysmar {

void Main::initPlayer(const std::string& name, int gender, int alignment, int species) {
    player = std::make_shared<Ysmar>(alignment, 5);
    player->name = name;
    player->gender = gender;
    gold = 50;
    player_team.clear();
    player_reserves.clear();
    player_list.clear();
    if (FollowerType::valid(species)) {
        player_team.push_back(std::make_shared<Follower>(player, FollowerType::list[species], 3));
    }
}

void Main::returnToTitle() {
    transition::Mosaic::start();
    player.reset();
    setView(MainMenu::create(), false);
}

bool Main::load(platform::ByteArray&) {
    return false;
}

std::optional<platform::ByteArray> Main::loadFile(const std::string&) {
    return std::nullopt;
}

void Main::uncompress(platform::ByteArray&) {}

std::vector<std::string> Main::listSaves() {
    return {};
}

bool Main::isMap() {
    return false;
}

bool Main::isArea() {
    return false;
}

bool Main::isBattle() {
    return instance && std::dynamic_pointer_cast<BattleRenderer>(instance->getView()) != nullptr;
}

}  // namespace ysmar
