/*
 * Checks the ids named by the story scenes against the built content directory. It loads the built
 * tables and the items file, then checks the species and weapons of the two Scene13 teams, the
 * item ids from Truce and Scene13 (and three item names), the speakers' portrait cells, the number
 * of backdrop cells and battle backgrounds, and one .ogg file for each track and sound. The shared
 * lists are cleared at the end so later tests start without this content.
 */
#include <gtest/gtest.h>

#include "cutscenes/Scene13.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Truce.h"
#include "map/MapConfrontation.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "platform/BitmapData.h"
#include "platform/Files.h"
#include "support/BuiltTables.h"
#include "support/TempDir.h"

#include <filesystem>

using namespace ysmar;
using namespace ysmar::cutscenes;

// Every species, weapon, item, portrait, backdrop, track and sound these scenes name exists
// in the shipped data: none of them is checked while the game runs.
TEST(StoryIds, EveryIdTheScenesNameIsShipped) {
    const auto content = test::contentDir();
    const auto data = content / "data";
    // Without the built tables nothing else can be checked, so the test stops here.
    ASSERT_TRUE(test::loadBuiltTables(data)) << "build the content first";
    platform::ByteArray items(platform::Files::readFile(data / "items"));
    Item::init(items);

    for (const auto* team : {&Scene13::celestial_team, &Scene13::lich_team}) {
        for (const auto& m : *team) {
            SCOPED_TRACE(m.species);
            EXPECT_LT(m.species, FollowerType::TOTAL) << "a built-in species";
            EXPECT_TRUE(FollowerType::valid(m.species));
            // Both weapon ids must index Equipment::list before the comparison below means
            // anything.
            ASSERT_LT(static_cast<std::size_t>(m.melee), Equipment::list.size());
            ASSERT_LT(static_cast<std::size_t>(m.ranged), Equipment::list.size());
            EXPECT_LT(m.melee, m.ranged) << "the melee weapons come before the ranged ones";
        }
    }
    for (int weapon : {Scene13::FIRST_WEAPON, Scene13::SECOND_WEAPON}) {
        EXPECT_LT(static_cast<std::size_t>(weapon), Equipment::list.size()) << weapon;
    }
    for (int item : {Truce::lindi().gift, Truce::tak().gift, Truce::LETTER, Scene13::BOOK_OF_SEALING,
                     Scene13::SEALING_AMULET}) {
        EXPECT_LT(static_cast<std::size_t>(item), Item::list.size()) << item;
    }
    EXPECT_EQ(Item::list[Truce::LETTER]->name, "Sealed Letter");
    EXPECT_EQ(Item::list[Scene13::BOOK_OF_SEALING]->name, "Book of Sealing");
    EXPECT_EQ(Item::list[Scene13::SEALING_AMULET]->name, "Sealing Amulet");

    // Portraits: the player's and the rival's cells, then the gods who speak here.
    const auto portraits = platform::BitmapData::loadPng(data / "ysmars.png");
    ASSERT_TRUE(portraits);
    // The count of 100-pixel cells; a 600 by 600 sheet holds 36.
    const int cells = (portraits->width() / 100) * (portraits->height() / 100);
    for (int speaker : {11, 12, Truce::LINDI, Truce::TAK, Scene16::BOUDRI, Scene13::NIMIAH, Scene15::AIA,
                        Scene13::LICH}) {
        EXPECT_LT(speaker, cells) << speaker;
        // Speaker ids start at 10 in ysmar_names, so speaker 11 must have entry 1.
        EXPECT_LT(static_cast<std::size_t>(speaker - 10), map::MapConfrontation::ysmar_names.size()) << speaker;
    }
    // Backdrops: title screens 6 to 14.
    const auto screens = platform::BitmapData::loadPng(data / "screens.png");
    ASSERT_TRUE(screens);
    // Screens 6 to 14 need at least 15 cells of 320 by 224, counting from index 0.
    EXPECT_GE((screens->width() / 320) * (screens->height() / 224), 15);
    // The darkness's cloud is battle background 15.
    const auto backgrounds = platform::BitmapData::loadPng(data / "backgrounds.png");
    ASSERT_TRUE(backgrounds);
    // Background 15 needs at least 16 cells of 320 by 160.
    EXPECT_GE((backgrounds->width() / 320) * (backgrounds->height() / 160), 16);

    for (const char* sound : {"Cutscene1", "Cutscene2", "Cutscene3", "Cutscene4", "Cutscene5", "Cutscene8",
                              "Cutscene9", "Cutscene10", "Boss", "Victory", "ghost", "earthquake", "magic", "charge",
                              "travel", "buy"}) {
        // Each name must exist as content/sound/<name>.ogg.
        EXPECT_TRUE(std::filesystem::exists(content / "sound" / (std::string(sound) + ".ogg"))) << sound;
    }
    // These lists are shared statics, so they are emptied for later tests.
    Item::list.clear();
    Equipment::list.clear();
    FollowerType::list.clear();
}
