#pragma once

// A game in play for the two trials (Ell's duel and Vysara's quiz): the scene fixture's
// sheets and test tables, a god with a party, the map's points at story stage 4 (where both
// trial points show), boss fights caught before they start, and helpers that click the
// entries of choice windows and drag elements as a player does.

#include "cutscenes/SceneFixture.h"
#include "map/PointsFixture.h"
#include "cutscenes/WholeScreen.h"

#include "battle/Battle.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "model/Item.h"
#include "skill/Spell.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "ui/ChoiceDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar::test {

class TrialTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Tables as large as the boss fights and the gifts need: weapons 0 to 41, every
        // spell, items 0 to 22.
        installStoryTables();
        Item::list.clear();
        for (int i = 0; i < 23; ++i) {
            auto item = std::make_shared<Item>();
            item->name = "Thing " + std::to_string(i);
            item->desc = "A thing.";
            item->id = i;
            Item::list.push_back(item);
        }
        Main::instance->initPlayer("Kael", 0, 1, 1);
        for (int i = 0; i < 3; ++i) {
            Main::player_team.push_back(
                std::make_shared<Follower>(Main::player, FollowerType::list[2], 10));
        }
        map::MapPoint::init();
        map::MapPoint::resetAll(1);
        map::MapPoint::addProgress(4);
        map::MapConfrontation::start_battle = [this](const std::shared_ptr<Battle>& battle, int,
                                                     std::function<void()> onEnd) {
            fight = battle;
            fightEnd = std::move(onEnd);
        };
        frames(2);
    }

    void TearDown() override {
        map::MapConfrontation::start_battle = nullptr;
        map::MapPoint::list.clear();
        map::MapPoint::progress = 0;
        Item::list.clear();
        SceneTest::TearDown();
    }

    template <class V>
    static std::shared_ptr<V> view() {
        return std::dynamic_pointer_cast<V>(Main::instance->getView());
    }

    static std::shared_ptr<ui::ChoiceDialog> topChoice() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::ChoiceDialog>(Main::menus.back());
    }

    // A press and a release at a stage point, a frame apart.
    void clickAt(platform::Point p) {
        waitForInput();
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(1);
    }

    // Picks entry i of the choice window on top once it has slid in.
    void choose(int i) {
        frames(20);
        auto c = topChoice();
        ASSERT_TRUE(c) << "no choice window on top";
        const int first = c->numChildren() % 2 == 1 ? 1 : 0;  // a close button comes first
        auto icon = c->getChildAt(first + 2 * i + 1);
        clickAt(icon->localToGlobal({16, 16}));
    }

    // The labels of the choice window on top (their glyphs: blanks are not drawn).
    static std::vector<std::string> labels() {
        std::vector<std::string> out;
        auto c = topChoice();
        if (!c) {
            return out;
        }
        const int first = c->numChildren() % 2 == 1 ? 1 : 0;
        for (int k = first; k + 1 < c->numChildren(); k += 2) {
            auto t = std::dynamic_pointer_cast<ui::Text>(c->getChildAt(k));
            out.push_back(t ? glyphsOf(*t) : std::string());
        }
        return out;
    }

    // Clicks through dialogue boxes until a window that is no box is on top, or none is.
    // Returns the texts of the pages seen.
    std::vector<std::string> readBoxes(int limit = 30) {
        std::vector<std::string> seen;
        for (int i = 0; i < limit; ++i) {
            frames(8);
            auto box = topBox();
            if (!box) {
                break;
            }
            seen.push_back(box->text());
            finishBox();
        }
        frames(20);
        return seen;
    }

    // Wins the boss fight caught at its start.
    void winFight() {
        ASSERT_TRUE(fight) << "no boss fight started";
        fight->result = Battle::TEAM1_VICTORY;
        auto end = std::move(fightEnd);
        fight.reset();
        end();
        frames(2);
    }

    std::shared_ptr<Battle> fight;
    std::function<void()> fightEnd;
};

}  // namespace ysmar::test
