#pragma once

// The slot rows and screens under test: the toolkit's test sheets, the model's test tables,
// a fixed play-time clock and the data folder (saves and autosave) in a temporary folder.

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "platform/Clock.h"
#include "saves/SaveSlot.h"
#include "ui/Button.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/ScrollList.h"
#include "shell/SaveRecord.h"
#include "support/ScopedEnv.h"
#include "ui/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

class SlotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        installTables();
        Item::list.clear();
        for (const char* name : {"Bread", "Potion"}) {
            auto item = std::make_shared<Item>();
            item->name = name;
            item->id = static_cast<int>(Item::list.size());
            Item::list.push_back(item);
        }
        platform::Clock::setSource([this] { return now; });
        SaveRecord::resetMapHooks();
    }

    void TearDown() override {
        UiTest::TearDown();
        SaveRecord::resetMapHooks();
        platform::Clock::setSource({});
        Item::list.clear();
        Follower::oldVer = false;
    }

    std::filesystem::path folder() const { return data.path() / "thaloric"; }

    // A game in play: a god of the name with the given team (species ids), gold and play time.
    void newGame(const std::string& god, std::vector<int> team, int gold, double played = 0) {
        Main::instance->initPlayer(god, Ysmar::FEMALE, FollowerType::GOOD, team.at(0));
        for (std::size_t i = 1; i < team.size(); ++i) {
            auto f = std::make_shared<Follower>(Main::player,
                                                FollowerType::list.at(static_cast<std::size_t>(team[i])), 4);
            Main::player_team.push_back(f);
            Main::ownFollower(*f);
        }
        Main::gold = gold;
        Main::loadTime = played;
    }

    // The game in play as an uncompressed record.
    static platform::ByteArray record() {
        platform::ByteArray bytes;
        Main::instance->save(bytes);
        return bytes;
    }

    void writeRaw(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(folder());
        std::ofstream(folder() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The drawn glyphs of a text line, blanks left out.
    static std::string glyphs(const ui::Text& text) {
        std::string s;
        for (int i = 0; i < static_cast<int>(text.tileData().size() / 3); ++i) {
            s.push_back(static_cast<char>(text.charAt(i)));
        }
        return s;
    }

    // The glyphs of every text line of a display object, in child order.
    static std::vector<std::string> lines(const platform::DisplayObject& object) {
        std::vector<std::string> out;
        const auto* sprite = dynamic_cast<const platform::Sprite*>(&object);
        if (!sprite) {
            return out;
        }
        for (int i = 0; i < sprite->numChildren(); ++i) {
            if (auto t = std::dynamic_pointer_cast<ui::Text>(sprite->getChildAt(i))) {
                out.push_back(glyphs(*t));
            }
        }
        return out;
    }

    // A window queued and given the frames to slide in.
    template <class W, class... Args>
    std::shared_ptr<W> open(Args&&... args) {
        auto w = ui::Window::create<W>(std::forward<Args>(args)...);
        Main::openMenuLater(w);
        frames(12);  // attached, slid in
        return w;
    }

    // Row i of a slot list's content.
    static std::shared_ptr<ui::SaveSlot> row(const ui::ScrollList& list, int i) {
        return std::dynamic_pointer_cast<ui::SaveSlot>(list.inner()->getChildAt(i));
    }

    // A click in the middle of an object of the given size, in logical coordinates.
    void clickOn(const platform::DisplayObject& object, double w = 40, double h = 20) {
        auto p = object.localToGlobal({w / 2, h / 2});
        click(p.x / 2, p.y / 2);
        frames(2);
    }

    // The window on top of the stack, as W (null when it is another kind).
    template <class W>
    static std::shared_ptr<W> top() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }

    // The text of the short notice on top, or "" when none is.
    static std::string noticeText() {
        auto box = top<ui::DialogBox>();
        return box ? box->text() : "";
    }

    // Presses the button of this label on the question on top.
    void answer(const std::string& label) {
        auto confirm = top<ui::ConfirmWindow>();
        ASSERT_TRUE(confirm);
        frames(12);
        for (int i = 0; i < confirm->numChildren(); ++i) {
            auto b = std::dynamic_pointer_cast<ui::Button>(confirm->getChildAt(i));
            if (b && glyphs(*b->label()) == label) {
                clickOn(*b, 20, 10);
                return;
            }
        }
        FAIL() << "no button " << label;
    }

    double now = 1000;
    TempDir data;
    ScopedEnv xdg{"XDG_DATA_HOME", data.path().string()};
};

}  // namespace ysmar::test
