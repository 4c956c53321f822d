#pragma once

// The item, spell and inventory screens over a game in play: the scene fixture's sheets and portraits, the
// item catalogue with the game's own effects, a god with a team of three and a reserve of
// one, and the data folder in a temporary folder (saves, the autosave).

#include "cutscenes/SceneFixture.h"
#include "screens/Catalogues.h"
#include "screens/Finders.h"

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/ItemFunc.h"
#include "model/Ysmar.h"
#include "skill/Spell.h"
#include "platform/Sprite.h"
#include "support/ScopedEnv.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

class GameScreensTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        installSpells();
        installItems();
        ItemFunc::links() = ItemFunc::defaultLinks();
        god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
        god->name = "Kael";
        god->gender = Ysmar::MALE;
        god->mp_ysmar = god->max_ysmar;
        god->mp_follower = god->max_follower;
        god->spell_lvls.assign(skill::Spell::list.size(), 0);
        god->hotbar.clear();
        Main::player = god;
        for (int i = 0; i < 3; ++i) {
            Main::player_team.push_back(follower("T" + std::to_string(i)));
        }
        Main::player_reserves.push_back(follower("R0"));
        Main::item_list.assign(Item::list.size(), 0);
        audio->clearEvents();
    }

    void TearDown() override {
        Item::list.clear();
        Item::use_func = ItemFunc::table();
        ItemFunc::links() = ItemFunc::defaultLinks();
        SceneTest::TearDown();
    }

    std::shared_ptr<Follower> follower(const std::string& name, int species = KNIGHT) {
        auto f = std::make_shared<Follower>(god, FollowerType::list[static_cast<std::size_t>(species)], 4);
        f->name = name;
        return f;
    }

    static std::vector<std::string> texts(const platform::DisplayObject& o) { return test::texts(o); }
    static bool has(const platform::DisplayObject& o, const std::string& glyphs) { return test::has(o, glyphs); }
    static std::shared_ptr<ui::Text> findText(const platform::DisplayObject& o, const std::string& glyphs) {
        return test::findText(o, glyphs);
    }
    static std::shared_ptr<ui::Button> findButton(const platform::DisplayObject& o, const std::string& glyphs) {
        return test::findButton(o, glyphs);
    }

    // A click as a player makes it on the point (dx, dy) of an object.
    void clickOn(const platform::DisplayObject& o, double dx = 16, double dy = 16) {
        const auto p = o.localToGlobal(platform::Point(dx, dy));
        waitForInput();
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(1);
    }
    void clickButton(const platform::DisplayObject& window, const std::string& label) {
        auto b = findButton(window, label);
        ASSERT_TRUE(b) << label;
        clickOn(*b, 20, 8);
    }

    // The top window as a W (null when it is something else), once windows have settled.
    template <class W>
    std::shared_ptr<W> top(int settle = 16) {
        frames(settle);
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }

    std::shared_ptr<Ysmar> god;
    TempDir data;
    ScopedEnv xdg{"XDG_DATA_HOME", data.path().string()};
};

}  // namespace ysmar::test
