/*
 * Checks the table of 62 overworld points that MapPoint::init builds against a literal copy kept
 * here. Each entry is compared by index, subclass, type, name, map position and subclass ids.
 * Further tests cover the descriptions, the shops' stock, the prices behind that stock, and which
 * points each new-game alignment reveals. resetAll, addProgress and setProgressFlag change the
 * shared visibility and progress, and the last test shows that the save and load hooks carry that
 * state. The fixture rebuilds the list before each test and clears it after, so each test starts
 * from freshly built, hidden points.
 */
#include "map/OverworldFixture.h"

#include "cutscenes/Scene13.h"
#include "cutscenes/Scene3.h"
#include "map/MapConfrontation.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPreserve.h"
#include "map/MapShop.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "platform/Files.h"
#include "skill/Skill.h"
#include "support/TempDir.h"

#include <string>

using namespace ysmar;
using namespace ysmar::test;
using map::MapPoint;

namespace {

// No state of its own; it only gives these tests the overworld fixture.
class PointTableTest : public OverworldTest {};

// The expected subclass of a point, checked by a dynamic cast; it can differ from the type, as for
// the Preserve, whose type is LOCATION.
enum Class { Shop, Location, Confrontation, Preserve, Lab };

// One expected entry of the point table.
struct Row {
    int index;
    Class cls;
    // The MapPoint type constant, compared with point->type.
    int kind;
    const char* name;
    int x;
    int y;
    // Shops: the shop id. Locations and quests: the terrain and the content template.
    // Confrontations: the script and the opponent.
    int a;
    // -1 where the class has no such id.
    int b;
};

// The table of the overworld's points, in their fixed order.
const Row kRows[] = {
        {0, Shop, MapPoint::SHOP, "Food Stand", 35, 183, 0, -1},
        {1, Location, MapPoint::LOCATION, "Riverwood", 59, 78, 4, 1},
        {2, Location, MapPoint::LOCATION, "Grandyn Hills", 61, 110, 0, 0},
        {3, Location, MapPoint::LOCATION, "Turtle Beach", 88, 132, 3, 2},
        {4, Location, MapPoint::LOCATION, "Graywood", 107, 165, 4, 1},
        {5, Location, MapPoint::LOCATION, "Ashmont Deep", 127, 181, 1, 4},
        {6, Location, MapPoint::LOCATION, "Azure Shore", 106, 199, 3, 3},
        {7, Location, MapPoint::LOCATION, "Land's End", 104, 229, 3, 3},
        {8, Location, MapPoint::LOCATION, "Graymont Pass", 83, 248, 7, 5},
        {9, Location, MapPoint::LOCATION, "Keep Graymont", 88, 273, 2, 6},
        {10, Confrontation, MapPoint::CONFRONTATION, "Amber Isle", 155, 141, 0, 0},
        {11, Location, MapPoint::LOCATION, "Golden Coast", 202, 90, 3, 7},
        {12, Location, MapPoint::LOCATION, "Verlowe Field", 209, 106, 0, 8},
        {13, Confrontation, MapPoint::CONFRONTATION, "Lindi's Stand", 224, 122, 1, 2},
        {14, Location, MapPoint::LOCATION, "Snake Pit", 224, 132, 5, 11},
        {15, Location, MapPoint::LOCATION, "Frozen Plains", 216, 207, 7, 9},
        {16, Location, MapPoint::LOCATION, "Fort Tephron", 190, 223, 2, 10},
        {17, Confrontation, MapPoint::CONFRONTATION, "Tak's Pass", 214, 240, 2, 3},
        {18, Location, MapPoint::LOCATION, "Blazing Deep", 209, 243, 8, 12},
        {19, Location, MapPoint::QUEST, "The Catacombs", 295, 251, 6, 13},
        {20, Location, MapPoint::QUEST, "Cloudhaven", 330, 180, 9, 14},
        {21, Shop, MapPoint::SHOP, "General Shop", 319, 198, 1, -1},
        {22, Confrontation, MapPoint::CONFRONTATION, "Mainland Road", 366, 165, 3, 0},
        {23, Location, MapPoint::LOCATION, "Brainfreeze", 342, 218, 7, 15},
        {24, Location, MapPoint::LOCATION, "The Blight", 354, 127, 5, 16},
        {25, Confrontation, MapPoint::CONFRONTATION, "Keirwood Dell", 403, 115, 4, 8},
        {26, Location, MapPoint::LOCATION, "Keirwood", 421, 123, 4, 19},
        {27, Location, MapPoint::LOCATION, "Mainland Road", 421, 187, 0, 20},
        {28, Location, MapPoint::LOCATION, "Goblin Caves", 440, 220, 1, 17},
        {29, Location, MapPoint::LOCATION, "Mt Dragonfire", 381, 233, 8, 18},
        {30, Confrontation, MapPoint::CONFRONTATION, "Ansitan Gate", 438, 164, 5, 9},
        {31, Location, MapPoint::LOCATION, "Harpy's Cove", 469, 263, 3, 21},
        {32, Location, MapPoint::LOCATION, "Ansitan Keep", 438, 164, 2, 22},
        {33, Confrontation, MapPoint::CONFRONTATION, "Cooperation", 467, 138, 6, 0},
        {34, Shop, MapPoint::SHOP, "Blacksmith", 498, 151, 2, -1},
        {35, Location, MapPoint::LOCATION, "Festering Bog", 548, 173, 5, 23},
        {36, Location, MapPoint::LOCATION, "Waterpower", 509, 26, 3, 24},
        {37, Location, MapPoint::LOCATION, "Frozen Fury", 518, 308, 7, 25},
        {38, Location, MapPoint::QUEST, "Dubious Cave", 506, 196, 1, 26},
        {39, Location, MapPoint::LOCATION, "Mutant's Den", 636, 136, 2, 27},
        {40, Location, MapPoint::LOCATION, "Firefury", 705, 155, 8, 28},
        {41, Confrontation, MapPoint::CONFRONTATION, "Nimiahs Abode", 602, 161, 7, 15},
        {42, Location, MapPoint::QUEST, "Sacred Fields", 603, 78, 0, 29},
        {43, Location, MapPoint::QUEST, "Naga Swamp", 712, 223, 5, 30},
        {44, Location, MapPoint::LOCATION, "Overworld", 695, 96, 9, 31},
        {45, Location, MapPoint::LOCATION, "Underworld", 759, 181, 6, 32},
        {46, Confrontation, MapPoint::CONFRONTATION, "Case Closed", 754, 133, 8, 0},
        {47, Shop, MapPoint::SHOP, "Archives", 764, 121, 3, -1},
        {48, Location, MapPoint::LOCATION, "Nameless Ruin", 825, 166, 2, 33},
        {49, Location, MapPoint::LOCATION, "Earthen Den", 844, 88, 1, 34},
        {50, Location, MapPoint::LOCATION, "Valley of Ice", 833, 213, 7, 35},
        {51, Location, MapPoint::LOCATION, "Crystal Caves", 808, 106, 10, 36},
        {52, Location, MapPoint::QUEST, "Lost Woods", 819, 131, 4, 37},
        {53, Location, MapPoint::LOCATION, "Overgods Cove", 938, 148, 3, 38},
        {54, Location, MapPoint::QUEST, "Godmount", 1051, 134, 1, 39},
        {55, Location, MapPoint::QUEST, "Smoldermount", 999, 200, 8, 40},
        {56, Location, MapPoint::LOCATION, "Aberos Height", 1020, 98, 9, 41},
        {57, Confrontation, MapPoint::CONFRONTATION, "Tournament", 1007, 154, 10, 999},
        {58, Location, MapPoint::QUEST, "Death's Door", 1041, 221, 6, 42},
        {59, Preserve, MapPoint::LOCATION, "Preserve", 1048, 174, -1, -1},
        {60, Confrontation, MapPoint::CONFRONTATION, "Aftermath", 862, 118, 9, 0},
        {61, Lab, MapPoint::LAB, "Overgod's Lab", 1054, 154, -1, -1},
};

// Turns a shop's per-id flags into the ids that are set, in rising order; empty or all-false flags
// give an empty list.
std::vector<int> onSale(const std::vector<bool>& flags) {
    std::vector<int> out;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

// Every integer from `from` to `to`, both ends included; empty when from > to.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(i);
    }
    return out;
}

}  // namespace

