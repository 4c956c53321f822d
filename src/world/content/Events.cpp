/*
 * Builds an area's content record from a template row and saves its enemy groups. The constructor
 * runs the groups function, which fills enemy_groups. build zeroes the reward weights, puts a
 * money record at the head of the chest table, turns each unique reward into a combined-catalogue
 * id, and then applies the row's switches. makeGroups first resolves every species list: built-in
 * ids plus the user-designed species that match the terrain's races, difficulty and element. It
 * then runs the group calls and appends any boss group last. write and read store the groups back
 * to back with no count, so a record is read only by one whose list has the same number of groups.
 */
#include "world/content/Events.h"

#include <cmath>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Sign.h"

namespace ysmar::world {

Events::Events(const GroupsFunction& groups, std::vector<double> itemPdf, std::vector<int> treasureTable,
               std::vector<int> uniqueRewards, int battleCount)
    : item_pdf(std::move(itemPdf)),
      treasure(std::move(treasureTable)),
      unique(std::move(uniqueRewards)),
      battle_ct(battleCount) {
    // Runs last, after the tables are stored; read depends on this list being as long as it was
    // when written.
    groups(enemy_groups);
}

int Events::itemCount() {
    return static_cast<int>(Item::list.size());
}

int Events::equipmentCount() {
    return static_cast<int>(Equipment::list.size());
}

int Events::bookCount() {
    return static_cast<int>(Book::list.size());
}

int Events::signId(int tip) const {
    // Follows the M + 8 + U + m numbering: with M = 100 and two unique pairs (U = 2), tip 3 gets
    // id 100 + 8 + 2 + 3 = 113.
    return catalogueCount() + 8 + uniqueCt() + tip;
}

std::vector<double> Events::createPDF() {
    return std::vector<double>(static_cast<std::size_t>(catalogueCount()), 0.0);
}

std::pair<int, int> Events::drawCell(std::vector<int>& free, int& count) {
    // k is uniform over 0 to count - 1, so count must be positive and free must hold exactly 2 *
    // count ints.
    const int k = static_cast<int>(std::floor(platform::Random::next() * count));
    const auto at = static_cast<std::size_t>(2 * k);
    const std::pair<int, int> cell{free[at], free[at + 1]};
    // Swap-remove keeps each draw constant-time but reorders the list: for [a,b,c,d,e,f] with
    // count 3 and k 0, the result is (a,b) and free becomes [e,f,c,d].
    const auto last = static_cast<std::size_t>(2 * (count - 1));
    if (k != count - 1) {
        free[at] = free[last];
        free[at + 1] = free[last + 1];
    }
    free.resize(last);
    --count;
    return cell;
}

void Events::placeHead(Area& /*area*/, int x, int y) {
    // The area is not consulted; heads grows as a flat x, y list.
    heads.push_back(x);
    heads.push_back(y);
}

// --- Save piece --------------------------------------------------------------------------------

void Events::write(platform::ByteArray& out) const {
    // No count byte is written; each group writes its own member count.
    for (const auto& group : enemy_groups) {
        group->write(out);
    }
}

void Events::read(platform::ByteArray& in) {
    for (const auto& group : enemy_groups) {
        // A group that throws leaves the groups before it already replaced.
        group->read(in);
    }
}

// --- Enemy groups --------------------------------------------------------------------------------

void Events::groups(GroupList& list, const Species& species, int minLevel, int maxLevel, int minSize, int maxSize,
                    int count, int melee, int ranged) {
    for (int i = 0; i < count; ++i) {
        // Uniform over minSize to maxSize inclusive: with 2 and 4, next() * 3 + 2 floors to 2, 3
        // or 4.
        const int size = static_cast<int>(std::floor(platform::Random::next() * (maxSize - minSize + 1) + minSize));
        // Both bounds drop by one before create draws a level between them inclusive.
        list.push_back(EnemyGroup::create(species, size, minLevel - 1, maxLevel - 1, melee, ranged));
    }
}

namespace {

struct RaceSet {
    std::vector<int> races;
    int type;  // required element type, -1 for none
};

// Races (options of the appearance's layer 1) and element of the user-designed species that
// join the enemies of each terrain.
const std::vector<RaceSet>& raceSets() {
    static const std::vector<RaceSet> sets{
        {{0, 1}, -1},                 // Field: human
        {{14, 15}, -1},               // Caves: minotaur
        {{12, 13}, -1},               // Ruins: orc
        {{6, 7}, -1},                 // Beach: merfolk
        {{2, 3, 4, 5, 10, 11}, -1},   // Woods: elf, centaur, spriggan
        {{8, 9}, -1},                 // Bog: naga
        {{16, 17}, -1},               // Tomb: mummy, ghoul
        {{4, 5, 10, 11, 14, 15}, 13}, // Tundra, of the Ice element
        {{8, 9, 12, 13, 16, 17}, 1},  // Volcano, of the Fire element
        {{0, 1, 2, 3, 6, 7}, 5},      // Sky, of the Holy element
    };
    return sets;
}

}  // namespace

Events::Species Events::getEnemyList(const std::vector<int>& ids, int raceSet, int minDifficulty,
                                     int maxDifficulty) {
    Species result;
    for (const int id : ids) {
        result.push_back(FollowerType::get(id));
    }
    // A raceSet outside the table, such as -1, yields only the built-in species.
    if (raceSet < 0 || raceSet >= static_cast<int>(raceSets().size())) {
        return result;
    }
    const RaceSet& set = raceSets()[static_cast<std::size_t>(raceSet)];
    // Only entries from FollowerType::TOTAL on are scanned; each needs an image and a difficulty
    // within the inclusive range.
    for (std::size_t i = FollowerType::TOTAL; i < FollowerType::list.size(); ++i) {
        const auto& species = FollowerType::list[i];
        if (!species || !species->image || species->difficulty < minDifficulty || species->difficulty > maxDifficulty) {
            continue;
        }
        // A missing type slot reads as 0.
        const auto typeAt = [&](std::size_t k) { return k < species->types.size() ? species->types[k] : 0; };
        if (set.type >= 0 && typeAt(0) != set.type && typeAt(1) != set.type) {
            continue;
        }
        // The race sits in bits 5 to 9 of bottom: bottom 448 gives 448 >> 5 = 14, so race 14,
        // which joins race set 1 ({14, 15}).
        const int race = (species->image->bottom >> 5) & 31;
        if (Main::containsInt(set.races, race)) {
            result.push_back(species);
        }
    }
    return result;
}

Events::Species Events::getEnemyListFromId(int id, int raceSet, int minDifficulty, int maxDifficulty) {
    // at throws std::out_of_range for an id beyond enemies.
    return getEnemyList(enemies.at(static_cast<std::size_t>(id)), raceSet, minDifficulty, maxDifficulty);
}

void Events::makeGroups(const GroupTable& table, GroupList& list) {
    // The species lists first (no draws), then the calls in tier order, then the boss group.
    std::vector<Species> lists;
    for (const auto& row : table.lists) {
        lists.push_back(row.entry >= 0
                            ? getEnemyListFromId(row.entry, table.raceSet, row.minDifficulty, row.maxDifficulty)
                            : getEnemyList(row.ids, table.raceSet, row.minDifficulty, row.maxDifficulty));
    }
    for (const auto& call : table.calls) {
        groups(list, lists[static_cast<std::size_t>(call.list)], call.minLevel, call.maxLevel, call.minSize,
               call.maxSize, call.count, call.melee, call.ranged);
    }
    // Boss members keep their exact level, without the one-level shift that groups applies, and
    // use no random draws.
    if (!table.boss.empty()) {
        EnemyGroup::Team members;
        for (const auto& m : table.boss) {
            members.push_back(std::make_shared<Follower>(nullptr, FollowerType::get(m.species), m.level, m.melee,
                                                         m.ranged));
        }
        list.push_back(std::make_shared<EnemyGroup>(std::move(members)));
    }
}

// --- Templates ------------------------------------------------------------------------------------

std::shared_ptr<Events> Events::build(const TemplateRow& row, const GroupsFunction& groupsFunction) {
    std::vector<double> pdf = createPDF();
    for (const auto& [id, weight] : row.weights) {
        // at throws for an id beyond the combined catalogue.
        pdf.at(static_cast<std::size_t>(id)) = weight;
    }
    // The money record, id -1, with weight 3; each record of the chosen set follows as (id, min,
    // max, weight).
    std::vector<int> chest{-1, row.moneyMin, row.moneyMax, 3};
    // recordSet 1 to 6 maps to index 0 to 5; any other value throws.
    const auto& set = treasureSets().at(static_cast<std::size_t>(row.recordSet - 1));
    chest.insert(chest.end(), set.begin(), set.end());
    std::vector<int> pairs;
    for (const auto& reward : row.unique) {
        // Turns a catalogue-relative n into a combined id: with 50 items and 30 equipment, book 2
        // becomes 82.
        const int base = reward.catalogue == Reward::ITEM ? 0 : reward.catalogue == Reward::EQUIPMENT ? itemCount()
                                                                                                      : itemCount() + equipmentCount();
        pairs.push_back(base + reward.n);
        pairs.push_back(reward.copies);
    }
    auto record = std::make_shared<Events>(groupsFunction, std::move(pdf), std::move(chest), std::move(pairs),
                                           row.battleCt);
    const Switches& s = row.changed;
    if (s.signs) {
        // One sign per four tips: 10 tips give 2.
        record->nSign = static_cast<int>(Sign::list.size()) >> 2;
    }
    if (s.halveEnemies) {
        // The default of 64 becomes 32.
        record->nEnemies >>= 1;
    }
    // -1 keeps the default of 32.
    if (s.nItems >= 0) {
        record->nItems = s.nItems;
    }
    record->unique_group = s.uniqueGroup;
    record->regenerate = s.regenerate;
    // A null hook leaves the record's empty function in place.
    if (s.hook != nullptr) {
        record->initEvents = s.hook;
    }
    if (s.lastResort != nullptr) {
        record->lastResort = s.lastResort;
    }
    return record;
}

}  // namespace ysmar::world
