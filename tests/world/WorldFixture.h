#pragma once

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "model/Ysmar.h"

namespace ysmar::test {

// The model tables, the test catalogue and the test core sheet.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::resetStatics();
        installTables();
        installCatalogues(4, static_cast<int>(Equipment::list.size()), 3);
        installCatalogue();
        installCoreSheet();
    }
    void TearDown() override { Main::resetStatics(); }

    // Cells of a 1 by 1 chunk area (or the given size) filled with grass.
    std::shared_ptr<world::Area> grassArea(int w = 1, int h = 1, std::shared_ptr<world::Events> events = nullptr) {
        auto area = std::make_shared<world::Area>(w, h, tiles::GRASS);
        area->events = std::move(events);
        return area;
    }

    static const world::Tile& tile(int id) { return world::Tile::at(id); }

    // An active party of n followers of the player's god.
    static void makeParty(int n, int level = 9) { test::makeParty(n, level); }
};

}  // namespace ysmar::test
