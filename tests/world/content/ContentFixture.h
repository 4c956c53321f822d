#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/TestTables.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/TestWorld.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"
#include "world/content/Sign.h"

namespace ysmar::test {

// The test model tables (131 species), catalogues of the game's sizes (26 items, 42 pieces of
// equipment, 30 books) and the test tile catalogue.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::resetStatics();
        installTables();
        installCatalogues(26, 42, 30);
        installCatalogue();
    }
    void TearDown() override { Main::resetStatics(); }
};

// An area of w by h chunks of grass whose start cell is given; generate() runs a function of
// the test and counts its calls.
class TestArea : public world::Area {
public:
    TestArea(int w, int h, int sx = 0, int sy = 0) : Area(w, h, tiles::GRASS), sx_(sx), sy_(sy) {}
    int startX() const override { return sx_; }
    int startY() const override { return sy_; }
    void generate() override {
        ++generated;
        if (onGenerate) {
            onGenerate(*this);
        }
    }
    int placeEvents(std::vector<int>& free, std::vector<int>& rejected, int count) override {
        return hook ? hook(free, rejected, count) : count;
    }
    void block(int x, int y) { placeTile(x, y, world::Tile::at(tiles::ROCK)); }
    void placeItem(int x, int y, int id) override {
        placed.push_back({x, y, id, false});
        Area::placeItem(x, y, id);
    }
    void placeMisc(int x, int y, int m) override {
        placed.push_back({x, y, m, true});
        Area::placeMisc(x, y, m);
    }
    // The event id of a cell, -1 for none.
    int eventAt(int x, int y) const { return world::Tile::unpackEvent(getTile(x, y)) - 1; }

    struct Placed {
        int x;
        int y;
        int id;
        bool misc;
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> placed;

    int generated = 0;
    std::function<void(TestArea&)> onGenerate;
    std::function<int(std::vector<int>&, std::vector<int>&, int)> hook;

private:
    int sx_;
    int sy_;
};

// A content record with no enemy groups (or the given ones) that places nothing until the
// test asks for it.
inline std::shared_ptr<world::Events> emptyRecord(world::Events::GroupList groups = {}) {
    auto record = std::make_shared<world::Events>(
        [&](world::Events::GroupList& list) { list = groups; }, world::Events::createPDF(), std::vector<int>{-1, 1, 1, 1},
        std::vector<int>{}, 0);
    record->nEnemies = 0;
    record->nItems = 0;
    record->nTreasure = 0;
    record->nFountains = 0;
    record->regenerate = false;
    return record;
}

}  // namespace ysmar::test
