#pragma once

#include "cutscenes/SceneFixture.h"

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "ui/Text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

// The management screens over a player's god and followers of the test species.
class ScreensTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Main::player = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
    }

    // A follower of the player's (or of `owner`) with the given name and skills.
    static std::shared_ptr<Follower> follower(const std::string& name, int species = KNIGHT,
                                              std::shared_ptr<Ysmar> owner = nullptr) {
        auto f = std::make_shared<Follower>(owner ? owner : Main::player,
                                            FollowerType::list[static_cast<std::size_t>(species)], 0);
        f->name = name;
        return f;
    }

    // A click at the middle of a 32 by 32 object (a row icon or a figure), held for a frame.
    void clickOn(const platform::DisplayObject& object, double dx = 16, double dy = 16) {
        const auto at = object.localToGlobal({dx, dy});
        waitForInput();
        host->mouseDown(at.x, at.y);
        frames(1);
        host->mouseUp(at.x, at.y);
        frames(1);
    }

    // A click on a text line, a little right of its start.
    void clickText(const ui::Text& text) {
        const auto at = text.localToGlobal({text.textAlign() == 1 ? text.layoutWidth() / 2.0 : 15.0, 5});
        waitForInput();
        host->mouseDown(at.x, at.y);
        frames(1);
        host->mouseUp(at.x, at.y);
        frames(1);
    }

    template <class W>
    static std::shared_ptr<W> top() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }

    // Every text below a sprite, in drawing order (blanks are not drawn, so not listed).
    static void collect(const platform::Sprite& s, std::vector<std::string>& out) {
        for (int i = 0; i < s.numChildren(); ++i) {
            auto child = s.getChildAt(i);
            if (auto t = std::dynamic_pointer_cast<ui::Text>(child)) {
                out.push_back(glyphsOf(*t));
            } else if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(child)) {
                collect(*sprite, out);
            }
        }
    }
    static std::vector<std::string> texts(const platform::Sprite& s) {
        std::vector<std::string> out;
        collect(s, out);
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
};

}  // namespace ysmar::test
