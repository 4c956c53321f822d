// The quest areas built from the game's own tables: every map reachable over many seeds,
// and a picture of each.
#include <gtest/gtest.h>

#include "RegionChecks.h"
#include "world/Location.h"
#include "world/quest/Cave1.h"
#include "world/quest/Field1.h"
#include "world/quest/Woods1.h"

namespace ysmar::test {
namespace {

template <class Q>
AreaMaker questMaker() {
    return [](std::shared_ptr<world::Events> record) { return world::Location::make<Q>(std::move(record)); };
}

TEST(QuestSweep, FieldQuest) {
    checkAreas("field quest", questMaker<world::quest::Field1>(), 29, regionSeeds());
}

TEST(QuestSweep, CaveEntrance) {
    checkAreas("cave entrance", questMaker<world::quest::Cave1>(), 26, regionSeeds());
}

TEST(QuestSweep, Woods) {
    checkAreas("woods", questMaker<world::quest::Woods1>(), 37, regionSeeds());
}

TEST(QuestGolden, FieldQuest) {
    checkAreaGolden(questMaker<world::quest::Field1>(), 29, 7, "quest_field");
}

TEST(QuestGolden, Woods) {
    checkAreaGolden(questMaker<world::quest::Woods1>(), 37, 7, "quest_woods");
}

}  // namespace
}  // namespace ysmar::test
