#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar {
class FollowerType;
}

namespace ysmar::world {

class Area;
class EnemyGroup;
class Followers;

// The 43 content templates in area-template id order (the id a map location keeps).
#define THALORIC_AREA_TEMPLATES(X)                                                                          \
    X(field1) X(woods1) X(beach1) X(beach2) X(cave1) X(ice1) X(dungeon1) X(beach3) X(field2) X(ice2)         \
    X(dungeon2) X(bog1) X(volcano1) X(tomb1) X(sky1) X(ice3) X(bog2) X(cave2) X(volcano2) X(woods2)          \
    X(field3) X(beach4) X(dungeon3) X(bog3) X(beach5) X(ice4) X(cave3) X(dungeon4) X(volcano3) X(field4)     \
    X(bog4) X(sky2) X(tomb2) X(dungeon5) X(cave4) X(ice5) X(crystal1) X(woods3) X(beach6) X(cave5)         \
    X(volcano4) X(sky3) X(tomb3)

// The content record of one explorable area: its enemy groups (saved with the area), the
// weights of the loose items, the chest treasure, the unique rewards, how many objects of
// each kind to scatter and the switches that shape the scattering. A template builds it; the
// area calls placeEvents once its tiles are generated, and from then on owns the cells.
//
// Reward ids number the three catalogues as one: items, then equipment, then books; -1 is
// money. Placement hands the area relative ids: a reward id, then M + kind for fountains
// (0 to 2) and the chest (6), M + 7 + k for unique reward k, M + 8 + U + m for misc object m.
class Events {
public:
    using GroupList = std::vector<std::shared_ptr<EnemyGroup>>;
    using GroupsFunction = std::function<void(GroupList&)>;
    // Places an area's own objects before anything else; false when an object the area must
    // hold found no cell (the hook then changed nothing but the order of the free list).
    using InitEvents = std::function<bool(Area&, std::vector<int>&)>;
    using Species = std::vector<std::shared_ptr<FollowerType>>;

    // Free cells needed before placement stops regenerating the map.
    static constexpr int MIN_FREE_CELLS = 4000;
    // Regenerations tried before the last map is kept as it is.
    static constexpr int MAX_REGENERATIONS = 50;
    // Regenerations tried for a special object the story needs before its looser rule places it.
    static constexpr int MAX_SPECIAL_REGENERATIONS = 10;

    GroupList enemy_groups;
    std::vector<double> item_pdf;
    std::vector<int> treasure;  // records of (reward id, min, max, weight)
    std::vector<int> heads;     // (x, y) pairs of road heads, until placement ends
    int nEnemies = 64;
    int nItems = 32;
    int nTreasure = 12;
    int nFountains = 6;
    int nSign = 0;
    bool unique_group = false;
    bool regenerate = true;
    std::vector<int> unique;  // pairs (reward id, copies)
    int battle_ct = 0;
    InitEvents initEvents;
    // The looser rule for initEvents' object once no map gave it a cell.
    InitEvents lastResort;

    // The groups function fills enemy_groups.
    Events(const GroupsFunction& groups, std::vector<double> itemPdf = {}, std::vector<int> treasureTable = {},
           std::vector<int> uniqueRewards = {}, int battleCount = 0);
    virtual ~Events() = default;

