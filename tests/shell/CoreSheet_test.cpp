/*
 * Tests the core sheet layout. computeCategoryStarts turns table sizes into the start id of each
 * category. getBGForType picks a background id for each element type. cutCore cuts an image into
 * frame pieces, quarter cells, whole cells and auto-tile quarters. createCoreSprite leaves a
 * 1024-wide core image behind.
 */
#include "shell/ShellFixture.h"

using ysmar::Main;
using ysmar::platform::Rectangle;
using ysmar::test::ShellTest;

TEST(CoreSheet, CategoryStartsFollowTheTableSizes) {
    // With these sizes, EQUIPMENT_ST is 179 and ITEM_ST is 179 + 42 = 221. The next two sizes (26
    // and 20) plus 17 reach SKILL_BG, which is 221 + 63 = 284. The fifth size (99) plus 13
    // separates SKILL_ST from PROJECTILE_ST.
    Main::computeCategoryStarts(131, 42, 26, 20, 99, 128, 40);
    EXPECT_EQ(Main::EQUIPMENT_ST, 179);
    EXPECT_EQ(Main::ITEM_ST, 221);
    EXPECT_EQ(Main::SKILL_BG, 221 + 26 + 20 + 17);
    EXPECT_EQ(Main::SKILL_ST, Main::SKILL_BG + 16);
    EXPECT_EQ(Main::PROJECTILE_ST, Main::SKILL_ST + 99 + 13);
    EXPECT_EQ(Main::CUSTOM_FOLLOWER_ST, Main::PROJECTILE_ST + 27);
    EXPECT_EQ(Main::TILE_ST, Main::CUSTOM_FOLLOWER_ST + 128);
    EXPECT_EQ(Main::AUTO_TILE_ST, Main::TILE_ST + 40);
    // The SKILL_BG cell, in a sheet 32 cells wide.
    int cell = Main::SKILL_BG - 29;
    EXPECT_EQ(Main::FRAME_X, (cell % 32) * 32);
    EXPECT_EQ(Main::FRAME_Y, (cell / 32) * 32);
}

TEST(CoreSheet, BackgroundForEachElementType) {
    Main::computeCategoryStarts(131, 42, 26, 20, 99, 128, 40);
    const int bg = Main::SKILL_BG;
    // A missing type and types 0, 7 and 8 all map to SKILL_BG itself. Type -1 maps to bg + 15 and
    // types 1 to 6 map to bg + type. From 9 on the offset is type - 2, so 9 gives bg + 7 and 16
    // gives bg + 14.
    EXPECT_EQ(Main::getBGForType(std::nullopt), bg);
    EXPECT_EQ(Main::getBGForType(-1), bg + 15);
    EXPECT_EQ(Main::getBGForType(0), bg);
    EXPECT_EQ(Main::getBGForType(6), bg + 6);
    EXPECT_EQ(Main::getBGForType(7), bg);
    EXPECT_EQ(Main::getBGForType(8), bg);
    EXPECT_EQ(Main::getBGForType(9), bg + 7);
    EXPECT_EQ(Main::getBGForType(16), bg + 14);
}

TEST(CoreSheet, CutGivesFramePiecesQuartersWholeCellsAndAutoTileQuarters) {
    // Small tables: SKILL_BG 70 (cell 41 at (288, 32)), AUTO_TILE_ST 130 (cell 101 on).
    Main::computeCategoryStarts(2, 1, 1, 1, 1, 1, 2);
    ASSERT_EQ(Main::SKILL_BG, 70);
    ASSERT_EQ(Main::AUTO_TILE_ST, 130);
    // A 1024 by 128 image holds 32 by 4 cells of 32 pixels each.
    auto image = std::make_shared<ysmar::platform::BitmapData>(1024, 128, true, 0);
    auto sheet = Main::cutCore(image);

    auto rect = [&](int id) { return sheet->tileRect(id); };
    auto same = [](const Rectangle& a, const Rectangle& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    // Ids 0 to 3 are the 3-pixel corners of the frame cell at (288, 32). Ids 4 to 7 are its edges,
    // each 32 - 2 * 3 = 26 pixels long.
    EXPECT_TRUE(same(rect(0), Rectangle(288, 32, 3, 3)));
    EXPECT_TRUE(same(rect(3), Rectangle(288 + 29, 32 + 29, 3, 3)));
    EXPECT_TRUE(same(rect(4), Rectangle(291, 32, 26, 3)));
    EXPECT_TRUE(same(rect(7), Rectangle(288 + 29, 35, 3, 26)));
    // Ids 8 to 35 are the four 16-pixel quarters of cells 0 to 6, which is 28 ids in all.
    EXPECT_TRUE(same(rect(8), Rectangle(0, 0, 16, 16)));     // cell 0, first quarter
    EXPECT_TRUE(same(rect(11), Rectangle(16, 16, 16, 16)));  // cell 0, last quarter
    EXPECT_TRUE(same(rect(35), Rectangle(6 * 32 + 16, 16, 16, 16)));
    EXPECT_TRUE(same(rect(36), Rectangle(7 * 32, 0, 32, 32)));  // id = cell + 29
    EXPECT_TRUE(same(rect(Main::SKILL_BG), Rectangle(Main::FRAME_X, Main::FRAME_Y, 32, 32)));
    // Whole cells run from id 36 up to id 129, which is cell 100. From AUTO_TILE_ST on, each cell
    // gives four quarters instead.
    EXPECT_TRUE(same(rect(129), Rectangle(100 % 32 * 32, 100 / 32 * 32, 32, 32)));
    EXPECT_TRUE(same(rect(130), Rectangle(101 % 32 * 32, 101 / 32 * 32, 16, 16)));
    EXPECT_TRUE(same(rect(133), Rectangle(101 % 32 * 32 + 16, 101 / 32 * 32 + 16, 16, 16)));
    // The count is 8 frame pieces, plus 28 quarters, plus 94 whole cells (ids 36 to 129), plus
    // four quarters for each of cells 101 to 127, which is 27 cells.
    EXPECT_EQ(sheet->tileCount(), 8 + 28 + 94 + 27 * 4);
}

TEST_F(ShellTest, AMissingCoreSheetIsReportedAndReplacedByAPlaceholder) {
    Main::computeCategoryStarts(131, 42, 26, 20, 99, 128, 40);
    auto sprite = Main::createCoreSprite(Main::FOLLOWER_ST);
    ASSERT_TRUE(Main::core_img);
    EXPECT_EQ(Main::core_img->width(), 1024);
    EXPECT_GT(Main::core->tileCount(), Main::AUTO_TILE_ST);
}
