/*
 * Tests the map points that are not plain locations. It covers the shop's category rows and their
 * buy and sell screens, the preserve's fee, its cycling terrain and the content it generates, the
 * lab's paid species design, and the goods of the four real shops. SetUp replaces each screen
 * factory with a recorder: the recorder logs what opened in opened, keeps the pointer or callback
 * it was handed, and returns a stub window. Tests then inspect those values or finish a flow by
 * calling the kept callbacks. MapPreserve::new_area is replaced by a builder that records the
 * terrain and content of each visit and returns a new 1 by 1 area, and TearDown clears it again.
 */
#include "map/PointsFixture.h"
#include "support/StubWindow.h"

#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPreserve.h"
#include "map/MapShop.h"
#include "model/CustomFollower.h"
#include "platform/Point.h"
#include "platform/Random.h"
#include "screens/ConvertedInfo.h"
#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/LocationInfo.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"

#include <algorithm>
#include <fstream>

using namespace ysmar;
using namespace ysmar::test;
using map::MapLab;
using map::MapPreserve;
using map::MapShop;

namespace {

// Gives count false flags, with a true flag at each listed id. Every id must be below count,
// because operator[] does no check.
std::vector<bool> saleFlags(std::size_t count, std::vector<int> onSale) {
    std::vector<bool> flags(count, false);
    for (int id : onSale) {
        flags[static_cast<std::size_t>(id)] = true;
    }
    return flags;
}

// What a shop's category row shows: its label and where it and its buttons stand.
struct ShopRow {
    std::string label;
    double labelY;
    double buyX;
    double buyY;
    double sellX;
    double sellY;
    // The defaulted comparison checks every field, so positions must match exactly as doubles.
    bool operator==(const ShopRow&) const = default;
};

// The information window's view of a shop.
class ShopWindowPoint : public ui::LocationInfo::Point {
public:
    explicit ShopWindowPoint(MapShop& shop) : shop_(shop) {}
    std::string name() const override { return shop_.name; }
    int type() const override { return shop_.type; }
    std::string desc() const override { return shop_.desc; }
    std::string typeName() const override { return "Shop"; }
    std::string rivalName(int) const override { return "Ryga"; }
    // The adapter passes on the shop's name, type and description, draws the shop's picture at (3,
    // 3), has no detail line, and does nothing on enter.
    void drawIcon(platform::Sprite& into) override { shop_.drawIcon(into, 3, 3); }
    std::optional<std::string> getDetail() const override { return std::nullopt; }
    void enter() override {}

private:
    MapShop& shop_;
};

class PointsTest : public MapPointsTest {
protected:
    void SetUp() override {
        MapPointsTest::SetUp();
        newGame(Ysmar::MALE, FollowerType::NEUTRAL, 2);
        // The flags pointer is kept as given. It is null when the shop has no list for the
        // category, yet the screen still opens and is logged.
        Screens::buyMenu = [this](const std::vector<bool>* flags, int category) {
            opened.push_back("buy " + std::to_string(category));
            shownFlags = flags;
            return ysmar::test::stubWindow("Buy");
        };
        // The counts pointer is kept too. It is null for a category outside the three inventories.
        Screens::sellMenu = [this](std::vector<int>* counts, int category) {
            opened.push_back("sell " + std::to_string(category));
            shownCounts = counts;
            return ysmar::test::stubWindow("Sell");
        };
        // The log tells whether an existing appearance was passed in. onDone is kept so the test
        // can hand back an appearance as if the screen had finished.
        Screens::followerAppearance = [this](std::function<void(std::shared_ptr<CustomFollower>)> onDone,
                                             std::shared_ptr<CustomFollower> appearance) {
            opened.push_back(appearance ? "appearance of one" : "new appearance");
            appearanceDone = std::move(onDone);
            return ysmar::test::stubWindow("Appearance");
        };
        // The appearance given to the designer is kept so the test can check it is the one from
        // the appearance screen.
        Screens::followerDesigner = [this](std::function<void(std::shared_ptr<FollowerType>)> onDone,
                                           std::shared_ptr<CustomFollower> appearance) {
            opened.push_back("designer");
            designed = appearance;
            designerDone = std::move(onDone);
            return ysmar::test::stubWindow("Designer");
        };
        // The preserve's counter is set to -1 here and again in TearDown, so every test starts
        // from the same value.
        MapPreserve::counter = -1;
        MapPreserve::new_area = [this](int terrain, std::shared_ptr<world::Events> events) {
            terrains.push_back(terrain);
            contents.push_back(events);
            // A new area on each call lets tests tell visits apart by pointer.
            auto area = std::make_shared<world::Area>(1, 1, 0);
            areas.push_back(area);
            return area;
        };
        map::MapLocation::cur_location = -1;
    }
    void TearDown() override {
        MapPreserve::new_area = nullptr;
        MapPreserve::counter = -1;
        MapPointsTest::TearDown();
    }

