#pragma once

// A game in play with an overworld of hand-made points: locations whose areas are plain
// areas of the test catalogue (one per terrain, each drawing its own pattern), a shop, and
// content templates of two small enemy groups. The location hooks of the saved game are
// installed, and the map's reset drops every area as the real one does.

#include "map/MapLocation.h"
#include "map/JourneySteps.h"
#include "map/MapShop.h"
#include "platform/Random.h"
#include "shell/GameFixture.h"
#include "shell/SaveRecord.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/TestWorld.h"
#include "world/content/Events.h"

#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

// A plain area whose map depends on its terrain: rocks on every (terrain + 3)-th cell of a
// random row per column. It counts its generations and updates.
class TerrainArea : public world::Area {
public:
    TerrainArea(int terrain, int size) : Area(size, size == 16 ? 4 : size, tiles::GRASS), terrain(terrain) {}
    void generate() override {
        ++generated;
        for (int x = terrain % 3; x < getTileWidth(); x += terrain + 3) {
            const int y = static_cast<int>(platform::Random::next() * getTileHeight());
            if (x != startX() || y != startY()) {
                placeTile(x, y, world::Tile::at(tiles::ROCK));
            }
        }
    }
    void update() override { ++updates; }
    int startX() const override { return 1; }
    int startY() const override { return size() == 16 ? 32 : 2; }
    int getType() const override { return terrain; }
    int size() const { return width; }

    static inline int generated = 0;
    int terrain;
    int updates = 0;
};

// A location whose area is a TerrainArea of size by size chunks (16 by 4 for 16).
class PlainLocation : public map::MapLocation {
public:
    PlainLocation(std::string name, int terrain, int events, int size = 16)
        : MapLocation(std::move(name), "A test place.", terrain, events, 0, 0), size(size) {}
    std::shared_ptr<world::Area> buildArea(std::shared_ptr<world::Events> content) const override {
        ++built;
        auto area = std::make_shared<TerrainArea>(terrain, size);
        area->populate(std::move(content));
        return area;
    }
    int size;
    mutable int built = 0;
};

class MapTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        installCatalogue();
        installCoreSheet();
        buildGame();
        Main::SHOW_HELP = 4;
        world::Events::list.clear();
        for (int id = 0; id < 43; ++id) {
            world::Events::list.emplace_back([] {
                auto content = makeEvents({2, 3});
                content->nEnemies = 4;
                content->nItems = 3;
                content->nTreasure = 2;
                content->nFountains = 0;
                content->regenerate = false;
                return content;
            });
        }
        map::MapLocation::installSaveHooks();
        // The map's own reset: every point hidden, every area dropped.
        SaveRecord::mapHooks().resetAll = [](int) {
            for (const auto& point : map::MapPoint::list) {
                point->reset();
            }
        };
        TerrainArea::generated = 0;
    }
    void TearDown() override {
        map::MapPoint::list.clear();
        world::Events::list.clear();
        GameTest::TearDown();
    }

    // Points 0 (a shop), then one location per entry of terrains (events id = index), all
    // visible.
    std::vector<std::shared_ptr<PlainLocation>> makeMap(const std::vector<int>& terrains, int size = 16) {
        auto& list = map::MapPoint::list;
        list.clear();
        list.push_back(std::make_shared<map::MapShop>("Food Stand", "Food.", 0, 35, 183,
                                                      std::vector<std::vector<bool>>{}));
        std::vector<std::shared_ptr<PlainLocation>> places;
        for (std::size_t i = 0; i < terrains.size(); ++i) {
            auto place = std::make_shared<PlainLocation>("Place " + std::to_string(i), terrains[i],
                                                         static_cast<int>(i), size);
            place->visible = true;
            list.push_back(place);
            places.push_back(place);
        }
        for (const auto& point : list) {
            point->visible = true;
        }
        return places;
    }

    // Builds the place's area from its template, as the first travel does.
    static void visit(map::MapLocation& place) { place.createArea(world::Events::list[0]()); }

    static std::vector<std::int32_t> cells(const world::Area& area) { return areaCells(area); }

    std::shared_ptr<world::AreaRenderer> areaView() const { return Main::getArea(); }
    std::shared_ptr<world::Followers> walker() const { return walkerOnScreen(); }
};

}  // namespace ysmar::test
