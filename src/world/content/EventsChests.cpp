// Chests: ordinary chests draw from the record's treasure table; unique-reward chests give
// their reward at once or only after a won fight against one of the area's strong groups.

#include <cmath>
#include <functional>

#include "battle/Battle.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "ui/ItemPopup.h"
#include "world/Area.h"
#include "world/Followers.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"

namespace ysmar::world {

// Draws one record from treasure, read as groups of four ints: item id, least count, most count,
// weight. A table with fewer than four entries gives nothing.
void Events::openBox(bool quiet) {
    const std::size_t records = treasure.size() >> 2;
    if (records == 0) {
        return;
    }
    // cdf holds the running weight sums, e.g. weights 3 and 1 give 3 and 4, from which
    // Main::drawCDF picks the record index.
    std::vector<double> cdf(records);
    double sum = 0;
    for (std::size_t i = 0; i < records; ++i) {
        sum += treasure[4 * i + 3];
        cdf[i] = sum;
    }
    const auto e = static_cast<std::size_t>(Main::drawCDF(cdf));
    const int id = treasure[4 * e];
    const int min = treasure[4 * e + 1];
    const int max = treasure[4 * e + 2];
    // With min 2, max 4 and a draw of 0.5, the count is floor(0.5 * 3 + 2) = 3.
    const int count = static_cast<int>(std::floor(platform::Random::next() * (max - min + 1) + min));
    addItem(id, count, quiet);
    if (!quiet) {
        Main::playSFX("chest");
    }
}

// unique holds a pair for each reward k, with the reward at 2k and the number of its chests at 2k
// + 1. Rewards with k below battle_ct are handed over at once.
void Events::openChest(Area& area, const std::shared_ptr<Followers>& followers, int /*x*/, int /*y*/, int k) {
    const int reward = unique.at(static_cast<std::size_t>(2 * k));
    if (k < battle_ct) {
        addItem(reward, 1, false);
        Main::playSFX("chest");
        return;
    }
    // A guarded reward: one of the five groups of the strongest tier (tier 1 in areas whose
    // groups are held to two tiers).
    const int tier = unique_group ? 1 : 3;
    // g falls in 5 * tier .. 5 * tier + 4: tier 3 and a draw of 0.3 give floor(16.5) = 16. When
    // that index lies past enemy_groups or there is no shell instance, the chest gives nothing.
    const int g = static_cast<int>(std::floor((platform::Random::next() + tier) * 5));
    if (g >= static_cast<int>(enemy_groups.size()) || !Main::instance) {
        platform::trace("events: no group guards unique reward " + std::to_string(k));
        return;
    }
    const auto group = enemy_groups[static_cast<std::size_t>(g)];
    auto battle = area.makeBattle(*group, false);
    // Holding the area by shared pointer keeps it alive until the battle ends, so the party can be
    // put back into it.
    auto self = area.shared_from_this();
    auto onEnd = [self, followers, battle, reward] {
        // The leader's cell is read before endBattle, and the party returns to that cell; without
        // followers it returns to (0, 0).
        int x = 0;
        int y = 0;
        if (followers) {
            followers->leaderCell(x, y);
        }
        Main::instance->endBattle(battle, [self, x, y] { Main::instance->enterArea(self, x, y, true); }, nullptr);
        // The reward is added only on a team 1 victory, after the return to the area has been
        // requested.
        if (battle->result == Battle::TEAM1_VICTORY) {
            addItem(reward, 1, true);
        }
    };
    group->reorder(*battle);
    Main::instance->startBattle(battle, area.getType(), onEnd, false, "chest");
    Main::playSFX("chest");
}

// Maps one id range onto four stores: -1 is gold, then items, equipment and books in that order,
// each counted from its own zero. With 10 items, 5 equipment and 3 books, id 12 is equipment 2 and
// id 16 is book 1. Any other id adds nothing and shows nothing.
void Events::addItem(int id, int count, bool sfx) {
    const int items = itemCount();
    const int equipment = equipmentCount();
    const int books = bookCount();
    // A list too short for the index first grows, filled with zeros.
    const auto add = [count](std::vector<int>& owned, int i) {
        if (owned.size() <= static_cast<std::size_t>(i)) {
            owned.resize(static_cast<std::size_t>(i) + 1, 0);
        }
        owned[static_cast<std::size_t>(i)] += count;
    };
    // The pop-up lambdas capture by reference, which holds because popup is called before addItem
    // returns.
    std::function<std::shared_ptr<ui::ItemPopup>()> popup;
    if (id == -1) {
        Main::gold += count;
        popup = [&] { return ui::ItemPopup::createGold(count, sfx); };
    } else if (id >= 0 && id < items) {
        add(Main::item_list, id);
        popup = [&] { return ui::ItemPopup::createItem(id, count, sfx); };
    } else if (id >= items && id < items + equipment) {
        add(Main::equipment_list, id - items);
        popup = [&] { return ui::ItemPopup::createEquipment(id - items, count, sfx); };
    } else if (id >= items + equipment && id < items + equipment + books) {
        add(Main::book_list, id - items - equipment);
        popup = [&] { return ui::ItemPopup::createBook(id - items - equipment, count, sfx); };
    } else {
        return;
    }
    // The pop-up shows at once over everything, beside the window stack.
    if (Main::instance) {
        if (auto box = popup()) {
            Main::instance->getInner()->addChild(box);
        }
    }
}

}  // namespace ysmar::world
