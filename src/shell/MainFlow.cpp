// Moving the game between its views: a new game, the title, the game-over screen, and the
// view tests.
#include "shell/Main.h"

#include "battle/BattleRenderer.h"
#include "map/MapRenderer.h"
#include "model/Equipment.h"
#include "model/Book.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "shell/GameOver.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"
#include "shell/SaveRecord.h"
#include "shell/help/BounceHelp.h"

#include <stdexcept>

namespace ysmar {

namespace {

// A view of the given type, or null when the view is none; another view is an error.
template <class V>
std::shared_ptr<V> viewAs(const char* what) {
    auto view = Main::instance ? Main::instance->getView() : nullptr;
    if (!view) {
        return nullptr;
    }
    auto cast = std::dynamic_pointer_cast<V>(view);
    if (!cast) {
        throw std::logic_error(std::string("the view is not ") + what);
    }
    return cast;
}

template <class V>
bool viewIs() {
    auto view = Main::instance ? Main::instance->getView() : nullptr;
    return view && std::dynamic_pointer_cast<V>(view) != nullptr;
}

}  // namespace

bool Main::isMap() {
    return viewIs<map::MapRenderer>();
}

bool Main::isBattle() {
    return viewIs<BattleRenderer>();
}

std::shared_ptr<map::MapRenderer> Main::getMap() {
    return viewAs<map::MapRenderer>("the map");
}

std::shared_ptr<BattleRenderer> Main::getBattle() {
    return viewAs<BattleRenderer>("a battle");
}

void Main::initPlayer(const std::string& name, int gender, int alignment, int species) {
    map::MapRenderer::mapX = -1;
    map::MapRenderer::mapY = -1;
    player = std::make_shared<Ysmar>(alignment, 5);
    player->name = name;
    player->gender = gender;
    if (!player->spell_lvls.empty()) {
        player->spell_lvls[0] = 1;
    }
    player->hotbar = {0, -1};
    loadTime = 0;
    gold = 50;
    auto first =
        std::make_shared<Follower>(player, FollowerType::list.at(static_cast<std::size_t>(species)), 3);
    player_team = {first};
    player_reserves.clear();
    player_list.clear();
    item_list.assign(Item::list.size(), 0);
    if (!item_list.empty()) {
        item_list[0] = 2;
    }
    equipment_list.assign(Equipment::list.size(), 0);
    book_list.assign(Book::list.size(), 0);

    own_follower.clear();
    FollowerType::reset();
    known_follower.assign(9, 0);
    for (auto& t : getAddTypes()) {
        t->id = static_cast<int>(FollowerType::list.size());
        FollowerType::list.push_back(std::move(t));
    }
    const int firstKnown = alignment == 0 ? 3 : alignment == 1 ? 6 : 0;
    for (int i = firstKnown; i < firstKnown + 3; ++i) {
        known_follower[static_cast<std::size_t>(i)] = 1;
    }
    ownFollower(*first);
    SaveRecord::mapHooks().resetAll(alignment);
    stTime = getTime();
    setView(map::MapRenderer::create(), true);
}

void Main::nextHelp() {
    if (SHOW_HELP > 3) {
        return;
    }
    setHelp(4);
    // TODO(AreaRenderer): the bubble shows only over an area view (isArea()); until the area
    // view exists, any view of a game that is not the map or a battle stands for it.
    if (!player || !getView() || isMap() || isBattle()) {
        return;
    }
    const std::string& text = help::BounceHelp::help_text.at(3);
    const int x = (WIDTH - 10 * static_cast<int>(text.size())) / 2;
    inner->addChild(std::make_shared<help::BounceHelp>(text, -1, x, 107, nullptr));
}

void Main::returnToTitle() {
    transition::Mosaic::start();
    player.reset();
    setView(MainMenu::create(), false);
}

void Main::gameOver() {
    transition::Mosaic::start();
    setView(GameOver::create(), false);
}

}  // namespace ysmar
