#pragma once

// The item catalogue and a spell table of the game's shape, for the management screens'
// tests (the item effects are the game's own).

#include "model/Item.h"
#include "model/ItemFunc.h"
#include "model/TestTables.h"
#include "skill/Spell.h"

#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

// The item catalogue as the game ships it: names, descriptions and target kinds by id.
inline void installItems() {
    struct Row {
        const char* name;
        const char* desc;
        int target;
        int cost;
    };
    static const Row rows[] = {
        {"Bread", "Restores a little health.", 1, 5},
        {"Mana Berry", "Restores a little mana.", 4, 8},
        {"Calming Tea", "Undoes the spells cast on a follower.", 1, 10},
        {"Flare", "Reveals a hidden foe.", 8, 12},
        {"Hex Dust", "Weakens a foe in battle.", 7, 15},
        {"Picnic Basket", "Restores a little health to the party.", 6, 20},
        {"Rope", "Climb out of an area at once.", 0, 25},
        {"Potion", "Restores half of a follower's health.", 1, 20},
        {"Mana Crystal", "Restores 4 of your own mana.", 0, 30},
        {"Ether", "Restores half of a follower's mana.", 4, 25},
        {"Mystery Fruit", "Restores a random amount of health and mana.", 1, 15},
        {"Phoenix Ash", "Brings a fallen follower back to life.", 3, 60},
        {"Elixir", "Fully restores a follower.", 1, 50},
        {"Feast", "Fully heals the whole party.", 6, 120},
        {"Vigor Tonic", "Raises max HP by 3 for good.", 1, 200},
        {"Mind Tonic", "Raises max MP by 2 for good.", 4, 200},
        {"Iron Tonic", "Raises DEF by 2 for good.", 1, 200},
        {"Power Tonic", "Raises SKL by 2 for good.", 1, 200},
        {"Letter of Merit", "Raises a follower one level.", 1, 300},
        {"Sealed Letter", "A letter from the O.O.A.", 0, 0},
        {"Planks", "Lay them over water to make a bridge.", 0, 20},
        {"Book of Sealing", "An object of forbidden magic.", 0, 0},
        {"Sealing Amulet", "An object of forbidden magic.", 0, 0},
        {"Torch", "Place it to light up a dark place.", 0, 20},
        {"Pail", "An empty pail. Fill it up at the water.", 0, 15},
        {"Pailful", "A pail of water to pour on flames.", 0, 15},
    };
    Item::list.clear();
    for (const Row& r : rows) {
        auto item = std::make_shared<Item>();
        item->id = static_cast<int>(Item::list.size());
        item->name = r.name;
        item->desc = r.desc;
        item->target = r.target;
        item->cost = r.cost;
        Item::list.push_back(item);
    }
    Item::use_func = ItemFunc::table();
}

// A spell table of the game's shape: the two common spells, then three wings of eight (the
// neutral wing from 2, the good from 10, the evil from 18). In each wing the two roots need
// nothing, their children need the root at level 1 and the two extension spells need their
// parent at level 2. The four spells that act outside battle have their targets.
inline void installSpells() {
    std::vector<skill::Spell> spells;
    auto add = [&](const std::string& name, int parent, int pLevel, int target) {
        auto s = makeSpell(name, parent, pLevel, 2 + static_cast<int>(spells.size()) % 5, 3);
        s.id = static_cast<int>(spells.size());
        s.desc = "The spell " + name + " of the test book.";
        s.type = static_cast<int>(spells.size()) % 9 - 1;
        s.image = s.id;
        s.max_level = 3;
        s.target = target;
        spells.push_back(s);
    };
    add("Convert", 0, 0, skill::Spell::ENEMY);
    add("Recharge", 0, 0, skill::Spell::ALLYARCANE);
    for (int base : {2, 10, 18}) {
        for (int i = 0; i < 8; ++i) {
            const int parent = i < 2 ? 0 : i < 4 ? base : i < 6 ? base + 1 : i == 6 ? base + 2 : base + 5;
            const int pLevel = i < 2 ? 0 : i < 6 ? 1 : 2;
            int target = i % 2 == 0 ? skill::Spell::ENEMY : skill::Spell::INSTANT;
            const int id = base + i;
            if (id == 10) {
                target = skill::Spell::ALLY;
            } else if (id == 13) {
                target = skill::Spell::ALLIES;
            } else if (id == 17) {
                target = skill::Spell::ALLYDEAD;
            }
            add("S" + std::to_string(id), parent, pLevel, target);
        }
    }
    spells[10].name = "Heal";
    spells[13].name = "Blessing";
    spells[17].name = "Revive";
    auto bytes = writeAll(spells);
    skill::Spell::init(bytes);
    // The reader derives the values but keeps what the records hold.
    for (std::size_t i = 0; i < spells.size(); ++i) {
        skill::Spell::list[i]->desc = spells[i].desc;
    }
}

}  // namespace ysmar::test