    // --- Placement ------------------------------------------------------------------------------
    // One step of the reachability search from the start cell.
    virtual void addToMap(const Area& area, std::vector<int>& queue, std::vector<std::uint8_t>& visited,
                          std::vector<int>& free, int x, int y, int width);
    // Every reachable, walkable cell without an event, breadth first, as (x, y) pairs.
    virtual std::vector<int> createAccessibilityMap(const Area& area);
    // U, the number of unique-reward pairs.
    virtual int uniqueCt() const { return static_cast<int>(unique.size() >> 1); }
    // The relative id of a sign showing tip number tip.
    virtual int signId(int tip) const;
    // Fills the area's cells with the content.
    virtual void placeEvents(Area& area);
    // --- Chests ----------------------------------------------------------------------------------
    // An ordinary chest: one weighted treasure record; quiet plays no chest sound.
    virtual void openBox(bool quiet = false);
    // Unique-reward chest k at (x, y): given at once, or guarded by a fight.
    virtual void openChest(Area& area, const std::shared_ptr<Followers>& followers, int x, int y, int k);
    // --- Placement helpers -----------------------------------------------------------------------
    virtual int placeNearEvent(Area& area, std::vector<int>& free, int count, int id);
    virtual int placeBlockingEvent(Area& area, std::vector<int>& free, int count, int id, std::vector<int>& rejected);
    virtual int placeUnique(Area& area, std::vector<int>& free, int count, int k, std::vector<int>& rejected);
    // A road head reported by a region generator.
    virtual void placeHead(Area& area, int x, int y);
    // A random group at (x, y) and perhaps a guarded item beside it; the items left, or -1
    // when the group does not fit.
    virtual int placeRandomEnemyGroup(Area& area, int x, int y, const std::vector<double>& cdf, int itemsLeft);
    // --- Save piece ------------------------------------------------------------------------------
    // The groups in list order, nothing before or between them.
    virtual void write(platform::ByteArray& out) const;
    // Reads the groups of a record built by the same template.
    virtual void read(platform::ByteArray& in);

    // --- Ids --------------------------------------------------------------------------------------
    static int itemCount();
    static int equipmentCount();
    static int bookCount();
    // M, the size of the combined catalogue.
    static int catalogueCount() { return itemCount() + equipmentCount() + bookCount(); }
    static int eventId(int i) { return catalogueCount() + i; }
    static int equipId(int i) { return itemCount() + i; }
    static int bookId(int i) { return itemCount() + equipmentCount() + i; }
    // A weight of 0 for every reward id.
    static std::vector<double> createPDF();
    // Draws one cell from a free list: a random pair, the last pair moves into its slot.
    static std::pair<int, int> drawCell(std::vector<int>& free, int& count);
    // Draws cells until one fits and hands it to place; the cells drawn before it go back
    // behind the rest of the list. Returns the new count of pairs.
    template <typename Fits, typename Place>
    static int drawUntilFit(std::vector<int>& free, int count, Fits fits, Place place) {
        std::vector<int> skipped;
        while (count > 0) {
            const auto [x, y] = drawCell(free, count);
            if (fits(x, y)) {
                place(x, y);
                break;
            }
            skipped.push_back(x);
            skipped.push_back(y);
        }
        free.insert(free.end(), skipped.begin(), skipped.end());
        return count + static_cast<int>(skipped.size() / 2);
    }
    // Whether a blocking object may stand at (x, y) and keep every path around it open.
    static bool canPlaceBlocking(const Area& area, int x, int y);
    // Adds count of reward id to the player's possessions and shows what was found.
    static void addItem(int id, int count, bool sfx);

    // --- Enemy groups -----------------------------------------------------------------------------
    // Appends count groups of sizes minSize to maxSize, members at levels minLevel - 1 to
    // maxLevel - 1.
    static void groups(GroupList& list, const Species& species, int minLevel, int maxLevel, int minSize, int maxSize,
                       int count, int melee = 0, int ranged = 21);
    // The built-in species of ids, then the user-designed ones that fit the terrain's races,
    // the difficulty range and the terrain's element.
    static Species getEnemyList(const std::vector<int>& ids, int raceSet, int minDifficulty, int maxDifficulty);
    static Species getEnemyListFromId(int id, int raceSet, int minDifficulty, int maxDifficulty);