    // The rows a shop adds to the window that holds its picture.
    static std::vector<ShopRow> rows(const platform::Sprite& window) {
        std::vector<ShopRow> out;
        std::vector<std::shared_ptr<ui::Button>> buttons;
        for (int i = 0; i < window.numChildren(); ++i) {
            auto child = window.getChildAt(i);
            // Children above y 94 are the window's own lines and are not rows.
            if (child->y() < 94) {
                continue;  // the window's own lines
            }
            if (auto text = std::dynamic_pointer_cast<ui::Text>(child)) {
                out.push_back({shown(*text), text->y(), 0, 0, 0, 0});
            } else if (auto button = std::dynamic_pointer_cast<ui::Button>(child)) {
                buttons.push_back(button);
            }
        }
        // Buttons are paired in the order they were added: button 2i is row i's Buy, and 2i + 1 is
        // its Sell. A row without a full pair keeps zero positions.
        for (std::size_t i = 0; i < out.size() && 2 * i + 1 < buttons.size(); ++i) {
            out[i].buyX = buttons[2 * i]->x();
            out[i].buyY = buttons[2 * i]->y();
            out[i].sellX = buttons[2 * i + 1]->x();
            out[i].sellY = buttons[2 * i + 1]->y();
        }
        return out;
    }

    std::vector<std::string> opened;
    const std::vector<bool>* shownFlags = nullptr;
    std::vector<int>* shownCounts = nullptr;
    std::function<void(std::shared_ptr<CustomFollower>)> appearanceDone;
    std::function<void(std::shared_ptr<FollowerType>)> designerDone;
    std::shared_ptr<CustomFollower> designed;
    std::vector<int> terrains;
    std::vector<std::shared_ptr<world::Events>> contents;
    std::vector<std::shared_ptr<world::Area>> areas;
};

}  // namespace

TEST_F(PointsTest, AShopShowsOneRowPerCategoryItDealsIn) {
    MapShop foodStand("Food Stand", "", 0, 35, 183, {saleFlags(14, {0, 1, 2, 5, 7, 9, 10, 12, 13})});
    // The blacksmith has no list for items, and lists for equipment (39 flags) and books (9
    // flags).
    MapShop blacksmith("Blacksmith", "", 2, 498, 151, {{}, saleFlags(39, {3, 4}), saleFlags(9, {0, 8})});
    EXPECT_EQ(foodStand.getLabel(), "Shop");
    EXPECT_EQ(foodStand.getDetail(), "");
    EXPECT_EQ(foodStand.type, map::MapPoint::SHOP);

    // The window holds the picture already.
    auto window = std::make_shared<platform::Sprite>();
    auto picture = std::make_shared<platform::Sprite>();
    window->addChild(picture);
    foodStand.drawIcon(*picture, 3, 3);
    // The first row's label sits at y 98, with Buy at (76, 94) and Sell at (146, 94).
    EXPECT_EQ(rows(*window), (std::vector<ShopRow>{{"Items:", 98, 76, 94, 146, 94}}));

    // In the information window the picture joins the window only after it was drawn: the
    // rows follow it, and the category without goods leaves no gap.
    auto info = ui::Window::create<ui::LocationInfo>(std::make_shared<ShopWindowPoint>(blacksmith));
    // The blacksmith's empty items category gets no row, so Equip takes the first row and Books
    // the next, 30 pixels lower.
    EXPECT_EQ(rows(*info),
              (std::vector<ShopRow>{{"Equip:", 98, 76, 94, 146, 94}, {"Books:", 128, 76, 124, 146, 124}}));
}

