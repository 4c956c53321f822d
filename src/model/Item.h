#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar {

class Follower;

// One kind of consumable item of the catalogue "data/items". The player's stock is a count
// per entry kept by the game state.
class Item {
public:
    std::string name;
    std::string desc;
    int id = 0;
    int target = 0;  // battle target kind, in the values of the spell target kinds
    int cost = 0;

    static std::shared_ptr<Item> read(platform::ByteArray& bytes, int id);
    void write(platform::ByteArray& bytes) const;

    static inline std::vector<std::shared_ptr<Item>> list;
    // Replaces the catalogue by every record of the bytes ("data/items").
    static void init(platform::ByteArray& bytes);
    // Loads the catalogue from the asset "data/items" (called once at start-up).
    static void init();

    // The effect of each item id (ItemFunc), given the follower and the item id. An effect
    // answers true when the item was used up (the caller then takes one from the stock).
    using UseFunc = std::function<bool(const std::shared_ptr<Follower>&, int)>;
    static std::vector<UseFunc> use_func;
    // Runs this item's effect on the follower (which may be null for items that ignore it).
    bool use(const std::shared_ptr<Follower>& follower) const;

    const std::string& toString() const { return name; }
};

}  // namespace ysmar