TEST_F(PointTableTest, EveryPointHasItsIndexClassKindNamePlaceAndIds) {
    const auto& list = MapPoint::list;
    // The built list must hold exactly as many points as the table has rows, 62.
    ASSERT_EQ(list.size(), std::size(kRows));
    for (const Row& row : kRows) {
        SCOPED_TRACE("point " + std::to_string(row.index));
        const auto& point = list.at(static_cast<std::size_t>(row.index));
        EXPECT_EQ(point->type, row.kind);
        EXPECT_EQ(point->name, row.name);
        EXPECT_EQ(point->x, row.x);
        EXPECT_EQ(point->y, row.y);
        // A freshly built point is hidden until a reset or progress reveals it.
        EXPECT_FALSE(point->visible);
        EXPECT_FALSE(point->desc.empty());
        switch (row.cls) {
            case Shop: {
                auto shop = std::dynamic_pointer_cast<map::MapShop>(point);
                ASSERT_TRUE(shop);
                EXPECT_EQ(shop->id, row.a);
                break;
            }
            case Location: {
                auto location = std::dynamic_pointer_cast<map::MapLocation>(point);
                ASSERT_TRUE(location);
                EXPECT_EQ(location->terrain, row.a);
                EXPECT_EQ(location->events, row.b);
                // A Location row of type QUEST must have its quest flag set, and every other
                // Location row must not.
                EXPECT_EQ(location->quest, row.kind == MapPoint::QUEST);
                // Building the table creates no area for any location.
                EXPECT_EQ(location->area, nullptr);
                break;
            }
            case Confrontation: {
                auto confrontation = std::dynamic_pointer_cast<map::MapConfrontation>(point);
                ASSERT_TRUE(confrontation);
                EXPECT_EQ(confrontation->_id, row.a);
                EXPECT_EQ(confrontation->ysmar, row.b);
                break;
            }
            case Preserve:
                EXPECT_TRUE(std::dynamic_pointer_cast<map::MapPreserve>(point));
                break;
            case Lab:
                EXPECT_TRUE(std::dynamic_pointer_cast<map::MapLab>(point));
                break;
        }
    }
    // The type name is looked up by type, so the quest at 20 reads "Quest" and the Preserve at 59,
    // whose type is LOCATION, reads "Location".
    EXPECT_EQ(MapPoint::type_names[static_cast<std::size_t>(list[20]->type)], "Quest");
    EXPECT_EQ(MapPoint::type_names[static_cast<std::size_t>(list[59]->type)], "Location");
    // Building the table again gives new points in the same order.
    const auto first = list[0];
    // Calling init again replaces the list rather than appending to it: still 62 points, new
    // objects, the same first name.
    MapPoint::init();
    ASSERT_EQ(MapPoint::list.size(), 62u);
    EXPECT_NE(MapPoint::list[0], first);
    EXPECT_EQ(MapPoint::list[0]->name, "Food Stand");
}

