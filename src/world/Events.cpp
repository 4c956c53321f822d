/*
 * Builds an area's content record and saves its enemy groups; addItem maps a flat reward index
 * onto the item, equipment and book stocks.
 */
#include "world/Events.h"

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/EnemyGroup.h"

namespace ysmar::world {

Events::Events(const GroupsFunction& groups, std::vector<double> itemPdf, std::vector<int> treasureTable,
               std::vector<int> uniqueRewards, int battleCount)
    : item_pdf(std::move(itemPdf)),
      treasure(std::move(treasureTable)),
      unique(std::move(uniqueRewards)),
      battle_ct(battleCount) {
    // An empty groups function leaves the area with no enemy groups.
    if (groups) {
        groups(enemy_groups);
    }
}

void Events::placeEvents(Area& /*area*/) {}

void Events::openBox(bool /*quiet*/) {}

void Events::openChest(Area& /*area*/, const std::shared_ptr<Followers>& /*followers*/, int /*x*/, int /*y*/,
                       int /*k*/) {}

void Events::write(platform::ByteArray& out) const {
    for (const auto& group : enemy_groups) {
        group->write(out);
    }
}

void Events::read(platform::ByteArray& in) {
    // No count is stored, so loading fills the groups the constructor's function already made, in
    // the same order and number as when saved.
    for (const auto& group : enemy_groups) {
        group->read(in);
    }
}

void Events::addItem(int index, int count, bool /*sfx*/) {
    auto add = [count](std::vector<int>& owned, int i) {
        if (i < 0) {
            return;
        }
        if (owned.size() <= static_cast<std::size_t>(i)) {
            owned.resize(static_cast<std::size_t>(i) + 1, 0);
        }
        owned[static_cast<std::size_t>(i)] += count;
    };
    const int items = static_cast<int>(Item::list.size());
    const int equipment = static_cast<int>(Equipment::list.size());
    // Example with 10 items and 5 equipment: index 12 adds to equipment 2, index 16 to book 1;
    // stocks grow with zeros to reach the index.
    if (index < items) {
        add(Main::item_list, index);
    } else if (index < items + equipment) {
        add(Main::equipment_list, index - items);
    } else {
        add(Main::book_list, index - items - equipment);
    }
}

}  // namespace ysmar::world
