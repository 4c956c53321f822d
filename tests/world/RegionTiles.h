#pragma once

// The game's own tile catalogue for tests of the region generators, whose tile offsets assume
// its order, and scripted random draws.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/Random.h"
#include "support/TempDir.h"
#include "world/Area.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::test {

class RegionTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(contentDir() / "data" / "tiles")) {
            GTEST_SKIP() << "the built content cannot be read (make content)";
        }
        platform::Assets::setRoot(contentDir());
        world::Tile::init();
        platform::Assets::resetRoot();
    }

    static const world::Tile& tile(int id) { return *world::Tile::list[static_cast<std::size_t>(id)]; }
    static int lower(const world::Area& area, int x, int y) { return world::Tile::unpackLower(area.getTile(x, y)); }
    // A content record without groups, to collect the heads an area reports.
    static std::shared_ptr<world::Events> emptyContent() {
        return std::make_shared<world::Events>([](world::Events::GroupList&) {});
    }
};

// The given draws in order, then the fallback for every later draw.
class ScriptedDraws {
public:
    ScriptedDraws(std::vector<double> draws, double fallback)
        : draws_(std::move(draws)), fallback_(fallback),
          source_([this] { return next_ < draws_.size() ? draws_[next_++] : fallback_; }) {}
    // How many scripted draws were used.
    std::size_t used() const { return next_; }

private:
    std::vector<double> draws_;
    double fallback_;
    std::size_t next_ = 0;
    platform::Random::ScopedSource source_;
};

}  // namespace ysmar::test