TEST_F(PointsTest, BuyAndSellOpenTheCategorysScreens) {
    MapShop blacksmith("Blacksmith", "", 2, 498, 151, {{}, saleFlags(39, {3, 4}), saleFlags(9, {0, 8})});
    blacksmith.buy(MapShop::EQUIPMENT);
    // Buying shows the shop's own flag list for that category.
    EXPECT_EQ(shownFlags, &blacksmith.items[1]);
    // Both the category without goods and category 3 pass null flags, yet both are still logged as
    // opened.
    blacksmith.buy(MapShop::ITEMS);  // not dealt in
    EXPECT_EQ(shownFlags, nullptr);
    blacksmith.buy(3);
    EXPECT_EQ(shownFlags, nullptr);
    blacksmith.sell(MapShop::ITEMS);
    // Selling shows the player's inventory list for the category. Categories 0, 1 and 2 map to
    // items, equipment and books, and any other category gets null.
    EXPECT_EQ(shownCounts, &Main::item_list);
    blacksmith.sell(MapShop::EQUIPMENT);
    EXPECT_EQ(shownCounts, &Main::equipment_list);
    blacksmith.sell(MapShop::BOOKS);
    EXPECT_EQ(shownCounts, &Main::book_list);
    blacksmith.sell(3);
    EXPECT_EQ(shownCounts, nullptr);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"buy 1", "buy 0", "buy 3", "sell 0", "sell 1", "sell 2", "sell 3"}));
    EXPECT_NE(Main::open_menu, nullptr);
}

TEST_F(PointsTest, TheShopRowsButtonsBuyAndSellTheirCategory) {
    Main::installInput(*host->stage());
    // Sixty frames pass before any click is made.
    frames(60);  // past the new game's transition
    MapShop blacksmith("Blacksmith", "", 2, 498, 151, {{}, saleFlags(39, {3, 4}), saleFlags(9, {0, 8})});
    auto window = std::make_shared<platform::Sprite>();
    Main::instance->inner->addChild(window);
    auto picture = std::make_shared<platform::Sprite>();
    window->addChild(picture);
    blacksmith.drawIcon(*picture, 3, 3);
    // Click "Sell" in the books row, then "Buy" in the equipment row.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{146 + 10, 124 + 8}, {76 + 10, 94 + 8}}) {
        // The host takes stage coordinates, so the window-local point is turned into a global one
        // first.
        const auto at = window->localToGlobal(platform::Point(x, y));
        host->mouseDown(at.x, at.y);
        frames(1);
        host->mouseUp(at.x, at.y);
        frames(1);
        // The list opened by each click is closed, and thirty frames pass before the next click.
        Main::closeAll();  // the list that opened
        frames(30);
    }
    // The books row's Sell opens category 2 and the equipment row's Buy opens category 1, in click
    // order.
    EXPECT_EQ(opened, (std::vector<std::string>{"sell 2", "buy 1"}));
}

TEST_F(PointsTest, ThePreserveRefusesTooLittleGoldAndChargesItsFeeOtherwise) {
    MapPreserve preserve(1048, 174);
    EXPECT_EQ(preserve.getDetail(), "ENTRY FEE: 50");
    EXPECT_EQ(preserve.type, map::MapPoint::LOCATION);
    EXPECT_EQ(preserve.name, "Preserve");

    Main::gold = 49;
    // The autosave is removed so that its presence afterwards shows whether the visit wrote one.
    std::filesystem::remove(autosavePath());
    // At 49 gold, one short of the fee, a dialog opens and nothing else happens: no area, no
    // location, no autosave.
    preserve.enter();
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Not enough money!");
    EXPECT_EQ(Main::gold, 49);
    EXPECT_TRUE(areas.empty());
    EXPECT_EQ(map::MapLocation::cur_location, -1);
    EXPECT_FALSE(std::filesystem::exists(autosavePath()));

    // Exactly the fee is enough: the visit's area is entered and the fee paid after the
    // autosave, which still holds it.
    Main::gold = 50;
    audio->clearEvents();
    preserve.enter();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(Main::gold, 0);
    EXPECT_EQ(map::MapLocation::cur_location, MapPreserve::EVENTS_ID);
    EXPECT_TRUE(played("buy"));
    EXPECT_TRUE(played("travel"));
    EXPECT_TRUE(Main::isArea());
    EXPECT_EQ(Main::getArea()->area, areas[0]);
    // Loading the autosave restores 50 gold, which shows the save was written before the fee was
    // taken.
    ASSERT_TRUE(Main::loadGame("autosave"));
    EXPECT_EQ(Main::gold, 50);
}

