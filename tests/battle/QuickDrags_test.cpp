// Quick drags in a battle land where they are released, as slow ones do: a spell flicked from
// the hotbar onto a foe, a skill chosen on a figure's ring, the mana slider's thumb.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DragIcon.h"
#include "battle/ManaSlider.h"
#include "battle/ScreenFixture.h"
#include "battle/SkillRing.h"
#include "support/Flick.h"

using namespace ysmar;

namespace {

class QuickDrags : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        player->hotbar = {1, 2};
        player->max_ysmar = player->mp_ysmar = 20;
        add(battle->team1, test::KNIGHT, 100, "Ally0");
        for (int i = 0; i < 3; ++i) {
            add(battle->team2, test::IMP, 100, "Foe" + std::to_string(i));
        }
        for (auto* team : {&battle->team1, &battle->team2}) {
            for (const auto& f : *team) {
                f->nextTurn = f->maxNextTurn = 1000;
            }
        }
        skill::Spell::list[1]->target = skill::Spell::ENEMY;
        skill::Spell::list[1]->mana = 1;
        show();
        frames(12);
    }

    // The drag icon the last press made, or null.
    static std::shared_ptr<DragIcon> pressedIcon() {
        for (const auto& c : Main::instance->children()) {
            if (auto icon = std::dynamic_pointer_cast<DragIcon>(c)) {
                return icon;
            }
        }
        return nullptr;
    }

    // A fresh start for each case: no drag under way, the figures at rest and unselected.
    void settle() {
        frames(12);
        player->recharge = 0;
        player->mp_ysmar = 20;
    }
};

// Hotbar place 0 (a spell on one foe) flicked onto the middle foe; the release near the
// figure's lower edge, so that a motion event short of it lies off the figure.
TEST_F(QuickDrags, ASpellFlickedFromTheHotbarIsCastOnTheFoeUnderTheRelease) {
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        settle();
        const auto foe = figure(false, 1);
        std::vector<std::string> casts;
        const platform::Point slot{60 + 16, 188 + 16};
        const platform::Point onFoe{foe->x(), foe->y() + 12};
        test::flick(*host, f, slot, onFoe, 8, [&] {
            auto icon = pressedIcon();
            ASSERT_TRUE(icon);
            icon->doCast = [&casts](int code, const std::shared_ptr<FollowerRenderer>& t) {
                casts.push_back(std::to_string(code) + "@" + (t ? t->follower->name : "nobody"));
            };
        });
        EXPECT_EQ(casts, (std::vector<std::string>{"1@Foe1"}));
        EXPECT_FALSE(pressedIcon()) << "the icon has left";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(figure(false, i)->scaleY(), 1) << "highlight cleared on figure " << i;
        }
    }
}

// The last motion event over one foe, the release over its neighbour: the neighbour is hit.
TEST_F(QuickDrags, TheFoeUnderTheReleaseWinsOverTheOneUnderTheLastMove) {
    test::prepareFlick(*host, {2, 1, false, false});
    settle();
    const auto near = figure(false, 0);
    const auto far = figure(false, 1);
    std::vector<std::string> casts;
    const auto a = test::onStage({60 + 16, 188 + 16});
    const auto b = test::onStage({near->x(), near->y()});
    const auto c = test::onStage({far->x(), far->y()});
    host->mouseDown(a.x, a.y);
    pressedIcon()->doCast = [&casts](int code, const std::shared_ptr<FollowerRenderer>& t) {
        casts.push_back(std::to_string(code) + "@" + (t ? t->follower->name : "nobody"));
    };
    host->mouseMove(b.x, b.y);
    host->mouseUp(c.x, c.y);
    EXPECT_EQ(casts, (std::vector<std::string>{"1@Foe1"}));
}

// The ring opens slowly (a drag within its first frames chooses nothing, as designed); once
// open, a quick drag chooses the skill under the release.
TEST_F(QuickDrags, AQuickDragOnAnOpenRingChoosesTheSkillUnderTheRelease) {
    battle->team1[0]->skills = {0, 3, 4};
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        settle();
        battle->team1[0]->skills_enabled = 1 | 4;
        const auto own = figure(true, 0);
        const platform::Point centre{own->x(), own->y()};
        // The lower icon's box spans 16 to 48 below the figure: released 20 below, the last
        // move 10 short of that lies outside it.
        const platform::Point below{own->x(), own->y() + 20};
        const auto at = test::onStage(centre);
        host->mouseDown(at.x, at.y);
        frames(8);
        ASSERT_TRUE(own->ring);
        // The flick itself, all before the next frame, on the open ring.
        for (int i = 1; i <= f.moves; ++i) {
            const double last = f.beyond ? 10 : 20;
            const auto p = test::onStage({centre.x, centre.y + last * i / f.moves});
            host->mouseMove(p.x, p.y);
        }
        const auto up = test::onStage(below);
        host->mouseUp(up.x, up.y);
        EXPECT_EQ(battle->team1[0]->skills_enabled, 2) << "the lower icon, alone";
        EXPECT_FALSE(own->ring);
    }
}

// The mana slider's thumb flicked from its place to the far left moves the capacity there.
TEST_F(QuickDrags, TheManaSliderTakesTheReleasePoint) {
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        settle();
        player->max_follower = 7;
        player->mp_follower = 7;
        player->max_ysmar = 7;
        player->mp_ysmar = 7;
        auto slider = view->slider;
        slider->update();
        ASSERT_EQ(slider->thumb->x(), 153);
        // Half the bar is 7 of 14; the release at 0.3 of the bar asks for 4.2, so 4.
        const double y = 174;
        const double from = slider->x() + slider->thumb->x();
        const double to = slider->x() + 306 * 0.3;
        test::flick(*host, f, {from, y}, {to, y}, 24);
        EXPECT_EQ(player->max_follower, 4) << "where released";
        EXPECT_EQ(player->max_ysmar, 10);
        EXPECT_FALSE(slider->isDragging());
    }
}

}  // namespace
