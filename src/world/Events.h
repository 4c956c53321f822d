#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar::world {

class Area;
class EnemyGroup;
class Followers;

// The content record of an area: its enemy groups (saved with the area), the loose-item
// weights, the chest table, the unique rewards and the numbers of objects to scatter.
// TODO(Events): the placement of the content, the chests' treasure and the unique rewards;
// until then an area keeps whatever events are put into its cells, chests give nothing and
// found items go straight into the player's stock.
class Events {
public:
    using GroupList = std::vector<std::shared_ptr<EnemyGroup>>;
    using GroupsFunction = std::function<void(GroupList&)>;

    GroupList enemy_groups;
    std::vector<double> item_pdf;
    std::vector<int> treasure;
    std::vector<int> heads;
    int nEnemies = 64;
    int nItems = 32;
    int nTreasure = 12;
    int nFountains = 6;
    int nSign = 0;
    bool unique_group = false;
    bool regenerate = true;
    std::vector<int> unique;
    int battle_ct = 0;

    // The groups function fills enemy_groups.
    Events(const GroupsFunction& groups, std::vector<double> itemPdf = {}, std::vector<int> treasureTable = {},
           std::vector<int> uniqueRewards = {}, int battleCount = 0);
    virtual ~Events() = default;

    // Number of unique rewards (pairs of the unique list).
    virtual int uniqueCt() const { return static_cast<int>(unique.size() >> 1); }
    virtual void placeEvents(Area& area);
    // One treasure draw; quiet draws play no sound.
    virtual void openBox(bool quiet = false);
    // Unique reward k of the chest at (x, y).
    virtual void openChest(Area& area, const std::shared_ptr<Followers>& followers, int x, int y, int k);
    // The groups in list order, nothing before or between them.
    virtual void write(platform::ByteArray& out) const;
    virtual void read(platform::ByteArray& in);

    // Adds count of reward id index (items, then equipment, then books) to the player's stock.
    static void addItem(int index, int count, bool sfx);
};

}  // namespace ysmar::world