TEST_F(PointsTest, EveryPreserveVisitBuildsANewAreaOfTheTerrainShownLast) {
    MapPreserve preserve(1048, 174);
    Main::gold = 500;
    {
        // The random source is fixed at 0.95 only inside this block, to pick the first drawing's
        // terrain.
        platform::Random::ScopedSource late([] { return 0.95; });
        auto first = std::make_shared<platform::Sprite>();
        preserve.drawIcon(*first, 3, 3);  // a random start: terrain 9
    }
    EXPECT_EQ(preserve.terrain, 9);
    preserve.enter();
    auto picture = std::make_shared<platform::Sprite>();
    // Each drawing after the first moves the terrain on by one, wrapping from 9 to 0. Two drawings
    // take 9 to 0 and then 1, and the second visit uses the terrain drawn last.
    preserve.drawIcon(*picture, 3, 3);  // after 9 comes 0
    preserve.drawIcon(*picture, 3, 3);  // shown twice without entering: 1
    EXPECT_EQ(preserve.terrain, 1);
    preserve.enter();
    EXPECT_EQ(terrains, (std::vector<int>{9, 1}));
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NE(areas[0], areas[1]);
    EXPECT_NE(contents[0], contents[1]);
    // Two visits at 50 each take 500 down to 400.
    EXPECT_EQ(Main::gold, 400);

    // The visit's content: its weights, treasure, unique rewards and two plain finds.
    const auto& events = *contents[1];
    EXPECT_EQ(events.enemy_groups.size(), 20u);
    EXPECT_EQ(events.battle_ct, 2);
    // The expected weights start from createPDF's table. Only entries 0, 1, 2 and 5 are set, to 4,
    // 3, 2 and 1.
    auto weights = world::Events::createPDF();
    weights[0] = 4;
    weights[1] = 3;
    weights[2] = 2;
    weights[5] = 1;
    EXPECT_EQ(events.item_pdf, weights);
    EXPECT_EQ(events.treasure,
              (std::vector<int>{-1, 60, 70, 3, 0, 2, 4, 4, 1, 2, 4, 3, 2,  2, 3, 2, 6,  1, 1, 1,
                                7,  1,  1,  1, 8, 1, 1, 4, 9, 1, 1, 1, 10, 1, 1, 1, 11, 1, 1, 1}));
    // Later unique ids are checked against bounds offset by the item count and equipment count, so
    // the checks hold for any catalogue size. Entries 4, 8, 10 and 12 are random within ranges
    // three or four ids wide.
    const int items = world::Events::itemCount();
    const int equipment = world::Events::equipmentCount();
    ASSERT_EQ(events.unique.size(), 14u);
    EXPECT_EQ(events.unique[0], 12);
    EXPECT_EQ(events.unique[2], 13);
    EXPECT_GE(events.unique[4], 14);
    EXPECT_LE(events.unique[4], 17);
    EXPECT_EQ(events.unique[6], 18);
    EXPECT_GE(events.unique[8], items + 18);
    EXPECT_LE(events.unique[8], items + 20);
    EXPECT_GE(events.unique[10], items + 39);
    EXPECT_LE(events.unique[10], items + 41);
    EXPECT_GE(events.unique[12], items + equipment + 26);
    EXPECT_LE(events.unique[12], items + equipment + 28);

    // The preserve's gold panel shows what the player holds.
    bool panel = false;
    for (int i = 0; i < picture->numChildren(); ++i) {
        // A child at y 153 is taken as the gold panel.
        panel = panel || picture->getChildAt(i)->y() == 153;
    }
    EXPECT_TRUE(panel);
}

