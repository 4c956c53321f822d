#include "screens/ItemList.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "shell/Main.h"

namespace ysmar::ui {

namespace {

bool consume(int id, const std::shared_ptr<Follower>& follower) {
    if (id < 0 || id >= static_cast<int>(Item::list.size())) {
        return false;
    }
    if (!Item::list[static_cast<std::size_t>(id)]->use(follower)) {
        return false;
    }
    if (id >= static_cast<int>(Main::item_list.size())) {
        Main::item_list.resize(static_cast<std::size_t>(id) + 1, 0);
    }
    Main::item_list[static_cast<std::size_t>(id)] -= 1;
    return true;
}

}  // namespace

bool ItemList::useItem(int id, const std::shared_ptr<Follower>& follower) {
    // TODO(ItemList): item 6 saves the game right after it is used.
    return consume(id, follower);
}

bool ItemList::useItemBattle2(int id, const std::shared_ptr<Follower>& follower) {
    if (!consume(id, follower)) {
        return false;
    }
    if (auto screen = BattleRenderer::current()) {
        screen->battle->noteAction();
    }
    if (id < 19) {
        Main::closeAll();
        if (Main::player != nullptr) {
            Main::player->recharge = Main::player->max_recharge = 2 * BattleRenderer::FRAME_RATE;
        }
    }
    return true;
}

void ItemList::useItemBattle(int code, const std::shared_ptr<FollowerRenderer>& figure) {
    useItemBattle2(-1 - code, figure != nullptr ? figure->follower : nullptr);
}

}  // namespace ysmar::ui
