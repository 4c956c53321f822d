// The follower figure: mirrored pictures without a mirrored figure, bars, marks, floating
// numbers, the slides and fades, and the press, click and drag on a figure.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/ScreenFixture.h"
#include "model/DamageOverTime.h"
#include "platform/Tilesheet.h"
#include "screens/FollowerInfo.h"
#include "ui/BounceWriter.h"

using namespace ysmar;

namespace {

// One own follower and two foes, with nextTurn and maxNextTurn all set to 1000 before the screen
// is shown and settled for 12 frames; mine and theirs hold the two followers the tests change
// most.
class Figure : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        mine = add(battle->team1, test::KNIGHT, 100, "Mine");
        theirs = add(battle->team2, test::IMP, 100, "Theirs");
        add(battle->team2, test::KNIGHT, 100, "Other");
        for (auto* team : {&battle->team1, &battle->team2}) {
            for (const auto& f : *team) {
                f->nextTurn = f->maxNextTurn = 1000;
            }
        }
        show();
        frames(12);
    }

    // Counts the floating-number writers among the figure's direct children; tests compare the
    // count before and after a hit-point change.
    int writers(const platform::Sprite& figure) const {
        int n = 0;
        for (const auto& c : figure.children()) {
            n += std::dynamic_pointer_cast<ui::BounceWriter>(c) != nullptr ? 1 : 0;
        }
        return n;
    }

    // The number of recorded drawing commands, used as a count of the parts a bar drew.
    static int fills(const platform::Sprite& s) { return static_cast<int>(s.graphics().commands().size()); }

    std::shared_ptr<Follower> mine;
    std::shared_ptr<Follower> theirs;
};

// The mirror flag is checked on the first tile command while scaleX stays 1 for both sides; placeX
// gives 140 for place 0 of team one, 204 for place 1 of team two, and 0 for place 6.
TEST_F(Figure, TheFirstTeamsPicturesAreMirroredTilesAndTheFigureIsNot) {
    for (const bool first : {true, false}) {
        const auto f = figure(first, 0);
        EXPECT_EQ(f->scaleX(), 1);
        const auto& cmds = f->graphics().commands();
        ASSERT_FALSE(cmds.empty());
        EXPECT_EQ(cmds[0].flags & platform::Tilesheet::TILE_MIRROR_X, first ? platform::Tilesheet::TILE_MIRROR_X : 0);
        EXPECT_EQ(f->x(), FollowerRenderer::placeX(0, first));
    }
    EXPECT_EQ(figure(true, 0)->x(), 140);
    EXPECT_EQ(figure(false, 1)->x(), 204);
    EXPECT_EQ(figure(false, 1)->y(), 88);
    EXPECT_EQ(FollowerRenderer::placeX(6, false), 0);
}

// Two hit-point changes in successive frames give two writers: a loss of 2, then a heal of 1.99. A
// crit of 0.5 reads 1 after the hit.
TEST_F(Figure, NumbersFloatOnlyForChangesAndMarkTheHitsStrength) {
    const auto f = figure(false, 0);
    frames(3);
    EXPECT_EQ(writers(*f), 0);
    theirs->crit = 0.5;
    theirs->hp = 98;
    frames(1);
    theirs->hp = 98.01 + 1.99;  // a heal of 1.99 up to 100
    frames(1);
    EXPECT_EQ(writers(*f), 2);
    EXPECT_EQ(theirs->crit, 1);
    // "2.0" and the reduced-hit mark: four characters from x -20.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::BounceWriter>(f->getChildAt(f->numChildren() - 2))->x(), -20);
    theirs->hp = 99.99;  // a loss of 0.01 still shows "0.1"
    frames(1);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::BounceWriter>(f->getChildAt(f->numChildren() - 1))->x(), -15);
}

// The numbers fit a bar 32 wide: 50 of 100 hit points gives 16, a conversion of 0.25 gives 8, and
// 1 of 4 mana gives 8.
TEST_F(Figure, BarsShowHitPointsThenConversionOrMana) {
    const auto f = figure(false, 1);  // no mana pool
    theirs->hp = theirs->hp;          // unchanged
    battle->team2[1]->hp = 50;
    frames(1);
    EXPECT_EQ(f->lastHP, 16);
    EXPECT_EQ(fills(*f->health), 3);  // the lost part, two rows
    battle->team2[1]->convert = 0.25;
    frames(1);
    EXPECT_EQ(f->lastConvert, 8);
    // Conversion adds three fills of its own to the three of the lost hit points.
    EXPECT_EQ(fills(*f->health), 6);
    battle->team2[1]->convert = 0;
    battle->team2[1]->max_mp = 4;
    battle->team2[1]->mp = 1;
    frames(1);
    EXPECT_EQ(f->lastMP, 8);
    // With conversion back at 0, mana takes its place and the count stays at 6.
    EXPECT_EQ(fills(*f->health), 6);
    // No hit points to speak of: an empty bar rather than a division by zero.
    battle->team2[1]->max_hp = 0;
    frames(1);
    EXPECT_EQ(f->lastHP, 0);
}