TEST_F(PointsTest, ThePreserveCallsTheVisitOffWhenNoRegionBuildsTheTerrain) {
    // A builder that returns no area makes the preserve call the visit off: the gold stays, and
    // the party remains on the map.
    MapPreserve::new_area = [](int, std::shared_ptr<world::Events>) {
        return std::shared_ptr<world::Area>();
    };
    MapPreserve preserve(1048, 174);
    Main::gold = 60;
    preserve.enter();
    EXPECT_EQ(Main::gold, 60);
    EXPECT_EQ(map::MapLocation::cur_location, -1);
    EXPECT_FALSE(Main::isArea());
}

TEST_F(PointsTest, ThePreserveBandsCutOverlappingWindowsOfTheTerrainsSpecies) {
    // Ruins list 12 species (windows of 6, two apart), Volcano 11 (windows of 8, one apart).
    for (const auto& [terrain, length, step] : std::vector<std::tuple<int, int, int>>{{2, 6, 2}, {8, 8, 1}}) {
        const auto& ids = world::Events::reserve_followers[static_cast<std::size_t>(terrain)];
        // Each terrain lists the window length plus three steps of species. For terrain 2 that is
        // 6 + 3 × 2 = 12, and for terrain 8 it is 8 + 3 × 1 = 11.
        ASSERT_EQ(static_cast<int>(ids.size()), length + 3 * step);
        world::Events::GroupList groups;
        MapPreserve::groups(terrain)(groups);
        ASSERT_EQ(groups.size(), 20u);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // The 20 groups form four bands of five. Band b draws from ids[b × step, b × step +
            // length). For terrain 2, band 3 is ids 6 to 11.
            const int band = static_cast<int>(g / 5);
            const std::vector<int> window(ids.begin() + band * step, ids.begin() + band * step + length);
            ASSERT_EQ(groups[g]->team.size(), 6u);
            for (const auto& member : groups[g]->team) {
                EXPECT_NE(std::find(window.begin(), window.end(), member->type->id), window.end())
                    << "terrain " << terrain << " group " << g;
                // Every member's last melee entry is equipment 20, and its last ranged entry is
                // equipment 41.
                EXPECT_EQ(member->melee.back(), Equipment::list[20]);
                EXPECT_EQ(member->ranged.back(), Equipment::list[41]);
            }
        }
    }
}

TEST_F(PointsTest, TheLabTellsThePlayerAndKeepsTheGoldWhenTheDesignCannotBeStored) {
    // The data folder's place taken by a plain file: nothing can be written there.
    std::filesystem::remove_all(Main::getDataDir());
    std::filesystem::create_directories(Main::getDataDir().parent_path());
    std::ofstream(Main::getDataDir()) << "in the way";
    Main::gold = 50;
    const std::size_t species = FollowerType::list.size();
    auto type = customSpecies("Glimmerwing", -1);
    type->image = std::make_shared<CustomFollower>();
    audio->clearEvents();
    // When the write fails, the gold, the species list and the sounds stay as they were. The
    // dialog shows WRITE_FAILED broken into lines of 30.
    MapLab::addFollower(type);
    EXPECT_EQ(Main::gold, 50);
    EXPECT_EQ(FollowerType::list.size(), species);
    EXPECT_FALSE(played("buy"));
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(box, nullptr);
    std::string told;
    ui::DialogBox::breakLines(told, MapLab::WRITE_FAILED, 30);
    EXPECT_EQ(box->text(), told);
    // The blocking file is removed at the end.
    std::filesystem::remove(Main::getDataDir());
}