TEST_F(PointTableTest, DescriptionsAreTheGamesOwnWithTheGodNamesBuiltIn) {
    const auto& list = MapPoint::list;
    EXPECT_EQ(list[0]->desc, "A small stand selling various foods.");
    EXPECT_EQ(list[13]->desc,
              "Lindi, the Lower Goddess of Verlowe Island, will not allow you to go any further without defeating "
              "her first.");
    EXPECT_EQ(list[17]->desc,
              "You cannot pass through the mountains without first defeating Tak, the Lower God of Tephron Island.");
    // The stored text holds a literal $rival marker and escaped quotes exactly as written.
    EXPECT_EQ(list[22]->desc,
              "Before you can go deeper into the Mainland, $rival blocks your way to gloat about becoming a "
              "\"Distinguished Ysmar.\"");
    EXPECT_EQ(list[55]->desc,
              "An active volcano where ancient creatures of fire live. Defeat their leader to return order to the "
              "volcano");
    EXPECT_EQ(list[59]->desc,
              "The Overgod's preserve, with followers from all over the world! Different followers every time you "
              "enter!");
    EXPECT_EQ(list[61]->desc, "Design and create new follower types in Aberos!");
}

TEST_F(PointTableTest, ShopsSellTheirOwnGoods) {
    // Expected stock of one shop: how many categories it has, and per category the flag count and
    // the ids that are set.
    struct Goods {
        int point;
        std::size_t categories;
        // Per category: the number of flags and the entries on sale (no flags: not dealt in).
        std::size_t count[3];
        std::vector<int> sale[3];
    };
    // The blacksmith's equipment on sale: ids 3 to 17 and 24 to 38, thirty of its 39 flags.
    std::vector<int> blacksmith = range(3, 17);
    for (int e : range(24, 38)) {
        blacksmith.push_back(e);
    }
    // The archives' items on sale: 8, 11 and 14 to 18.
    std::vector<int> archives = {8, 11};
    for (int e : range(14, 18)) {
        archives.push_back(e);
    }
    const Goods goods[] = {
        {0, 1, {14, 0, 0}, {{0, 1, 2, 5, 7, 9, 10, 12, 13}, {}, {}}},
        {21, 2, {13, 25, 0}, {{3, 4, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 22, 23, 24}, {}}},
        {34, 3, {0, 39, 9}, {{}, blacksmith, range(0, 8)}},
        {47, 3, {19, 0, 26}, {archives, {}, range(9, 25)}},
    };
    // A category with zero flags, such as the blacksmith's items, must also give an empty sale
    // list.
    for (const auto& g : goods) {
        SCOPED_TRACE("point " + std::to_string(g.point));
        auto shop = std::dynamic_pointer_cast<map::MapShop>(MapPoint::list[static_cast<std::size_t>(g.point)]);
        ASSERT_TRUE(shop);
        // A shop has only as many categories as the table gives it: the Food Stand 1, the General
        // Shop 2, the other two 3.
        ASSERT_EQ(shop->items.size(), g.categories);
        for (std::size_t c = 0; c < g.categories; ++c) {
            EXPECT_EQ(shop->items[c].size(), g.count[c]) << "category " << c;
            EXPECT_EQ(onSale(shop->items[c]), g.sale[c]) << "category " << c;
        }
    }
}

