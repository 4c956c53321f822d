#include "saves/SlotFixture.h"

#include "model/Follower.h"
#include "platform/KeyboardEvent.h"
#include "saves/LoadGame.h"
#include "saves/SaveGame.h"
#include "shell/MainMenu.h"
#include "ui/ChoiceDialog.h"

using namespace ysmar;
using namespace ysmar::test;
using platform::KeyboardEvent;
using ui::LoadGame;
using ui::SaveGame;

namespace {

// What a player would check after a load: the god, the party, the gold and the story.
struct Played {
    std::string god;
    std::vector<int> team;
    int gold = 0;
    int progress = 0;
    bool operator==(const Played&) const = default;
};

Played inPlay() {
    Played p;
    p.god = Main::player ? Main::player->name : "";
    for (const auto& f : Main::player_team) {
        p.team.push_back(f->orig_type->id);
    }
    p.gold = Main::gold;
    p.progress = SaveRecord::mapHooks().getProgress();
    return p;
}

void PrintTo(const Played& p, std::ostream* os) {
    *os << p.god << ", " << p.team.size() << " followers, " << p.gold << " gold, story " << p.progress;
}

// The whole road through the game's own menus, driven by clicks and keys only.
class SaveLoadFlowTest : public SlotTest {
protected:
    void escape() {
        host->keyUp(KeyboardEvent::ESCAPE, 0);
        frames(1);
    }

    // Steps frames until a window of kind W is on top and shown.
    template <class W>
    std::shared_ptr<W> waitFor(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (auto w = top<W>(); w && w->parent()) {
                frames(12);
                return w;
            }
            frames(1);
        }
        return nullptr;
    }

    // Entry i of a choice dialog (its label).
    void choose(const ui::ChoiceDialog& d, int i) {
        const int first = d.closeButton() ? 1 : 0;
        clickOn(*d.getChildAt(first + 2 * i), 10, 6);
    }

    // The in-game menu's entry i.
    void menuEntry(int i) {
        escape();
        auto menu = waitFor<ui::ChoiceDialog>();
        ASSERT_TRUE(menu);
        choose(*menu, i);
    }

    // The notice on top, waited for, then dismissed with Escape.
    std::string takeNotice() {
        auto box = waitFor<ui::DialogBox>();
        std::string text = box ? box->text() : "";
        escape();
        frames(12);
        return text;
    }

    std::shared_ptr<MainMenu> waitForTitle() {
        for (int i = 0; i < 200; ++i) {
            if (auto m = std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()); m && m->menu() &&
                                                                                        m->stage()) {
                frames(12);
                return m;
            }
            frames(1);
        }
        return nullptr;
    }

    // From the title's Load Game, the slot of the given row.
    void loadFromTitle(int slot) {
        auto title = waitForTitle();
        ASSERT_TRUE(title);
        choose(*title->menu(), 1);
        auto load = waitFor<LoadGame>();
        ASSERT_TRUE(load);
        clickOn(*row(*load, slot));
        frames(60);  // the mosaic, then the map
    }

    void quitToTitle() {
        menuEntry(9);  // End Game
        answer("Yes");
        frames(60);
    }
};

}  // namespace

TEST_F(SaveLoadFlowTest, SavedInGameAndLoadedFromTheTitleTheSameGameComesBack) {
    newGame("Kel", {0, 1, 2}, 300, 100);
    SaveRecord::mapHooks().setProgress(4);
    frames(4);

    // A new slot from the in-game menu.
    menuEntry(6);
    auto save = waitFor<SaveGame>();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->inner()->numChildren(), 2);
    clickOn(*row(*save, 0));  // New Save Slot
    EXPECT_EQ(takeNotice(), "Game Successfully Saved!");
    EXPECT_EQ(Main::listSaves(), (std::vector<std::string>{"save001"}));

    // Play on: the autosave, then the same slot again, over the old one.
    Main::gold = 450;
    Main::player_team.pop_back();
    SaveRecord::mapHooks().setProgress(5);
    ASSERT_TRUE(Main::autosave());
    const Played autosaved = inPlay();

    Main::gold = 800;
    Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list[5], 6));
    SaveRecord::mapHooks().setProgress(6);
    const Played second = inPlay();
    menuEntry(6);
    save = waitFor<SaveGame>();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->inner()->numChildren(), 4);  // autosave, save001, New, Upload
    EXPECT_EQ(lines(*row(*save, 1))[0], "SAVE001:Kel");
    clickOn(*row(*save, 1));
    answer("Yes");
    EXPECT_EQ(takeNotice(), "Game Successfully Saved!");

    // Something else entirely, then back to the title without saving.
    Main::gold = 1;
    Main::player->name = "Other";
    SaveRecord::mapHooks().setProgress(0);
    quitToTitle();
    EXPECT_FALSE(Main::player);

    loadFromTitle(1);  // save001
    EXPECT_TRUE(Main::isMap());
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(inPlay(), second);

    quitToTitle();
    loadFromTitle(0);  // the autosave
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(inPlay(), autosaved);
}