    // --- Unique-event hooks --------------------------------------------------------------------
    // Each places its object on a cell drawn from free that meets its rule; false when no cell
    // does.
    static bool addIceCreamMan(Area& area, std::vector<int>& free);
    static bool addIceLord(Area& area, std::vector<int>& free);
    static bool addCrystalCaves(Area& area, std::vector<int>& free);
    static bool addUnique(Area& area, std::vector<int>& free);
    static bool addWaterMaster(Area& area, std::vector<int>& free);
    // The last resorts of the hooks above, for a map none of whose cells meets the rule: the
    // reachable cell furthest right that keeps what matters most (the entrance cut into rock,
    // the figure off decorated cells, the Water Master clear of every path), then, failing
    // that, any reachable cell. No random draws.
    static bool addIceCreamManAnywhere(Area& area, std::vector<int>& free);
    static bool addIceLordAnywhere(Area& area, std::vector<int>& free);
    static bool addCrystalCavesAnywhere(Area& area, std::vector<int>& free);
    static bool addUniqueAnywhere(Area& area, std::vector<int>& free);
    static bool addWaterMasterAnywhere(Area& area, std::vector<int>& free);

    // --- Templates ------------------------------------------------------------------------------
    using Template = std::function<std::shared_ptr<Events>()>;
    static inline std::vector<Template> list;
    // Fills list with the 43 templates, anew on every call.
    static void init();
#define THALORIC_DECLARE_TEMPLATE(name)            \
    static std::shared_ptr<Events> name();         \
    static void name##_groups(GroupList& list);
    THALORIC_AREA_TEMPLATES(THALORIC_DECLARE_TEMPLATE)
#undef THALORIC_DECLARE_TEMPLATE

    // Home species of templates 0 to 22, and the preserve's species by terrain (0 to 9).
    static const std::vector<std::vector<int>> enemies;
    static const std::vector<std::vector<int>> reserve_followers;

    // --- The tables as data (ContentTables.cpp), where the content is edited ---------------------
    // A species list of a group table: entry of `enemies` (or -1 and explicit ids) and the
    // difficulty range of the user-designed species that may join it.
    struct SpeciesList {
        int entry;
        std::vector<int> ids;
        int minDifficulty;
        int maxDifficulty;
    };
    // One call of `groups`: list index, levels, sizes, count and weapons.
    struct GroupCall {
        int list;
        int minLevel;
        int maxLevel;
        int minSize;
        int maxSize;
        int count;
        int melee;
        int ranged;
    };
    // A member of a fixed boss group, made at exactly its level.
    struct BossMember {
        int species;
        int level;
        int melee;
        int ranged;
    };
    struct GroupTable {
        std::string_view name;
        int raceSet;
        std::vector<SpeciesList> lists;
        std::vector<GroupCall> calls;
        std::vector<BossMember> boss;
    };
    static const std::vector<GroupTable>& groupTables();
    // Runs a group table into list.
    static void makeGroups(const GroupTable& table, GroupList& list);

    // A reward of a template, relative to its catalogue, and its copies.
    struct Reward {
        enum Catalogue { ITEM, EQUIPMENT, BOOK } catalogue;
        int n;
        int copies;
    };
    using Hook = bool (*)(Area&, std::vector<int>&);
    // What a template changes on its record after construction.
    struct Switches {
        bool signs = false;  // nSign from the number of tips
        bool halveEnemies = false;
        bool uniqueGroup = false;
        bool regenerate = true;
        int nItems = -1;  // -1 keeps the record's own
        Hook hook = nullptr;
        Hook lastResort = nullptr;  // the hook's looser rule
    };
    struct TemplateRow {
        std::string_view name;
        std::vector<std::pair<int, double>> weights;  // item id and weight
        int moneyMin;
        int moneyMax;
        int recordSet;  // 1 to 6
        std::vector<Reward> unique;
        int battleCt;
        Switches changed;
    };
    static const std::vector<TemplateRow>& templateRows();
    // The treasure records of each record set (1 to 6 at 0 to 5), after the money record.
    static const std::vector<std::vector<int>>& treasureSets();
    // Builds the record of a template row, with its group table.
    static std::shared_ptr<Events> build(const TemplateRow& row, const GroupsFunction& groups);
};

}  // namespace ysmar::world