// What the shops stock in the built tables has a price: a shop list finds the quantity a
// player can afford by dividing the gold by it.
TEST_F(PointTableTest, EveryStockedWareOfTheBuiltTablesHasAPrice) {
    // Reads the built data files from the content directory; their tables replace the fixture's
    // for the length of this test.
    const auto data = contentDir() / "data";
    auto read = [&](const char* name) { return platform::ByteArray(platform::Files::readFile(data / name)); };
    auto skills = read("skills");
    auto items = read("items");
    auto weapons = read("equipment");
    auto books = read("books");
    // The Item and Book lists are copied so they can be put back at the end.
    const auto savedItems = Item::list;
    const auto savedBooks = Book::list;
    skill::Skill::init(skills);
    Item::init(items);
    Equipment::init(weapons);
    Book::init(books);
    // Looks up an id's cost in its category's table; an id past the end of that table gives no
    // value instead of reading out of range.
    auto costOf = [](std::size_t category, std::size_t id) -> std::optional<int> {
        switch (category) {
            case 0:
                return id < Item::list.size() ? std::optional<int>(Item::list[id]->cost) : std::nullopt;
            case 1:
                return id < Equipment::list.size() ? std::optional<int>(Equipment::list[id]->cost) : std::nullopt;
            default:
                return id < Book::list.size() ? std::optional<int>(Book::list[id]->cost) : std::nullopt;
        }
    };
    int stocked = 0;
    for (const auto& point : MapPoint::list) {
        auto shop = std::dynamic_pointer_cast<map::MapShop>(point);
        if (!shop) {
            continue;
        }
        for (std::size_t c = 0; c < shop->items.size(); ++c) {
            for (std::size_t id = 0; id < shop->items[c].size(); ++id) {
                // Only ids flagged as on sale are counted and priced.
                if (!shop->items[c][id]) {
                    continue;
                }
                ++stocked;
                const auto cost = costOf(c, id);
                ASSERT_TRUE(cost) << shop->name << " stocks " << id << " of category " << c << ", which is not in the table";
                // The cost must be positive, so that dividing the gold by it is defined.
                EXPECT_GT(*cost, 0) << shop->name << " stocks " << id << " of category " << c;
            }
        }
    }
    // More than 50 stocked wares must be seen, so the loop cannot pass by checking nothing.
    EXPECT_GT(stocked, 50);
    // Restores the copied lists, then installs the fixture's tables again so later tests see the
    // usual data.
    Item::list = savedItems;
    Book::list = savedBooks;
    installTables();
}