// One cause is set for each mark and updateMod is called directly; the marks then sit 16 apart
// from x 16 down to -32: stat, stunned, poisoned, change.
TEST_F(Figure, MarksLineUpCentredLeftOfEachOther) {
    const auto f = figure(true, 0);
    mine->skl += 5;
    mine->stunned = 1;
    mine->damage_over_time.push_back(DamageOverTime(3, 1));
    mine->type = FollowerType::list[test::WYRM];
    f->updateMod();
    EXPECT_TRUE(f->stat_up->visible());
    EXPECT_FALSE(f->stat_down->visible());
    EXPECT_EQ(f->stat_up->x(), 16);
    EXPECT_EQ(f->stunned->x(), 0);
    EXPECT_EQ(f->poisoned->x(), -16);
    EXPECT_EQ(f->change->x(), -32);
}

// Alpha drops by 0.1 a frame. After ten frames the figure's type is -1 and alpha is 0; the marker
// then rises back to 1 over ten frames and stays at the figure's own place.
TEST_F(Figure, ADeadFigureFadesThenShowsItsMarkerAtItsPlace) {
    const auto f = figure(false, 0);
    theirs->hp = 0;
    frames(1);
    EXPECT_NEAR(f->alpha(), 0.9, 1e-9);
    frames(9);
    EXPECT_EQ(f->type, -1);
    EXPECT_EQ(f->alpha(), 0);
    frames(10);
    EXPECT_NEAR(f->alpha(), 1, 1e-9);
    frames(1);
    EXPECT_EQ(f->alpha(), 1);
    EXPECT_EQ(f->x(), FollowerRenderer::placeX(f->idx, false));
}

// After six frames a hidden follower holds both alpha and the red multiplier at 0.5.
TEST_F(Figure, HiddenFollowersStayAtHalfAlphaAndBrightness) {
    const auto f = figure(false, 1);
    battle->team2[1]->hidden = 2;
    frames(6);
    EXPECT_EQ(f->alpha(), 0.5);
    EXPECT_EQ(f->colorTransform().redMultiplier, 0.5);
}

// A follower added during the fight gets the third figure at once; it starts at alpha 0.1 and
// reaches 1 nine frames later, with x fixed at its place.
TEST_F(Figure, ASummonedGolemFadesInWithoutSliding) {
    auto golem = add(battle->team2, 129, 50, "Golem");
    golem->nextTurn = 1000;
    frames(1);
    const auto f = figure(false, 2);
    ASSERT_EQ(f->follower, golem);
    EXPECT_EQ(f->x(), FollowerRenderer::placeX(2, false));
    EXPECT_NEAR(f->alpha(), 0.1, 1e-9);
    frames(9);
    EXPECT_NEAR(f->alpha(), 1, 1e-9);
    EXPECT_EQ(f->x(), FollowerRenderer::placeX(2, false));
}

TEST_F(Figure, AClickOpensTheSheetAndADragDoesNot) {
    // A press on an enemy opens no ring; released after 15 pixels it is still a click.
    const auto enemyFigure = figure(false, 0);
    press(enemyFigure->x(), enemyFigure->y());
    EXPECT_EQ(enemyFigure->ring, nullptr);
    move(enemyFigure->x() + 8, enemyFigure->y() + 7);
    release(enemyFigure->x() + 8, enemyFigure->y() + 7);
    frames(1);
    // Exactly one window opens, and it is the sheet of the pressed enemy, not editable.
    ASSERT_EQ(Main::menus.size(), 1u);
    auto sheet = std::dynamic_pointer_cast<ui::FollowerInfo>(Main::menus.back());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->follower, theirs);
    EXPECT_FALSE(sheet->canEdit);
    // The enemy's sheet shows its follower read-only: no name to rename, no weapon to change.
    EXPECT_EQ(sheet->fname, nullptr);
    ASSERT_NE(sheet->skills, nullptr);
    EXPECT_NE(sheet->numChildren(), 0);
    Main::closeAll();
    frames(1);
    // 16 pixels make a drag: nothing opens.
    const auto own = figure(true, 0);
    press(own->x(), own->y());
    EXPECT_NE(own->ring, nullptr);
    move(own->x() + 8, own->y() + 8);
    release(own->x() + 8, own->y() + 8);
    frames(1);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(own->ring, nullptr);
    // No press is taken while a window is open or once the fight is decided.
    Main::menus.push_back(nullptr);
    press(own->x(), own->y());
    // A refused press leaves stX at -1, which is how the refusal is seen.
    EXPECT_EQ(own->stX, -1);
    release(own->x(), own->y());
    Main::menus.clear();
    battle->result = Battle::TEAM1_VICTORY;
    press(own->x(), own->y());
    EXPECT_EQ(own->stX, -1);
    release(own->x(), own->y());
}

// drawFollower draws straight into a bare Graphics; the first command is the picture and the last
// holds the level as nine tiles.
TEST_F(Figure, TheCardShowsPictureBarsAndLevel) {
    platform::Sprite card;
    mine->level = 11;
    mine->max_mp = 2;
    mine->mp = 1;
    FollowerRenderer::drawFollower(card.graphics(), *mine, 7, 20, true);
    const auto& cmds = card.graphics().commands();
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds.front().flags & platform::Tilesheet::TILE_MIRROR_X, platform::Tilesheet::TILE_MIRROR_X);
    const auto& level = cmds.back();
    ASSERT_EQ(level.tiles.size(), 9u);
    EXPECT_EQ(level.tiles[2], 43);  // "L"
    EXPECT_EQ(level.tiles[5], 16);  // 1
    EXPECT_EQ(level.tiles[8], 17);  // 2: level 11 counted from 1
    EXPECT_EQ(level.tiles[0], 10);
    EXPECT_EQ(level.tiles[1], 45);
}

}  // namespace