TEST_F(PointsTest, TheLabTakesItsPriceOnlyForAFinishedSpecies) {
    MapLab lab("Overgod's Lab", "", 1054, 154);
    EXPECT_EQ(lab.getDetail(), "COST: 50");
    EXPECT_EQ(lab.getLabel(), "Lab");
    EXPECT_EQ(lab.type, map::MapPoint::LAB);

    Main::gold = 49;
    // At 49 gold only the dialog opens, and no design screen.
    lab.enter();
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Not enough money!");
    EXPECT_TRUE(opened.empty());

    Main::gold = 50;
    // At 50 the appearance screen opens with no appearance, and nothing is charged yet.
    lab.enter();
    ASSERT_TRUE(appearanceDone);
    EXPECT_EQ(Main::gold, 50);
    auto appearance = std::make_shared<CustomFollower>();
    // Finishing the appearance opens the designer with that same appearance, and still nothing is
    // charged.
    appearanceDone(appearance);
    ASSERT_TRUE(designerDone);
    EXPECT_EQ(designed, appearance);
    EXPECT_EQ(Main::gold, 50);

    const std::size_t species = FollowerType::list.size();
    const std::size_t fileSpecies = Main::getAddTypes().size();
    auto type = customSpecies("Glimmerwing", -1);
    type->image = appearance;
    std::filesystem::remove(autosavePath());
    audio->clearEvents();
    // Finishing the designer charges the 50. The new species gets the next id and goes last in the
    // list, joins the species kept in files, and gives the player one follower.
    designerDone(type);
    EXPECT_EQ(Main::gold, 0);
    EXPECT_TRUE(played("buy"));
    EXPECT_EQ(type->id, static_cast<int>(species));
    ASSERT_EQ(FollowerType::list.size(), species + 1);
    EXPECT_EQ(FollowerType::list.back(), type);
    EXPECT_EQ(Main::getAddTypes().size(), fileSpecies + 1);
    EXPECT_EQ(Main::getOwnFollower(type->id), 1);
    // The search covers the team, the reserves and the list, because the test does not fix where
    // the new follower lands.
    std::vector<std::shared_ptr<Follower>> owned = Main::player_team;
    owned.insert(owned.end(), Main::player_reserves.begin(), Main::player_reserves.end());
    owned.insert(owned.end(), Main::player_list.begin(), Main::player_list.end());
    const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& f) { return f->type == type; });
    ASSERT_NE(it, owned.end());
    EXPECT_EQ((*it)->level, MapLab::NEW_FOLLOWER_LEVEL);
    EXPECT_EQ(opened, (std::vector<std::string>{"new appearance", "designer"}));
    // The flow ends with the ConvertedInfo screen open and an autosave written.
    EXPECT_NE(std::dynamic_pointer_cast<ui::ConvertedInfo>(Main::open_menu), nullptr);
    EXPECT_TRUE(std::filesystem::exists(autosavePath()));
}

TEST_F(PointsTest, TheFourShopsSellTheirGoods) {
    // init builds the real map points, and the four shops are looked up among them by name.
    map::MapPoint::init();
    // By shop: per category, the number of flags and the entries on sale; -1 no list.
    struct Goods {
        std::string name;
        std::vector<std::pair<int, std::vector<int>>> categories;
    };
    auto range = [](int from, int to) {
        std::vector<int> ids;
        for (int i = from; i <= to; ++i) {
            ids.push_back(i);
        }
        return ids;
    };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Goods> shops = {
        {"Food Stand", {{14, {0, 1, 2, 5, 7, 9, 10, 12, 13}}}},
        {"General Shop", {{13, {3, 4, 6, 7, 8, 9, 10, 11, 12}}, {25, {1, 2, 3, 22, 23, 24}}}},
        {"Blacksmith", {{-1, {}}, {39, join(range(3, 17), range(24, 38))}, {9, range(0, 8)}}},
        {"Archives", {{19, join({8, 11}, range(14, 18))}, {-1, {}}, {26, range(9, 25)}}},
    };
    for (std::size_t id = 0; id < shops.size(); ++id) {
        std::shared_ptr<MapShop> shop;
        // When names repeat, the last point with that name is kept.
        for (const auto& point : map::MapPoint::list) {
            if (auto s = std::dynamic_pointer_cast<MapShop>(point); s && s->name == shops[id].name) {
                shop = s;
            }
        }
        ASSERT_NE(shop, nullptr) << shops[id].name;
        // A shop's id equals its place in the table above.
        EXPECT_EQ(shop->id, static_cast<int>(id));
        ASSERT_EQ(shop->items.size(), shops[id].categories.size()) << shop->name;
        for (std::size_t c = 0; c < shop->items.size(); ++c) {
            const auto& [count, onSale] = shops[id].categories[c];
            // goods returns null exactly for a category marked -1. Every other category must hold
            // that many flags, with true flags only at the ids listed.
            EXPECT_EQ(shop->goods(static_cast<int>(c)) == nullptr, count < 0) << shop->name << " " << c;
            if (count >= 0) {
                EXPECT_EQ(shop->items[c], saleFlags(static_cast<std::size_t>(count), onSale))
                    << shop->name << " " << c;
            }
        }
    }
}