TEST_F(PointTableTest, ANewGameShowsTheStartPointsOfTheAlignmentTheFoodStandAndAmberIsle) {
    // Alignments 0 to 2 each add three start points (7 to 9, 4 to 6, 1 to 3) to the Food Stand and
    // Amber Isle; alignment 3 and -1 reveal only 0 and 10.
    const struct {
        int alignment;
        std::set<int> visible;
    } cases[] = {
        {0, {0, 7, 8, 9, 10}},
        {1, {0, 4, 5, 6, 10}},
        {2, {0, 1, 2, 3, 10}},
        {3, {0, 10}},
        {-1, {0, 10}},
    };
    for (const auto& c : cases) {
        // resetAll also sets the progress back to 0.
        MapPoint::resetAll(c.alignment);
        EXPECT_EQ(visiblePoints(), c.visible) << "alignment " << c.alignment;
        EXPECT_EQ(MapPoint::getProgress(), 0);
    }
}

TEST_F(PointTableTest, ResettingAPlayedGameHidesTheStoryAndForgetsTheScenes) {
    MapPoint::resetAll(1);
    // Progress 9 and three flags reveal more than 30 points before the reset.
    MapPoint::addProgress(9);
    MapPoint::setProgressFlag(0, 7);
    MapPoint::setProgressFlag(4, 5);
    MapPoint::setProgressFlag(6, 1);
    ASSERT_GT(visiblePoints().size(), 30u);
    // A reset to alignment 2 hides everything but that alignment's start set and sets both scene
    // states back to 0.
    MapPoint::resetAll(2);
    EXPECT_EQ(visiblePoints(), (std::set<int>{0, 1, 2, 3, 10}));
    EXPECT_EQ(MapPoint::getProgress(), 0);
    EXPECT_EQ(cutscenes::Scene3::state, 0);
    EXPECT_EQ(cutscenes::Scene13::state, 0);
}

TEST_F(PointTableTest, ANewGameAndALoadResetTheMapThroughTheSavedGamesHooks) {
    // An EVIL player gets the same start set as alignment 0.
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::EVIL, ANGEL);
    EXPECT_EQ(visiblePoints(), (std::set<int>{0, 7, 8, 9, 10}));
    MapPoint::addProgress(4);
    MapPoint::setProgressFlag(2, 7);
    // The progress after these additions is the value the load must restore.
    const int saved = MapPoint::getProgress();
    ASSERT_TRUE(Main::saveGame("save001"));
    const auto shown = visiblePoints();

    // The changes made after the save, a reset to alignment 1 and another flag, must all be undone
    // by the load.
    MapPoint::resetAll(1);
    MapPoint::setProgressFlag(3, 7);
    ASSERT_TRUE(Main::loadGame("save001"));
    EXPECT_EQ(MapPoint::getProgress(), saved);
    EXPECT_EQ(visiblePoints(), shown);
    // Point 26, visible in the saved game, is visible again, while point 31 must be hidden after
    // the load.
    EXPECT_TRUE(MapPoint::list[26]->visible);
    EXPECT_FALSE(MapPoint::list[31]->visible) << "the other game's scene is gone";
}
