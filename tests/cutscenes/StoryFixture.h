#pragma once

// A game in play for the story scenes: the map points' game (tables large enough for the
// story's boss fights), a full item catalogue, the overworld map's points, and helpers that
// play the scenes' boxes and choices and the fights between them by injected input.

#include "map/PointsFixture.h"
#include "world/content/Events.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Item.h"
#include "shell/GameOver.h"
#include "shell/SaveRecord.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/ItemPopup.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

// A content record that counts its treasure draws.
class CountingEvents : public world::Events {
public:
    using Events::Events;
    void openBox(bool quiet) override { boxes.push_back(quiet); }
    std::vector<bool> boxes;
};

class StoryTest : public MapPointsTest {
public:
    // One page as the player saw it: the name plate (empty for a box without one) and text.
    struct Page {
        std::string speaker;
        std::string text;
        int align = 0;
        bool popup = false;
    };

protected:

    void SetUp() override {
        MapPointsTest::SetUp();
        Item::list.clear();
        for (int i = 0; i < 26; ++i) {
            auto item = std::make_shared<Item>();
            item->name = "Item " + std::to_string(i);
            item->id = i;
            Item::list.push_back(item);
        }
        map::MapPoint::init();
        Main::installInput(*host->stage());
        Main::ct = 1000;
    }

    // A new game of a male neutral god with four followers, its story at `stage`.
    void newStory(int stage, int alignment = FollowerType::NEUTRAL, int gender = Ysmar::MALE) {
        newGame(gender, alignment, 4);
        map::MapPoint::addProgress(stage);
        Main::instance->setView(map::MapRenderer::create(), true);
        frames(2);
    }

    static std::shared_ptr<ui::DialogBox> topBox() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
    }
    static std::shared_ptr<ui::ChoiceDialog> topChoice() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::ChoiceDialog>(Main::menus.back());
    }

    // The name on a talking box's plate(s), joined by "+"; empty for a plain box.
    static std::string speakerOf(const ui::DialogBox& box) {
        std::string s;
        for (int i = box.numLines(); i < box.numChildren(); ++i) {
            auto t = std::dynamic_pointer_cast<ui::Text>(box.getChildAt(i));
            if (t && t != box.arrow()) {
                s += (s.empty() ? "" : "+") + std::string(shown(*t));
            }
        }
        return s;
    }

    // A click on the box as a player makes it.
    void clickBox() {
        waitForInput();
        host->mouseDown(320, 400);
        frames(1);
        host->mouseUp(320, 400);
        frames(1);
    }

    // Clicks through the boxes on top of the window stack, page by page, until none is on
    // top (a choice window, the busy marker, no window) or `limit` pages were seen.
    std::vector<Page> playBoxes(int limit = 60) {
        std::vector<Page> pages;
        for (int i = 0; i < limit; ++i) {
            for (int k = 0; k < 40 && Main::menus.empty() && Main::open_menu; ++k) {
                frames(1);
            }
            frames(6);
            auto box = topBox();
            if (!box || !box->parent()) {
                break;
            }
            const bool popup = std::dynamic_pointer_cast<ui::ItemPopup>(box) != nullptr;
            const std::string text = box->text();
            if (box != lastBox || text != lastText) {
                pages.push_back({speakerOf(*box), text, box->align(), popup});
            }
            lastBox = box;
            lastText = text;
            for (int c = 0; c < 20; ++c) {
                clickBox();
                if (topBox() != box || box->text() != text || box->isClosing()) {
                    break;
                }
                frames(4);
            }
        }
        frames(12);
        return pages;
    }

    // Clicks through the fight's reports (the gold's pop-up on top of them, then the report
    // box) and stops at whatever comes after them.
    void closeFightReports() {
        for (int i = 0; i < 2; ++i) {
            auto box = topBox();
            if (!box) {
                return;
            }
            const bool gold = std::dynamic_pointer_cast<ui::ItemPopup>(box) != nullptr;
            for (int c = 0; c < 20 && topBox() == box; ++c) {
                frames(20);
                clickBox();
            }
            frames(12);
            if (!gold) {
                return;
            }
        }
    }

    static void dump(const std::vector<Page>& pages) {
        for (const auto& p : pages) {
            std::printf("[%s|%d|%d] %s\n", p.speaker.c_str(), p.align, p.popup, p.text.c_str());
        }
    }

    // A click on entry i of the choice window on top.
    void choose(int i) {
        frames(8);
        auto d = topChoice();
        ASSERT_TRUE(d) << "no choice window on top";
        const int first = d->closeButton() ? 1 : 0;
        auto p = d->getChildAt(first + 2 * i)->localToGlobal({5, 3});
        waitForInput();
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(2);
    }

    // Waits for the scene view of that class on screen to start (its delay, and a mosaic
    // before it); null when none is on screen or it does not start.
    template <class SceneClass>
    std::shared_ptr<SceneClass> waitForScene(int limit = 80) {
        auto s = std::dynamic_pointer_cast<SceneClass>(Main::instance->getView());
        for (int i = 0; s && i < limit && !s->started(); ++i) {
            frames(1);
        }
        return s && s->started() ? s : nullptr;
    }

    // Ends the boss fight on screen with that result, as the battle screen does once it
    // has shown the result.
    void endFight(int result) {
        auto view = Main::getBattle();
        ASSERT_TRUE(view) << "no fight on screen";
        fought.push_back(view->battle->enemy->name);
        view->battle->result = result;
        auto onEnd = view->onEnd;
        onEnd();
        frames(2);
    }

    static bool showingMap() { return Main::isMap(); }
    static int stage() { return map::MapPoint::getPart(); }
    static int item(int id) {
        return static_cast<std::size_t>(id) < Main::item_list.size() ? Main::item_list[static_cast<std::size_t>(id)]
                                                                       : 0;
    }
    static bool visible(int point) { return map::MapPoint::list[static_cast<std::size_t>(point)]->isVisible(); }

    // The autosave's time stamp, to tell a new autosave from an old one.
    static std::filesystem::file_time_type::rep autosaveStamp() {
        return std::filesystem::exists(autosavePath())
                   ? std::filesystem::last_write_time(autosavePath()).time_since_epoch().count()
                   : 0;
    }
    static void dropAutosave() { std::filesystem::remove(autosavePath()); }

    // The autosave as a record, read without touching the game in play.
    static SaveRecord autosaved() {
        auto bytes = Main::loadFile("autosave");
        EXPECT_TRUE(bytes) << "no autosave";
        if (!bytes) {
            return {};
        }
        Main::uncompress(*bytes);
        return SaveRecord::parse(*bytes);
    }

    std::vector<std::string> fought;
    std::shared_ptr<ui::DialogBox> lastBox;
    std::string lastText;
};

}  // namespace ysmar::test
