#pragma once

// The management screens over a game in play: the scene fixture's sheets and portraits, the
// item catalogue with the game's own effects, a god with a team of three and a reserve of
// one, and the data folder in a temporary folder (saves, the autosave).

#include "cutscenes/SceneFixture.h"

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

// The item catalogue as the game ships it: names, descriptions and target kinds by id.
inline void installItems() {
    struct Row {
        const char* name;
        const char* desc;
        int target;
        int cost;
    };
    static const Row rows[] = {
        {"Bread", "Restores a little health.", 1, 5},
        {"Mana Berry", "Restores a little mana.", 4, 8},
        {"Calming Tea", "Undoes the spells cast on a follower.", 1, 10},
        {"Flare", "Reveals a hidden foe.", 8, 12},
        {"Hex Dust", "Weakens a foe in battle.", 7, 15},
        {"Picnic Basket", "Restores a little health to the party.", 6, 20},
        {"Rope", "Climb out of an area at once.", 0, 25},
        {"Potion", "Restores half of a follower's health.", 1, 20},
        {"Mana Crystal", "Restores 4 of your own mana.", 0, 30},
        {"Ether", "Restores half of a follower's mana.", 4, 25},
        {"Mystery Fruit", "Restores a random amount of health and mana.", 1, 15},
        {"Phoenix Ash", "Brings a fallen follower back to life.", 3, 60},
        {"Elixir", "Fully restores a follower.", 1, 50},
        {"Feast", "Fully heals the whole party.", 6, 120},
        {"Vigor Tonic", "Raises max HP by 3 for good.", 1, 200},
        {"Mind Tonic", "Raises max MP by 2 for good.", 4, 200},
        {"Iron Tonic", "Raises DEF by 2 for good.", 1, 200},
        {"Power Tonic", "Raises SKL by 2 for good.", 1, 200},
        {"Letter of Merit", "Raises a follower one level.", 1, 300},
        {"Sealed Letter", "A letter from the O.O.A.", 0, 0},
        {"Planks", "Lay them over water to make a bridge.", 0, 20},
        {"Book of Sealing", "An object of forbidden magic.", 0, 0},
        {"Sealing Amulet", "An object of forbidden magic.", 0, 0},
        {"Torch", "Place it to light up a dark place.", 0, 20},
        {"Pail", "An empty pail. Fill it up at the water.", 0, 15},
        {"Pailful", "A pail of water to pour on flames.", 0, 15},
    };
    Item::list.clear();
    for (const Row& r : rows) {
        auto item = std::make_shared<Item>();
        item->id = static_cast<int>(Item::list.size());
        item->name = r.name;
        item->desc = r.desc;
        item->target = r.target;
        item->cost = r.cost;
        Item::list.push_back(item);
    }
    Item::use_func = ItemFunc::table();
}

// A spell table of the game's shape: the two common spells, then three wings of eight (the
// neutral wing from 2, the good from 10, the evil from 18). In each wing the two roots need
// nothing, their children need the root at level 1 and the two extension spells need their
// parent at level 2. The four spells that act outside battle have their targets.
inline void installSpells() {
    std::vector<skill::Spell> spells;
    auto add = [&](const std::string& name, int parent, int pLevel, int target) {
        auto s = makeSpell(name, parent, pLevel, 2 + static_cast<int>(spells.size()) % 5, 3);
        s.id = static_cast<int>(spells.size());
        s.desc = "The spell " + name + " of the test book.";
        s.type = static_cast<int>(spells.size()) % 9 - 1;
        s.image = s.id;
        s.max_level = 3;
        s.target = target;
        spells.push_back(s);
    };
    add("Convert", 0, 0, skill::Spell::ENEMY);
    add("Recharge", 0, 0, skill::Spell::ALLYARCANE);
    for (int base : {2, 10, 18}) {
        for (int i = 0; i < 8; ++i) {
            const int parent = i < 2 ? 0 : i < 4 ? base : i < 6 ? base + 1 : i == 6 ? base + 2 : base + 5;
            const int pLevel = i < 2 ? 0 : i < 6 ? 1 : 2;
            int target = i % 2 == 0 ? skill::Spell::ENEMY : skill::Spell::INSTANT;
            const int id = base + i;
            if (id == 10) {
                target = skill::Spell::ALLY;
            } else if (id == 13) {
                target = skill::Spell::ALLIES;
            } else if (id == 17) {
                target = skill::Spell::ALLYDEAD;
            }
            add("S" + std::to_string(id), parent, pLevel, target);
        }
    }
    spells[10].name = "Heal";
    spells[13].name = "Blessing";
    spells[17].name = "Revive";
    auto bytes = writeAll(spells);
    skill::Spell::init(bytes);
    // The reader derives the values but keeps what the records hold.
    for (std::size_t i = 0; i < spells.size(); ++i) {
        skill::Spell::list[i]->desc = spells[i].desc;
    }
}

class ScreensTest : public SceneTest {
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

    // Every text below a display object in drawing order, as the glyphs it draws.
    static void collect(const platform::DisplayObject& o, std::vector<std::string>& out) {
        if (auto t = dynamic_cast<const ui::Text*>(&o)) {
            out.push_back(glyphsOf(*t));
            return;
        }
        if (auto s = dynamic_cast<const platform::Sprite*>(&o)) {
            for (int i = 0; i < s->numChildren(); ++i) {
                collect(*s->getChildAt(i), out);
            }
        }
    }
    static std::vector<std::string> texts(const platform::DisplayObject& o) {
        std::vector<std::string> out;
        collect(o, out);
        return out;
    }
    static bool has(const platform::DisplayObject& o, const std::string& glyphs) {
        auto all = texts(o);
        return std::find(all.begin(), all.end(), glyphs) != all.end();
    }
    // The first text below `o` drawing these glyphs.
    static std::shared_ptr<ui::Text> findText(const platform::DisplayObject& o, const std::string& glyphs) {
        if (auto s = dynamic_cast<const platform::Sprite*>(&o)) {
            for (int i = 0; i < s->numChildren(); ++i) {
                auto child = s->getChildAt(i);
                if (auto t = std::dynamic_pointer_cast<ui::Text>(child); t && glyphsOf(*t) == glyphs) {
                    return t;
                }
                if (auto found = findText(*child, glyphs)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // The button below `o` labelled so.
    static std::shared_ptr<ui::Button> findButton(const platform::DisplayObject& o, const std::string& glyphs) {
        if (auto s = dynamic_cast<const platform::Sprite*>(&o)) {
            for (int i = 0; i < s->numChildren(); ++i) {
                auto child = s->getChildAt(i);
                if (auto b = std::dynamic_pointer_cast<ui::Button>(child); b && glyphsOf(*b->label()) == glyphs) {
                    return b;
                }
                if (auto found = findButton(*child, glyphs)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // A click as a player makes it on the point (dx, dy) of an object.
    void clickOn(const platform::DisplayObject& o, double dx = 16, double dy = 16) {
        const auto p = o.localToGlobal(platform::Point(dx, dy));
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
